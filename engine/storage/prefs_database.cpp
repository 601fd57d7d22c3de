#include "engine/storage/prefs_database.h"

#include <sqlite3.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <limits>
#include <set>
#include <string_view>
#include <system_error>

#include "engine/core/clock.h"
#include "engine/core/log.h"

namespace engine {
namespace {

// Long enough to wait out a commit of `hillvex prefs` running beside the game, short
// enough that a frame never stalls noticeably; a busy commit is retried next time.
constexpr int kBusyTimeoutMs = 250;

#ifdef __EMSCRIPTEN__
// In the browser the data folder is copied into IndexedDB file by file after each commit
// (BrowserStorage). One small database file with no log beside it copies cheaply and in
// one piece; a write-ahead log would grow to megabytes between checkpoints and be copied
// whole each time. No other process shares the store there, so the log gains nothing.
constexpr const char* kJournalMode = "delete";
#else
constexpr const char* kJournalMode = "wal";
#endif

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

/// FNV-1a (64 bits) over the key, a type tag and the value's bytes. Any change of one byte
/// (or of the type) changes the sum; it guards against damage, not against tampering.
class Sum {
  public:
    void Add(const void* data, size_t size) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < size; ++i) {
            h_ ^= p[i];
            h_ *= 1099511628211ull;
        }
    }
    sqlite3_int64 value() const { return static_cast<sqlite3_int64>(h_); }

  private:
    uint64_t h_ = 1469598103934665603ull;
};

/// The row sum of `key` = an integer, a float (as the double SQLite keeps) or text.
sqlite3_int64 RowSum(std::string_view key, char type, const void* value, size_t size) {
    Sum s;
    s.Add(key.data(), key.size());
    s.Add("", 1);
    s.Add(&type, 1);
    s.Add(value, size);
    return s.value();
}
sqlite3_int64 IntSum(std::string_view key, sqlite3_int64 v) {
    unsigned char b[8];
    for (int i = 0; i < 8; ++i)
        b[i] = static_cast<unsigned char>(static_cast<uint64_t>(v) >> (8 * i));
    return RowSum(key, 'i', b, 8);
}
sqlite3_int64 FloatSum(std::string_view key, double v) {
    uint64_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    unsigned char b[8];
    for (int i = 0; i < 8; ++i) b[i] = static_cast<unsigned char>(bits >> (8 * i));
    return RowSum(key, 'f', b, 8);
}
sqlite3_int64 TextSum(std::string_view key, std::string_view text) {
    return RowSum(key, 's', text.data(), text.size());
}

/// One row as SQLite hands it over, checked: false (with `why`) when it does not read back
/// as a value of the store or its sum does not match. `sumColumn` < 0: the table has no
/// sums yet (a store of an older version), every row is taken as it is.
bool ReadRow(sqlite3_stmt* s, int sumColumn, std::string& key, PrefValue& value, std::string& why) {
    const char* k = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
    key.assign(k ? k : "", static_cast<size_t>(sqlite3_column_bytes(s, 0)));
    const bool hasSum = sumColumn >= 0 && sqlite3_column_type(s, sumColumn) == SQLITE_INTEGER;
    const sqlite3_int64 stored = hasSum ? sqlite3_column_int64(s, sumColumn) : 0;
    sqlite3_int64 sum = 0;
    switch (sqlite3_column_type(s, 1)) {
        case SQLITE_INTEGER: {
            const sqlite3_int64 v = sqlite3_column_int64(s, 1);
            sum = IntSum(key, v);
            if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) {
                why = Str(v, " does not fit a 32-bit integer");
                return false;
            }
            value = static_cast<int>(v);
            break;
        }
        case SQLITE_FLOAT: {
            const double v = sqlite3_column_double(s, 1);
            sum = FloatSum(key, v);
            value = static_cast<float>(v);
            break;
        }
        case SQLITE_TEXT: {
            const char* t = reinterpret_cast<const char*>(sqlite3_column_text(s, 1));
            std::string text(t ? t : "", static_cast<size_t>(sqlite3_column_bytes(s, 1)));
            sum = TextSum(key, text);
            value = std::move(text);
            break;
        }
        default:  // NULL (a NaN float is stored as NULL) or a blob someone else wrote
            why = "no int, float or string";
            return false;
    }
    if (sumColumn >= 0 && hasSum && stored != sum) {
        why = "its checksum does not match (the file was changed outside the game)";
        return false;
    }
    if (sumColumn >= 0 && !hasSum && sqlite3_column_type(s, sumColumn) != SQLITE_NULL) {
        why = "its checksum is not a number";
        return false;
    }
    return true;
}

