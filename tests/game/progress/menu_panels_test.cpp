// The garage, roster, upgrade, theme and level panels as the menu hub hosts them: built by
// their builders around the hub's own components and driven by their buttons, from the
// choice of a world to the race scene.

#include "content/menu/menu_panels.h"

#include <gtest/gtest.h>

#include "content/menu/progress_panels.h"
#include "engine/core/scene_manager.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_factory.h"
#include "game/progress/character_select.h"
#include "game/progress/item_select.h"
#include "game/progress/level_list.h"
#include "game/progress/rcg_shop.h"
#include "game/progress/upgrade.h"
#include "game/shell/character_selection.h"
#include "game/shell/main_menu_canvas_control.h"
#include "game/shell/persistent.h"
#include "game/shell/screen_item.h"
#include "tests/game/progress/progress_fixture.h"

namespace game::test {
namespace {

// Plays the real menu panels end to end. Build creates the loading overlay, the canvas and the hub
// with its screen control, passes them to the content builders through MenuParts, and registers
// the returned panels as screens. Tests then find buttons by name and press them, so a step works
// only if the previous one has really brought up its screen. Progress is checked through saved
// keys, and the final step through the active scene.
class MenuPanelsTest : public ProgressFixture {
  protected:
    CharacterSelection* hub = nullptr;
    MainMenuCanvasControl* screens = nullptr;

    void SetUp() override {
        ProgressFixture::SetUp();
        PhysicsWorld::Get().Reset();
        SceneManager::Reset();
        SceneRegistry::Register("Level0", 3, [] { SceneObject::Create("RaceOfLevel0"); });
    }
    void TearDown() override {
        // The world is emptied first. The scene manager and registry are static, so they are
        // cleared here to keep Level0 out of later tests.
        ProgressFixture::TearDown();
        SceneManager::Reset();
        SceneRegistry::Clear();
    }

