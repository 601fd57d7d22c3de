#include "engine/platform/publisher_util.h"

#include <cstdio>
#include <random>

#include "engine/core/application.h"
#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/platform/network.h"
#include "engine/storage/json_file.h"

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
std::string StatePath() { return Application::persistentDataPath + "/publisher.json"; }

std::string NewUserId() {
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
    std::string error;
    if (JsonFile::Read(StatePath(), j, &error) && j.is_object()) {
        s.userId = j.value("userId", "");
        s.firstLaunch = j.value("firstLaunch", int64_t{0});
        s.sessions = j.value("sessions", 0);
    }
    if (s.userId.empty()) s.userId = NewUserId();
    if (s.firstLaunch == 0) s.firstLaunch = Clock::NowEpoch();
    ++s.sessions;
    s.sessionStart = Clock::NowEpoch();
    s.started = true;
    nlohmann::ordered_json out;
    out["userId"] = s.userId;
    out["firstLaunch"] = s.firstLaunch;
    out["sessions"] = s.sessions;
    if (Application::persistentDataPath.empty()) return;
    if (!JsonFile::Write(StatePath(), out, 2, &error))
        Log::Warning("publisher state not saved: " + error);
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
    return S().userId.substr(0, 8) + "-" + std::to_string(S().sessionStart);
}

int PublisherUtil::getLifeTimeSessionNumber() { return S().sessions; }

long PublisherUtil::getLifeTimeDay() {
    if (!S().started) return 1;
    return static_cast<long>((Clock::NowEpoch() - S().firstLaunch) / 86400) + 1;
}

bool PublisherUtil::isOnline() { return Network::IsOnline(); }

}  // namespace engine
