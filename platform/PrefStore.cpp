#include "platform/PrefStore.h"

#include <SDL_filesystem.h>
#include <SDL_stdinc.h>
#include <pwd.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <limits>
#include <atomic>
#include <mutex>
#include <set>
#include <unordered_map>
#include <utility>

#include "engine/BitCast.h"
#include "engine/Log.h"
#include "platform/StoreFile.h"

namespace scopa {

namespace {

namespace fs = std::filesystem;
using engine::Log;
using Clock = std::chrono::steady_clock;

// "SCOP" in the file header tells our file apart from any other SQLite database.
constexpr int32_t kApplicationId = 0x53434F50;
constexpr int kSchemaVersion = 1;
// Long enough to ride out a checkpoint by a second instance, short enough not to stall a frame much.
constexpr int kBusyTimeoutMs = 200;
// Sightings of damage before a file is moved aside; the bytes are read by hand before the last.
constexpr int kDamageLooks = 3;

// The kind column keeps int 1 and float 1.0 apart. Floats are stored as their 32-bit
// pattern in an INTEGER: REAL would turn NaN into NULL, the pattern reads back bit-exactly.
enum Kind : int { kInt = 0, kFloat = 1, kString = 2 };

constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs("
    "key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value NOT NULL) WITHOUT ROWID";

using ValueMap = std::unordered_map<std::string, PrefStore::Value>;

// An open file and its prepared statements; closing never logs (it may run at static destruction).
class Connection {
public:
    sqlite3* db = nullptr;
    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* remove = nullptr;
    sqlite3_stmt* removeAll = nullptr;

    Connection() = default;
    Connection(Connection&& o) noexcept { *this = std::move(o); }
    Connection& operator=(Connection&& o) noexcept {
        if (this != &o) {
            Close();
            db = std::exchange(o.db, nullptr);
            upsert = std::exchange(o.upsert, nullptr);
            remove = std::exchange(o.remove, nullptr);
            removeAll = std::exchange(o.removeAll, nullptr);
        }
        return *this;
    }
    ~Connection() { Close(); }

    void Close() {
        for (sqlite3_stmt** s : {&upsert, &remove, &removeAll}) {
            sqlite3_finalize(*s);
            *s = nullptr;
        }
        if (db) sqlite3_close_v2(db);
        db = nullptr;
    }
};

enum class Mode { Memory, ReadOnly, Writable };

struct State {
    std::mutex mutex;
    std::atomic<uint64_t> revision{1};  // grows with every change of values
    ValueMap values;
    Mode mode = Mode::Memory;
    Connection conn;
    std::string path;  // the file asked for, even when it could not be used
    // Changes the file does not hold yet: keys to write (or delete, when absent from values),
    // after a wipe of the whole table when clearAll is set.
    std::set<std::string> unsaved;
    bool clearAll = false;
    bool failureReported = false;
    Clock::time_point lastAttempt;
    // Changes of the open batches, held back from the file until the outermost one ends.
    int batchDepth = 0;
    std::set<std::string> batched;
    bool batchClearAll = false;

    bool HasUnsaved() const { return clearAll || !unsaved.empty(); }
    bool Batching() const { return batchDepth > 0 && mode != Mode::Memory; }
    // The batch's changes join those waiting for the file, to be written in one transaction.
    void FoldBatch() {
        if (batchClearAll) clearAll = true;
        unsaved.merge(batched);
        batched.clear();
        batchClearAll = false;
    }
    void Reset() {
        conn.Close();
        values.clear();
        ++revision;
        mode = Mode::Memory;
        path.clear();
        unsaved.clear();
        clearAll = false;
        failureReported = false;
        batched.clear();
        batchClearAll = false;
    }
};

State& S() {
    static State state;
    return state;
}

// What an attempt to use the file found. Only Damaged lets the file be moved aside.
enum class Outcome { Ok, Transient, Damaged };

struct Attempt {
    Outcome outcome = Outcome::Transient;
    std::string reason;
    std::string note;  // a warning worth one log line when the file is taken into use
    Connection conn;
    ValueMap values;
};

#ifdef __EMSCRIPTEN__
// In the browser the files live in memory and the page copies each changed file whole to
// IndexedDB: a rollback journal keeps that to the one database file, where a WAL would grow
// to megabytes between checkpoints.
constexpr const char* kJournalMode = "delete";
#else
constexpr const char* kJournalMode = "wal";
#endif

// Errors that say the bytes are wrong. Everything else (I/O, a full disk, a lock, no
// permission, no memory) says nothing about the file and may pass.
bool IsDamage(int rc) {
    int primary = rc & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

bool Fail(Attempt& a, int rc, const std::string& what) {
    a.outcome = IsDamage(rc) ? Outcome::Damaged : Outcome::Transient;
    a.reason = what + ": " + (a.conn.db ? sqlite3_errmsg(a.conn.db) : sqlite3_errstr(rc));
    return false;
}

bool Damaged(Attempt& a, const std::string& reason) {
    a.outcome = Outcome::Damaged;
    a.reason = reason;
    return false;
}

bool Exec(Attempt& a, const char* sql) {
    int rc = sqlite3_exec(a.conn.db, sql, nullptr, nullptr, nullptr);
    return rc == SQLITE_OK || Fail(a, rc, sql);
}

// Runs a statement expected to yield one integer row.
bool QueryInt(Attempt& a, const char* sql, int64_t& out) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(a.conn.db, sql, -1, &stmt, nullptr);
    if (rc != SQLITE_OK) return Fail(a, rc, sql);
    rc = sqlite3_step(stmt);
    if (rc == SQLITE_ROW) out = sqlite3_column_int64(stmt, 0);
    sqlite3_finalize(stmt);
    if (rc != SQLITE_ROW) return Fail(a, rc, sql);
    return true;
}

std::string ColumnText(sqlite3_stmt* stmt, int col) {
    auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, col));
    return text ? std::string(text, sqlite3_column_bytes(stmt, col)) : std::string();
}

bool CheckColumns(Attempt& a) {
    struct Column {
        const char* name;
        const char* type;
        int pk;
    };
    static constexpr Column kExpected[] = {{"key", "TEXT", 1}, {"kind", "INTEGER", 0}, {"value", "", 0}};
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(a.conn.db, "SELECT name, type, pk, \"notnull\" FROM pragma_table_info('prefs')",
                                -1, &stmt, nullptr);
    if (rc != SQLITE_OK) return Fail(a, rc, "reading the table layout");
    size_t n = 0;
    bool match = true;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        if (n < std::size(kExpected)) {
            const Column& c = kExpected[n];
            match = match && ColumnText(stmt, 0) == c.name && ColumnText(stmt, 1) == c.type &&
                    sqlite3_column_int(stmt, 2) == c.pk && sqlite3_column_int(stmt, 3) == 1;
        }
        ++n;
    }
    sqlite3_finalize(stmt);
    if (rc != SQLITE_DONE) return Fail(a, rc, "reading the table layout");
    return (match && n == std::size(kExpected)) || Damaged(a, "the prefs table has an unexpected layout");
}

