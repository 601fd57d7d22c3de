#pragma once
// The SQLite file behind Prefs: one table `prefs(key TEXT PRIMARY KEY, value, sum)` in WAL
// mode. Each value keeps SQLite's own storage class (INTEGER, REAL or TEXT), which is its
// type; `sum` is a checksum of the key, the type and the value, so a byte of the file that
// changed (a bad sector, a half-copied file) is noticed even where SQLite's own structure
// check passes. Stores of older versions (no `sum` column) get the column and their sums.
// Only Prefs uses this class; game code never sees SQLite.

#include <optional>
#include <string>

#include "engine/storage/pref_value.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

/// Changes waiting for the next commit: a value to write, or nullopt to delete the key.
using PrefChanges = PrefKeyMap<std::optional<PrefValue>>;

class PrefsDatabase {
  public:
    enum class Status {
        Ok,
        Busy,     ///< another process holds the lock; try again later
        Failed,   ///< the file cannot be used (permissions, disk full, I/O error)
        Corrupt,  ///< the file is damaged or is not our store
    };

    PrefsDatabase() = default;
    ~PrefsDatabase();
    PrefsDatabase(const PrefsDatabase&) = delete;
    PrefsDatabase& operator=(const PrefsDatabase&) = delete;

    /// Opens (or creates) the store at `path` and reads every value into `out`.
    /// A file that is damaged (structure, schema or a row's checksum) or not a store is
    /// moved aside to "<path>.corrupt-<yyyymmdd-hhmmss>" (with an error line in the log), a
    /// fresh store is created in its place, and every row of the old file that still reads
    /// and matches its checksum is carried into it (logged with the count). Returns false, with an
    /// error logged, when no store can be used at all (locked by another process, no permission,
    /// I/O error); the file is left untouched then.
    bool Open(const std::string& path, PrefKeyMap<PrefValue>& out);
    void Close();
    bool IsOpen() const { return db_ != nullptr; }
    const std::string& path() const { return path_; }

    /// Writes one batch as one transaction: all of it or nothing. With `wipe` every row
    /// is deleted first. With `durable` the commit is synced to disk before returning.
    Status Write(bool wipe, const PrefChanges& changes, bool durable);

    /// Makes every committed transaction durable (a checkpoint syncs the WAL and the file).
    Status Sync();

    /// After Write reported Corrupt: moves the file aside, starts a fresh store and writes
    /// `all` into it. False when that fails too (the store is then closed).
    bool Rebuild(const PrefKeyMap<PrefValue>& all);

    /// The message of the last failed statement.
    std::string LastError() const;

  private:
    Status TryOpen(PrefKeyMap<PrefValue>& out, std::string& error);
    Status Exec(const char* sql);
    Status Step(sqlite3_stmt* stmt);
    bool MoveAside(std::string* movedTo = nullptr);
    /// Copies every row of the moved-aside file `aside` that still reads into this store
    /// and into `out`.
    void Salvage(const std::string& aside, PrefKeyMap<PrefValue>& out);
    void Finalize();

    std::string path_;
    std::string lastError_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* begin_ = nullptr;
    sqlite3_stmt* commit_ = nullptr;
    sqlite3_stmt* rollback_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* erase_ = nullptr;
    sqlite3_stmt* wipe_ = nullptr;
};

}  // namespace engine
