#include "platform/PrefStore.h"

#include <SDL_filesystem.h>
#include <SDL_stdinc.h>
#include <sqlite3.h>

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <limits>
#include <mutex>
#include <pwd.h>
#include <unistd.h>
#include <unordered_map>

#include "engine/Log.h"

namespace scopa {

namespace {

namespace fs = std::filesystem;
using engine::Log;

// "SCOP" in the file header tells our file apart from any other SQLite database.
constexpr int32_t kApplicationId = 0x53434F50;
constexpr int kSchemaVersion = 1;
// Long enough to ride out a checkpoint by a second instance, short enough not to stall a frame much.
constexpr int kBusyTimeoutMs = 200;

// The kind column keeps int 1 and float 1.0 apart. Floats are stored as their 32-bit
// pattern in an INTEGER: REAL would turn NaN into NULL, the pattern reads back bit-exactly.
enum Kind : int { kInt = 0, kFloat = 1, kString = 2 };

constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs("
    "key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value NOT NULL) WITHOUT ROWID";

using ValueMap = std::unordered_map<std::string, PrefStore::Value>;

struct State {
    std::mutex mutex;
    ValueMap values;
    sqlite3* db = nullptr;
    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* remove = nullptr;
    sqlite3_stmt* removeAll = nullptr;
    std::string path;

    void CloseDb() {
        for (sqlite3_stmt** s : {&upsert, &remove, &removeAll}) {
            sqlite3_finalize(*s);
            *s = nullptr;
        }
        if (db) sqlite3_close_v2(db);
        db = nullptr;
        path.clear();
    }
    // No logging here: the log may already be gone at static destruction.
    ~State() { CloseDb(); }
};

State& S() {
    static State state;
    return state;
}

enum class Outcome { Ok, Busy, Broken };

struct Attempt {
    Outcome outcome = Outcome::Broken;
    std::string reason;
    sqlite3* db = nullptr;
    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* remove = nullptr;
    sqlite3_stmt* removeAll = nullptr;
    ValueMap values;

    void Discard() {
        for (sqlite3_stmt* s : {upsert, remove, removeAll}) sqlite3_finalize(s);
        upsert = remove = removeAll = nullptr;
        if (db) sqlite3_close_v2(db);
        db = nullptr;
    }
};

bool IsBusy(int rc) {
    int primary = rc & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

// Marks the attempt as failed by the last SQLite error; busy means another process
// holds the file, which is no sign of damage.
bool Fail(Attempt& a, int rc, const std::string& what) {
    a.outcome = IsBusy(rc) ? Outcome::Busy : Outcome::Broken;
    a.reason = what + ": " + (a.db ? sqlite3_errmsg(a.db) : sqlite3_errstr(rc));
    return false;
}

bool Broken(Attempt& a, const std::string& reason) {
    a.outcome = Outcome::Broken;
    a.reason = reason;
    return false;
}

bool Exec(Attempt& a, const char* sql) {
    int rc = sqlite3_exec(a.db, sql, nullptr, nullptr, nullptr);
    return rc == SQLITE_OK || Fail(a, rc, sql);
}

// Runs a statement expected to yield one integer row.
bool QueryInt(Attempt& a, const char* sql, int64_t& out) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(a.db, sql, -1, &stmt, nullptr);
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
    int rc = sqlite3_prepare_v2(a.db, "SELECT name, type, pk, \"notnull\" FROM pragma_table_info('prefs')",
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
    return (match && n == std::size(kExpected)) || Broken(a, "the prefs table has an unexpected layout");
}

bool CheckIntegrity(Attempt& a) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(a.db, "PRAGMA quick_check", -1, &stmt, nullptr);
    if (rc != SQLITE_OK) return Fail(a, rc, "integrity check");
    rc = sqlite3_step(stmt);
    std::string verdict = rc == SQLITE_ROW ? ColumnText(stmt, 0) : std::string();
    sqlite3_finalize(stmt);
    if (rc != SQLITE_ROW) return Fail(a, rc, "integrity check");
    return verdict == "ok" || Broken(a, "integrity check: " + verdict);
}

bool LoadRows(Attempt& a) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(a.db, "SELECT key, kind, value FROM prefs", -1, &stmt, nullptr);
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
            a.values.emplace(std::move(key), std::bit_cast<float>(static_cast<uint32_t>(n)));
        } else if (kind == kString && type == SQLITE_TEXT) {
            a.values.emplace(std::move(key), ColumnText(stmt, 2));
        } else {
            bad = "the value of \"" + key + "\" does not match its kind";
        }
    }
    sqlite3_finalize(stmt);
    if (!bad.empty()) return Broken(a, bad);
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
    if (appId != kApplicationId) return Broken(a, "not a Scopa preference file");
    // A newer layout is moved aside too: reading it with this code could lose data.
    if (version != kSchemaVersion) return Broken(a, "unknown layout version " + std::to_string(version));
    return CheckColumns(a) && CheckIntegrity(a) && LoadRows(a);
}

bool Initialize(Attempt& a) {
    const std::string sql = std::string("BEGIN IMMEDIATE; ") + kCreateTable +
                            "; PRAGMA application_id = " + std::to_string(kApplicationId) +
                            "; PRAGMA user_version = " + std::to_string(kSchemaVersion) + "; COMMIT";
    if (Exec(a, sql.c_str())) return true;
    sqlite3_exec(a.db, "ROLLBACK", nullptr, nullptr, nullptr);
    return false;
}