// A trigger, view or index that the game did not create can change what every write does.
bool CheckObjects(Attempt& a) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(a.conn.db,
                                "SELECT type, name FROM sqlite_schema WHERE NOT (type = 'table' AND name = 'prefs')",
                                -1, &stmt, nullptr);
    if (rc != SQLITE_OK) return Fail(a, rc, "reading the schema");
    rc = sqlite3_step(stmt);
    std::string found = rc == SQLITE_ROW ? ColumnText(stmt, 0) + " \"" + ColumnText(stmt, 1) + "\"" : "";
    sqlite3_finalize(stmt);
    if (rc == SQLITE_ROW) return Damaged(a, "it holds a " + found + " the game did not create");
    if (rc != SQLITE_DONE) return Fail(a, rc, "reading the schema");
    return true;
}

// Whether a check's report blames a page that could not be read for a reason other than
// damage ("Page 2: unable to get the page. error code=266" is a failed read, not a bad page).
bool BlamesUnreadablePage(const std::string& verdict) {
    static const std::string kCode = "error code=";
    for (size_t at = verdict.find(kCode); at != std::string::npos; at = verdict.find(kCode, at + 1))
        if (!IsDamage(std::atoi(verdict.c_str() + at + kCode.size()))) return true;
    return false;
}

bool CheckIntegrity(Attempt& a) {
    std::string first;
    // A failed check is run again: a page that could not be read once is no proof of damage.
    for (int run = 0; run < 2; ++run) {
        sqlite3_stmt* stmt = nullptr;
        int rc = sqlite3_prepare_v2(a.conn.db, "PRAGMA quick_check", -1, &stmt, nullptr);
        if (rc != SQLITE_OK) return Fail(a, rc, "integrity check");
        rc = sqlite3_step(stmt);
        std::string verdict = rc == SQLITE_ROW ? ColumnText(stmt, 0) : std::string();
        sqlite3_finalize(stmt);
        if (rc != SQLITE_ROW) return Fail(a, rc, "integrity check");
        if (verdict == "ok") {
            if (run == 0) return true;
            a.reason = "integrity check: a page could not be read once";
            return false;
        }
        if (BlamesUnreadablePage(verdict)) {
            a.reason = "integrity check: " + verdict;
            return false;
        }
        if (run == 0) first = verdict;
    }
    return Damaged(a, "integrity check: " + first);
}