/// The columns of table `prefs` in order ("" when there is no such table).
std::string Columns(sqlite3* db) {
    std::string out;
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT name FROM pragma_table_info('prefs') ORDER BY cid", -1, &s,
                           nullptr) == SQLITE_OK)
        while (sqlite3_step(s) == SQLITE_ROW) {
            const unsigned char* n = sqlite3_column_text(s, 0);
            out +=
                (out.empty() ? "" : ",") + std::string(n ? reinterpret_cast<const char*>(n) : "");
        }
    sqlite3_finalize(s);
    return out;
}

constexpr const char* kColumns = "key,value,sum";
constexpr const char* kOldColumns = "key,value";  ///< stores written before rows had sums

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
        std::string aside;
        if (!MoveAside(&aside)) return false;
        st = TryOpen(out, error);
        if (st == Status::Ok) Salvage(aside, out);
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
    if ((rc = query(Str("PRAGMA journal_mode=", kJournalMode).c_str(), &mode)) != SQLITE_OK)
        return fail(rc);
    if (mode != kJournalMode)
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
        "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, value, sum INTEGER) "
        "WITHOUT ROWID",
        nullptr);
    if (rc != SQLITE_OK) return fail(rc);
    // The schema is checked, not assumed: a table of some other shape is not our store.
    std::string columns = Columns(db_);
    bool upgraded = false;
    if (columns == kOldColumns) {
        if ((rc = query("ALTER TABLE prefs ADD COLUMN sum INTEGER", nullptr)) != SQLITE_OK)
            return fail(rc);
        columns = Columns(db_);
        upgraded = true;
    }
    if (columns != kColumns) {
        error = "the table prefs has the columns (" + columns + "), not (" + kColumns + ")";
        return Status::Corrupt;
    }

    struct Prepared {
        sqlite3_stmt** stmt;
        const char* sql;
    };
    for (auto [stmt, sql] : {
             Prepared{&begin_, "BEGIN IMMEDIATE"},
             Prepared{&commit_, "COMMIT"},
             Prepared{&rollback_, "ROLLBACK"},
             Prepared{&upsert_,
                      "INSERT OR REPLACE INTO prefs (key, value, sum) VALUES (?1, ?2, ?3)"},
             Prepared{&erase_, "DELETE FROM prefs WHERE key = ?1"},
             Prepared{&wipe_, "DELETE FROM prefs"},
         }) {
        if ((rc = sqlite3_prepare_v2(db_, sql, -1, stmt, nullptr)) != SQLITE_OK) return fail(rc);
    }

    sqlite3_stmt* select = nullptr;
    if ((rc = sqlite3_prepare_v2(db_, "SELECT key, value, sum FROM prefs", -1, &select, nullptr)) !=
        SQLITE_OK)
        return fail(rc);
    PrefChanges unsummed;  // rows of an older store: given their sums now
    int damaged = 0;
    while ((rc = sqlite3_step(select)) == SQLITE_ROW) {
        std::string key, why;
        PrefValue value;
        const bool hadSum = sqlite3_column_type(select, 2) != SQLITE_NULL;
        if (ReadRow(select, 2, key, value, why)) {
            if (!hadSum) unsummed.emplace(key, value);
            out[key] = std::move(value);
        } else if (sqlite3_column_type(select, 1) == SQLITE_NULL && !hadSum) {
            // A NaN float written by an older version: SQLite keeps it as NULL.
            Log::Warning(Str("Prefs: ignoring key \"", key, "\": ", why));
        } else {
            ++damaged;
            Log::Error(Str("Prefs: the row \"", key, "\" of ", path_, " is damaged (", why, ")"));
        }
    }
    sqlite3_finalize(select);
    if (rc != SQLITE_DONE) return fail(rc);
    if (damaged > 0) {
        error = Str(damaged, " damaged row(s)");
        return Status::Corrupt;
    }
    if (!unsummed.empty()) {
        if (Write(false, unsummed, true) != Status::Ok) {
            error = lastError_;
            return Status::Failed;
        }
        if (upgraded)
            Log::Debug(Str("Prefs: ", path_, ": gave ", unsummed.size(), " rows their checksums"));
    }
    return Status::Ok;
}

