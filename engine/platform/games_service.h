#pragma once
// The desktop's online games service: sign-in, one or more leaderboards and achievements,
// with a local account. "games_service.json" in the data folder keeps the account (id,
// display name, whether it is signed in), the best score reported to each leaderboard and
// every achievement's progress, so a second launch finds what the first one reported.
//
// Completions are called on the main thread at the start of a later frame, as the games
// client hands them to the engine: sign-in answers after Settings::answerSeconds of real
// time; progress, scores and score lists a frame later. The service's own screens
// (achievements, leaderboards) are full-screen overlays; the app loses its focus while one
// shows, and the achievements screen has a "Sign out" button ("GamesSignOutButton") that
// signs out without telling the game, as the real screen does.
//
// The sign-in answer comes from the settings: HILLVEX_GAMES=cancel (the player closes the
// sign-in) or fail (an error); offline, a sign-in fails.

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace engine {

class GamesService {
  public:
    enum class SignInAnswer { Success, Cancelled, Failed };
    struct Settings {
        SignInAnswer answer = SignInAnswer::Success;
        double answerSeconds = 0.5;
        std::string displayName = "Hill Driver";
    };
    /// The settings (first use: from HILLVEX_GAMES).
    static Settings& settings();
    static void ResetSettings();

    // --- the client ---
    /// Builds the default configuration, initialises the client with it and makes it the
    /// active social platform; `debugLog` switches its log on.
    static void Initialize(bool debugLog);
    static bool IsInitialized();
    /// Signs the local user in; `done(success)` follows on the main thread.
    static void Authenticate(std::function<void(bool)> done);
    static bool IsAuthenticated();
    static void SignOut();
    /// The signed-in player's id and display name ("" when signed out).
    static std::string PlayerId();
    static std::string PlayerName();

    /// Sets achievement `id` to `percent` (100 unlocks, 0 reveals).
    static void ReportProgress(const std::string& id, double percent,
                               std::function<void(bool)> done = {});
    static void IncrementAchievement(const std::string& id, int steps,
                                     std::function<void(bool)> done = {});
    static void ReportScore(long long score, const std::string& leaderboard,
                            std::function<void(bool)> done = {});

    enum class Collection { Public, Social };
    enum class TimeSpan { Daily, Weekly, AllTime };
    enum class Start { TopScores, PlayerCentered };
    struct Score {
        std::string playerId;
        std::string name;
        long long value = 0;
        int rank = 0;
    };
    /// Up to `rows` scores of `leaderboard`. The local account is the only player, so the
    /// public list holds its best score and the friends' list is empty.
    static void LoadScores(const std::string& leaderboard, Start start, int rows,
                           Collection collection, TimeSpan span,
                           std::function<void(std::vector<Score>)> done);

    /// The service's own screens.
    static void ShowAchievementsUI();
    static void ShowLeaderboardUI(const std::string& leaderboard = "");
    static bool IsScreenOpen();
    static void CloseScreen();
    /// Signs out from the service's own screen: the game is not told.
    static void SignOutFromServiceScreen();

    // --- what the account holds ---
    struct Achievement {
        double percent = 0;
        int steps = 0;
        bool revealed = false;
        bool unlocked = false;
    };
    static std::map<std::string, Achievement> Achievements();
    /// The best score reported to `leaderboard`; -1 when none.
    static long long BestScore(const std::string& leaderboard);
    /// Calls that reached the service since the last Reset (progress, increments, scores).
    static int ReportCount();

    /// Forgets the in-memory state (the file is read again on the next use); settings stay.
    static void Reset();
};

}  // namespace engine