bool LoadRows(Attempt& a) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(a.conn.db, "SELECT key, kind, value FROM prefs", -1, &stmt, nullptr);
    if (rc != SQLITE_OK) return Fail(a, rc, "reading values");
    std::string bad;
    while (bad.empty() && (rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        if (sqlite3_column_type(stmt, 0) != SQLITE_TEXT || sqlite3_column_type(stmt, 1) != SQLITE_INTEGER) {
            bad = "a row has a key or kind of the wrong type";
            break;
        }
        std::string key = ColumnText(stmt, 0);
        int64_t kind = sqlite3_column_int64(stmt, 1);
        int type = sqlite3_column_type(stmt, 2);
        int64_t n = sqlite3_column_int64(stmt, 2);
        if (kind == kInt && type == SQLITE_INTEGER && n >= std::numeric_limits<int32_t>::min() &&
            n <= std::numeric_limits<int32_t>::max()) {
            a.values.emplace(std::move(key), static_cast<int32_t>(n));
        } else if (kind == kFloat && type == SQLITE_INTEGER && n >= 0 && n <= std::numeric_limits<uint32_t>::max()) {
            a.values.emplace(std::move(key), engine::BitCast<float>(static_cast<uint32_t>(n)));
        } else if (kind == kString && type == SQLITE_TEXT) {
            a.values.emplace(std::move(key), ColumnText(stmt, 2));
        } else {
            bad = "the value of \"" + key + "\" does not match its kind";
        }
    }
    sqlite3_finalize(stmt);
    if (!bad.empty()) return Damaged(a, bad);
    if (rc != SQLITE_DONE) return Fail(a, rc, "reading values");
    return true;
}

// Reads only, so that a file found damaged is left exactly as it was.
bool Inspect(Attempt& a, bool& fresh) {
    int64_t appId = 0, version = 0, objects = 0;
    if (!QueryInt(a, "PRAGMA application_id", appId) || !QueryInt(a, "PRAGMA user_version", version) ||
        !QueryInt(a, "SELECT count(*) FROM sqlite_schema", objects))
        return false;
    fresh = appId == 0 && version == 0 && objects == 0;
    if (fresh) return true;
    if (appId != kApplicationId) return Damaged(a, "not a Scopa preference file");
    // A newer layout is moved aside too: reading it with this code could lose data.
    if (version != kSchemaVersion) return Damaged(a, "unknown layout version " + std::to_string(version));
    return CheckColumns(a) && CheckObjects(a) && CheckIntegrity(a) && LoadRows(a);
}

