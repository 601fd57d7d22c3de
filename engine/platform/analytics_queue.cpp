/*
 * Collects analytics events in two process-wide lists, one of events waiting for upload and one
 * that keeps a copy of each for inspection. LogEvent and CustomEvent both end in Queue, which
 * fills the two lists. Upload empties only the waiting list, so History still shows events that
 * were written or dropped.
 */
#include "engine/platform/analytics_queue.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/reset.h"
#include "engine/storage/json_file.h"

namespace engine {
namespace {
struct State {
    std::vector<AnalyticsQueue::Event> queued, history;
    int uploads = 0;
};
// Built on first use, so code that runs during static initialisation already finds it ready.
State& S() {
    static State s;
    return s;
}
void Queue(AnalyticsQueue::Event e) {
    // The copy has to come first, because the next line moves the event away.
    S().history.push_back(e);
    S().queued.push_back(std::move(e));
}
}  // namespace

void AnalyticsQueue::LogEvent(const std::string& name,
                              const std::map<std::string, std::string>& params) {
    Event e{"publisher", name, {}};
    // Each string becomes the string alternative of Value, so Upload handles both sinks with the
    // same code.
    for (auto& [k, v] : params) e.params[k] = v;
    Queue(std::move(e));
}

void AnalyticsQueue::CustomEvent(const std::string& name,
                                 const std::map<std::string, Value>& params) {
    Queue(Event{"engine", name, params});
}

void AnalyticsQueue::Upload() {
    auto& s = S();
    // Counted before the early returns, so an empty queue, a missing data folder or a failed open
    // still adds one.
    ++s.uploads;
    if (s.queued.empty()) return;
    if (Application::persistentDataPath.empty()) {
        s.queued.clear();  // no data folder: sent nowhere, as with no network
        return;
    }
    std::string path = Application::persistentDataPath + "/analytics.jsonl";
    std::ofstream out(path, std::ios::app);
    if (!out) {
        // The service never blocks the game; the events are dropped as a failed upload would.
        Log::Warning("analytics upload failed: cannot write " + path);
        s.queued.clear();
        return;
    }
    for (const Event& e : s.queued) {
        nlohmann::ordered_json j;
        j["sink"] = e.sink;
        j["name"] = e.name;
        nlohmann::ordered_json p = nlohmann::ordered_json::object();
        // Visiting keeps the value's type in the JSON: an int 3 is written as 3, a bool as true,
        // and only strings get quotes.
        for (const auto& param : e.params)  // (clang 14 cannot capture a structured binding)
            std::visit([&](const auto& x) { p[param.first] = x; }, param.second);
        j["params"] = p;
        out << JsonFile::Dump(j, -1) << "\n";
    }
    s.queued.clear();
}

const std::vector<AnalyticsQueue::Event>& AnalyticsQueue::Queued() { return S().queued; }
const std::vector<AnalyticsQueue::Event>& AnalyticsQueue::History() { return S().history; }
int AnalyticsQueue::UploadCount() { return S().uploads; }
// Zeroes the upload count along with both lists; lines already in the file stay.
void AnalyticsQueue::Reset() { S() = State{}; }

namespace {
const engine::ResetHook kReset{"AnalyticsQueue", [] { AnalyticsQueue::Reset(); }};
}  // namespace

}  // namespace engine