    /// The hub's components, the loading overlay and the five panels.
    void Build() {
        World::ConstructionScope scope;
        SceneObject* overlay = Obj("LoadingCanvas");
        overlay->tag = "LoadingCanvas";
        Persistent* loading = overlay->AddComponent<Persistent>();
        Canvas* canvas = UiFactory::CreateCanvas("UIcanvas");
        SceneObject* menu = Obj("Menu");
        hub = menu->AddComponent<CharacterSelection>();
        screens = menu->AddComponent<MainMenuCanvasControl>();
        content::MenuParts parts;
        parts.canvas = &canvas->transform();
        parts.menu = menu;
        parts.hub = hub;
        parts.screens = screens;
        parts.loading = loading;
        // The garage comes first: the roster and upgrade panels end up pointing at it, and the
        // level panel at the roster. The garage in turn points forward to the upgrade panel
        // through nextMen.
        screens->carSelect = content::BuildGaragePanel(parts);
        screens->characterSelect = content::BuildRosterPanel(parts);
        screens->upgrade = content::BuildUpgradePanel(parts);
        screens->themeSelect = content::BuildThemePanel(parts);
        screens->levelSelect = content::BuildLevelPanel(parts);
        for (ScreenItem* s :
             {screens->carSelect.get(), screens->characterSelect.get(), screens->upgrade.get(),
              screens->themeSelect.get(), screens->levelSelect.get()})
            screens->AddScreen(s);
        // The hub keeps the panels' scene objects, while the screen control keeps their ScreenItem
        // components; both must refer to the same panels.
        hub->themeSelect = &screens->themeSelect->gameObject();
        hub->levelSelect = &screens->levelSelect->gameObject();
        hub->upgradeSelect = &screens->upgrade->gameObject();
    }
    // Returns false when no active button has this name, which is also the case when its screen is
    // hidden. The frame run after the click lets the screen change take effect before the next
    // lookup.
    static bool Press(const std::string& button) {
        Button* b = Button::FindActiveByName(button);
        if (!b) return false;
        b->Click();
        Frames(1);
        return true;
    }
    // Needs the parents active too, and an unset reference counts as not shown.
    static bool Shown(const Ref<ScreenItem>& s) { return s && s->gameObject().activeInHierarchy(); }
};

TEST_F(MenuPanelsTest, EveryPanelIsWiredToTheHubAndToTheOthers) {
    Build();
    ItemSelect* garage = ItemSelect::instance;
    ASSERT_NE(garage, nullptr);
    EXPECT_EQ(hub->carSelection.panel, &garage->gameObject());
    EXPECT_TRUE(hub->carSelection.CurrentCarGRPSet);
    EXPECT_TRUE(hub->characterSelec.CurrentCharacterGRPSet);
    EXPECT_TRUE(hub->levelList.SetCurrentLevelList);
    // The u suffix keeps the comparison with the unsigned sizes free of sign warnings.
    EXPECT_EQ(garage->CurrentItems.size(), 13u);
    EXPECT_EQ(garage->MogwitCarCurrentItems.size(), 4u);
    EXPECT_EQ(garage->itemsPrice.size(), 13u);
    EXPECT_EQ(garage->nextMen, &screens->upgrade->gameObject());
    auto* upgrade = screens->upgrade->GetComponent<Upgrade>();
    EXPECT_EQ(upgrade->carSelection, garage);
    EXPECT_EQ(upgrade->enginePrice.size(), 5u);  // assets/cars.json
    auto* roster = screens->characterSelect->GetComponent<CharacterSelect>();
    EXPECT_EQ(roster->carSelect, garage);
    EXPECT_EQ(screens->levelSelect->GetComponent<LevelList>()->characterSelect, roster);
    EXPECT_EQ(screens->themeSelect->GetComponent<RCGShop>()->shopItems.size(), 3u);
}

// One continuous run, in which each step relies on the state left by the one before. The presses
// are fatal checks, since nothing after a missing button would mean anything.
TEST_F(MenuPanelsTest, FromAWorldToTheRaceThroughGarageRosterAndUpgrades) {
    Keys::Coins.Set(4000);
    Keys::Car(0).Set(3);  // as after the first run
    Build();
    Frames(1);
    screens->ShowThemeSelection();
    Frames(1);

    ASSERT_TRUE(Press("Theme0"));
    EXPECT_TRUE(Shown(screens->levelSelect));
    EXPECT_EQ(Keys::SelectedLevelUnlock(0, 0).Get(), 1);
    ASSERT_TRUE(Press("LevelButton1"));  // locked: the lock message only
    EXPECT_TRUE(Shown(screens->levelSelect));
    ASSERT_TRUE(Press("LevelButton0"));
    ASSERT_TRUE(Shown(screens->carSelect));
    Frames(1);

    ItemSelect* garage = ItemSelect::instance;
    EXPECT_EQ(garage->id, 0);
    EXPECT_EQ(Keys::Car(0).Get(), kUsable);
    EXPECT_TRUE(garage->CurrentItems[0]->activeSelf());
    EXPECT_EQ(garage->CurrentItems[0]->GetComponent<RigidBody>()->bodyType(), BodyType::Dynamic);
    ASSERT_TRUE(Press("CarNext"));
    EXPECT_EQ(garage->id, 1);
    EXPECT_TRUE(garage->carLockGate->activeSelf());
    // Pressing the gate only explains it: the message gets theme 1 and level 2, and the 4000 coins
    // stay untouched.
    ASSERT_TRUE(Press("CarLockGate"));
    EXPECT_EQ(garage->carUnlockMessage->arguments, (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(Keys::Coins.Get(), 4000);

    ASSERT_TRUE(Press("CarDriver"));
    ASSERT_TRUE(Shown(screens->characterSelect));
    Frames(1);
    ASSERT_TRUE(Press("CharacterNext"));
    ASSERT_TRUE(Press("CharacterBuy"));  // 5000 coins (assets/shop.json): too few
    EXPECT_EQ(Keys::Character(1).Get(), 0);
    ASSERT_TRUE(Press("CharacterBack"));
    ASSERT_TRUE(Shown(screens->carSelect));

    // The garage is still on locked car 1. Stepping back to car 0, which is owned, comes before
    // opening the upgrades.
    ASSERT_TRUE(Press("CarPrev"));
    ASSERT_TRUE(Press("CarUpgrade"));
    ASSERT_TRUE(Shown(screens->upgrade));
    ASSERT_TRUE(Press("EngineUpgrade"));
    EXPECT_EQ(Keys::Engine(0).Get(), 1);
    EXPECT_EQ(Keys::Coins.Get(), 4000 - 300);  // car 0's first engine level (cars.json)
    ASSERT_TRUE(Press("Wheel2"));
    // Look keys count from 1, so key 1 is car 0's. Its band starts at 0, which makes Wheel2 the
    // stored value 2.
    EXPECT_EQ(Keys::WheelID(1).Get(), 2);

    ASSERT_TRUE(Press("UpgradeStart"));
    // The race doesn't start on the click itself; 60 frames give the delayed start and the scene
    // load time to finish.
    Seconds(1.f);
    EXPECT_EQ(Keys::GameStarted.Get(), 1);
    EXPECT_EQ(SceneManager::GetActiveScene().name, "Level0");
}

}  // namespace
}  // namespace game::test
