/*
 * Keeps one local player account behind a static API and stores it as JSON in the data folder. All
 * entry points share a single in-memory state, whose account is loaded lazily and written back in
 * full after every sign-in, sign-out or report. Initialize must precede Authenticate, and reports
 * are dropped until a sign-in has succeeded. Callers never get their completion from inside the
 * call itself: it is queued on PlatformQueue, as are the focus changes around the service's
 * screens.
 */
#include "engine/platform/games_service.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <random>

#include "engine/core/log.h"
#include "engine/core/reset.h"
#include "engine/core/world.h"
#include "engine/platform/network.h"
#include "engine/platform/platform_queue.h"
#include "engine/platform/service_overlay.h"
#include "engine/platform/state_file.h"

namespace engine {
namespace {

using json = nlohmann::ordered_json;
constexpr const char* kFileName = "games_service.json";

// The part of the state that goes to disk. In `best`, a leaderboard without an entry has had no
// score recorded, which is different from a score of 0.
struct Account {
    std::string playerId;
    bool signedIn = false;
    std::map<std::string, GamesService::Achievement> achievements;
    std::map<std::string, long long> best;
};

// `authenticated` belongs to the running session, while `account.signedIn` is the stored flag.
// Loading a file with signedIn true does not authenticate anyone; only a successful Authenticate
// does.
struct State {
    // Empty until first asked for, which is what makes settings() read the environment.
    std::optional<GamesService::Settings> settings;
    bool initialized = false;
    bool authenticated = false;
    bool debugLog = false;
    bool loaded = false;
    std::string loadedFrom;
    Account account;
    int reports = 0;
    ServiceOverlay screen;
};

// A function-local static is built on the first call, so it does not depend on the initialisation
// order of other globals.
State& S() {
    static State s;
    return s;
}

// An unset or empty variable leaves the default answer, Success. An unknown value does the same
// but logs a warning.
GamesService::Settings FromEnvironment() {
    GamesService::Settings s;
    const char* env = std::getenv("HILLVEX_GAMES");
    const std::string v = env ? env : "";
    if (v == "cancel")
        s.answer = GamesService::SignInAnswer::Cancelled;
    else if (v == "fail")
        s.answer = GamesService::SignInAnswer::Failed;
    else if (!v.empty())
        Log::Warning("HILLVEX_GAMES: unknown value '" + v + "' (cancel, fail); ignored");
    return s;
}

// The result is "g" plus two 8-digit hex numbers: 17 characters and the terminator, which fits the
// 24-byte buffer.
std::string NewPlayerId() {
    std::random_device rd;
    char buf[24];
    std::snprintf(buf, sizeof buf, "g%08x%08x", rd(), rd());
    return buf;
}

/// The account as stored, read once per data folder.
Account& Acc() {
    State& s = S();
    const std::string path = StateFile::PathOf(kFileName);
    // Comparing the path as well as the flag means that moving to another data folder drops the
    // cached account and reads the one stored there.
    if (s.loaded && s.loadedFrom == path) return s.account;
    s.loaded = true;
    s.loadedFrom = path;
    s.account = Account{};
    json j;
    StateFile::Load(kFileName, j);
    // A missing key or a value of another type reads as an empty string, so a malformed file does
    // not throw here.
    auto str = [](const json& o, const char* k) {
        return o.contains(k) && o[k].is_string() ? o[k].get<std::string>() : std::string();
    };
    s.account.playerId = str(j, "playerId");
    s.account.signedIn =
        j.contains("signedIn") && j["signedIn"].is_boolean() && j["signedIn"].get<bool>();
    if (j.contains("achievements") && j["achievements"].is_object())
        for (auto& [id, a] : j["achievements"].items()) {
            if (!a.is_object()) continue;
            GamesService::Achievement v;
            // Percent accepts any JSON number, but steps must be an integer: a stored 3.0 is
            // ignored and steps stays 0.
            if (a.contains("percent") && a["percent"].is_number())
                v.percent = a["percent"].get<double>();
            if (a.contains("steps") && a["steps"].is_number_integer())
                v.steps = a["steps"].get<int>();
            v.revealed =
                a.contains("revealed") && a["revealed"].is_boolean() && a["revealed"].get<bool>();
            v.unlocked =
                a.contains("unlocked") && a["unlocked"].is_boolean() && a["unlocked"].get<bool>();
            s.account.achievements[id] = v;
        }
    if (j.contains("leaderboards") && j["leaderboards"].is_object())
        for (auto& [id, b] : j["leaderboards"].items())
            if (b.is_object() && b.contains("best") && b["best"].is_number_integer())
                s.account.best[id] = b["best"].get<long long>();
    // The new id exists only in memory until the next Save. A Reset before that leads to a
    // different id on the next use.
    if (s.account.playerId.empty()) s.account.playerId = NewPlayerId();
    return s.account;
}

// Rebuilds the whole document from memory, so keys that Acc() does not load are not carried over.
// The display name is written from the settings and is not read back.
void Save() {
    const Account& a = Acc();
    json j;
    j["playerId"] = a.playerId;
    j["displayName"] = GamesService::settings().displayName;
    j["signedIn"] = a.signedIn;
    j["achievements"] = json::object();
    for (auto& [id, v] : a.achievements)
        j["achievements"][id] = {{"percent", v.percent},
                                 {"steps", v.steps},
                                 {"revealed", v.revealed},
                                 {"unlocked", v.unlocked}};
    j["leaderboards"] = json::object();
    for (auto& [id, best] : a.best) j["leaderboards"][id] = {{"best", best}};
    StateFile::Save(kFileName, j);
}

/// A completion, a frame from now on the main thread.
void Later(std::function<void(bool)> done, bool ok) {
    if (done) PlatformQueue::After(0, [done = std::move(done), ok] { done(ok); });
}

// Gate for the report calls. When it returns false it has already queued done(false), so the
// caller must return without completing again.
bool Reporting(const char* what, const std::function<void(bool)>& done) {
    if (S().authenticated) return true;
    Log::Debug(std::string("games service: ") + what + " dropped, not signed in");
    Later(done, false);
    return false;
}

void OpenScreen(const std::string& name, const std::string& title, std::vector<std::string> lines,
                bool signOut) {
    State& s = S();
    // Closes the overlay directly instead of through CloseScreen, so replacing one screen with
    // another does not queue a focus gain in between.
    s.screen.Close();
    ServiceOverlay::Content c;
    c.title = title;
    c.lines = std::move(lines);
    if (signOut)
        c.actions.push_back({"GamesSignOutButton", "Sign out", [] {
                                 // SignOut changes the account and leaves the overlay open, so the
                                 // button has to close the screen as a separate step.
                                 GamesService::SignOutFromServiceScreen();
                                 GamesService::CloseScreen();
                             }});
    c.actions.push_back({"GamesCloseButton", "Close", [] { GamesService::CloseScreen(); }});
    s.screen = ServiceOverlay::Open(name, c);
    // The service's screen is another activity: the game loses its focus until it closes.
    PlatformQueue::After(0, [] { World::Get().SendAppFocus(false); });
}

}  // namespace

GamesService::Settings& GamesService::settings() {
    if (!S().settings) S().settings = FromEnvironment();
    return *S().settings;
}

// Overwrites any changes made through the reference that settings() returns.
void GamesService::ResetSettings() { S().settings = FromEnvironment(); }

void GamesService::Initialize(bool debugLog) {
    State& s = S();
    if (!s.initialized) Log::Debug("games service: client ready");
    s.initialized = true;
    s.debugLog = debugLog;
}

bool GamesService::IsInitialized() { return S().initialized; }

void GamesService::Authenticate(std::function<void(bool)> done) {
    if (!S().initialized) {
        Log::Warning("games service: sign-in asked before the client was initialised");
        Later(std::move(done), false);
        return;
    }
    // The delay is read now, but the answer and the network state are read when the callback runs,
    // so changes made during the wait still affect the result.
    PlatformQueue::After(settings().answerSeconds, [done = std::move(done)] {
        State& s = S();
        bool ok = settings().answer == SignInAnswer::Success;
        // The network is checked only when the configured answer is Success; a configured cancel
        // or failure keeps its own log message even offline.
        if (ok && !Network::IsOnline()) {
            ok = false;
            Log::Debug("games service: sign-in failed, no network");
        } else if (!ok) {
            Log::Debug(settings().answer == SignInAnswer::Cancelled
                           ? "games service: sign-in cancelled"
                           : "games service: sign-in failed");
        }
        if (ok) {
            // The state is updated and saved before `done` runs, so the callback already sees the
            // player as signed in and can report at once.
            s.authenticated = true;
            Acc().signedIn = true;
            Save();
            Log::Debug("games service: signed in as " + settings().displayName);
        }
        if (done) done(ok);
    });
}

bool GamesService::IsAuthenticated() { return S().authenticated; }

// Also works when nobody is authenticated: the stored flag is cleared and saved either way.
void GamesService::SignOut() {
    State& s = S();
    if (s.authenticated) Log::Debug("games service: signed out");
    s.authenticated = false;
    Acc().signedIn = false;
    Save();
}

std::string GamesService::PlayerId() { return S().authenticated ? Acc().playerId : ""; }
std::string GamesService::PlayerName() { return S().authenticated ? settings().displayName : ""; }

void GamesService::ReportProgress(const std::string& id, double percent,
                                  std::function<void(bool)> done) {
    if (!Reporting("achievement progress", done)) return;
    ++S().reports;
    Achievement& a = Acc().achievements[id];
    a.revealed = true;
    // Progress never goes down. With 40 stored, a report of 25 leaves 40; a report of 130 is
    // clamped to 100 and unlocks.
    a.percent = std::max(a.percent, std::clamp(percent, 0.0, 100.0));
    // Testing `unlocked` keeps the unlock message to a single log line when 100 is reported again.
    if (a.percent >= 100 && !a.unlocked) {
        a.unlocked = true;
        Log::Debug("games service: achievement unlocked " + id);
    }
    Save();
    Later(std::move(done), true);
}

void GamesService::IncrementAchievement(const std::string& id, int steps,
                                        std::function<void(bool)> done) {
    if (!Reporting("achievement increment", done)) return;
    ++S().reports;
    Achievement& a = Acc().achievements[id];
    a.revealed = true;
    // Steps add up across calls, and a negative count adds nothing: 5 stored plus -2 stays 5.
    // Percent is not changed here.
    a.steps += std::max(0, steps);
    Save();
    Later(std::move(done), true);
}

void GamesService::ReportScore(long long score, const std::string& leaderboard,
                               std::function<void(bool)> done) {
    if (!Reporting("score", done)) return;
    ++S().reports;
    auto& best = Acc().best;
    auto it = best.find(leaderboard);
    // The first score is stored whatever its value; later ones must be strictly higher. After 500,
    // a report of 300 is still counted and completed with true, but 500 remains.
    if (it == best.end() || score > it->second) best[leaderboard] = score;
    Save();
    Later(std::move(done), true);
}

// The unnamed start and time-span parameters have no effect, since there is at most one row,
// always of rank 1. Signed out, with the Social collection or with no rows requested, `done` still
// arrives with an empty list.
void GamesService::LoadScores(const std::string& leaderboard, Start, int rows,
                              Collection collection, TimeSpan,
                              std::function<void(std::vector<Score>)> done) {
    std::vector<Score> out;
    if (S().authenticated && collection == Collection::Public && rows > 0) {
        const long long best = BestScore(leaderboard);
        // BestScore gives -1 for a leaderboard without a score, which leaves the list empty.
        if (best >= 0) out.push_back({Acc().playerId, settings().displayName, best, 1});
    }
    if (done) PlatformQueue::After(0, [done = std::move(done), out] { done(out); });
}

void GamesService::ShowAchievementsUI() {
    if (!S().authenticated) return;
    std::vector<std::string> lines;
    // Entries come in id order because the account keeps them in a std::map, and the screen shows
    // the first six. The cast truncates, so 99.9 shows as 99% and not as a premature 100%.
    for (auto& [id, a] : Acc().achievements)
        lines.push_back(id + (a.unlocked
                                  ? "  unlocked"
                                  : "  " + std::to_string(static_cast<int>(a.percent)) + "%"));
    if (lines.empty()) lines.push_back("No achievements yet");
    if (lines.size() > 6) lines.resize(6);
    OpenScreen("GamesAchievementsScreen", "Achievements", lines, true);
}

void GamesService::ShowLeaderboardUI(const std::string& leaderboard) {
    if (!S().authenticated) return;
    std::vector<std::string> lines;
    // An empty leaderboard name lists every board that has a score; otherwise only the exact match
    // is shown.
    for (auto& [id, best] : Acc().best)
        if (leaderboard.empty() || id == leaderboard)
            lines.push_back(id + "   1. " + settings().displayName + "  " + std::to_string(best));
    if (lines.empty()) lines.push_back("No scores yet");
    if (lines.size() > 6) lines.resize(6);
    OpenScreen("GamesLeaderboardScreen", "Leaderboards", lines, false);
}

bool GamesService::IsScreenOpen() { return S().screen.IsOpen(); }

void GamesService::CloseScreen() {
    // Without this check, closing when nothing is open would queue a focus gain that no focus loss
    // preceded.
    if (!S().screen.IsOpen()) return;
    S().screen.Close();
    PlatformQueue::After(0, [] { World::Get().SendAppFocus(true); });
}

void GamesService::SignOutFromServiceScreen() {
    Log::Debug("games service: signed out from the service's screen");
    SignOut();
}

std::map<std::string, GamesService::Achievement> GamesService::Achievements() {
    return Acc().achievements;
}

long long GamesService::BestScore(const std::string& leaderboard) {
    auto& best = Acc().best;
    auto it = best.find(leaderboard);
    return it == best.end() ? -1 : it->second;
}

int GamesService::ReportCount() { return S().reports; }

// The settings are set aside and put back because assigning a fresh State clears everything,
// including `loaded`, which makes the next Acc() read the file again.
void GamesService::Reset() {
    State& s = S();
    s.screen.Close();
    auto settings = s.settings;
    s = State{};
    s.settings = settings;
}

namespace {
// Reset keeps the settings, so the hook calls ResetSettings too, to return them to what the
// environment says.
const engine::ResetHook kReset{"GamesService", [] {
                                   GamesService::Reset();
                                   GamesService::ResetSettings();
                               }};
}  // namespace

}  // namespace engine
