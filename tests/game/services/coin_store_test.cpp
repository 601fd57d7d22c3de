// The coin store: packs credited by tier, the purchase event, the store flushed after a
// purchase, prices after the network check, and the race's store panel built by content.

#include "content/services/coin_store.h"

#include "engine/ui/button.h"
#include "engine/ui/localized_text.h"
#include "engine/ui/text.h"
#include "game/progress/buy_rent_button_control.h"
#include "game/progress/keys.h"
#include "game/services/in_app_price_set.h"
#include "tests/game/race/race_fixture.h"
#include "tests/game/services/services_fixture.h"

namespace game::test {
namespace {

class CoinStoreTest : public ServicesTest {
  protected:
    /// A controller with its store ready (purchases confirmed at once).
    InAppController* Ready() {
        // This overwrites the answer, so a test that wants another one sets it after calling
        // Ready().
        InAppStore::settings().answer = InAppStore::Answer::Confirm;
        auto* c = SceneObject::Create("Store")->AddComponent<InAppController>();
        // The extra 0.05 s is three frames at 60 per second, which keeps rounding from stopping
        // just short of the answer.
        Seconds(InAppStore::settings().initSeconds + 0.05);
        return c;
    }
    void Buy(InAppController* c, const std::string& pack) {
        c->BuyConsumable(pack);
        Seconds(InAppStore::settings().answerSeconds + 0.05);
    }
    // Searches from the newest event back, so a loop of purchases gets the latest one. The pointer
    // leads into the history itself: read it before more events are recorded.
    const AnalyticsQueue::Event* LastPurchaseEvent() const {
        const auto& h = AnalyticsQueue::History();
        for (auto it = h.rbegin(); it != h.rend(); ++it)
            if (it->name == "PlayerRevive" && it->params.count("ip_tier")) return &*it;
        return nullptr;
    }
};

// A pack's name is not the number of coins it pays: "1000" credits 3000, so a balance of 250
// becomes 3250 and the event reports tier 1.
TEST_F(CoinStoreTest, EachPackCreditsItsCoinsAndTier) {
    InAppController* c = Ready();
    ASSERT_TRUE(InAppController::IsInitialized());
    struct Case {
        const char* pack;
        int coins, tier;
    };
    for (const Case& k :
         {Case{"1000", 3000, 1}, Case{"4000", 8000, 2}, Case{"6000", 10000, 3},
          Case{"12000", 20000, 4}, Case{"20000", 30000, 5}, Case{"40000", 50000, 6}}) {
        // Starting each round at 250 keeps the totals independent, and a start above zero shows
        // that the purchase adds to the balance instead of replacing it.
        Keys::Coins.Set(250);
        Buy(c, k.pack);
        EXPECT_EQ(Keys::Coins.Get(), 250 + k.coins) << k.pack;
        const auto* e = LastPurchaseEvent();
        ASSERT_TRUE(e) << k.pack;
        EXPECT_EQ(std::get<int>(e->params.at("ip_tier")), k.tier);
        // The key has to match the event's own spelling letter for letter, since at() throws when
        // a key is absent.
        EXPECT_EQ(std::get<int>(e->params.at("ip_coinAnount")), k.coins);
        EXPECT_EQ(std::get<int>(e->params.at("totalCoins")), 250 + k.coins);
        EXPECT_EQ(c->totalCoins, 250 + k.coins);
    }
    EXPECT_EQ(InAppStore::Ledger().size(), 6u);
    for (const auto& e : InAppStore::Ledger()) EXPECT_TRUE(e.complete);
}

TEST_F(CoinStoreTest, APurchaseIsOnDiskAtOnce) {
    ASSERT_TRUE(Prefs::Open(env.dir));
    Prefs::commitInterval = 1e9;  // only Save() writes now
    InAppController* c = Ready();
    Keys::Coins.Set(100);
    Buy(c, "1000");
    // Checked before Close(), so a write made while closing cannot pass for the purchase's own
    // save.
    EXPECT_EQ(Prefs::PendingCount(), 0u);
    Prefs::Close();
    ASSERT_TRUE(Prefs::Open(env.dir));
    // Read after reopening the folder: 100 held before plus 3000 from the pack.
    EXPECT_EQ(Keys::Coins.Get(), 3100);
    Prefs::Close();
    // The interval is a static, so it is put back by hand.
    Prefs::commitInterval = 0.05;
}

TEST_F(CoinStoreTest, UnknownPacksAndAStoreNotReadyBuyNothing) {
    auto* c = SceneObject::Create("Store")->AddComponent<InAppController>();
    c->BuyConsumable("1000");  // before the store answered
    EXPECT_TRUE(Log::Contains("BuyProductID FAIL. Not initialized."));
    Seconds(0.3);
    Keys::Coins.Set(5);
    c->BuyConsumable("999");
    c->BuyConsumable("");
    Seconds(0.5);
    EXPECT_EQ(Keys::Coins.Get(), 5);
    // No open dialog means that none of the three refused calls is still waiting for an answer
    // that could credit coins later.
    EXPECT_FALSE(InAppStore::IsDialogOpen());
}

// A zero amount still copies the stored balance into totalCoins, but leaves no event carrying a
// tier.
TEST_F(CoinStoreTest, CreditingNothingRefreshesAndSendsNoEvent) {
    InAppController* c = Ready();
    Keys::Coins.Set(40);
    c->AddToTotalCoins(0, 0);
    EXPECT_EQ(c->totalCoins, 40);
    EXPECT_EQ(LastPurchaseEvent(), nullptr);
}

TEST_F(CoinStoreTest, TheLastUnlockedCarIsTheHighestUsableOfTheFirstSeven) {
    struct Case {
        std::vector<int> usable;
        int expected;
    };
    InAppController* c = Ready();
    // With car 2 usable the answer is 2, although car 3 holds a non-zero value; {0, 6} gives 6.
    // Car 8 lies outside 0 to 6, so it yields -1, just as an empty list does.
    for (const Case& k : {Case{{2}, 2}, Case{{0, 6}, 6}, Case{{}, -1}, Case{{8}, -1}}) {
        // All nine cars are cleared so that one case's unlocks do not reach the next.
        for (int n = 0; n <= 8; ++n) Keys::Car(n).Set(0);
        for (int n : k.usable) Keys::Car(n).Set(kUsable);
        Keys::Car(3).Set(3);  // not usable: 5 only counts
        c->AddToTotalCoins(10, 1);
        EXPECT_EQ(std::get<int>(LastPurchaseEvent()->params.at("lastUnlockedCar")), k.expected);
    }
}

TEST_F(CoinStoreTest, ACancelledPurchaseCreditsNothing) {
    InAppController* c = Ready();
    InAppStore::settings().answer = InAppStore::Answer::Cancel;
    Keys::Coins.Set(7);
    Buy(c, "4000");
    EXPECT_EQ(Keys::Coins.Get(), 7);
    // The failure line names the store's product id, not the pack name "4000" passed to Buy().
    EXPECT_TRUE(
        Log::Contains("OnPurchaseFailed: FAIL. Product: 'hillvex.coins.pack2', "
                      "PurchaseFailureReason: UserCancelled"));
}

TEST_F(CoinStoreTest, TheStoresListingTitlesEveryPackWithTheCoinsItPays) {
    Ready();
    for (const InAppController::Pack& pack : InAppController::Packs()) {
        const auto* product = InAppController::StoreController()->WithID(*pack.productId);
        ASSERT_TRUE(product) << pack.name;
        const std::string& title = product->metadata.localizedTitle;
        // The leading ": " pins the whole number: ": 3000 coins" would not match a title that says
        // 13000.
        EXPECT_NE(title.find(": " + std::to_string(pack.coins) + " coins"), std::string::npos)
            << title;
        EXPECT_EQ(title.find(*pack.productId), std::string::npos) << title;
    }
}

/// The store panel the race shows, built from its template.
class StorePanelTest : public CoinStoreTest {
  protected:
    // The tests here add no InAppController themselves, so the purchase below depends on what the
    // template brings.
    InAppPriceSet* Panel() {
        SceneObject* store = Instantiate(content::CoinStoreTemplate());
        return store->GetComponent<InAppPriceSet>();
    }
};

TEST_F(StorePanelTest, PricesShowOnceTheNetworkAnswers) {
    InAppStore::settings().answer = InAppStore::Answer::Confirm;
    Keys::Coins.Set(321);
    InAppPriceSet* panel = Panel();
    ASSERT_EQ(panel->storePrices.size(), 6u);
    Frames(1);
    EXPECT_EQ(panel->coinText->text(), "321");
    for (auto& b : panel->storePrices) EXPECT_FALSE(b->button->interactable);
    Seconds(WebRequest::kAnswerSeconds + 0.05);
    // One index ties three lists together: the panel's buttons, Packs() and the configured prices
    // must stay in the same order.
    for (size_t i = 0; i < 6; ++i) {
        BuyRentButtonControl& b = *panel->storePrices[i];
        EXPECT_EQ(b.identifier, *InAppController::Packs()[i].productId);
        EXPECT_TRUE(b.button->interactable);
        EXPECT_EQ(b.textPrice->text(), InAppStore::settings().prices[i]);
    }
    // Buying from the panel credits the pack and refreshes its balance.
    Button::FindActiveByName("BuyPack0")->Click();
    Seconds(0.4);
    EXPECT_EQ(Keys::Coins.Get(), 3321);
    EXPECT_EQ(panel->coinText->text(), "3321");
}

TEST_F(StorePanelTest, WithoutNetworkOrStoreTheButtonsStayOff) {
    struct Case {
        bool online;
        bool storeAvailable;
        const char* log;
    };
    for (const Case& c : {Case{false, true, "Web error"}, Case{true, false, ""}}) {
        // Both cases share one test, so the world, the store, the static controller pointer and
        // the log are cleared by hand between them.
        World::Get().Reset();
        InAppStore::Reset();
        InAppController::m_StoreController = nullptr;
        Log::Clear();
        Network::SetOnline(c.online);
        InAppStore::settings().available = c.storeAvailable;
        InAppPriceSet* panel = Panel();
        Seconds(0.5);
        for (auto& b : panel->storePrices) {
            EXPECT_FALSE(b->button->interactable);
            EXPECT_TRUE(b->textPrice->GetComponent<LocalizedText>()->enabled());
        }
        if (*c.log) {
            EXPECT_TRUE(Log::Contains(c.log));
        }
    }
}

/// In a race, a purchase goes into the run's balance too, and closing re-checks the revive.
class RaceStoreTest : public RaceFixture {
  protected:
    void SetUp() override {
        env.Up();
        RaceFixture::SetUp();
        UseShippedConfiguration();
    }
    void TearDown() override {
        env.Down();
        RaceFixture::TearDown();
    }
    ServicesEnvironment env;
};

TEST_F(RaceStoreTest, APurchaseDuringARaceAddsToTheRunAndTheHud) {
    InAppStore::settings().answer = InAppStore::Answer::Confirm;
    Keys::Coins.Set(50);
    Live();
    auto* c = SceneObject::Create("Store")->AddComponent<InAppController>();
    Frames(20);
    // Taken after the race has settled, so the later difference is the pack's 3000 alone.
    const int run = gm->Coins;
    c->BuyConsumable("1000");
    Frames(20);
    EXPECT_EQ(gm->Coins, run + 3000);
    // The HUD is compared with the stored balance, not with the run's own count in gm->Coins.
    EXPECT_EQ(gm->CoinTXT->text(), std::to_string(Keys::Coins.Get()));
}

}  // namespace
}  // namespace game::test