bool Initialize(Attempt& a) {
    const std::string sql = std::string("BEGIN IMMEDIATE; ") + kCreateTable +
                            "; PRAGMA application_id = " + std::to_string(kApplicationId) +
                            "; PRAGMA user_version = " + std::to_string(kSchemaVersion) + "; COMMIT";
    if (Exec(a, sql.c_str())) return true;
    sqlite3_exec(a.conn.db, "ROLLBACK", nullptr, nullptr, nullptr);
    return false;
}

bool Prepare(Attempt& a, const char* sql, sqlite3_stmt** stmt) {
    int rc = sqlite3_prepare_v3(a.conn.db, sql, -1, SQLITE_PREPARE_PERSISTENT, stmt, nullptr);
    return rc == SQLITE_OK || Fail(a, rc, sql);
}

// How a file is opened. Reading only takes the values; each way of reading copes with
// something the others cannot.
enum class Access {
    Write,
    Read,           // a read-only file or folder with a -wal file: SQLite indexes the WAL itself
    ReadExclusive,  // a full disk: the WAL index lives in memory instead of a -shm file to grow
    ReadImmutable,  // a read-only folder without a -wal file: the main file is the whole store
};

// A URI for the path, every byte that could mean something in a URI escaped.
std::string FileUri(const std::string& path) {
    static const char* hex = "0123456789ABCDEF";
    std::string uri = "file:";
    for (unsigned char c : path) {
        if (std::isalnum(c) || std::strchr("/._-~", c)) {
            uri += static_cast<char>(c);
        } else {
            uri += '%';
            uri += hex[c >> 4];
            uri += hex[c & 15];
        }
    }
    return uri + "?immutable=1";
}

// Opens and checks the file; a reading attempt only loads the values.
Attempt TryOpen(const std::string& path, Access access) {
    Attempt a;
    const bool write = access == Access::Write;
    int rc = access == Access::ReadImmutable
                 ? sqlite3_open_v2(FileUri(path).c_str(), &a.conn.db,
                                   SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOFOLLOW, nullptr)
                 : sqlite3_open_v2(path.c_str(), &a.conn.db,
                                   (access == Access::Read ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE) |
                                       SQLITE_OPEN_NOFOLLOW,
                                   nullptr);
    if (rc != SQLITE_OK) {
        Fail(a, rc, "cannot open");
        return a;
    }
    sqlite3* db = a.conn.db;
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    sqlite3_db_config(db, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    // Until the file is known good, closing must not checkpoint a WAL into it.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    // SQLite falls back to reading a file it may not write.
    if (write && sqlite3_db_readonly(db, "main") == 1) {
        a.reason = "the file is read-only";
        return a;
    }
    if (access == Access::ReadExclusive && !Exec(a, "PRAGMA locking_mode = EXCLUSIVE")) return a;
    bool fresh = false;
    if (!Inspect(a, fresh)) return a;
    if (!write) {
        a.outcome = Outcome::Ok;
        return a;
    }
    // WAL + synchronous NORMAL: a commit is one write() appended to the -wal file with no
    // fsync, so once a set returns its bytes are in the kernel and survive the process being
    // killed at any instant; a power cut may lose the last commits, never consistency (WAL
    // frames are checksummed). FULL adds an fsync per commit: on the dev VM (bench/PrefsBench)
    // NORMAL gives a median of 15 us and p99 of 30 us, FULL 170-210 us and 240-290 us, already
    // at the 200 us budget there and far over it on phone flash, where an fsync takes ms.
    sqlite3_stmt* mode = nullptr;
    std::string journal;
    if (sqlite3_prepare_v2(db, (std::string("PRAGMA journal_mode = ") + kJournalMode).c_str(), -1, &mode, nullptr) ==
            SQLITE_OK &&
        sqlite3_step(mode) == SQLITE_ROW)
        journal = ColumnText(mode, 0);
    sqlite3_finalize(mode);
    if (journal != kJournalMode)
        a.note = path + " is not in " + kJournalMode + " journal mode (" + sqlite3_errmsg(db) +
                 "); writes may be slower or fail";
    if (!Exec(a, "PRAGMA synchronous = NORMAL") || (fresh && !Initialize(a)) ||
        !Prepare(a,
                 "INSERT INTO prefs(key, kind, value) VALUES(?1, ?2, ?3) "
                 "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value",
                 &a.conn.upsert) ||
        !Prepare(a, "DELETE FROM prefs WHERE key = ?1", &a.conn.remove) ||
        !Prepare(a, "DELETE FROM prefs", &a.conn.removeAll))
        return a;
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    a.outcome = Outcome::Ok;
    return a;
}

// A read that the disk fails with EIO reaches SQLite as a malformed database. So damage is
// believed only when the open and its checks find it again, and once more after every byte of
// the file has been read without an error; a read that fails makes it a failing disk.
Attempt TryOpenConfirmed(const std::string& path, Access access) {
    Attempt a = TryOpen(path, access);
    for (int look = 1; look < kDamageLooks && a.outcome == Outcome::Damaged; ++look) {
        a.conn.Close();
        std::string readError;
        if (look == kDamageLooks - 1 && !StoreFile::ReadsWhole(path, readError)) {
            a.outcome = Outcome::Transient;
            a.reason += "; " + readError;
            return a;
        }
        a = TryOpen(path, access);
    }
    return a;
}

// Reads the file that cannot be written, each way in turn, stopping at the first that works
// or that finds damage.
Attempt ReadAnyWay(const std::string& path) {
    // One connection at a time: a failed one still open could hold the lock the next needs.
    Attempt a = TryOpenConfirmed(path, Access::Read);
    if (a.outcome != Outcome::Transient) return a;
    a.conn.Close();
    a = TryOpenConfirmed(path, Access::ReadExclusive);
    if (a.outcome != Outcome::Transient) return a;
    a.conn.Close();
    std::error_code ec;
    const std::string wal = path + "-wal";
    if (!fs::exists(wal, ec) || fs::file_size(wal, ec) == 0) a = TryOpenConfirmed(path, Access::ReadImmutable);
    return a;
}

std::string Timestamp() {
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
    return buf;
}

bool Exists(const fs::path& p) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(p, ec));
}

