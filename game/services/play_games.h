#pragma once
// The online games service as the race sees it: scores and achievements are handed over
// by identifier to GPAndroid, which passes them on only while the player is signed in.

#include <string>
#include <vector>

#include "engine/core/reset.h"
#include "game/services/gpgs_ids.h"

namespace game {

class PlayGames {
  public:
    static constexpr const char* kLeaderboard = GPGSIds::leaderboard_top_score;
    static constexpr const char* kRich = GPGSIds::achievement_collecting_100000_coins;
    static constexpr const char* kFlips = GPGSIds::achievement_backflip_boss;
    static constexpr const char* kAirTime = GPGSIds::achievement_maximum_airtime;
    static constexpr const char* kWheelie = GPGSIds::achievement_wheelie_master;
    static constexpr const char* kAllCars = GPGSIds::achievement_own_all_vehicles;
    static constexpr const char* kAllCharacters = GPGSIds::achievement_unlocking_all_characters;
    static constexpr const char* kRevives = GPGSIds::achievement_revive_50_times;
    static constexpr const char* kFirstLevel = GPGSIds::achievement_completing_city_theme;
    static constexpr const char* kFirstThemeScore = GPGSIds::achievement_completing_jungle_theme;
    static constexpr const char* kFullUpgrades = GPGSIds::achievement_upgrade_all_vehicles;
    static constexpr const char* kBigSpender = GPGSIds::achievement_spending_100000_coins;

    /// The player is signed in to the games service (or marked so by SetSignedIn).
    static bool IsSignedIn();
    /// Marks the player signed in without the service (screens tested on their own); false
    /// leaves only the service's own answer.
    static void SetSignedIn(bool in) { signedIn_ = in; }

    static void ReportScore(const std::string& id, int score);
    static void UnlockAchievement(const std::string& id);

    struct Report {
        std::string kind;  ///< "score" or "achievement"
        std::string id;
        int score = 0;
    };
    /// Every hand-over since the last Reset, signed in or not (tests, the run report).
    static const std::vector<Report>& Reports();
    static void Reset();

  private:
    static inline bool signedIn_ = false;
};

/// Back to a fresh process's values on engine::ResetAll (an inline variable: it registers
/// wherever this header is used).
inline const engine::ResetHook kResetPlayGames{"PlayGames", [] {
                                                   PlayGames::Reset();
                                                   PlayGames::SetSignedIn(false);
                                               }};

}  // namespace game
