/*
 * Keeps one process-wide record of the user id, first launch and session count, which StartSession
 * rebuilds from the saved JSON, advances and writes back. The id, session and day getters only
 * read that record, so StartSession has to run first; before it the id is empty, the count is 0
 * and the day is 1. Date, time and online state are asked afresh from Clock and Network on each
 * call.
 */
#include "engine/platform/publisher_util.h"

#include <cstdio>
#include <limits>
#include <random>
#include <vector>

#include "engine/core/application.h"
#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/platform/network.h"
#include "engine/platform/state_file.h"
#include "engine/storage/json_fields.h"

namespace engine {
namespace {
struct State {
    bool started = false;
    std::string userId;
    int64_t firstLaunch = 0;
    int sessions = 0;
    int64_t sessionStart = 0;
};
State& S() {
    static State s;
    return s;
}
constexpr const char* kFileName = "publisher.json";
/// Year 9999: a first-launch time past it is not a time.
constexpr long long kMaxEpoch = 253402300799LL;

std::string NewUserId() {
    // Each pass writes eight hex digits and a terminator, which the next pass overwrites; the last
    // one lands in buf[32], hence 33 bytes.
    std::random_device rd;
    char buf[33];
    for (int i = 0; i < 4; ++i) std::snprintf(buf + 8 * i, 9, "%08x", rd());
    return buf;
}
}  // namespace

void PublisherUtil::StartSession() {
    State& s = S();
    s = State{};
    nlohmann::ordered_json j;
    // A file that is not a JSON object is kept aside by StateFile; a field of the wrong
    // type makes a fresh value for that field, and the old file is kept aside too.
    StateFile::Load(kFileName, j);
    std::vector<std::string> bad;
    // Notes a key only when it is present but unusable. A missing key just returns false, so a
    // first launch gets fresh values without a file being kept aside.
    auto field = [&](const char* key, bool ok) {
        if (j.contains(key) && !ok) bad.push_back(key);
        return j.contains(key) && ok;
    };
    if (field("userId", j.contains("userId") && j["userId"].is_string() &&
                            !j["userId"].get<std::string>().empty()))
        s.userId = j["userId"].get<std::string>();
    // The fallback -1 lies outside the accepted range, so the check below can tell a bad value
    // from a real one.
    const long long firstLaunch = JsonInt(j, "firstLaunch", -1, 1, kMaxEpoch);
    if (field("firstLaunch", firstLaunch > 0)) s.firstLaunch = firstLaunch;
    const long long sessions = JsonInt(j, "sessions", -1, 0, std::numeric_limits<int>::max());
    if (field("sessions", sessions >= 0)) s.sessions = static_cast<int>(sessions);
    if (!bad.empty()) {
        std::string names;
        // Builds a quoted list, such as "userId", "sessions".
        for (const auto& b : bad) names += (names.empty() ? "\"" : ", \"") + b + "\"";
        StateFile::KeepAside(kFileName, "wrong type or out of range: " + names);
    }
    if (s.userId.empty()) s.userId = NewUserId();
    if (s.firstLaunch == 0) s.firstLaunch = Clock::NowEpoch();
    if (s.sessions < std::numeric_limits<int>::max()) ++s.sessions;  // saturates
    s.sessionStart = Clock::NowEpoch();
    s.started = true;
    nlohmann::ordered_json out;
    out["userId"] = s.userId;
    out["firstLaunch"] = s.firstLaunch;
    out["sessions"] = s.sessions;
    // Without a data folder the session still runs, but from memory only.
    if (Application::persistentDataPath.empty()) return;
    StateFile::Save(kFileName, out);
}

std::string PublisherUtil::getUserId() { return S().userId; }

std::string PublisherUtil::getCurrentDate() {
    DateTime d = Clock::Now();
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d/%02d/%04d", d.month, d.day, d.year);
    return buf;
}

std::string PublisherUtil::getCurrentTime() {
    DateTime d = Clock::Now();
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", d.hour, d.minute, d.second);
    return buf;
}

std::string PublisherUtil::getAppVersion() { return "1.0"; }

std::string PublisherUtil::getSessionID() {
    // Before StartSession this gives "-0"; substr accepts the empty id.
    return S().userId.substr(0, 8) + "-" + std::to_string(S().sessionStart);
}

int PublisherUtil::getLifeTimeSessionNumber() { return S().sessions; }

long PublisherUtil::getLifeTimeDay() {
    if (!S().started) return 1;
    // Counts whole 86400-second spans, not calendar dates: 86399 seconds after the first launch is
    // still day 1, 86400 is day 2.
    return static_cast<long>((Clock::NowEpoch() - S().firstLaunch) / 86400) + 1;
}

bool PublisherUtil::isOnline() { return Network::IsOnline(); }

}  // namespace engine
