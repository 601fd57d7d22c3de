#include "engine/storage/prefs_database.h"

#include <sqlite3.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <system_error>

#include "engine/core/clock.h"
#include "engine/core/log.h"

namespace engine {
namespace {

// Long enough to wait out a commit of `hillvex prefs` running beside the game, short
// enough that a frame never stalls noticeably; a busy commit is retried next time.
constexpr int kBusyTimeoutMs = 250;

using Status = PrefsDatabase::Status;

/// `opening`: while the file is being opened, a plain SQL error means the file holds
/// some other schema, so it is not our store.
Status Classify(int rc, bool opening) {
    switch (rc & 0xff) {
        case SQLITE_OK:
        case SQLITE_ROW:
        case SQLITE_DONE:
            return Status::Ok;
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            return Status::Busy;
        case SQLITE_CORRUPT:
        case SQLITE_NOTADB:
        case SQLITE_FORMAT:
            return Status::Corrupt;
        case SQLITE_ERROR:
            return opening ? Status::Corrupt : Status::Failed;
        default:
            return Status::Failed;
    }
}

std::string Stamp() {
    DateTime t = Clock::Now();
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d%02d%02d-%02d%02d%02d", t.year, t.month, t.day, t.hour,
                  t.minute, t.second);
    return buf;
}

}  // namespace

PrefsDatabase::~PrefsDatabase() { Close(); }

std::string PrefsDatabase::LastError() const { return db_ ? lastError_ : "store not open"; }

void PrefsDatabase::Finalize() {
    for (sqlite3_stmt** s : {&begin_, &commit_, &rollback_, &upsert_, &erase_, &wipe_}) {
        sqlite3_finalize(*s);
        *s = nullptr;
    }
}

void PrefsDatabase::Close() {
    Finalize();
    if (db_) sqlite3_close(db_);
    db_ = nullptr;
}

Status PrefsDatabase::Exec(const char* sql) {
    int rc = sqlite3_exec(db_, sql, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) lastError_ = sqlite3_errmsg(db_);
    return Classify(rc, false);
}

Status PrefsDatabase::Step(sqlite3_stmt* stmt) {
    int rc = sqlite3_step(stmt);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) lastError_ = sqlite3_errmsg(db_);
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    return rc == SQLITE_ROW || rc == SQLITE_DONE ? Status::Ok : Classify(rc, false);
}

bool PrefsDatabase::Open(const std::string& path, PrefKeyMap<PrefValue>& out) {
    Close();
    path_ = path;
    out.clear();
    std::string error;
    Status st = TryOpen(out, error);
    if (st == Status::Corrupt) {
        Close();
        out.clear();
        Log::Error(Str("Prefs: the store ", path_, " is damaged or not a database (", error, ")"));
        if (!MoveAside()) return false;
        st = TryOpen(out, error);
    }
    if (st != Status::Ok) {
        Log::Error(Str("Prefs: cannot open the store ", path_, " (", error,
                       "); progress is kept in memory only"));
        Close();
        out.clear();
        return false;
    }
    return true;
}

Status PrefsDatabase::TryOpen(PrefKeyMap<PrefValue>& out, std::string& error) {
    int rc =
        sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    auto fail = [&](int code) {
        error = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(code);
        return Classify(code, true);
    };
    if (rc != SQLITE_OK) return fail(rc);
    if (sqlite3_db_readonly(db_, "main") == 1) {
        error = "the file is read-only";
        return Status::Failed;
    }
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);

    // Runs a statement that yields at most one text row (pragmas); `row` gets its text.
    auto query = [&](const char* sql, std::string* row) {
        sqlite3_stmt* s = nullptr;
        int code = sqlite3_prepare_v2(db_, sql, -1, &s, nullptr);
        if (code == SQLITE_OK) {
            code = sqlite3_step(s);
            if (code == SQLITE_ROW && row) {
                const unsigned char* text = sqlite3_column_text(s, 0);
                *row = text ? reinterpret_cast<const char*>(text) : "";
            }
            if (code == SQLITE_ROW || code == SQLITE_DONE) code = SQLITE_OK;
        }
        sqlite3_finalize(s);
        return code;
    };

    std::string mode;
    if ((rc = query("PRAGMA journal_mode=WAL", &mode)) != SQLITE_OK) return fail(rc);
    if (mode != "wal")
        Log::Warning(Str("Prefs: ", path_, " cannot use a write-ahead log (journal mode ", mode,
                         "); commits will be slower"));
    // WAL + NORMAL: a commit reaches the file (the OS page cache) before it returns, so a
    // killed process loses nothing committed; only a power cut or OS crash can lose the
    // last commits. Save() adds the fsync that covers those too.
    if ((rc = query("PRAGMA synchronous=NORMAL", nullptr)) != SQLITE_OK) return fail(rc);
    std::string check;
    if ((rc = query("PRAGMA quick_check", &check)) != SQLITE_OK) return fail(rc);
    if (check != "ok") {
        error = "integrity check: " + check;
        return Status::Corrupt;
    }
    rc = query(
        "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, value) "
        "WITHOUT ROWID",
        nullptr);
    if (rc != SQLITE_OK) return fail(rc);

    struct Prepared {
        sqlite3_stmt** stmt;
        const char* sql;
    };
    for (auto [stmt, sql] : {
             Prepared{&begin_, "BEGIN IMMEDIATE"},
             Prepared{&commit_, "COMMIT"},
             Prepared{&rollback_, "ROLLBACK"},
             Prepared{&upsert_, "INSERT OR REPLACE INTO prefs (key, value) VALUES (?1, ?2)"},
             Prepared{&erase_, "DELETE FROM prefs WHERE key = ?1"},
             Prepared{&wipe_, "DELETE FROM prefs"},
         }) {
        if ((rc = sqlite3_prepare_v2(db_, sql, -1, stmt, nullptr)) != SQLITE_OK) return fail(rc);
    }

    sqlite3_stmt* select = nullptr;
    if ((rc = sqlite3_prepare_v2(db_, "SELECT key, value FROM prefs", -1, &select, nullptr)) !=
        SQLITE_OK)
        return fail(rc);
    while ((rc = sqlite3_step(select)) == SQLITE_ROW) {
        const char* k = reinterpret_cast<const char*>(sqlite3_column_text(select, 0));
        std::string key(k ? k : "", static_cast<size_t>(sqlite3_column_bytes(select, 0)));
        switch (sqlite3_column_type(select, 1)) {
            case SQLITE_INTEGER: {
                sqlite3_int64 v = sqlite3_column_int64(select, 1);
                if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) {
                    Log::Warning(Str("Prefs: ignoring key \"", key, "\": ", v,
                                     " does not fit a 32-bit integer"));
                } else {
                    out[key] = static_cast<int>(v);
                }
                break;
            }
            case SQLITE_FLOAT:
                out[key] = static_cast<float>(sqlite3_column_double(select, 1));
                break;
            case SQLITE_TEXT: {
                const char* t = reinterpret_cast<const char*>(sqlite3_column_text(select, 1));
                out[key] =
                    std::string(t ? t : "", static_cast<size_t>(sqlite3_column_bytes(select, 1)));
                break;
            }
            default:  // NULL (a NaN float is stored as NULL) or a blob someone else wrote
                Log::Warning(Str("Prefs: ignoring key \"", key, "\": no int, float or string"));
                break;
        }
    }
    sqlite3_finalize(select);
    if (rc != SQLITE_DONE) return fail(rc);
    return Status::Ok;
}

