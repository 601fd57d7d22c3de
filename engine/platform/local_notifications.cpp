/*
 * Keeps the pending notifications and the next free id in memory, mirrored to a JSON file when
 * there is a data folder. CancelAll, NewId, Schedule and Cancel take the lock, get a Plan from
 * Load, edit that copy and pass it to Store, which replaces the memory copy and writes the file.
 * Load and Store do not lock, so their callers must hold the mutex. The Java class at the end
 * turns positional arguments into the same calls, so both ways in share one schedule.
 */
#include "engine/platform/local_notifications.h"

#include <algorithm>
#include <mutex>
#include <nlohmann/json.hpp>

#include "engine/core/application.h"
#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/core/reset.h"
#include "engine/platform/desktop_java_classes.h"
#include "engine/platform/java_bridge.h"
#include "engine/platform/state_file.h"

namespace engine {
namespace {

using json = nlohmann::ordered_json;
using N = LocalNotifications::Notification;

struct Plan {
    int nextId = 1;
    std::vector<N> items;
};

struct State {
    // Recursive, so a thread that already holds it can enter another LocalNotifications method
    // without deadlock.
    std::recursive_mutex mutex;
    Plan memory;             ///< without a data folder
    std::string loadedFrom;  ///< path the memory copy mirrors ("" none)
};

State& S() {
    static State s;
    return s;
}

json ToJson(const N& n) {
    json j;
    j["id"] = n.id;
    j["title"] = n.title;
    j["text"] = n.text;
    j["ticker"] = n.ticker;
    j["subText"] = n.subText;
    j["groupName"] = n.groupName;
    j["groupSummary"] = n.groupSummary;
    j["channelId"] = n.channelId;
    j["channelName"] = n.channelName;
    j["delaySeconds"] = n.delaySeconds;
    // Written for human readers: FromJson takes the time from "fireAtEpoch", so editing this text
    // alone changes nothing.
    j["fireAt"] = DateTime::FromEpoch(n.fireAt).ToIso();
    j["fireAtEpoch"] = n.fireAt;
    j["repeat"] = n.repeat;
    j["repeatSeconds"] = n.repeatSeconds;
    j["sound"] = n.sound;
    j["vibrate"] = n.vibrate;
    j["customSound"] = n.customSound;
    j["vibrationPattern"] = n.vibrationPattern;
    j["light"] = n.light;
    j["lightOnMs"] = n.lightOnMs;
    j["lightOffMs"] = n.lightOffMs;
    j["lightColor"] = n.lightColor;
    j["smallIcon"] = n.smallIcon;
    j["smallIconColor"] = n.smallIconColor;
    j["largeIcon"] = n.largeIcon;
    j["exactTiming"] = n.exactTiming;
    j["importance"] = n.importance;
    j["source"] = n.source;
    return j;
}

// A missing key gives the default. A key of the wrong type, such as a text "id", makes value()
// throw, and Load then drops that one entry and keeps the rest.
N FromJson(const json& j) {
    N n;
    n.id = j.value("id", 0);
    n.title = j.value("title", "");
    n.text = j.value("text", "");
    n.ticker = j.value("ticker", "");
    n.subText = j.value("subText", "");
    n.groupName = j.value("groupName", "");
    n.groupSummary = j.value("groupSummary", "");
    n.channelId = j.value("channelId", "");
    n.channelName = j.value("channelName", "");
    n.delaySeconds = j.value("delaySeconds", 0);
    n.fireAt = j.value("fireAtEpoch", 0LL);
    n.repeat = j.value("repeat", false);
    n.repeatSeconds = j.value("repeatSeconds", 0LL);
    n.sound = j.value("sound", false);
    n.vibrate = j.value("vibrate", false);
    n.customSound = j.value("customSound", "");
    // Elements that are not integers are skipped one by one, so a bad element does not cost the
    // whole notification.
    if (j.contains("vibrationPattern") && j["vibrationPattern"].is_array())
        for (const json& v : j["vibrationPattern"])
            if (v.is_number_integer()) n.vibrationPattern.push_back(v.get<int>());
    n.light = j.value("light", false);
    n.lightOnMs = j.value("lightOnMs", 0);
    n.lightOffMs = j.value("lightOffMs", 0);
    n.lightColor = j.value("lightColor", "");
    n.smallIcon = j.value("smallIcon", "");
    n.smallIconColor = j.value("smallIconColor", "");
    n.largeIcon = j.value("largeIcon", "");
    n.exactTiming = j.value("exactTiming", false);
    n.importance = j.value("importance", "");
    n.source = j.value("source", "");
    return n;
}

std::string Path() {
    const std::string& data = Application::persistentDataPath;
    return data.empty() ? "" : data + "/notifications.json";
}

// Must stay the same name as in Path(): StateFile reads and writes by this one, while Path() gives
// the key for loadedFrom and the path shown to callers.
constexpr const char* kFileName = "notifications.json";

/// The schedule as stored now. A broken file is kept aside by StateFile; entries that are
/// not notifications are dropped with a log line.
Plan Load() {
    State& s = S();
    const std::string path = Path();
    // Once a path has been read or written, memory answers for it. Edits made to the file from
    // outside are seen only after Reset or a change of data folder.
    if (path.empty() || s.loadedFrom == path) return s.memory;
    Plan out;
    json j;
    StateFile::Load(kFileName, j);
    // A missing or non-integer value leaves 1, and zero or a negative is raised to 1, so a stored
    // -3 also gives 1.
    if (j.contains("nextId") && j["nextId"].is_number_integer())
        out.nextId = std::max(1, j["nextId"].get<int>());
    if (j.contains("scheduled") && j["scheduled"].is_array()) {
        for (const json& item : j["scheduled"]) {
            try {
                if (item.is_object()) out.items.push_back(FromJson(item));
            } catch (const json::exception& e) {
                Log::Warning(std::string("notification schedule: an entry was dropped (") +
                             e.what() + ")");
            }
        }
    }
    s.memory = out;
    s.loadedFrom = path;
    return out;
}

void Store(const Plan& plan) {
    State& s = S();
    // Memory is updated before the folder check, because without a folder it is the only copy.
    s.memory = plan;
    s.loadedFrom = Path();
    if (s.loadedFrom.empty()) return;
    json j;
    j["nextId"] = plan.nextId;
    j["scheduled"] = json::array();
    for (const N& n : plan.items) j["scheduled"].push_back(ToJson(n));
    StateFile::Save(kFileName, j);
}

}  // namespace

void LocalNotifications::CancelAll() {
    std::lock_guard lock(S().mutex);
    Plan s = Load();
    if (!s.items.empty())
        Log::Debug("local notifications: cancelled " + std::to_string(s.items.size()));
    // Only the items go. nextId is kept, so ids go on counting after a cancel.
    s.items.clear();
    Store(s);
}

int LocalNotifications::NewId() {
    std::lock_guard lock(S().mutex);
    Plan s = Load();
    const int id = s.nextId;
    // With nextId 5 the caller gets 5 and 6 is stored. After 2147483647 the count restarts at 1,
    // since adding one would overflow an int.
    s.nextId = id == 2147483647 ? 1 : id + 1;
    Store(s);
    return id;
}

void LocalNotifications::Schedule(Notification n) {
    std::lock_guard lock(S().mutex);
    Plan s = Load();
    // At epoch second 1000 with a delay of 60, fireAt becomes 1060. A value the caller put there
    // is overwritten.
    n.fireAt = Clock::NowEpoch() + n.delaySeconds;
    // Removing the old holder first keeps ids unique in the list; the replacement goes to the end,
    // not to the old position.
    s.items.erase(
        std::remove_if(s.items.begin(), s.items.end(), [&](const N& o) { return o.id == n.id; }),
        s.items.end());
    // Logged before the push below, which moves the texts out of n.
    Log::Debug("local notifications: #" + std::to_string(n.id) + " at " +
               DateTime::FromEpoch(n.fireAt).ToIso() +
               (n.repeat ? ", then every " + std::to_string(n.repeatSeconds) + " s" : ""));
    s.items.push_back(std::move(n));
    Store(s);
}

bool LocalNotifications::Cancel(int id) {
    std::lock_guard lock(S().mutex);
    Plan s = Load();
    const size_t before = s.items.size();
    s.items.erase(
        std::remove_if(s.items.begin(), s.items.end(), [id](const N& o) { return o.id == id; }),
        s.items.end());
    // An unknown id returns here without writing the file.
    if (s.items.size() == before) return false;
    Store(s);
    return true;
}

// Returns a copy, so the caller can walk it without the lock. Passing fireAt removes nothing here;
// an entry stays until it is cancelled, replaced or reset.
std::vector<LocalNotifications::Notification> LocalNotifications::Scheduled() {
    std::lock_guard lock(S().mutex);
    return Load().items;
}

std::string LocalNotifications::SchedulePath() { return Path(); }

void LocalNotifications::Reset() {
    std::lock_guard lock(S().mutex);
    S().memory = Plan{};
    // The empty path is what makes the next Load read the file again.
    S().loadedFrom.clear();
}

// --- the plug-in's Java class -------------------------------------------------------------------

void DefineNotificationPluginJavaClasses() {
    JavaClassDef def;
    // sendNotification(title, message, bigIcon, smallIcon, subText, ticker, sound, secondsAfter,
    // id)
    def.statics["sendNotification"] = [](const JavaArgs& a) {
        // An argument the caller left out reads as an empty string.
        auto s = [&](size_t i) { return i < a.size() ? a[i].AsString() : std::string(); };
        N n;
        n.title = s(0);
        n.text = s(1);
        n.largeIcon = s(2);
        n.smallIcon = s(3);
        n.subText = s(4);
        n.ticker = s(5);
        n.customSound = s(6);
        // The Java call has no separate sound flag: naming a sound turns it on.
        n.sound = !n.customSound.empty();
        n.delaySeconds = a.size() > 7 ? a[7].AsInt() : 0;
        // An id is drawn only when the ninth argument is absent, so calls that bring their own id
        // do not use up nextId.
        n.id = a.size() > 8 ? a[8].AsInt() : LocalNotifications::NewId();
        n.source = "plugin";
        LocalNotifications::Schedule(n);
        return JavaValue();
    };
    // CancelNotification(int[] ids): a Java array of ids.
    def.statics["CancelNotification"] = [](const JavaArgs& a) {
        JavaObjectPtr ids = a.empty() ? nullptr : a[0].AsObject();
        // A missing or null array counts as length 0, so nothing is cancelled.
        const int n = ids ? ids->Call("length").AsInt() : 0;
        for (int i = 0; i < n; ++i) LocalNotifications::Cancel(ids->Call("get", {i}).AsInt());
        return JavaValue();
    };
    JavaRuntime::DefineClass(
        std::string(LocalNotifications::kPluginPackage) + ".EasyLocalNotification", std::move(def));
}

namespace {
const engine::ResetHook kReset{"LocalNotifications", [] { LocalNotifications::Reset(); }};
}  // namespace

}  // namespace engine
