// The local store: start-up, prices, purchases that confirm or fail, the dialog, and the
// ledger that hands an unfinished purchase over again after a restart.

#include <nlohmann/json.hpp>

#include "engine/ui/button.h"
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
