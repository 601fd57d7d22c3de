#include "engine/storage/prefs.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <system_error>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/storage/prefs_database.h"

namespace engine {
namespace {

using WallClock = std::chrono::steady_clock;
using Status = PrefsDatabase::Status;

struct State {
    PrefKeyMap<PrefValue> values;  ///< the read path: everything the store holds
    PrefChanges pending;           ///< written since the last commit
    bool wipe = false;             ///< DeleteAll since the last commit
    PrefsDatabase db;
    int hookId = 0;
    bool unsynced = false;  ///< committed without a sync since the last Save()
    bool failing = false;   ///< the last commit failed (logged once per streak)
    std::optional<WallClock::time_point> lastCommit;
};

State& S() {
    static State s;
    return s;
}

template <class T>
const T* Find(std::string_view key) {
    auto& v = S().values;
    auto it = v.find(key);
    return it == v.end() ? nullptr : std::get_if<T>(&it->second);
}

/// map[key] = value without building a key string when the key is already there (most
/// sets during a race overwrite the same few keys every frame).
template <class Map, class V>
void Assign(Map& map, std::string_view key, V&& value) {
    auto it = map.find(key);
    if (it != map.end())
        it->second = std::forward<V>(value);
    else
        map.emplace(std::string(key), std::forward<V>(value));
}

void Set(std::string_view key, PrefValue value) {
    State& s = S();
    if (s.db.IsOpen()) Assign(s.pending, key, value);
    Assign(s.values, key, std::move(value));
}

size_t ChangeCount() { return S().pending.size() + (S().wipe ? 1 : 0); }

/// One transaction with everything pending. Failures keep the writes pending for the
/// next try; a store found damaged is rebuilt from memory, which holds every value.
bool Commit(bool durable) {
    State& s = S();
    if (!s.db.IsOpen() || ChangeCount() == 0) return true;
    s.lastCommit = WallClock::now();
    Status st = s.db.Write(s.wipe, s.pending, durable);
    if (st == Status::Corrupt) {
        Log::Error(Str("Prefs: the store ", s.db.path(), " is damaged (", s.db.LastError(),
                       "); rebuilding it from memory"));
        st = s.db.Rebuild(s.values) ? Status::Ok : Status::Failed;
        durable = true;
        if (!s.db.IsOpen()) {  // in memory only from now on
            if (s.hookId) World::Get().RemoveHook(s.hookId);
            s.hookId = 0;
            s.pending.clear();
            s.wipe = false;
        }
    }
    if (st != Status::Ok) {
        if (!s.failing)
            Log::Warning(Str("Prefs: could not commit ", ChangeCount(), " change(s) to ",
                             s.db.path(), " (", s.db.LastError(), "); will retry"));
        s.failing = s.db.IsOpen();
        return false;
    }
    if (s.failing) Log::Debug(Str("Prefs: commits to ", s.db.path(), " work again"));
    s.failing = false;
    s.pending.clear();
    s.wipe = false;
    s.unsynced = !durable;
    return true;
}

}  // namespace

bool Prefs::Open(const std::string& dataDir) {
    Close();
    State& s = S();
    std::error_code ec;
    std::filesystem::create_directories(dataDir, ec);
    std::string path = (std::filesystem::path(dataDir) / kFileName).string();
    if (!s.db.Open(path, s.values)) return false;
    s.hookId = World::Get().AddHook(FramePhase::EndOfFrame, [] { Prefs::CommitIfDue(); });
    Log::Debug(Str("Prefs: opened ", path, " (", s.values.size(), " keys)"));
    return true;
}

void Prefs::Close() {
    State& s = S();
    if (s.db.IsOpen()) Save();
    if (s.hookId) World::Get().RemoveHook(s.hookId);
    s.hookId = 0;
    s.db.Close();
    s.values.clear();
    s.pending.clear();
    s.wipe = s.unsynced = s.failing = false;
    s.lastCommit.reset();
}

bool Prefs::IsOpen() { return S().db.IsOpen(); }

std::string Prefs::StorePath() { return IsOpen() ? S().db.path() : std::string(); }

int Prefs::GetInt(std::string_view key, int defaultValue) {
    const int* v = Find<int>(key);
    return v ? *v : defaultValue;
}

void Prefs::SetInt(std::string_view key, int value) { Set(key, value); }

float Prefs::GetFloat(std::string_view key, float defaultValue) {
    const float* v = Find<float>(key);
    return v ? *v : defaultValue;
}

void Prefs::SetFloat(std::string_view key, float value) { Set(key, value); }

std::string Prefs::GetString(std::string_view key, std::string_view defaultValue) {
    const std::string* v = Find<std::string>(key);
    return v ? *v : std::string(defaultValue);
}

void Prefs::SetString(std::string_view key, std::string_view value) {
    Set(key, std::string(value));
}

bool Prefs::HasKey(std::string_view key) { return S().values.contains(key); }

std::optional<PrefValue> Prefs::Value(std::string_view key) {
    auto it = S().values.find(key);
    if (it == S().values.end()) return std::nullopt;
    return it->second;
}

std::optional<PrefType> Prefs::GetType(std::string_view key) {
    auto it = S().values.find(key);
    if (it == S().values.end()) return std::nullopt;
    return engine::TypeOf(it->second);
}

void Prefs::DeleteKey(std::string_view key) {
    State& s = S();
    auto it = s.values.find(key);
    if (it == s.values.end()) return;
    s.values.erase(it);
    if (s.db.IsOpen()) Assign(s.pending, key, std::nullopt);
}

void Prefs::DeleteAll() {
    State& s = S();
    s.values.clear();
    s.pending.clear();
    s.wipe = s.db.IsOpen();
}

void Prefs::Save() {
    State& s = S();
    if (!s.db.IsOpen()) return;
    if (ChangeCount() > 0) {
        // A synced commit syncs the whole write-ahead log, earlier commits included.
        Commit(true);
    } else if (s.unsynced) {
        // Nothing new: a checkpoint syncs the log before copying it into the file.
        if (s.db.Sync() == Status::Ok) s.unsynced = false;
    }
}

void Prefs::CommitIfDue() {
    State& s = S();
    if (ChangeCount() == 0) return;
    auto now = WallClock::now();
    if (s.lastCommit && std::chrono::duration<double>(now - *s.lastCommit).count() < commitInterval)
        return;
    Commit(false);
}

size_t Prefs::PendingCount() { return ChangeCount(); }

std::vector<PrefEntry> Prefs::Entries() {
    std::vector<PrefEntry> out;
    out.reserve(S().values.size());
    for (const auto& [key, value] : S().values) out.push_back({key, value});
    std::sort(out.begin(), out.end(),
              [](const PrefEntry& a, const PrefEntry& b) { return a.key < b.key; });
    return out;
}

}  // namespace engine