bool Prepare(Attempt& a, const char* sql, sqlite3_stmt** stmt) {
    int rc = sqlite3_prepare_v3(a.db, sql, -1, SQLITE_PREPARE_PERSISTENT, stmt, nullptr);
    return rc == SQLITE_OK || Fail(a, rc, sql);
}

Attempt TryOpen(const std::string& path) {
    Attempt a;
    int rc = sqlite3_open_v2(path.c_str(), &a.db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        Fail(a, rc, "cannot open");
        a.Discard();
        return a;
    }
    sqlite3_extended_result_codes(a.db, 1);
    sqlite3_busy_timeout(a.db, kBusyTimeoutMs);
    sqlite3_db_config(a.db, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    // Until the file is known good, closing must not checkpoint a WAL into it.
    sqlite3_db_config(a.db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

    bool fresh = false;
    if (!Inspect(a, fresh)) {
        a.Discard();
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
    if (sqlite3_prepare_v2(a.db, "PRAGMA journal_mode = WAL", -1, &mode, nullptr) == SQLITE_OK &&
        sqlite3_step(mode) == SQLITE_ROW)
        journal = ColumnText(mode, 0);
    sqlite3_finalize(mode);
    if (journal != "wal")
        Log::Warning("PrefStore: " + path + " is not in WAL mode (" + sqlite3_errmsg(a.db) +
                     "); writes may be slower or fail");
    if (!Exec(a, "PRAGMA synchronous = NORMAL") || (fresh && !Initialize(a)) ||
        !Prepare(a,
                 "INSERT INTO prefs(key, kind, value) VALUES(?1, ?2, ?3) "
                 "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value",
                 &a.upsert) ||
        !Prepare(a, "DELETE FROM prefs WHERE key = ?1", &a.remove) ||
        !Prepare(a, "DELETE FROM prefs", &a.removeAll)) {
        a.Discard();
        return a;
    }
    sqlite3_db_config(a.db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    if (sqlite3_db_readonly(a.db, "main") == 1)
        Log::Warning("PrefStore: " + path + " is read-only; changes will not be saved");
    a.outcome = Outcome::Ok;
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

// Writes one change through; a failure keeps the in-memory value so the game goes on.
void Run(sqlite3_stmt* stmt, const std::string& key, const char* what) {
    int rc = sqlite3_step(stmt);
    if (rc != SQLITE_DONE)
        Log::Error(std::string("PrefStore: could not ") + what + " \"" + key + "\": " +
                   sqlite3_errmsg(sqlite3_db_handle(stmt)));
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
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
    s.CloseDb();
    s.values.clear();

    std::error_code ec;
    fs::create_directories(dataDir, ec);
    if (ec) {
        Log::Error("PrefStore: cannot create " + dataDir + " (" + ec.message() + "); running in memory only");
        return false;
    }
    const std::string path = (fs::path(dataDir) / kFileName).string();
    for (int attempt = 0;; ++attempt) {
        Attempt a = TryOpen(path);
        if (a.outcome == Outcome::Ok) {
            s.db = a.db;
            s.upsert = a.upsert;
            s.remove = a.remove;
            s.removeAll = a.removeAll;
            s.values = std::move(a.values);
            s.path = path;
            Log::Info("PrefStore: opened " + path + " with " + std::to_string(s.values.size()) + " values");
            return true;
        }
        if (a.outcome == Outcome::Busy) {
            Log::Error("PrefStore: " + path + " is held by another process (" + a.reason +
                       "); running in memory only");
            return false;
        }
        if (attempt > 0) {
            Log::Error("PrefStore: cannot start a fresh store at " + path + " (" + a.reason +
                       "); running in memory only");
            return false;
        }
        if (!MoveAside(path, a.reason)) return false;
    }
}

void PrefStore::Close() {
    State& s = S();
    std::lock_guard lock(s.mutex);
    s.CloseDb();
    s.values.clear();
}

bool PrefStore::IsOpen() {
    State& s = S();
    std::lock_guard lock(s.mutex);
    return s.db != nullptr;
}

std::string PrefStore::FilePath() {
    State& s = S();
    std::lock_guard lock(s.mutex);
    return s.path;
}

void PrefStore::SetInt(const std::string& key, int32_t value) { Set(key, value); }
void PrefStore::SetFloat(const std::string& key, float value) { Set(key, value); }
void PrefStore::SetString(const std::string& key, const std::string& value) { Set(key, value); }

void PrefStore::Set(const std::string& key, Value value) {
    State& s = S();
    std::lock_guard lock(s.mutex);
    if (s.db) {
        sqlite3_stmt* st = s.upsert;
        sqlite3_bind_text(st, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        if (const int32_t* i = std::get_if<int32_t>(&value)) {
            sqlite3_bind_int(st, 2, kInt);
            sqlite3_bind_int64(st, 3, *i);
        } else if (const float* f = std::get_if<float>(&value)) {
            sqlite3_bind_int(st, 2, kFloat);
            sqlite3_bind_int64(st, 3, std::bit_cast<uint32_t>(*f));
        } else {
            const std::string& str = std::get<std::string>(value);
            sqlite3_bind_int(st, 2, kString);
            sqlite3_bind_text(st, 3, str.data(), static_cast<int>(str.size()), SQLITE_STATIC);
        }
        Run(st, key, "save");
    }
    s.values.insert_or_assign(key, std::move(value));
}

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
    if (s.db) {
        sqlite3_bind_text(s.remove, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        Run(s.remove, key, "delete");
    }
}

void PrefStore::DeleteAll() {
    State& s = S();
    std::lock_guard lock(s.mutex);
    s.values.clear();
    if (s.db) Run(s.removeAll, "*", "delete");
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
