#pragma once
// The player's saved progress: a flat key-value store of typed values (32-bit int, 32-bit
// float, string) under string keys, backed by SQLite in the data folder.
//
//   int coins = Prefs::GetInt("Coins");        // 0 when absent
//   Prefs::SetInt("Coins", coins + 250);       // visible to every later read at once
//   Prefs::Save();                             // durable now (purchases, quitting)
//
// Reads come from memory. Writes are gathered and committed as one SQLite transaction at
// the end of a frame (an EndOfFrame hook of the World), at most once every
// `commitInterval` seconds of wall clock, so a headless run at hundreds of times real speed
// is not bound by commits. A committed write survives the process being killed; Save()
// also survives a power cut.
//
// Values are strictly typed: a key holds one type at a time, a set of another type
// replaces it, and a get of another type returns the default (GetInt on a string key
// gives the default, never a conversion).
//
// Until Open() is called (and after Close()) the store lives in memory only; tests of
// other modules rely on that. Main thread only: nothing here is locked.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/storage/pref_value.h"

namespace engine {

class Prefs {
  public:
    /// File name of the store inside the data folder.
    static constexpr const char* kFileName = "prefs.db";

    /// Wall-clock seconds between two commits of the frame loop (Save() ignores it).
    static inline double commitInterval = 0.05;

    /// Opens (or creates) `dataDir`/prefs.db and replaces the in-memory contents with it.
    /// A damaged file, or one that is not a database, is moved aside with an error line in
    /// the log and a fresh store starts. Returns false when no file can be used (locked by
    /// another process, no permission): the store then works in memory only and says so
    /// in the log. An open store is closed first.
    static bool Open(const std::string& dataDir);
    /// Commits and syncs what is pending (as Save()), closes the file and empties memory.
    /// When that final save fails it says so in the log (an error line), keeps what was not
    /// saved in "prefs.db.unsaved" beside the store (space kept for it while the disk had
    /// room) and returns false; the next Open() commits it.
    static bool Close();
    /// True while a file backs the store.
    static bool IsOpen();
    /// Path of the open file; empty when in memory only.
    static std::string StorePath();

    static int GetInt(std::string_view key, int defaultValue = 0);
    static void SetInt(std::string_view key, int value);
    static float GetFloat(std::string_view key, float defaultValue = 0.f);
    /// A NaN is kept in memory but SQLite cannot store it: after a restart the key is absent.
    static void SetFloat(std::string_view key, float value);
    static std::string GetString(std::string_view key, std::string_view defaultValue = "");
    /// Any bytes, embedded NULs included.
    static void SetString(std::string_view key, std::string_view value);

    /// True when `key` holds a value of any type.
    static bool HasKey(std::string_view key);
    /// The value `key` holds, whatever its type; nullopt when absent.
    static std::optional<PrefValue> Value(std::string_view key);
    /// The type `key` holds, or nullopt when absent.
    static std::optional<PrefType> GetType(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();

    /// Commits every pending write now and makes everything committed durable (synced
    /// to disk), whatever the commit pacing. False when that failed (logged; the writes
    /// stay pending and are retried).
    static bool Save();

    /// The frame loop's end-of-frame commit: commits pending writes when at least
    /// `commitInterval` seconds of wall clock have passed since the last commit.
    static void CommitIfDue();

    /// Writes made but not yet committed to the file (0 when in memory only).
    static size_t PendingCount();

    /// Every key with its value, sorted by key.
    static std::vector<PrefEntry> Entries();

    /// Reads the text of "prefs.db.unsaved" (exposed for its fuzz target): false when it
    /// is not a complete, well-formed list of changes.
    static bool DecodeUnsaved(std::string_view text, bool& wipe,
                              PrefKeyMap<std::optional<PrefValue>>& changes);
};

}  // namespace engine
