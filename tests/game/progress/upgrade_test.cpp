// The upgrade screen: levels, prices and "MAX" per kind, the full-upgrade flags, the coin
// tallies, stored levels it cannot use, the looks and the race start.

#include "game/progress/upgrade.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/ui/toggle.h"
#include "game/progress/character_select.h"
#include "game/progress/item_select.h"
#include "game/progress/picker_highlight.h"
#include "game/progress/rcg_shop.h"
#include "game/progress/upgrade_level_bar.h"
#include "tests/game/progress/progress_fixture.h"

namespace game::test {
namespace {

// The fixture builds the upgrade screen with its four kinds, each with its own price table, label
// and bar. Tests store a car, levels and coins, build, let a frame pass so the screen loads them,
// and press the upgrade methods. Results are read from the keys, the labels and the coin tallies.
class UpgradeTest : public ProgressFixture {
  protected:
    Upgrade* upgrade = nullptr;
    Animator* noCoins = nullptr;
    Text* coins = nullptr;

    /// The screen with price tables of different lengths, so that each kind's top is its own.
    void Build() {
        World::ConstructionScope scope;
        upgrade = Obj("Upgrade")->AddComponent<Upgrade>();
        // The number of prices is the number of levels: five for the engine, three for suspension,
        // four for fuel and two for speed. With equal lengths, a kind that used another's table
        // could go unnoticed.
        upgrade->enginePrice = {200, 800, 1800, 3500, 6000};
        upgrade->suspensionPrice = {250, 700, 1500};
        upgrade->fuelPrice = {200, 600, 1400, 2800};
        upgrade->speedPrice = {300, 800};
        upgrade->noSamosaAnim = noCoins = Triggers("NoCoins", {"Notification"});
        upgrade->CoinsTXT = coins = TextObj("Coins");
        auto bar = [](const char* name) {
            auto* b = Obj(name)->AddComponent<UpgradeLevelBar>();
            // The badge starts hidden, so a visible one means that the bar reached its top during
            // the test.
            b->maxBadge = Obj("Max", false, &b->gameObject());
            return b;
        };
        upgrade->TorqueSlider = bar("Engine");
        upgrade->SuspensionSlider = bar("Suspension");
        upgrade->FuelSlider = bar("Fuel");
        upgrade->SpeedSlider = bar("Speed");
        upgrade->priceTorqueTXT = TextObj("EnginePrice");
        upgrade->priceSuspensionTXT = TextObj("SuspensionPrice");
        upgrade->priceFuelTXT = TextObj("FuelPrice");
        upgrade->priceSpeedTXT = TextObj("SpeedPrice");
        for (int c = 0; c < 13; ++c) {
            upgrade->wheelGRP.emplace_back(Obj("Wheels" + std::to_string(c)));
            upgrade->bodyColorGRP.emplace_back(Obj("Paints" + std::to_string(c)));
        }
        upgrade->audioSource = Obj("Sound")->AddComponent<AudioSource>();
        upgrade->Buy = Clip("buy", 0.1f);
        upgrade->Caution = Clip("caution", 0.1f);
    }

