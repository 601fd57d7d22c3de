// The local store: start-up, prices, purchases that confirm or fail, the dialog, and the
// ledger that hands an unfinished purchase over again after a restart.

#include <nlohmann/json.hpp>

#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "tests/engine/platform/platform_fixture.h"

namespace engine::test {
namespace {

/// A listener that records what the store says and answers purchases as told.
struct Listener : InAppStore::Listener {
    bool initialized = false;
    std::optional<InAppStore::InitializationFailureReason> initFailure;
    std::vector<std::string> processed;
    std::vector<std::pair<std::string, InAppStore::PurchaseFailureReason>> failed;
    InAppStore::PurchaseProcessingResult answer = InAppStore::PurchaseProcessingResult::Complete;

    void OnInitialized(InAppStore::Controller&, InAppStore::Extensions&) override {
        initialized = true;
    }
    void OnInitializeFailed(InAppStore::InitializationFailureReason r) override { initFailure = r; }
    InAppStore::PurchaseProcessingResult ProcessPurchase(
        const InAppStore::PurchaseEventArgs& a) override {
        processed.push_back(a.purchasedProduct.definition.id);
        return answer;
    }
    void OnPurchaseFailed(const InAppStore::Product& p,
                          InAppStore::PurchaseFailureReason r) override {
        failed.emplace_back(p.definition.id, r);
    }
};

class StoreTest : public PlatformTest {
  protected:
    std::shared_ptr<Listener> listener = std::make_shared<Listener>();