// Renames the file and its sidecars to a timestamped name, never deleting anything, so
// the player's data can still be recovered by hand.
bool MoveAside(const std::string& path, const std::string& reason) {
    std::string target = path + ".broken-" + Timestamp();
    for (int n = 2; Exists(target) || Exists(target + "-wal"); ++n)
        target = path + ".broken-" + Timestamp() + "-" + std::to_string(n);
    std::error_code ec;
    if (Exists(path)) {
        fs::rename(path, target, ec);
        if (ec) {
            Log::Error("PrefStore: " + path + " is unusable (" + reason + ") and could not be moved aside (" +
                       ec.message() + "); running in memory only");
            return false;
        }
    }
    // The sidecars keep their suffix so SQLite finds them beside the moved file.
    for (const char* suffix : {"-wal", "-shm", "-journal"}) {
        if (!Exists(path + suffix)) continue;
        fs::rename(path + suffix, target + suffix, ec);
        if (ec) {
            Log::Error("PrefStore: " + path + " is unusable (" + reason + "); moved to " + target + " but " +
                       suffix + " could not follow (" + ec.message() + "); running in memory only");
            return false;
        }
    }
    Log::Error("PrefStore: " + path + " is unusable (" + reason + "); moved to " + target +
               " and starting a fresh store");
    return true;
}

void Bind(sqlite3_stmt* st, int index, const std::string& s) {
    sqlite3_bind_text(st, index, s.data(), static_cast<int>(s.size()), SQLITE_STATIC);
}

// Runs one prepared change; false with SQLite's reason.
bool Step(sqlite3_stmt* stmt, std::string& reason) {
    int rc = sqlite3_step(stmt);
    if (rc != SQLITE_DONE) reason = sqlite3_errmsg(sqlite3_db_handle(stmt));
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    return rc == SQLITE_DONE;
}