    /// One upgrade kind: its button, keys, label, bar and price table.
    struct KindCase {
        std::string name;
        // Each entry works on the screen it is handed and keeps no pointer to it, so the same
        // table stays usable after the world is reset and a new screen is built.
        std::function<void(Upgrade&)> press;
        std::function<IntKey(int)> level, full;
        std::function<Text*(Upgrade&)> label;
        std::function<UpgradeLevelBar*(Upgrade&)> bar;
        // Returns a copy, so the prices a test expects are fixed before its first press.
        std::function<std::vector<int>(Upgrade&)> prices;
    };
    static std::vector<KindCase> Kinds() {
        return {
            {"engine", [](Upgrade& u) { u.EngineUpgrade(); }, [](int c) { return Keys::Engine(c); },
             [](int c) { return Keys::EngineFullUpgrade(c); },
             [](Upgrade& u) { return u.priceTorqueTXT.get(); },
             [](Upgrade& u) { return u.TorqueSlider.get(); },
             [](Upgrade& u) { return u.enginePrice; }},
            {"suspension", [](Upgrade& u) { u.SuspensionUpgrade(); },
             [](int c) { return Keys::Suspension(c); },
             [](int c) { return Keys::SuspensionFullUpgrade(c); },
             [](Upgrade& u) { return u.priceSuspensionTXT.get(); },
             [](Upgrade& u) { return u.SuspensionSlider.get(); },
             [](Upgrade& u) { return u.suspensionPrice; }},
            {"fuel", [](Upgrade& u) { u.FuelUpgrade(); }, [](int c) { return Keys::Fuel(c); },
             [](int c) { return Keys::FuelFullUpgrade(c); },
             [](Upgrade& u) { return u.priceFuelTXT.get(); },
             [](Upgrade& u) { return u.FuelSlider.get(); }, [](Upgrade& u) { return u.fuelPrice; }},
            {"speed", [](Upgrade& u) { u.SpeedUpgrade(); }, [](int c) { return Keys::Speed(c); },
             [](int c) { return Keys::SpeedFullUpgrade(c); },
             [](Upgrade& u) { return u.priceSpeedTXT.get(); },
             [](Upgrade& u) { return u.SpeedSlider.get(); },
             [](Upgrade& u) { return u.speedPrice; }},
        };
    }
};

// For speed with prices 300 and 800, two presses reach level 2 and spend 1100, leaving 98900
// coins. A third press costs nothing, keeps the level and sets the full flag.
TEST_F(UpgradeTest, EachKindClimbsToItsOwnTopThenOnlyWritesTheFullFlag) {
    Keys::SelectedCar.Set(3);
    for (const KindCase& k : Kinds()) {
        SCOPED_TRACE(k.name);
        World::Get().Reset();
        // Clears the car chosen above as well, which is why it is stored again right after.
        Prefs::DeleteAll();
        Keys::SelectedCar.Set(3);
        Keys::Coins.Set(100000);
        Build();
        Frames(1);
        const std::vector<int> prices = k.prices(*upgrade);
        int spent = 0;
        for (size_t L = 0; L < prices.size(); ++L) {
            EXPECT_EQ(k.label(*upgrade)->text(), std::to_string(prices[L]));
            k.press(*upgrade);
            spent += prices[L];
            EXPECT_EQ(k.level(3).Get(), static_cast<int>(L + 1));
            EXPECT_EQ(k.bar(*upgrade)->value(), static_cast<int>(L + 1));
            // Holds after the last paid level too: reaching the top does not set the flag, only
            // the further press does.
            EXPECT_EQ(k.full(3).Get(), 0);
        }
        EXPECT_EQ(k.label(*upgrade)->text(), "MAX");
        EXPECT_TRUE(k.bar(*upgrade)->maxBadge->activeSelf());
        // Guards against one kind's progress showing on another's label; the others have bought
        // nothing and must still show a price.
        for (const KindCase& other : Kinds())
            if (other.name != k.name) {
                EXPECT_NE(other.label(*upgrade)->text(), "MAX") << other.name;
            }
        k.press(*upgrade);
        EXPECT_EQ(k.full(3).Get(), 1);
        EXPECT_EQ(k.level(3).Get(), static_cast<int>(prices.size()));
        EXPECT_EQ(Keys::Coins.Get(), 100000 - spent);
        EXPECT_EQ(Keys::TotalCoinSpent.Get(), spent);
        EXPECT_EQ(Keys::TotalCoinSpentforUpgrade.Get(), spent);
    }
}

// The first engine level costs 200, so 200 coins suffice and 199 do not. Both tallies grow by the
// price: the general one from 50 to 250, the upgrade one from 0 to 200. A refusal leaves them
// alone and plays the caution clip.
TEST_F(UpgradeTest, TheFirstEngineLevelCostsItsPriceAndNotACoinMore) {
    struct Case {
        int coins;
        bool bought;
    } cases[] = {{200, true}, {199, false}, {5000, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.coins);
        World::Get().Reset();
        Prefs::DeleteAll();
        Keys::Coins.Set(c.coins);
        Keys::TotalCoinSpent.Set(50);
        Build();
        Frames(1);
        upgrade->EngineUpgrade();
        EXPECT_EQ(Keys::Engine(0).Get(), c.bought ? 1 : 0);
        EXPECT_EQ(Keys::Coins.Get(), c.bought ? c.coins - 200 : c.coins);
        EXPECT_EQ(Keys::TotalCoinSpent.Get(), c.bought ? 250 : 50);
        EXPECT_EQ(Keys::TotalCoinSpentforUpgrade.Get(), c.bought ? 200 : 0);
        EXPECT_EQ(noCoins->GetBool("Notification"), !c.bought);
        EXPECT_EQ(upgrade->audioSource->clip, c.bought ? upgrade->Buy : upgrade->Caution);
        EXPECT_EQ(coins->text(), std::to_string(Keys::Coins.Get()));
    }
}

TEST_F(UpgradeTest, EachCarIsSoldAtItsOwnPrices) {
    Keys::Coins.Set(10000);
    Build();
    // One entry per car, with the engine prices first and the suspension prices second. It
    // replaces the tables set by Build() and has to be in place before the first frame, when the
    // screen loads the car's prices.
    upgrade->carPrices = {{{100, 200}, {10}, {20}, {30}}, {{1000, 2000}, {11}, {21}, {31}}};
    Keys::SelectedCar.Set(1);
    Frames(1);
    EXPECT_EQ(upgrade->priceTorqueTXT->text(), "1000");
    upgrade->EngineUpgrade();
    EXPECT_EQ(Keys::Engine(1).Get(), 1);
    EXPECT_EQ(Keys::Coins.Get(), 9000);
    EXPECT_EQ(upgrade->priceTorqueTXT->text(), "2000");
    // Back to car 0 (the garage confirms another car): its own tables again.
    Keys::SelectedCar.Set(0);
    // Makes the screen take up the newly stored car; its labels still belong to car 1 until then.
    upgrade->LoadUpgrade();
    EXPECT_EQ(upgrade->priceTorqueTXT->text(), "100");
    EXPECT_EQ(upgrade->priceSuspensionTXT->text(), "10");
    upgrade->SuspensionUpgrade();
    EXPECT_EQ(Keys::Coins.Get(), 8990);
    // Car 0 has a single suspension price here, so one purchase for 10 coins already reaches the
    // top.
    EXPECT_EQ(upgrade->priceSuspensionTXT->text(), "MAX");
    // A car the list does not cover keeps the last tables the screen held.
    Keys::SelectedCar.Set(5);
    // The list covers cars 0 and 1 only. The tables of car 0 stay in use, and as car 5 has no
    // engine level yet, the label shows their first price, 100.
    upgrade->LoadUpgrade();
    EXPECT_EQ(upgrade->priceTorqueTXT->text(), "100");
}

// Bad values are read as the nearest sensible ones without being written back. Car 40 is shown as
// car 0, engine level -3 as level 0 with the price 200, and speed level 99 as the top of a table
// with two levels.
TEST_F(UpgradeTest, StoredValuesItCannotUseAreLoggedAndReadSafely) {
    Keys::SelectedCar.Set(40);
    Keys::Engine(0).Set(-3);
    Keys::Speed(0).Set(99);
    Keys::Coins.Set(1000);
    Build();
    Frames(1);
    EXPECT_EQ(upgrade->id, 0);
    EXPECT_TRUE(Log::Contains("\"SelectedCar\" 40"));
    EXPECT_TRUE(Log::Contains("\"Engine0\" holds -3"));
    EXPECT_EQ(upgrade->priceTorqueTXT->text(), "200");
    EXPECT_EQ(upgrade->priceSpeedTXT->text(), "MAX");
    // Level 99 is treated like the top level: the press sets the full flag, takes no coins and
    // leaves the 99 in storage.
    upgrade->SpeedUpgrade();
    EXPECT_EQ(Keys::SpeedFullUpgrade(0).Get(), 1);
    EXPECT_EQ(Keys::Speed(0).Get(), 99);
    EXPECT_EQ(Keys::Coins.Get(), 1000);
    EXPECT_EQ(Keys::SelectedCar.Get(), 40);  // nothing saved is rewritten
}

// Only the groups at the shown car's index are on. The look keys count cars from 1, so car 4
// stores its wheels under WheelID(5), and ChangeCarWheel(0, 2) writes WheelID(1).
TEST_F(UpgradeTest, LooksAndPickersFollowTheShownCar) {
    Keys::SelectedCar.Set(4);
    Build();
    Frames(1);
    for (int c = 0; c < 13; ++c) {
        EXPECT_EQ(upgrade->wheelGRP[c]->activeSelf(), c == 4) << c;
        EXPECT_EQ(upgrade->bodyColorGRP[c]->activeSelf(), c == 4) << c;
    }
    upgrade->ChangeTibboCarWheel(18);
    upgrade->ChangeTibboCarColor(17);
    upgrade->ChangeCarWheel(0, 2);
    EXPECT_EQ(Keys::WheelID(5).Get(), 18);
    EXPECT_EQ(Keys::CarColorID(5).Get(), 17);
    EXPECT_EQ(Keys::WheelID(1).Get(), 2);
    upgrade->ChangeCarColor(13, 3);  // no such car
    EXPECT_TRUE(Log::Contains("refused"));
}

TEST_F(UpgradeTest, ThePickerFramesTheStoredChoice) {
    Keys::SelectedCar.Set(4);
    Build();
    PickerHighlight* picker = nullptr;
    {
        World::ConstructionScope scope;
        picker = Obj("Wheels4")->AddComponent<PickerHighlight>();
        // Must be the key that ChangeTibboCarWheel() writes, since the picker learns of the choice
        // through storage and not from the screen.
        picker->key = Keys::WheelID(5);
        picker->chosenFrame.name = "chosen";
        picker->plainFrame.name = "plain";
        for (int j = 0; j < 4; ++j) {
            picker->frames.emplace_back(ImageObj("Slot"));
            // The slots stand for the values 16 to 19, so the stored 18 belongs to slot 2 and only
            // that slot gets the chosen frame.
            picker->values.push_back(16 + j);
        }
    }
    Frames(1);
    upgrade->ChangeTibboCarWheel(18);
    // The picker needs a frame after the change before its sprites follow.
    Frames(1);
    for (int j = 0; j < 4; ++j)
        EXPECT_EQ(picker->frames[j]->sprite.name, j == 2 ? "chosen" : "plain") << j;
}

TEST_F(UpgradeTest, TheDrivingHelpSwitchIsStoredAtTheEndOfTheFrame) {
    Build();
    auto* toggle = Obj("Assist")->AddComponent<Toggle>();
    upgrade->ControllAsist = toggle;
    Frames(1);
    for (bool on : {true, false, true}) {
        // Changes the switch without firing its event, so SetControll() is called by hand and runs
        // once for each step.
        toggle->SetIsOnWithoutNotify(on);
        upgrade->SetControll();
        // The value reaches storage only at the end of the frame; the key read before this would
        // still be the old one.
        Frames(1);
        // The switch is stored as 3 for on and 0 for off. Returning to on at the end shows that
        // the 0 can be replaced again.
        EXPECT_EQ(Keys::Assistance.Get(), on ? 3 : 0);
    }
}

TEST_F(UpgradeTest, StartingTheRaceEndsTheRentsAndTheTrial) {
    // Driver 1 and car 4 rented, car 2 bought; the valley theme (item 0) tried.
    Keys::Character(1).Set(kUsable);
    Keys::CharacterID.Set(1);
    Keys::Car(4).Set(kUsable);
    Keys::CarID.Set(4);
    Keys::Coins.Set(777);
    // Open key and trial mark are set but no ownership mark, so this is a trial that the race
    // start has to take back.
    Keys::Town.Set(1);
    Keys::TryingLevel(0).Set(0);
    int hidden = 0, logged = 0;
    {
        World::ConstructionScope scope;
        auto* roster = Obj("Roster")->AddComponent<CharacterSelect>();
        // Empty slots are enough, since only the count matters here: driver 1 has to lie within
        // the roster, and car 4 within the garage's thirteen.
        roster->CurrentItems.resize(4);
        auto* garage = Obj("Garage")->AddComponent<ItemSelect>();
        garage->itemIcons.resize(13);
        auto* shop = Obj("Shop")->AddComponent<RCGShop>();
        shop->shopItems.resize(1);
        shop->shopItems[0].levelPrefsName = "Town";
        // Runs inside the outer scope, so the garage and the menu hooks can still be attached to
        // the screen before the scope closes.
        Build();
        upgrade->carSelection = garage;
        upgrade->mainMenuCtrl.hideAllScreensInstant = [&] { ++hidden; };
        upgrade->mainMenuCtrl.logChosenItems = [&] { ++logged; };
    }
    Frames(1);
    // The roster must have taken up the rented driver first; otherwise the checks on ending the
    // rent would prove nothing.
    ASSERT_EQ(CharacterSelect::instance->id, 1);
    upgrade->StartGame();
    EXPECT_EQ(logged, 1);
    // The chosen items are logged at once, while the remaining effects are looked at after this
    // wait, when the screen has also switched itself off.
    Seconds(0.8f);
    EXPECT_EQ(Keys::Character(1).Get(), 0);
    EXPECT_EQ(Keys::CharacterID.Get(), 1);  // the race about to start is driven by it
    EXPECT_EQ(Keys::Car(4).Get(), 0);
    EXPECT_EQ(Keys::GameStarted.Get(), 1);
    EXPECT_EQ(Keys::ReviveGame.Get(), 0);
    // The coin count at the race start is copied here, which is why an unusual number like 777 was
    // stored above.
    EXPECT_EQ(Keys::AllScoreTemp.Get(), 777);
    EXPECT_EQ(Keys::Town.Get(), 0);
    EXPECT_EQ(Keys::TryingLevel(0).Get(), -1);
    EXPECT_EQ(hidden, 1);
    EXPECT_FALSE(upgrade->gameObject().activeSelf());
    EXPECT_TRUE(Log::Contains("no loading overlay"));
}

}  // namespace
}  // namespace game::test
