#pragma once
// The online games service as the race sees it: scores and achievements are handed over
// by identifier. The identifiers are the service's settings.

#include <string>
#include <vector>

namespace game {

class PlayGames {
  public:
    static constexpr const char* kLeaderboard = "leaderboard_best_distance";
    static constexpr const char* kRich = "achievement_rich";
    static constexpr const char* kFlips = "achievement_flips";
    static constexpr const char* kAirTime = "achievement_air_time";
    static constexpr const char* kWheelie = "achievement_wheelie";
    static constexpr const char* kAllCars = "achievement_all_cars";
    static constexpr const char* kAllCharacters = "achievement_all_characters";
    static constexpr const char* kRevives = "achievement_revives";
    static constexpr const char* kFirstLevel = "achievement_first_level";
    static constexpr const char* kFirstThemeScore = "achievement_first_theme_score";
    static constexpr const char* kFullUpgrades = "achievement_full_upgrades";
    static constexpr const char* kBigSpender = "achievement_big_spender";

    /// The player is signed in (the sign-in flow sets it).
    static bool IsSignedIn() { return signedIn_; }
    static void SetSignedIn(bool in) { signedIn_ = in; }

    static void ReportScore(const std::string& id, int score);
    static void UnlockAchievement(const std::string& id);

    struct Report {
        std::string kind;  ///< "score" or "achievement"
        std::string id;
        int score = 0;
    };
    /// Every hand-over since the last Reset (tests, the run report).
    static const std::vector<Report>& Reports();
    static void Reset();

  private:
    static inline bool signedIn_ = false;
};

}  // namespace game