void PrefsDatabase::Salvage(const std::string& aside, PrefKeyMap<PrefValue>& out) {
    sqlite3* old = nullptr;
    int rc = sqlite3_open_v2(aside.c_str(), &old, SQLITE_OPEN_READWRITE, nullptr);
    PrefKeyMap<PrefValue> rows;
    std::set<std::string> badKeys;
    std::string firstBad;
    if (rc == SQLITE_OK) {
        sqlite3_busy_timeout(old, kBusyTimeoutMs);
        const std::string columns = Columns(old);
        const int sumColumn = columns == kColumns ? 2 : columns == kOldColumns ? -1 : -2;
        // Forwards until the first page that does not read, then backwards from the end to
        // the same place: every row on a page that still reads is kept.
        for (const char* order : {"ASC", "DESC"}) {
            if (sumColumn == -2) break;
            sqlite3_stmt* s = nullptr;
            const std::string sql = Str("SELECT key, value", sumColumn == 2 ? ", sum" : "",
                                        " FROM prefs ORDER BY key ", order);
            if (sqlite3_prepare_v2(old, sql.c_str(), -1, &s, nullptr) != SQLITE_OK) break;
            while (sqlite3_step(s) == SQLITE_ROW) {
                std::string key, why;
                PrefValue value;
                if (ReadRow(s, sumColumn, key, value, why)) {
                    rows.emplace(std::move(key), std::move(value));
                } else if (badKeys.insert(key).second && firstBad.empty()) {
                    firstBad = Str("\"", key, "\": ", why);
                }
            }
            sqlite3_finalize(s);
        }
    }
    sqlite3_close(old);
    if (rows.empty()) {
        Log::Error(Str("Prefs: nothing could be salvaged from ", aside));
        return;
    }
    PrefChanges changes;
    for (const auto& [key, value] : rows) changes.emplace(key, value);
    if (Write(false, changes, true) != Status::Ok) {
        Log::Error(Str("Prefs: salvaged ", rows.size(), " row(s) from ", aside,
                       " but cannot write them to ", path_, " (", LastError(),
                       "); they are kept in memory"));
    } else {
        Log::Error(Str("Prefs: salvaged ", rows.size(), " row(s) from ", aside, " into ", path_,
                       badKeys.empty()
                           ? std::string()
                           : Str("; ", badKeys.size(), " damaged row(s) were left behind (first ",
                                 firstBad, ")")));
    }
    for (auto& [key, value] : rows) out[key] = std::move(value);
}

bool PrefsDatabase::MoveAside(std::string* movedTo) {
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
    if (movedTo) *movedTo = aside;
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
                    sqlite3_bind_int64(s, 3, IntSum(key, std::get<int>(v)));
                    break;
                case PrefType::Float: {
                    const double d = std::get<float>(v);
                    sqlite3_bind_double(s, 2, d);
                    // SQLite keeps a NaN as NULL, which has no sum either.
                    if (!std::isnan(d)) sqlite3_bind_int64(s, 3, FloatSum(key, d));
                    break;
                }
                case PrefType::String: {
                    const std::string& text = std::get<std::string>(v);
                    sqlite3_bind_text(s, 2, text.data(), static_cast<int>(text.size()),
                                      SQLITE_STATIC);
                    sqlite3_bind_int64(s, 3, TextSum(key, text));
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
