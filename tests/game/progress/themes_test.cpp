// The theme shop and the level list: buying, trying and the trial end, the lock and best
// score display, the levels of a theme with their stars, and choosing a level.

#include <gtest/gtest.h>

#include "game/progress/buy_rent_button_control.h"
#include "game/progress/level_list.h"
#include "game/progress/level_lock_data.h"
#include "game/progress/menu_race_start.h"
#include "game/progress/rcg_shop.h"
#include "game/services/in_app_controller.h"
#include "tests/game/progress/progress_fixture.h"

namespace game::test {
namespace {

// The fixture builds a shop with three theme cards and keeps pointers to the parts of each card.
// Tests set the stored keys, call Build(), let a frame pass or call the shop directly, and then
// judge the cards with Open() and Locked().
class ThemeShopTest : public ProgressFixture {
  protected:
    RCGShop* shop = nullptr;
    Animator* noCoins = nullptr;
    struct Card {
        Button* button;
        SceneObject* lock;
        SceneObject* priceLabel;
        Button* priceButton;
        Button* tryButton;
        Text* best;
    };
    // In the same order as shop->shopItems, so cards[1] shows what happened to item 1. A test that
    // resets the world must empty this list before building again, or index 0 keeps pointing at an
    // object of the old world.
    std::vector<Card> cards;
    static constexpr int kCost[] = {2000, 5000, 9000};

    void Build() {
        World::ConstructionScope scope;
        shop = Obj("ThemeShop")->AddComponent<RCGShop>();
        shop->noSamosaAnim = noCoins = Triggers("NoCoins", {"Notification"});
        shop->firstThemeTXT = TextObj("Best0");
        shop->secondThemeTXT = TextObj("Best1");
        shop->unselectedColor = Color(0.4f, 0.4f, 0.4f, 1);
        // Each word becomes the name of the stored key that opens its card: setting "Town" to 1
        // opens card 0.
        const char* words[] = {"Town", "Hill", "Winter"};
        for (int i = 0; i < 3; ++i) {
            Card c;
            c.button = ButtonObj(std::string("Theme") + std::to_string(i + 1));
            // The price button and the label inside it carry the same name, one nested in the
            // other under the card's button. The name alone does not tell them apart; the level in
            // the tree does.
            SceneObject* price = Obj("ButtonSamosa", true, &c.button->gameObject());
            price->AddComponent<Image>();
            c.priceButton = price->AddComponent<Button>();
            c.priceLabel = Obj("ButtonSamosa", true, price);
            c.priceLabel->AddComponent<Text>();
            c.lock = Obj("Lock");
            c.tryButton = ButtonObj("Try");
            c.best = TextObj("Best");
            ShopItem item;
            item.itemButton = &c.button->gameObject();
            item.costToUnlock = kCost[i];
            item.lockIcon = c.lock;
            item.levelPrefsName = words[i];
            item.tryButton = &c.tryButton->gameObject();
            item.bestScoreTXT = c.best;
            shop->shopItems.push_back(item);
            cards.push_back(c);
        }
    }