// Writes the key's value from memory to the file, or deletes it there when memory has none.
bool WriteKey(State& s, const std::string& key, std::string& reason) {
    auto it = s.values.find(key);
    if (it == s.values.end()) {
        Bind(s.conn.remove, 1, key);
        return Step(s.conn.remove, reason);
    }
    sqlite3_stmt* st = s.conn.upsert;
    Bind(st, 1, key);
    if (const int32_t* i = std::get_if<int32_t>(&it->second)) {
        sqlite3_bind_int(st, 2, kInt);
        sqlite3_bind_int64(st, 3, *i);
    } else if (const float* f = std::get_if<float>(&it->second)) {
        sqlite3_bind_int(st, 2, kFloat);
        sqlite3_bind_int64(st, 3, engine::BitCast<uint32_t>(*f));
    } else {
        sqlite3_bind_int(st, 2, kString);
        Bind(st, 3, std::get<std::string>(it->second));
    }
    return Step(st, reason);
}

// Writes every kept change in one transaction: all of them reach the file, or none.
bool WriteUnsaved(State& s, std::string& reason) {
    sqlite3* db = s.conn.db;
    if (sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) {
        reason = sqlite3_errmsg(db);
        return false;
    }
    bool ok = !s.clearAll || Step(s.conn.removeAll, reason);
    for (auto it = s.unsaved.begin(); ok && it != s.unsaved.end(); ++it) ok = WriteKey(s, *it, reason);
    if (ok && sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK) return true;
    if (ok) reason = sqlite3_errmsg(db);
    sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    return false;
}

std::string Changes(size_t n) { return std::to_string(n) + (n == 1 ? " change" : " changes"); }

bool Retry(State& s) {
    s.lastAttempt = Clock::now();
    if (s.mode == Mode::Memory) return !s.HasUnsaved();  // not even read: the file is left alone
    if (s.mode == Mode::ReadOnly) {
        // The name may have been swapped for a FIFO or a link since the store was opened.
        std::string refused;
        if (!StoreFile::PrepareFile(s.path, refused)) return false;
        Attempt a = TryOpen(s.path, Access::Write);
        if (a.outcome != Outcome::Ok) return false;
        // Memory holds what the file held plus the kept changes: the changes are all it needs.
        s.conn = std::move(a.conn);
        s.mode = Mode::Writable;
    }
    if (!s.HasUnsaved()) return true;
    size_t count = s.unsaved.size() + (s.clearAll ? 1 : 0);
    std::string reason;
    if (!WriteUnsaved(s, reason)) return false;
    s.unsaved.clear();
    s.clearAll = false;
    s.failureReported = false;
    Log::Info("PrefStore: wrote " + Changes(count) + " kept in memory to " + s.path);
    return true;
}

void RetryIfDue(State& s) {
    std::chrono::duration<double> since = Clock::now() - s.lastAttempt;
    if (since.count() >= PrefStore::kRetrySeconds) Retry(s);
}

// A change the file could not take: kept for a later attempt, said once until writing works.
void KeepUnsaved(State& s, const std::string& what, const std::string& reason) {
    s.lastAttempt = Clock::now();
    if (s.failureReported) return;
    s.failureReported = true;
    Log::Error("PrefStore: could not " + what + " (" + reason + "); keeping changes in memory and trying again");
}

// Writes the change to the key through, or keeps it when the file cannot take it now.
void Changed(State& s, const std::string& key) {
    if (s.Batching()) {
        s.batched.insert(key);
        return;
    }
    if (s.mode == Mode::Memory) {
        if (!s.path.empty()) s.unsaved.insert(key);  // counted, so that nobody takes them for saved
        return;
    }
    if (s.mode == Mode::Writable && !s.HasUnsaved()) {
        std::string reason;
        if (WriteKey(s, key, reason)) return;
        s.unsaved.insert(key);
        KeepUnsaved(s, "save \"" + key + "\"", reason);
        return;
    }
    s.unsaved.insert(key);
    RetryIfDue(s);
}