    void Start() {
        InAppStore::Configuration config;
        config.AddProduct("coins_a", InAppStore::ProductType::Consumable)
            .AddProduct("coins_b", InAppStore::ProductType::Consumable);
        InAppStore::Initialize(listener, config);
        Seconds(InAppStore::settings().initSeconds + 0.05);
    }
    void Buy(const std::string& id) {
        InAppStore::GetController()->InitiatePurchase(id);
        Seconds(InAppStore::settings().answerSeconds + 0.05);
    }
};

TEST_F(StoreTest, TheStoreStartsWithItsProductsAndLocalPrices) {
    Start();
    ASSERT_TRUE(listener->initialized);
    ASSERT_TRUE(InAppStore::IsInitialized());
    const auto* b = InAppStore::GetController()->WithID("coins_b");
    ASSERT_TRUE(b);
    EXPECT_EQ(b->metadata.localizedPriceString, InAppStore::settings().prices[1]);
    EXPECT_TRUE(b->availableToPurchase);
    EXPECT_FALSE(InAppStore::GetController()->WithID("coins_z"));
}

TEST_F(StoreTest, UnavailableOrOfflineTheStoreDoesNotStart) {
    InAppStore::settings().available = false;
    Start();
    EXPECT_EQ(listener->initFailure,
              std::optional(InAppStore::InitializationFailureReason::PurchasingUnavailable));
    EXPECT_FALSE(InAppStore::IsInitialized());

    InAppStore::settings().available = true;
    Network::SetOnline(false);
    listener = std::make_shared<Listener>();
    Start();
    Seconds(3);
    EXPECT_FALSE(InAppStore::IsInitialized());  // it waits for the network
    Network::SetOnline(true);
    Seconds(2.1);
    EXPECT_TRUE(listener->initialized);
}

TEST_F(StoreTest, APurchaseConfirmsOrFailsAsAnswered) {
    struct Case {
        InAppStore::Answer answer;
        bool bought;
        InAppStore::PurchaseFailureReason reason;
    };
    for (const Case& c :
         {Case{InAppStore::Answer::Confirm, true, {}},
          Case{InAppStore::Answer::Cancel, false, InAppStore::PurchaseFailureReason::UserCancelled},
          Case{InAppStore::Answer::Decline, false,
               InAppStore::PurchaseFailureReason::PaymentDeclined}}) {
        InAppStore::Reset();
        listener = std::make_shared<Listener>();
        InAppStore::settings().answer = c.answer;
        Start();
        Buy("coins_a");
        EXPECT_EQ(listener->processed.size(), c.bought ? 1u : 0u);
        if (!c.bought) {
            ASSERT_EQ(listener->failed.size(), 1u);
            EXPECT_EQ(listener->failed[0].second, c.reason);
        }
    }
    // Only the confirmed one is in the ledger, complete.
    auto ledger = InAppStore::Ledger();
    ASSERT_EQ(ledger.size(), 1u);
    EXPECT_EQ(ledger[0].productId, "coins_a");
    EXPECT_TRUE(ledger[0].complete);
}

TEST_F(StoreTest, UnknownProductsAndASecondPurchaseAtOnceAreRefused) {
    InAppStore::settings().answer = InAppStore::Answer::Confirm;
    Start();
    InAppStore::GetController()->InitiatePurchase("coins_z");
    InAppStore::GetController()->InitiatePurchase("coins_a");
    InAppStore::GetController()->InitiatePurchase("coins_b");
    Seconds(0.4);
    ASSERT_EQ(listener->failed.size(), 2u);
    EXPECT_EQ(listener->failed[0].second, InAppStore::PurchaseFailureReason::ProductUnavailable);
    EXPECT_EQ(listener->failed[1].second,
              InAppStore::PurchaseFailureReason::ExistingPurchasePending);
    EXPECT_EQ(listener->processed, std::vector<std::string>{"coins_a"});
}

TEST_F(StoreTest, TheDialogAsksAndTheAppLosesFocusMeanwhile) {
    Start();
    InAppStore::GetController()->InitiatePurchase("coins_b");
    Frames(1);
    EXPECT_TRUE(InAppStore::IsDialogOpen());
    EXPECT_EQ(probe->focus, std::vector<bool>{false});
    Button* buy = Button::FindActiveByName("StoreBuyButton");
    ASSERT_TRUE(buy);
    buy->Click();
    Frames(1);
    EXPECT_FALSE(InAppStore::IsDialogOpen());
    EXPECT_EQ(probe->focus, (std::vector<bool>{false, true}));
    EXPECT_EQ(listener->processed, std::vector<std::string>{"coins_b"});
}

TEST_F(StoreTest, TheDialogShowsTheListedTitleAndPriceNeverTheId) {
    InAppStore::settings().listings = {{"coins_b", {"Pouch of coins: 8000 coins", "₹ 1.50"}}};
    Start();
    const auto* a = InAppStore::GetController()->WithID("coins_a");
    const auto* b = InAppStore::GetController()->WithID("coins_b");
    ASSERT_TRUE(a && b);
    EXPECT_EQ(b->metadata.localizedTitle, "Pouch of coins: 8000 coins");
    EXPECT_EQ(b->metadata.localizedPriceString, "₹ 1.50");
    EXPECT_EQ(a->metadata.localizedTitle, "coins_a");  // not listed: its id
    EXPECT_EQ(a->metadata.localizedPriceString, InAppStore::settings().prices[0]);

    InAppStore::GetController()->InitiatePurchase("coins_b");
    Frames(1);
    SceneObject* dialog = SceneObject::FindByName("StorePurchaseDialog");
    ASSERT_TRUE(dialog);
    std::vector<std::string> lines;
    for (const char* n : {"Line0", "Line1"})
        lines.push_back(dialog->transform().Find(n)->gameObject().GetComponent<Text>()->text());
    EXPECT_EQ(lines, (std::vector<std::string>{"Pouch of coins: 8000 coins", "₹ 1.50"}));
    InAppStore::AnswerDialog(false);
}

TEST_F(StoreTest, TheListingFileGivesTitlesAndPricesAndSkipsWhatIsNotAProduct) {
    const struct {
        const char* text;
        size_t listed;
        bool warned;
    } cases[] = {
        {R"({"products": [{"id": "a", "title": "A", "price": "1"}, {"id": "b", "title": "B"}]})", 2,
         false},
        {R"({"products": [{"id": "a"}, {"title": "T"}, 7, {"id": "c", "title": "C"}]})", 1, true},
        {R"({"items": []})", 0, true},
        {R"([1, 2)", 0, true},
    };
    for (const auto& c : cases) {
        Log::Clear();
        std::ofstream(dir + "/listing.json") << c.text;
        const auto listed = InAppStore::ReadListings(dir + "/listing.json");
        EXPECT_EQ(listed.size(), c.listed) << c.text;
        EXPECT_EQ(Log::Contains("listing.json"), c.warned) << c.text;
    }
    const auto listed = InAppStore::ReadListings(dir + "/listing.json.missing");
    EXPECT_TRUE(listed.empty());
    std::ofstream(dir + "/listing.json") << R"({"products": [{"id": "a", "title": "A"}]})";
    const auto one = InAppStore::ReadListings(dir + "/listing.json");
    ASSERT_EQ(one.count("a"), 1u);
    EXPECT_EQ(one.at("a").title, "A");
    EXPECT_EQ(one.at("a").price, "");  // priced by its place, as an unlisted one
}

TEST_F(StoreTest, APurchaseLeftPendingIsHandedOverAgainAfterARestart) {
    InAppStore::settings().answer = InAppStore::Answer::Confirm;
    listener->answer = InAppStore::PurchaseProcessingResult::Pending;  // the app "dies" first
    Start();
    Buy("coins_a");
    ASSERT_EQ(listener->processed.size(), 1u);
    auto file = nlohmann::json::parse(Read("store.json"));
    ASSERT_EQ(file["purchases"].size(), 1u);
    EXPECT_EQ(file["purchases"][0]["complete"], false);

    InAppStore::Reset();  // the next launch
    listener = std::make_shared<Listener>();
    Start();
    EXPECT_EQ(listener->processed, std::vector<std::string>{"coins_a"});
    EXPECT_TRUE(InAppStore::Ledger()[0].complete);
    InAppStore::Reset();
    listener = std::make_shared<Listener>();
    Start();
    EXPECT_TRUE(listener->processed.empty());  // complete purchases are not paid twice
}

TEST_F(StoreTest, ABrokenLedgerIsKeptAsideAndNewPurchasesStillCount) {
    {
        std::ofstream out(dir + "/store.json");
        out << "[1, 2";
    }
    InAppStore::settings().answer = InAppStore::Answer::Confirm;
    Start();
    Buy("coins_b");
    EXPECT_TRUE(Exists("store.json.broken"));
    EXPECT_EQ(listener->processed, std::vector<std::string>{"coins_b"});
    EXPECT_EQ(InAppStore::Ledger().size(), 1u);
}

}  // namespace
}  // namespace engine::test
