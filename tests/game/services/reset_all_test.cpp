// engine::ResetAll gives the game's statics back the values of a fresh process, so no test
// fixture keeps its own list of them.

#include <gtest/gtest.h>

#include "engine/audio/audio_listener.h"
#include "engine/core/reset.h"
#include "game/race/game_manager.h"
#include "game/race/pause.h"
#include "game/rivals/character_selection_in_game.h"
#include "game/rivals/rv_persistent.h"
#include "game/rivals/start_point.h"
#include "game/services/admob_object.h"
#include "game/services/ads_manager.h"
#include "game/services/android_local_notifier.h"
#include "game/services/in_app_controller.h"
#include "game/services/ksdk.h"
#include "game/services/play_games.h"
#include "game/services/publisher_switches.h"
#include "game/shell/date_time_manager.h"
#include "game/shell/initialization.h"
#include "game/shell/menu_tools.h"
#include "game/shell/persistent.h"
#include "game/shell/settings_menu.h"
#include "game/vehicle/bone_break.h"
#include "game/vehicle/wheel_audio.h"
#include "game/world/g_strings.h"

namespace game::test {
namespace {

// Gives a broad set of the game's statics values that differ from their first ones, calls
// engine::ResetAll() once, and checks that each is back. It uses no fixture, so nothing but that
// call can do the restoring. The two halves belong together: a static needs a line before the call
// and a matching check after it, because a check on a value that was never changed would pass even
// if the reset skipped it.
TEST(ResetAll, EveryRunLongStaticIsBackToItsFirstValue) {
    // What a run leaves behind.
    RV_Persistent::raceCount = 4;
    RV_Persistent::isRecordingMode = true;
    RV_Persistent::willShowInterAd = true;
    AndroidLocalNotifier::indexList = {7, 8};
    AndroidLocalNotifier::messageIndex = 8;
    KSDK::RM_GAME_ID = "42";
    KSDK::callCount = 3;
    KSDK::levelToLoad = "Level3";
    AdmobObject::draw = true;
    AdmobObject::callCount = 2;
    // Only its address is used, as a non-null controller pointer. It is never a real controller,
    // so nothing may call through that pointer before the reset clears it.
    static int fakeController;
    InAppController::m_StoreController =
        reinterpret_cast<engine::InAppStore::Controller*>(&fakeController);
    DateTimeManager::dayIndex = 5;
    Initialization::isConnected = true;
    // Initialization and Persistent each hold their own Data object, so each pointer has to be
    // released separately.
    Initialization::data = std::make_shared<Data>();
    Persistent::data = std::make_shared<Data>();
    AdsManager::willReward = true;
    // What the function returns does not matter; having one at all makes source non-empty, and the
    // reset must leave it empty.
    PublisherSwitches::source = [] { return PublisherSwitches{}; };
    PlayGames::SetSignedIn(true);
    GameManager::carReset = true;
    Pause::pauseGame = true;
    SettingsMenu::isVibration = true;
    MenuTools::giftCharacterUnlocked = true;
    BoneBreak::playerDropped = true;
    WheelAudio::carDropped = true;
    CharacterSelectionInGame::friends = {"Ann", "Bo"};
    StartPoint::signedInPlayerName = "Cy";
    GStrings::GroundLYR = 8;
    GStrings::PlayerInteractionLYR = 9;
    engine::AudioListener::volume = 0.2f;

    engine::ResetAll();

    EXPECT_EQ(RV_Persistent::raceCount, 0);
    EXPECT_FALSE(RV_Persistent::isRecordingMode);
    EXPECT_FALSE(RV_Persistent::willShowInterAd);
    EXPECT_TRUE(AndroidLocalNotifier::indexList.empty());
    EXPECT_EQ(AndroidLocalNotifier::messageIndex, 0);
    // The first value is the text "-1", not an empty string, so clearing strings across the board
    // would fail here.
    EXPECT_EQ(KSDK::RM_GAME_ID, "-1");
    EXPECT_EQ(KSDK::callCount, 0);
    EXPECT_EQ(KSDK::levelToLoad, "");
    EXPECT_FALSE(AdmobObject::draw);
    EXPECT_EQ(AdmobObject::callCount, 0);
    EXPECT_EQ(InAppController::m_StoreController, nullptr);
    EXPECT_EQ(DateTimeManager::dayIndex, 0);
    EXPECT_FALSE(Initialization::isConnected);
    EXPECT_EQ(Initialization::data, nullptr);
    EXPECT_EQ(Persistent::data, nullptr);
    EXPECT_FALSE(AdsManager::willReward);
    EXPECT_FALSE(PublisherSwitches::source);
    EXPECT_FALSE(PlayGames::IsSignedIn());
    EXPECT_FALSE(GameManager::carReset);
    EXPECT_FALSE(Pause::pauseGame);
    EXPECT_FALSE(SettingsMenu::isVibration);
    EXPECT_FALSE(MenuTools::giftCharacterUnlocked);
    EXPECT_FALSE(BoneBreak::playerDropped);
    EXPECT_FALSE(WheelAudio::carDropped);
    EXPECT_TRUE(CharacterSelectionInGame::friends.empty());
    EXPECT_EQ(StartPoint::signedInPlayerName, "");
    // Layers start at -1, as 0 is itself a valid layer number.
    EXPECT_EQ(GStrings::GroundLYR, -1);
    EXPECT_EQ(GStrings::PlayerInteractionLYR, -1);
    // Full volume is the starting value, so a reset to zero would be wrong here and would leave
    // later sound tests silent.
    EXPECT_EQ(engine::AudioListener::volume, 1.f);
}

}  // namespace
}  // namespace game::test
