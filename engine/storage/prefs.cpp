#include "engine/storage/prefs.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <limits>
#include <system_error>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/storage/browser_storage.h"
#include "engine/storage/prefs_database.h"
#include "engine/storage/whole_file.h"

namespace engine {
namespace {

using WallClock = std::chrono::steady_clock;
using Status = PrefsDatabase::Status;

/// Space kept beside the store for writes that could not be committed: allocated while
/// the disk has room, so that with the disk full the last changes can still be written
/// over it in place (no new blocks needed) and committed at the next start.
constexpr off_t kReserveBytes = 256 * 1024;
constexpr const char* kUnsavedHeader = "hillvex unsaved changes 1";

struct State {
    PrefKeyMap<PrefValue> values;  ///< the read path: everything the store holds
    PrefChanges pending;           ///< written since the last commit
    bool wipe = false;             ///< DeleteAll since the last commit
    PrefsDatabase db;
    int hookId = 0;
    bool unsynced = false;  ///< committed without a sync since the last Save()
    bool failing = false;   ///< the last commit failed (logged once per streak)
    std::optional<WallClock::time_point> lastCommit;
    std::optional<WallClock::time_point> lastKept;  ///< last write of the reserve
    bool kept = false;                              ///< the reserve holds changes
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

bool KeepPending(bool now);
void ClearReserve();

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
                             s.db.path(), " (", s.db.LastError(),
                             "); will retry, and keeps them in ", s.db.path(), ".unsaved"));
        s.failing = s.db.IsOpen();
        // Until a commit works, what is pending is also kept beside the store, so that a
        // run that is killed (or ends) with the disk full loses none of it.
        if (s.failing) KeepPending(false);
        return false;
    }
    if (s.failing) Log::Debug(Str("Prefs: commits to ", s.db.path(), " work again"));
    s.failing = false;
    s.pending.clear();
    s.wipe = false;
    s.unsynced = !durable;
    ClearReserve();
    BrowserStorage::Persist();  // in a browser the commit reaches IndexedDB from here
    return true;
}

std::string Hex(std::string_view bytes) {
    static const char* digits = "0123456789abcdef";
    std::string out;
    out.reserve(bytes.size() * 2);
    for (unsigned char c : bytes) {
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}

bool Unhex(std::string_view hex, std::string& out) {
    if (hex.size() % 2) return false;
    out.clear();
    auto nibble = [](char c) {
        return c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
    };
    for (size_t i = 0; i < hex.size(); i += 2) {
        const int hi = nibble(hex[i]), lo = nibble(hex[i + 1]);
        if (hi < 0 || lo < 0) return false;
        out += static_cast<char>(hi * 16 + lo);
    }
    return true;
}

std::string ReservePath() { return S().db.path() + ".unsaved"; }

/// Makes sure the reserve exists with its full size (an empty reserve starts with a 0 byte).
void PrepareReserve() {
    const std::string path = ReservePath();
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) return;
    struct stat st {};
    if (::fstat(fd, &st) == 0 && st.st_size < kReserveBytes) {
        if (st.st_size == 0 && ::pwrite(fd, "", 1, 0) != 1) {
            ::close(fd);
            return;
        }
        if (::posix_fallocate(fd, 0, kReserveBytes) != 0)
            Log::Warning(Str("Prefs: no room for the reserve ", path));
    }
    ::close(fd);
}

/// Writes `text` (and a closing 0 byte) over the start of the reserve, synced.
bool WriteReserve(const std::string& text) {
    int fd = ::open(ReservePath().c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    std::string data = text;
    data += '\0';
    size_t done = 0;
    while (done < data.size()) {
        ssize_t n = ::pwrite(fd, data.data() + done, data.size() - done, static_cast<off_t>(done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += static_cast<size_t>(n);
    }
    const bool ok = done == data.size() && ::fdatasync(fd) == 0;
    ::close(fd);
    return ok;
}

/// Everything pending as the reserve's text: a header, "wipe" when DeleteAll came first,
/// then one line per key (hex key, type letter, value; strings in hex), then "end".
std::string EncodePending() {
    const State& s = S();
    std::string out = std::string(kUnsavedHeader) + "\n";
    if (s.wipe) out += "wipe\n";
    for (const auto& [key, value] : s.pending) {
        out += Hex(key);
        if (!value) {
            out += " d\n";
            continue;
        }
        switch (TypeOf(*value)) {
            case PrefType::Int:
                out += Str(" i ", std::get<int>(*value), "\n");
                break;
            case PrefType::Float: {
                uint32_t bits;
                const float f = std::get<float>(*value);
                std::memcpy(&bits, &f, sizeof bits);
                out += Str(" f ", bits, "\n");
                break;
            }
            case PrefType::String:
                out += " s " + Hex(std::get<std::string>(*value)) + "\n";
                break;
        }
    }
    return out + "end\n";
}

/// Keeps what is pending in the reserve (at most once a second while commits keep failing,
/// always when `now`). False when it could not be written.
bool KeepPending(bool now) {
    State& s = S();
    const auto t = WallClock::now();
    if (!now && s.lastKept && std::chrono::duration<double>(t - *s.lastKept).count() < 1.0)
        return s.kept;
    s.lastKept = t;
    s.kept = WriteReserve(EncodePending());
    return s.kept;
}

void ClearReserve() {
    State& s = S();
    if (s.kept && WriteReserve("")) s.kept = false;
}

}  // namespace

bool Prefs::DecodeUnsaved(std::string_view text, bool& wipe, PrefChanges& changes) {
    wipe = false;
    changes.clear();
    const size_t zero = text.find('\0');
    if (zero != std::string_view::npos) text = text.substr(0, zero);
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const size_t nl = text.find('\n');
        if (nl == std::string_view::npos) return false;  // torn: no complete last line
        lines.push_back(text.substr(0, nl));
        text.remove_prefix(nl + 1);
    }
    if (lines.size() < 2 || lines.front() != kUnsavedHeader || lines.back() != "end") return false;
    for (size_t i = 1; i + 1 < lines.size(); ++i) {
        std::string_view line = lines[i];
        if (i == 1 && line == "wipe") {
            wipe = true;
            continue;
        }
        const size_t a = line.find(' ');
        if (a == std::string_view::npos || a + 2 > line.size()) return false;
        std::string key;
        if (!Unhex(line.substr(0, a), key)) return false;
        const char type = line[a + 1];
        std::string_view rest = line.substr(a + 2);
        if (type == 'd' && rest.empty()) {
            changes[key] = std::nullopt;
            continue;
        }
        if (rest.empty() || rest.front() != ' ') return false;
        rest.remove_prefix(1);
        if (type == 's') {
            std::string v;
            if (!Unhex(rest, v)) return false;
            changes[key] = PrefValue(std::move(v));
        } else if (type == 'i' || type == 'f') {
            long long n = 0;
            auto [end, ec] = std::from_chars(rest.data(), rest.data() + rest.size(), n);
            if (ec != std::errc() || end != rest.data() + rest.size()) return false;
            if (type == 'i') {
                if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max())
                    return false;
                changes[key] = PrefValue(static_cast<int>(n));
            } else {
                if (n < 0 || n > static_cast<long long>(std::numeric_limits<uint32_t>::max()))
                    return false;
                const uint32_t bits = static_cast<uint32_t>(n);
                float f;
                std::memcpy(&f, &bits, sizeof f);
                changes[key] = PrefValue(f);
            }
        } else {
            return false;
        }
    }
    return true;
}