    // Open and Locked are not opposites. Each requires its whole set of parts to agree, so a card
    // that is only half updated is neither, and a test expecting one of them fails.
    static bool Open(const Card& c) {
        return c.button->interactable && !c.lock->activeSelf() && !c.priceLabel->activeSelf() &&
               c.best->gameObject().activeSelf();
    }
    static bool Locked(const Card& c) {
        return !c.button->interactable && c.lock->activeSelf() && c.priceLabel->activeSelf() &&
               !c.best->gameObject().activeSelf() && c.priceButton->enabled();
    }
};

// Only "Town" is stored, so card 0 is open and the other two keep their locks. The best scores are
// printed without needless decimals: 1200 gives "1200M" and 12.5 gives "12.5M".
TEST_F(ThemeShopTest, CardsShowLocksPricesBestScoresAndADisabledTry) {
    Keys::Town.Set(1);
    Keys::VillageTheme_BestScore.Set(1200.f);
    Keys::TownTheme_BestScore.Set(12.5f);
    Build();
    Frames(1);
    EXPECT_TRUE(Open(cards[0]));
    EXPECT_TRUE(Locked(cards[1]));
    EXPECT_TRUE(Locked(cards[2]));
    EXPECT_EQ(cards[1].priceLabel->GetComponent<Text>()->text(), "5000");
    EXPECT_EQ(cards[1].button->GetComponent<Image>()->color, shop->unselectedColor);
    EXPECT_EQ(shop->firstThemeTXT->text(), "1200M");
    EXPECT_EQ(shop->secondThemeTXT->text(), "12.5M");
    // No video on this device: the try button is there but cannot be pressed.
    EXPECT_TRUE(cards[1].tryButton->gameObject().activeSelf());
    EXPECT_FALSE(cards[1].tryButton->interactable);
    EXPECT_FALSE(cards[0].tryButton->gameObject().activeSelf());
}

// Item 1 costs 5000, so 4999 coins are refused and 5000 go down to 0. The spending tally starts at
// 10 to show that a purchase adds to it, giving 5010, instead of replacing it.
TEST_F(ThemeShopTest, BuyingATheme) {
    struct Case {
        int coins;
        bool bought;
    } cases[] = {{4999, false}, {5000, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.coins);
        World::Get().Reset();
        Prefs::DeleteAll();
        cards.clear();
        Keys::Coins.Set(c.coins);
        Keys::TotalCoinSpent.Set(10);
        Build();
        Frames(1);
        shop->BuyItem(1);
        EXPECT_EQ(noCoins->GetBool("Notification"), !c.bought);
        EXPECT_EQ(Keys::Hill.Get(), c.bought ? 1 : 0);
        EXPECT_EQ(Keys::HillUnlock.Get(), c.bought ? 1 : 0);
        EXPECT_EQ(Keys::Coins.Get(), c.bought ? 0 : c.coins);
        EXPECT_EQ(Keys::TotalCoinSpent.Get(), c.bought ? 5010 : 10);
        EXPECT_EQ(Keys::ThemeUnlocked.Get(), c.bought ? "MOUNTAIN THEME" : "False");
        // The selected theme counts one higher than the shop item, because theme 0 is not sold
        // here: buying item 1 selects theme 2.
        EXPECT_EQ(Keys::SelectedTheme.Get(), c.bought ? 2 : 0);
        EXPECT_EQ(Open(cards[1]), c.bought);
        if (!c.bought) {
            // Get() would read 0 for a missing key as well, so this shows that a refused purchase
            // wrote nothing.
            EXPECT_FALSE(Keys::Hill.Exists());
        }
    }
}

// Trying an item opens its theme key and records the trial; the race start takes both back. The
// last case marks the theme as owned in between, and then the key has to stay at 1.
TEST_F(ThemeShopTest, ATrialServesOneRaceUnlessTheThemeIsOwnedBeforeItEnds) {
    struct Case {
        int item;
        bool ownedMeanwhile;
    } cases[] = {{0, false}, {1, false}, {2, false}, {2, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        World::Get().Reset();
        Prefs::DeleteAll();
        cards.clear();
        // Each theme has six levels, numbered straight through. For item 1 this gives 6 * 2 + 2 =
        // 14, which lies among levels 12 to 17 of theme 2.
        Keys::SelectedLevel.Set(6 * (c.item + 1) + 2);  // a level of the tried theme
        Build();
        Frames(1);
        shop->TryTheme(c.item);
        const IntKey open{shop->shopItems[c.item].levelPrefsName, 0};
        EXPECT_EQ(open.Get(), 1);
        // The trial key holds the item's own index, so 0 is a running trial of item 0 and -1 means
        // that there is none.
        EXPECT_EQ(Keys::TryingLevel(c.item).Get(), c.item);
        EXPECT_EQ(Keys::SelectedTheme.Get(), c.item + 1);
        EXPECT_TRUE(Open(cards[c.item]));
        if (c.ownedMeanwhile) Keys::ThemeShopItemUnlock(open.name).Set(1);
        EndThemeTrials();  // the race starts
        EXPECT_EQ(open.Get(), c.ownedMeanwhile ? 1 : 0);
        EXPECT_EQ(Locked(cards[c.item]), !c.ownedMeanwhile);
        // With the theme owned, the trial key is left at the item's index and not set to -1; for
        // item 2 it still reads 2.
        EXPECT_EQ(Keys::TryingLevel(c.item).Get(), c.ownedMeanwhile ? c.item : -1);
        // Neither the trial nor its end may open a card other than the tried one.
        for (int other = 0; other < 3; ++other)
            if (other != c.item) {
                EXPECT_TRUE(Locked(cards[other])) << other;
            }
    }
}

// UnlockLevel takes theme numbers, where 0 is the first world and 3 belongs to item 2. A number
// past the end falls back to theme 0. BuyItem and TrialOver take item indices, and anything
// outside 0 to 2 is logged and refused.
TEST_F(ThemeShopTest, ChoosingAThemeAndRefusedItems) {
    Build();
    Frames(1);
    shop->UnlockLevel(0);
    EXPECT_EQ(Keys::SelectedTheme.Get(), 0);
    shop->UnlockLevel(3);
    EXPECT_EQ(Keys::SelectedTheme.Get(), 3);
    EXPECT_EQ(shop->currentItem, 2);
    shop->UnlockLevel(7);
    EXPECT_EQ(Keys::SelectedTheme.Get(), 0);
    EXPECT_TRUE(Log::Contains("theme 7 does not exist"));
    shop->BuyItem(5);
    shop->TrialOver(-1);
    EXPECT_TRUE(Log::Contains("purchase of item 5 refused"));
    EXPECT_TRUE(Log::Contains("trial end of item -1 refused"));
}

// Without a store the pack cannot be pressed and its green drops to half in all four channels,
// from (0.2, 0.8, 0.4, 1) to (0.1, 0.4, 0.2, 0.5). Once a store answers, the full colour has to
// come back.
TEST_F(ThemeShopTest, CoinPackButtonsDimWithoutTheStore) {
    SceneObject* o = Obj("Pack");
    Button* button = nullptr;
    BuyRentButtonControl* pack = nullptr;
    {
        World::ConstructionScope scope;
        button = o->AddComponent<Button>();
        pack = o->AddComponent<BuyRentButtonControl>();
        pack->button = button;
        pack->imageGreen = ImageObj("Green");
        pack->imageGreen->color = Color(0.2f, 0.8f, 0.4f, 1);
        pack->textPrice = TextObj("Price");
        pack->textPrice->color = Color(1, 1, 0, 1);
        pack->textQuantity = TextObj("Quantity");
        // Build() opens its own scope inside this one. It has to run before the next line, which
        // needs the shop to exist.
        Build();
        shop->buttonPurchaseCoins.emplace_back(pack);
    }
    shop->PrintPriceTexts();
    EXPECT_FALSE(button->interactable);
    EXPECT_EQ(pack->textPrice->text(), "Not Available");
    EXPECT_EQ(pack->imageGreen->color, Color(0.1f, 0.4f, 0.2f, 0.5f));
    EXPECT_EQ(pack->textPrice->color, Color(1, 1, 0, 1));  // the price keeps its colour
    shop->storeIsInitialized = [] { return true; };
    // The hook receives the pack's index, counted from 0, so the first pack shows "$1".
    shop->storeProductPrice = [](int i) { return "$" + std::to_string(i + 1); };
    shop->PrintPriceTexts();
    EXPECT_TRUE(button->interactable);
    EXPECT_EQ(pack->textPrice->text(), "$1");
    EXPECT_EQ(pack->imageGreen->color, Color(0.2f, 0.8f, 0.4f, 1));
}

TEST_F(ThemeShopTest, TheStoresInitialisedEventShowsThePricesWhileTheShopIsOn) {
    SceneObject* o = Obj("Pack");
    BuyRentButtonControl* pack = nullptr;
    bool storeReady = false;
    {
        World::ConstructionScope scope;
        Build();  // the shop before its pack, so the shop is enabled first
        pack = o->AddComponent<BuyRentButtonControl>();
        pack->button = o->AddComponent<Button>();
        pack->imageGreen = ImageObj("Green");
        pack->imageGreen->color = Color(0.2f, 0.8f, 0.4f, 1);
        pack->textPrice = TextObj("Price");
        shop->buttonPurchaseCoins.emplace_back(pack);
        // Captured by reference, so changing the local flag later changes what the shop is told on
        // its next question.
        shop->storeIsInitialized = [&storeReady] { return storeReady; };
        shop->storeProductPrice = [](int) { return std::string("$0.99"); };
    }
    Frames(1);
    // The shop dimmed the pack before the pack's own set-up ran: the green it comes back
    // to is still its own, not the dimmed one.
    EXPECT_FALSE(pack->button->interactable);
    storeReady = true;
    // Changing the flag alone tells the shop nothing; raising the event is what makes it ask again
    // and refresh the pack.
    InAppController::OnStoreInitializeSuccess.Raise();
    EXPECT_TRUE(pack->button->interactable);
    EXPECT_EQ(pack->textPrice->text(), "$0.99");
    EXPECT_EQ(pack->imageGreen->color, Color(0.2f, 0.8f, 0.4f, 1));

    // Switched off, the shop no longer listens.
    shop->gameObject().SetActive(false);
    // If the shop still listened, the event would now find the store gone and the price would turn
    // into "Not Available". The unchanged "$0.99" shows that it did not react.
    storeReady = false;
    InAppController::OnStoreInitializeSuccess.Raise();
    EXPECT_EQ(pack->textPrice->text(), "$0.99");
}

// The fixture builds a list of six level buttons that serves whichever theme SetCurrentLevelList()
// is given. A button's index is its place within the theme, while the stored level number runs on
// across themes, six to each.
class LevelListTest : public ProgressFixture {
  protected:
    LevelList* list = nullptr;
    Animator* lockMessage = nullptr;
    int levelsChosen = 0;
    struct Button_ {
        LevelLockData* data;
        SceneObject* lock;
        SceneObject* starGroup;
        SceneObject* stars[3];
    };
    std::vector<Button_> buttons;

    void Build() {
        World::ConstructionScope scope;
        list = Obj("LevelList")->AddComponent<LevelList>();
        list->levelLockMessage = lockMessage = Triggers("LevelLocked", {"COME"});
        // Stands in for the menu's reaction to a chosen level; the count shows whether a press was
        // accepted.
        list->characterSelection.levelSelected = [this] { ++levelsChosen; };
        for (int i = 0; i < 6; ++i) {
            Button_ b;
            SceneObject* o = Obj("Level" + std::to_string(i));
            b.data = o->AddComponent<LevelLockData>();
            b.lock = Obj("Lock", true, o);
            SceneObject* score = Obj("Stars", true, o);
            SceneObject* layout = Obj("VerticalLayoutGRPLevel", true, score);
            b.starGroup = Obj("LevelStarFillGRP", true, layout);
            // The stars are named from "1" but held from index 0. They start active, so a star
            // found dark was switched off by the list.
            for (int s = 0; s < 3; ++s) b.stars[s] = Obj(std::to_string(s + 1), true, b.starGroup);
            b.data->lockObject = b.lock;
            b.data->bestScoreObject = score;
            list->totalLevelList.emplace_back(b.data);
            buttons.push_back(b);
        }
    }
};

// Theme 2 starts at level 2 * 6 = 12. Only level 13 is stored as unlocked, so the list itself has
// to open 12, while 14 to 17 stay locked.
TEST_F(LevelListTest, AThemesFirstLevelIsAlwaysOpenAndSelected) {
    Keys::SelectedTheme.Set(2);
    Keys::SelectedLevelUnlock(13, 2).Set(1);
    Build();
    list->SetCurrentLevelList(2);
    // The key joins the level and the theme with nothing between them: 12 and 2 make
    // "SelectedLevel122".
    EXPECT_EQ(Keys::SelectedLevelUnlock(12, 2).name, "SelectedLevel122");
    EXPECT_EQ(Keys::SelectedLevelUnlock(12, 2).Get(), 1);
    EXPECT_EQ(Keys::SelectedLevel.Get(), 12);
    EXPECT_EQ(list->defaultNum, 12);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(buttons[i].data->levelNo, 12 + i);
        const bool open = i < 2;
        EXPECT_EQ(buttons[i].lock->activeSelf(), !open) << i;
        EXPECT_EQ(buttons[i].data->bestScoreObject->activeSelf(), open) << i;
    }
}

TEST_F(LevelListTest, StarsShowWhatTheLevelEarned) {
    struct Case {
        int stored;
        bool group;
        int lit;
    } cases[] = {{0, false, 0}, {1, true, 1}, {2, true, 2}, {3, true, 3}};
    Keys::SelectedTheme.Set(1);
    // The key takes the theme and the level's place within it, not the running level number.
    for (int i = 0; i < 4; ++i) Keys::StarCount(1, i).Set(cases[i].stored);
    Keys::StarCount(1, 4).Set(7);  // not a star count: the display is left alone
    Build();
    list->SetCurrentLevelList(1);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(cases[i].stored);
        EXPECT_EQ(buttons[i].starGroup->activeSelf(), cases[i].group);
        for (int s = 0; s < 3; ++s) EXPECT_EQ(buttons[i].stars[s]->activeSelf(), s < cases[i].lit);
    }
    // Group and stars were built active, so finding all of them lit means that the stored 7
    // changed nothing on this button.
    EXPECT_TRUE(buttons[4].starGroup->activeSelf());
    for (int s = 0; s < 3; ++s) EXPECT_TRUE(buttons[4].stars[s]->activeSelf());
    EXPECT_TRUE(Log::Contains("\"1_4_StarCount\" holds 7"));
}

// A locked button only shows the message: the selected level stays 12 and nothing is reported to
// the menu. An open one stores the running number in SelectedLevel and the place within the theme
// in LevelNumber, so button 4 of theme 2 gives 16 and 4.
TEST_F(LevelListTest, ChoosingALevel) {
    Keys::SelectedTheme.Set(2);
    Build();
    list->SetCurrentLevelList(2);
    list->SelectCurrentLevel(3);  // locked
    EXPECT_TRUE(lockMessage->GetBool("COME"));
    EXPECT_EQ(Keys::SelectedLevel.Get(), 12);
    EXPECT_EQ(levelsChosen, 0);

    list->SelectCurrentLevel(0);
    EXPECT_EQ(Keys::SelectedLevel.Get(), 12);
    EXPECT_EQ(Keys::LevelNumber.Get(), 0);
    EXPECT_EQ(levelsChosen, 1);

    Input::InjectKey(Key::O, true);  // the developer key opens a locked level
    Frames(1);
    list->SelectCurrentLevel(4);
    EXPECT_EQ(Keys::SelectedLevel.Get(), 16);
    // Opening a level with the key held is stored as an unlock, not just allowed for this one
    // press.
    EXPECT_EQ(Keys::SelectedLevelUnlock(16, 2).Get(), 1);
    EXPECT_EQ(Keys::LevelNumber.Get(), 4);
    EXPECT_EQ(levelsChosen, 2);

    list->SelectCurrentLevel(9);
    EXPECT_TRUE(Log::Contains("no level button 9"));
    list->SetCurrentLevelList(5);
    EXPECT_TRUE(Log::Contains("theme 5 does not exist"));
    // A theme that does not exist also sends the selected level back to 0; it had been 16.
    EXPECT_EQ(Keys::SelectedLevel.Get(), 0);
}

}  // namespace
}  // namespace game::test
