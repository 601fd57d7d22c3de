// The race manager's analytics: publisher events with their parameter maps, and the
// engine's custom events. Parameters are text in the invariant form.

#include <sstream>

#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/platform/analytics_queue.h"
#include "engine/platform/publisher_util.h"
#include "engine/ui/text.h"
#include "game/progress/keys.h"
#include "game/race/game_manager.h"
#include "game/services/kad.h"

namespace game {

using namespace engine;
using Params = std::map<std::string, std::string>;

namespace {

// A default stream keeps six significant digits, so the text sent is rounded: 1234.567 goes out as
// 1234.57, and values from a million up take the exponent form, 1500000 as 1.5e+06.
std::string FloatText(float v) {
    std::ostringstream os;
    os << v;
    return os.str();
}

// Asked anew on each call, so the session event carries the connection state at the moment it is
// built, not the state at launch.
std::string UserType() { return PublisherUtil::isOnline() ? "Online" : "Offline"; }

// Builds a fresh map with the parameters the publisher events share; the caller then adds its own
// keys to it. The flag time adds the clock time and lifetime adds the session and day counts. The
// pause, session, ads and race-end events ask for both, the first-race and retry events for
// neither, and TDLog_Run for the lifetime counts alone.
Params Common(bool time, bool lifetime) {
    Params p;
    p["Date"] = PublisherUtil::getCurrentDate();
    if (time) p["Time"] = PublisherUtil::getCurrentTime();
    p["app_version"] = PublisherUtil::getAppVersion();
    p["user_id"] = PublisherUtil::getUserId();
    p["Session_id"] = PublisherUtil::getSessionID();
    if (lifetime) {
        p["Lifetime_Session_Number"] = std::to_string(PublisherUtil::getLifeTimeSessionNumber());
        p["Lifetime_Day"] = std::to_string(PublisherUtil::getLifeTimeDay());
    }
    return p;
}

// The texts end in a space because StartLog appends the stored level number: theme 1 with level 3
// gives "Playing_Valleys Tap_LevelNumber 3". An unknown theme yields an empty text, not null, so
// joining it to a string stays valid.
const char* FirstRaceThemeText(int theme) {
    switch (theme) {
        case 0:
            return "Playing_Dunmoor Tap_LevelNumber ";
        case 1:
            return "Playing_Valleys Tap_LevelNumber ";
        case 2:
            return "Playing_Mountains Tap_LevelNumber ";
        case 3:
            return "Playing_Jungle Tap_LevelNumber ";
        default:
            return "";
    }
}

}  // namespace

// Hands the event to the queue. Uploading is a separate call, so a caller that wants an upload at
// a given moment asks for it through TDLog_uploadEventsTD, as StartLog does.
void GameManager::TDLog_LogEvent(const std::string& action, const Params& param) {
    AnalyticsQueue::LogEvent(action, param);
}

void GameManager::TDLog_uploadEventsTD() { AnalyticsQueue::Upload(); }

// Reads the label on screen, not the Coins field, so it can lag behind Coins after
// AddToTotalCoins, which leaves the label alone. Without a label the result is an empty text.
std::string GameManager::HudCoinText() const { return CoinTXT ? CoinTXT->text() : ""; }

void GameManager::StartLog() {
    const int theme = Keys::SelectedTheme.Get();
    const bool knownTheme = theme >= 0 && theme <= 3;
    if (Keys::First_Race.Get() == 0) {
        if (knownTheme)
            TDLog_FirstRace(FirstRaceThemeText(theme) + std::to_string(Keys::LevelNumber.Get()));
        // Set even when the theme is outside 0 to 3 and no event was logged, so the first-race
        // branch is used up either way and the next start goes to Race_Start.
        Keys::First_Race.Set(1);
        Log::Debug("FIRST RACE CALLED");
    } else {
        if (knownTheme) TDLog_Run("Race_Start");
        Log::Debug("RACE START CALLED");
    }
    TDLog_uploadEventsTD();
}

// Does not touch the stored RaceNumber; that count moves in TDLog_Run, so a start reported here is
// not part of it.
void GameManager::TDLog_FirstRace(const std::string& action) {
    Params p = Common(false, false);
    p["Action"] = action;
    p["Coins_earned"] = std::to_string(Coins);
    p["DeathReason"] = deathReason;
    p["FuelsCollected"] = std::to_string(Keys::FuelRevive.Get());
    p["CoinsSpent"] = std::to_string(samosaSpend);
    p["TotalTimeTaken"] = FloatText(sessionTime);
    p["TotalDistanceCovered"] = FloatText(playerPosition);
    p["Watch_Video_Icon_Shown"] = videoShown;
    p["Watch_Video_Icon_Click"] = videoButtonClicked;
    TDLog_LogEvent("First_Race", p);
}

// Here the action is the event's name itself, while the other loggers use a fixed name and at most
// send the action as a parameter.
void GameManager::TDLog_Run(const std::string& action) {
    Params p = Common(false, true);
    p["Coins_earned"] = std::to_string(Coins);
    p["DeathReason"] = deathReason;
    p["ReviveBy"] = reviveBy;
    p["CoinsSpent"] = std::to_string(samosaSpend);
    p["FuelsCollected"] = std::to_string(Keys::FuelRevive.Get());
    p["DeathObstacle"] = deathReason;
    p["FuelsLeft"] = HudCoinText();
    // Counts first and reads afterwards, so a stored 0 is sent as 1. The count is saved and moves
    // on every call whatever the action, so logging the same race twice would number it twice.
    Keys::RaceNumber.Add(1);
    p["RaceNumber"] = std::to_string(Keys::RaceNumber.Get());
    p["CurrentTheme"] = currTheme;
    p["CurrentCharacter"] = currCharacter;
    p["CurrentVehicle"] = currCar;
    p["RaceStartPage"] = raceStartPage;
    // Upgrade levels are stored per car, so the four keys below are looked up by the index of the
    // selected car; currCar is only its name.
    const int c = Keys::SelectedCar.Get();
    p["Vehicle Upgrade Type 1 Level"] = std::to_string(Keys::Engine(c).Get());
    p["Vehicle Upgrade Type 2 Level"] = std::to_string(Keys::Suspension(c).Get());
    p["Vehicle Upgrade Type 3 Level"] = std::to_string(Keys::Fuel(c).Get());
    p["Vehicle Upgrade Type 4 Level"] = std::to_string(Keys::Speed(c).Get());
    TDLog_LogEvent(action, p);
}

void GameManager::TDLog_Run_End_Revive(const std::string& action) {
    Params p = Common(true, true);
    p["Action"] = action;
    p["Race_Number"] = std::to_string(Keys::SelectedLevel.Get());
    p["Coins_earned"] = std::to_string(Coins);
    p["DeathviaObstacle"] = deathReason;
    p["FuelsCollected"] = std::to_string(Keys::FuelRevive.Get());
    p["FuelsLeft"] = HudCoinText();
    // Reads First_Race_End without setting it; TDLog_Run_End_Revive_Extend sets it. For the first
    // race this call has to come before that one, or it would already report Race_End.
    TDLog_LogEvent(Keys::First_Race_End.Get() == 0 ? "First_Race_End" : "Race_End", p);
}

void GameManager::TDLog_Run_End_Revive_Extend(const std::string& /*action*/) {
    // Starts from an empty map instead of Common, so this event carries no date, user or session
    // of its own.
    Params p;
    p["CurrentWorldSelected"] = currTheme;
    p["LevelSelected"] = std::to_string(Keys::LevelNumber.Get());
    p["CurrentCharacter"] = currCharacter;
    p["CurrentVehicle"] = currCar;
    p["DyingByOutofFuel"] = deathReason;
    p["TotalTimeTaken"] = FloatText(sessionTime);
    p["TotalDistanceCovered"] = FloatText(playerPosition);
    p["Watch_Video_Icon_Shown"] = videoShown;
    p["Watch_Video_Icon_Click"] = videoButtonClicked;
    p["ReviveBy"] = reviveBy;
    p["CoinsSpent"] = std::to_string(samosaSpend);
    p["AttemptType"] = attemptType;
    if (Keys::First_Race_End.Get() == 0) {
        TDLog_LogEvent("First_Race_End_Extend", p);
        // Set after the event is logged, and it turns both race-end events to their later names:
        // with a stored 0 this call sends First_Race_End_Extend, the next one Race_End_Extend.
        Keys::First_Race_End.Set(1);
    } else {
        TDLog_LogEvent("Race_End_Extend", p);
    }
}

void GameManager::TDLog_Retry(const std::string& action) {
    Log::Debug("RETRY_EVENT_CALLED");
    Params p = Common(false, false);
    p["Action"] = action;
    p["CurrentTheme"] = currTheme;
    p["LevelSelected"] = std::to_string(Keys::LevelNumber.Get());
    p["CurrentVehicle"] = currCar;
    p["Retry_Amount"] = std::to_string(retryCount);
    TDLog_LogEvent("Retry", p);
}

void GameManager::TDLog_Game_Session(const std::string& action) {
    Params p = Common(true, true);
    p["CurrentCoins"] = std::to_string(Coins);
    p["CurrentLevel"] = std::to_string(currentlevel);
    p["CurrentTheme"] = currTheme;
    p["UserStatus"] = UserType();
    // The match is exact: "Start" sends the start event without the session totals, and any other
    // text, "start" included, falls through to the end event.
    if (action == "Start") {
        TDLog_LogEvent("Game_Start_Session", p);
        return;
    }
    p["Session_Time"] = FloatText(sessionTime);
    p["User_air_time"] = FloatText(Keys::TotalAirTime.Get());
    p["Theme_unlocked"] = Keys::ThemeUnlocked.Get();
    p["Ad_impact"] = "False";
    TDLog_LogEvent("Game_End_Session", p);
}

void GameManager::TDLog_Game_Pause(const std::string& /*action*/) {
    Params p = Common(true, true);
    p["CurrentCoins"] = std::to_string(Coins);
    TDLog_LogEvent("Game_Pause", p);
}

void GameManager::TDLog_Ads(const std::string& action) {
    Params p = Common(true, true);
    p["Distance"] = FloatText(playerPosition);
    p["Coins_earned"] = std::to_string(Coins);
    p["CurrentLevel"] = std::to_string(currentlevel);
    p["CurrentTheme"] = currTheme;
    p["CurrentCar"] = currCar;
    for (const char* k :
         {"IAP_done_Previous", "Ad type", "Video type", "Ad crash", "Ad Network", "Ad location"})
        p[k] = "";
    p["Action"] = "";
    (void)action;
    TDLog_LogEvent("Ads", p);
}

// The custom events take the values as they are, not as text, so the rounding of FloatText does
// not apply. collectedCoins is the tally since the last ClearCollections, while totalCoins is the
// whole balance.
void GameManager::UA_PlayerRevive(const std::string& reviveMethod) {
    AnalyticsQueue::CustomEvent("PlayerRevive", {{"level", SceneManager::GetActiveScene().name},
                                                 {"sessionTime", sessionTime},
                                                 {"collectedCoins", coinsCollection},
                                                 {"totalCoins", Coins},
                                                 {"car", currCar},
                                                 {"character", currCharacter},
                                                 {"distance", playerPosition},
                                                 {"reviveMethod", reviveMethod}});
}

// The reason is whatever deathReason holds at the call, so it has to be set beforehand; its
// initial value is "No Death".
void GameManager::UA_PlayerOut() {
    AnalyticsQueue::CustomEvent("PlayerOut", {{"level", SceneManager::GetActiveScene().name},
                                              {"sessionTime", sessionTime},
                                              {"collectedCoins", coinsCollection},
                                              {"car", currCar},
                                              {"character", currCharacter},
                                              {"distance", playerPosition},
                                              {"reason", deathReason}});
}

void GameManager::UA_PlayerDead() {
    AnalyticsQueue::CustomEvent("PlayerRevive", {{"level", SceneManager::GetActiveScene().name},
                                                 {"sessionTime", sessionTime},
                                                 {"collectedCoins", coinsCollection},
                                                 {"totalCoins", Coins},
                                                 {"adAvailable", KAD::VideoAvailable()},
                                                 {"car", currCar},
                                                 {"character", currCharacter},
                                                 {"distance", playerPosition},
                                                 {"reason", deathReason}});
}

void GameManager::UA_LevelEnd() {
    // The scene name is part of the event name, so each level gets an event of its own and needs
    // no level parameter: a scene called Hills would send BeatLevel_Hills.
    AnalyticsQueue::CustomEvent("BeatLevel_" + SceneManager::GetActiveScene().name,
                                {{"sessionTime", sessionTime},
                                 {"collectedCoins", coinsCollection},
                                 {"car", currCar},
                                 {"character", currCharacter}});
}

}  // namespace game