namespace {

/// At open: commits the changes a failed final save left in the reserve.
void ApplyReserve() {
    State& s = S();
    const std::string path = ReservePath();
    std::string text;
    if (!WholeFile::Read(path, text) || text.empty() || text.front() == '\0') return;
    bool wipe = false;
    PrefChanges changes;
    if (!Prefs::DecodeUnsaved(text, wipe, changes)) {
        std::error_code ec;
        std::filesystem::rename(path, path + ".broken", ec);
        Log::Error(Str("Prefs: ", path, " is damaged; kept as ", path, ".broken"));
        return;
    }
    if (wipe) {
        s.values.clear();
        s.pending.clear();
        s.wipe = true;
    }
    for (auto& [key, value] : changes) {
        if (value)
            s.values[key] = *value;
        else
            s.values.erase(key);
        s.pending[key] = std::move(value);
    }
    s.kept = true;
    if (Commit(true)) {
        Log::Warning(Str("Prefs: saved ", changes.size(),
                         " change(s) that the last run could not save, from ", path));
    } else {
        Log::Error(Str("Prefs: the ", changes.size(), " change(s) in ", path,
                       " cannot be saved yet; they stay there"));
    }
}

}  // namespace

bool Prefs::Open(const std::string& dataDir) {
    Close();
    State& s = S();
    if (dataDir.empty()) {
        // Never the current directory by accident: an unusable data folder is no folder.
        Log::Error("Prefs: no data folder; progress is kept in memory only");
        return false;
    }
    std::error_code ec;
    std::filesystem::create_directories(dataDir, ec);
    std::string path = (std::filesystem::path(dataDir) / kFileName).string();
    if (!s.db.Open(path, s.values)) return false;
    s.hookId = World::Get().AddHook(FramePhase::EndOfFrame, [] { Prefs::CommitIfDue(); });
    ApplyReserve();
    PrepareReserve();
    Log::Debug(Str("Prefs: opened ", path, " (", s.values.size(), " keys)"));
    return true;
}

bool Prefs::Close() {
    State& s = S();
    bool saved = true;
    if (s.db.IsOpen() && !Save()) {
        saved = false;
        const size_t n = ChangeCount();
        if (KeepPending(true))
            Log::Error(Str("Prefs: the final save to ", s.db.path(), " failed (", s.db.LastError(),
                           "); ", n, " change(s) are kept in ", ReservePath(),
                           " and will be saved at the next start"));
        else
            Log::Error(Str("Prefs: the final save to ", s.db.path(), " failed (", s.db.LastError(),
                           ") and ", ReservePath(), " cannot be written: ", n,
                           " change(s) are lost"));
    }
    if (s.hookId) World::Get().RemoveHook(s.hookId);
    s.hookId = 0;
    s.db.Close();
    s.values.clear();
    s.pending.clear();
    s.wipe = s.unsynced = s.failing = s.kept = false;
    s.lastCommit.reset();
    s.lastKept.reset();
    return saved;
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

bool Prefs::Save() {
    State& s = S();
    if (!s.db.IsOpen()) return true;
    if (ChangeCount() > 0) {
        // A synced commit syncs the whole write-ahead log, earlier commits included.
        return Commit(true);
    }
    if (s.unsynced) {
        // Nothing new: a checkpoint syncs the log before copying it into the file.
        if (s.db.Sync() != Status::Ok) return false;
        s.unsynced = false;
    }
    return true;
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