// The end of the outermost batch: its changes go to the file together, as one transaction.
void CommitBatch(State& s) {
    if (s.batched.empty() && !s.batchClearAll) return;
    const size_t count = s.batched.size() + (s.batchClearAll ? 1 : 0);
    const bool direct = s.mode == Mode::Writable && !s.HasUnsaved();
    s.FoldBatch();
    if (!direct) {
        RetryIfDue(s);
        return;
    }
    std::string reason;
    if (WriteUnsaved(s, reason)) {
        s.unsaved.clear();
        s.clearAll = false;
        return;
    }
    KeepUnsaved(s, "save " + Changes(count) + " together", reason);
}

// The last chance for kept changes, before the store lets go of them.
void SaveBeforeClosing(State& s) {
    s.FoldBatch();
    if (s.mode == Mode::Memory || !s.HasUnsaved() || Retry(s)) return;
    Log::Error("PrefStore: lost " + Changes(s.unsaved.size() + (s.clearAll ? 1 : 0)) + " that " + s.path +
               " could not take");
}

template <typename T>
std::optional<T> Get(const std::string& key) {
    State& s = S();
    std::lock_guard lock(s.mutex);
    auto it = s.values.find(key);
    if (it == s.values.end()) return std::nullopt;
    const T* v = std::get_if<T>(&it->second);
    return v ? std::optional<T>(*v) : std::nullopt;
}

}  // namespace

std::string PrefStore::DefaultDataDir() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // SDL's folder for the app: $XDG_DATA_HOME/scopa or ~/.local/share/scopa on Linux, where
    // the game has always kept its data, and the app's own storage on a phone. SDL would take
    // an empty or relative XDG_DATA_HOME as it stands, which the XDG rules say to ignore.
    if (!xdg || xdg[0] == '/') {
        if (char* pref = SDL_GetPrefPath("", "scopa")) {
            std::string dir = pref;
            SDL_free(pref);
            while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
            return dir;
        }
    }
    if (xdg && xdg[0] == '/') return (fs::path(xdg) / "scopa").string();
    const char* home = std::getenv("HOME");
    std::string base = home && home[0] ? home : "";
    if (base.empty())
        if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) base = pw->pw_dir;
    if (base.empty()) base = ".";
    return (fs::path(base) / ".local" / "share" / "scopa").string();
}

bool PrefStore::Open(const std::string& dataDir) {
    State& s = S();
    std::lock_guard lock(s.mutex);
    SaveBeforeClosing(s);
    s.Reset();

    const std::string path = (fs::path(dataDir) / kFileName).string();
    s.path = path;
    std::string reason;
    if (!StoreFile::PrepareFolder(dataDir, reason)) {
        Log::Error("PrefStore: cannot create " + dataDir + " (" + reason + "); running in memory only");
        return false;
    }
    Attempt a;
    for (int attempt = 0; attempt < 2; ++attempt) {
        // Refused is unreadable, not damaged: whatever is there stays as it is.
        if (!StoreFile::PrepareFile(path, reason)) {
            Log::Error("PrefStore: cannot use " + path + " (" + reason + "); running in memory only and leaving it as it is");
            return false;
        }
        a = TryOpenConfirmed(path, Access::Write);
        if (a.outcome != Outcome::Damaged) break;
        a.conn.Close();
        if (attempt > 0) {
            Log::Error("PrefStore: cannot start a fresh store at " + path + " (" + a.reason +
                       "); running in memory only");
            return false;
        }
        if (!MoveAside(path, a.reason)) return false;
    }
    s.lastAttempt = Clock::now();
    if (a.outcome == Outcome::Ok) {
        s.conn = std::move(a.conn);
        s.values = std::move(a.values);
        ++s.revision;
        s.mode = Mode::Writable;
        if (!a.note.empty()) Log::Warning("PrefStore: " + a.note);
        Log::Info("PrefStore: opened " + path + " with " + std::to_string(s.values.size()) + " values");
        return true;
    }
    // Not damage: the file stays exactly as it is, and is read if it can be.
    a.conn.Close();
    Attempt ro = ReadAnyWay(path);
    if (ro.outcome == Outcome::Ok) {
        s.values = std::move(ro.values);
        ++s.revision;
        s.mode = Mode::ReadOnly;
        Log::Error("PrefStore: cannot write " + path + " (" + a.reason + "); read " + std::to_string(s.values.size()) +
                   " values from it, and changes stay in memory until it can be written");
        return true;
    }
    Log::Error("PrefStore: cannot use " + path + " (" + a.reason + "; reading: " + ro.reason +
               "); running in memory only and leaving the file as it is");
    return false;
}