bool PrefsDatabase::MoveAside() {
    namespace fs = std::filesystem;
    std::string aside = path_ + ".corrupt-" + Stamp();
    std::error_code ec;
    for (int n = 2; fs::exists(aside, ec); ++n)
        aside = path_ + ".corrupt-" + Stamp() + "-" + std::to_string(n);
    fs::rename(path_, aside, ec);
    if (ec) {
        Log::Error(Str("Prefs: cannot move the damaged store ", path_, " aside (", ec.message(),
                       "); progress is kept in memory only"));
        return false;
    }
    // The write-ahead log belongs to the damaged file; the shared-memory index is rebuilt.
    if (fs::exists(path_ + "-wal", ec)) fs::rename(path_ + "-wal", aside + "-wal", ec);
    fs::remove(path_ + "-shm", ec);
    Log::Error(Str("Prefs: moved the damaged store to ", aside, " and started a fresh store"));
    return true;
}

Status PrefsDatabase::Write(bool wipe, const PrefChanges& changes, bool durable) {
    if (!db_) return Status::Failed;
    if (durable) Exec("PRAGMA synchronous=FULL");
    Status st = Step(begin_);
    if (st == Status::Ok && wipe) st = Step(wipe_);
    for (auto it = changes.begin(); st == Status::Ok && it != changes.end(); ++it) {
        const std::string& key = it->first;
        sqlite3_stmt* s = it->second ? upsert_ : erase_;
        sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        if (it->second) {
            const PrefValue& v = *it->second;
            switch (TypeOf(v)) {
                case PrefType::Int:
                    sqlite3_bind_int(s, 2, std::get<int>(v));
                    break;
                case PrefType::Float:
                    sqlite3_bind_double(s, 2, std::get<float>(v));
                    break;
                case PrefType::String: {
                    const std::string& text = std::get<std::string>(v);
                    sqlite3_bind_text(s, 2, text.data(), static_cast<int>(text.size()),
                                      SQLITE_STATIC);
                    break;
                }
            }
        }
        st = Step(s);
    }
    if (st == Status::Ok) st = Step(commit_);
    if (st != Status::Ok && sqlite3_get_autocommit(db_) == 0) {
        sqlite3_step(rollback_);  // its own outcome does not matter: the cause is kept
        sqlite3_reset(rollback_);
    }
    if (durable) Exec("PRAGMA synchronous=NORMAL");
    return st;
}

Status PrefsDatabase::Sync() {
    if (!db_) return Status::Failed;
    return Exec("PRAGMA wal_checkpoint(PASSIVE)");
}

bool PrefsDatabase::Rebuild(const PrefKeyMap<PrefValue>& all) {
    Close();
    if (!MoveAside()) return false;
    PrefKeyMap<PrefValue> ignored;
    std::string error;
    if (TryOpen(ignored, error) != Status::Ok) {
        Log::Error(Str("Prefs: cannot start a fresh store at ", path_, " (", error,
                       "); progress is kept in memory only"));
        Close();
        return false;
    }
    PrefChanges changes;
    for (const auto& [key, value] : all) changes.emplace(key, value);
    if (Write(true, changes, true) != Status::Ok) {
        Log::Error(Str("Prefs: cannot write the fresh store at ", path_, " (", LastError(),
                       "); progress is kept in memory only"));
        Close();
        return false;
    }
    return true;
}

}  // namespace engine