void PrefStore::Close() {
    State& s = S();
    std::lock_guard lock(s.mutex);
    SaveBeforeClosing(s);
    s.Reset();
}

bool PrefStore::IsOpen() {
    State& s = S();
    std::lock_guard lock(s.mutex);
    return s.mode != Mode::Memory;
}

bool PrefStore::IsWritable() {
    State& s = S();
    std::lock_guard lock(s.mutex);
    return s.mode == Mode::Writable && !s.HasUnsaved();
}

std::string PrefStore::FilePath() {
    State& s = S();
    std::lock_guard lock(s.mutex);
    return s.mode == Mode::Memory ? std::string() : s.path;
}

size_t PrefStore::UnsavedChanges() {
    State& s = S();
    std::lock_guard lock(s.mutex);
    return s.unsaved.size() + (s.clearAll ? 1 : 0);
}

bool PrefStore::RetryUnsaved() {
    State& s = S();
    std::lock_guard lock(s.mutex);
    return !s.HasUnsaved() || Retry(s);
}

void PrefStore::SetInt(const std::string& key, int32_t value) { Set(key, value); }
void PrefStore::SetFloat(const std::string& key, float value) { Set(key, value); }
void PrefStore::SetString(const std::string& key, const std::string& value) { Set(key, value); }

void PrefStore::Set(const std::string& key, Value value) {
    State& s = S();
    std::lock_guard lock(s.mutex);
    s.values.insert_or_assign(key, std::move(value));
    ++s.revision;
    Changed(s, key);
}

PrefStore::Batch::Batch() {
    State& s = S();
    std::lock_guard lock(s.mutex);
    ++s.batchDepth;
}

PrefStore::Batch::~Batch() {
    State& s = S();
    std::lock_guard lock(s.mutex);
    if (--s.batchDepth == 0) CommitBatch(s);
}

uint64_t PrefStore::Revision() { return S().revision.load(std::memory_order_acquire); }

std::optional<int32_t> PrefStore::GetInt(const std::string& key) { return Get<int32_t>(key); }
std::optional<float> PrefStore::GetFloat(const std::string& key) { return Get<float>(key); }
std::optional<std::string> PrefStore::GetString(const std::string& key) { return Get<std::string>(key); }

bool PrefStore::HasKey(const std::string& key) {
    State& s = S();
    std::lock_guard lock(s.mutex);
    return s.values.count(key) != 0;
}

void PrefStore::DeleteKey(const std::string& key) {
    State& s = S();
    std::lock_guard lock(s.mutex);
    s.values.erase(key);
    ++s.revision;
    Changed(s, key);
}

void PrefStore::DeleteAll() {
    State& s = S();
    std::lock_guard lock(s.mutex);
    s.values.clear();
    ++s.revision;
    s.unsaved.clear();
    if (s.Batching()) {
        s.batched.clear();
        s.batchClearAll = true;
        return;
    }
    if (s.mode == Mode::Memory) {
        s.clearAll = !s.path.empty();
        return;
    }
    if (s.mode == Mode::Writable && !s.clearAll) {
        std::string reason;
        if (Step(s.conn.removeAll, reason)) {
            s.failureReported = false;  // whatever was kept is gone with the rest
            return;
        }
        s.clearAll = true;
        KeepUnsaved(s, "delete every value", reason);
        return;
    }
    s.clearAll = true;
    RetryIfDue(s);
}

std::vector<PrefStore::Entry> PrefStore::Entries() {
    State& s = S();
    std::vector<Entry> out;
    {
        std::lock_guard lock(s.mutex);
        out.reserve(s.values.size());
        for (const auto& [key, value] : s.values) out.push_back({key, value});
    }
    std::sort(out.begin(), out.end(), [](const Entry& a, const Entry& b) { return a.key < b.key; });
    return out;
}

}  // namespace scopa
