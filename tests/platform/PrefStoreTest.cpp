/*
 * Exercises a typed key-value store kept in one SQLite file: values across a close and reopen, a
 * process killed mid-run, a write refused by a lock, damaged files, and the choice of data folder.
 * The store is reached through PrefStore:: calls without an object, so one open store is state
 * shared by the whole process. The fixture therefore closes it before and after each test and
 * gives each test its own folder. The log's ring is shared as well, and the tests read their
 * errors from it, so it has to be cleared before the step being judged.
 */
#include "platform/PrefStore.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <bit>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <map>

#include "engine/Log.h"

namespace scopa {
namespace {

namespace fs = std::filesystem;
using engine::Log;
using engine::LogLevel;

// A file that cannot be opened reads as an empty string, the same as an empty file, so callers
// that care must check that it exists first.
std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The temporary stream closes at the end of the statement, so the bytes are written out on return.
// The parent folder must exist already; otherwise nothing is written and nothing is reported.
void WriteFile(const fs::path& p, const std::string& bytes) {
    std::ofstream(p, std::ios::binary | std::ios::trunc) << bytes;
}

// Runs SQL on the file behind the store's back, as another program would.
void RawExec(const fs::path& file, const std::string& sql, bool keepWal = false) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    // On the last close SQLite normally copies the write-ahead log into the database and deletes
    // it. With this flag the change stays in the "-wal" file.
    if (keepWal) sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    char* err = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &err), SQLITE_OK) << (err ? err : "");
    // The pointer is still null when the SQL succeeded, and sqlite3_free ignores null.
    sqlite3_free(err);
    sqlite3_close(db);
}

bool SameValue(const PrefStore::Value& a, const PrefStore::Value& b) {
    if (a.index() != b.index()) return false;
    if (auto* f = std::get_if<float>(&a)) return std::bit_cast<uint32_t>(*f) == std::bit_cast<uint32_t>(std::get<float>(b));
    return a == b;
}

class PrefStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        static int counter = 0;
        // The process id keeps test processes running side by side apart, the counter the tests
        // within one process. The folder is not created here: tests that open the store at once
        // rely on Open to make it.
        dir_ = fs::temp_directory_path() /
               ("scopa-prefs-" + std::to_string(getpid()) + "-" + std::to_string(++counter));
        PrefStore::Close();
        Log::ClearRing();
    }
    void TearDown() override {
        // The store lets go of its file before the folder is deleted.
        PrefStore::Close();
        fs::remove_all(dir_);
    }
    fs::path File() const { return dir_ / PrefStore::kFileName; }

    fs::path dir_;
};

TEST_F(PrefStoreTest, ValuesRoundTripThroughRestartKeepingKindsApart) {
    // The map sorts its keys byte by byte, and the walk below compares Entries() with it in step,
    // so the store must list keys in byte order too. The key and value with a zero byte need
    // explicit lengths, or they would end at "nul" and "a".
    const std::map<std::string, PrefStore::Value> values = {
        {"Sound On", int32_t{1}},
        {"One", 1.0f},
        {"Min", std::numeric_limits<int32_t>::min()},
        {"Max", std::numeric_limits<int32_t>::max()},
        {"NegZero", -0.0f},
        {"Tiny", std::numeric_limits<float>::denorm_min()},
        {"Inf", -std::numeric_limits<float>::infinity()},
        {"NaN", std::bit_cast<float>(0x7fc01234u)},
        {"Third", 1.0f / 3.0f},
        {"Empty", std::string()},
        {"it's \"quoted\"", std::string("'); DROP TABLE prefs; --")},
        {"Lingua è già 日本語 🂡", std::string("Scopa! ñ ü ß")},
        {std::string("nul\0inside", 10), std::string("a\0b", 3)},
    };
    ASSERT_TRUE(PrefStore::Open(dir_.string()));
    EXPECT_EQ(PrefStore::FilePath(), File().string());
    for (const auto& [key, value] : values) {
        if (auto* i = std::get_if<int32_t>(&value)) PrefStore::SetInt(key, *i);
        if (auto* f = std::get_if<float>(&value)) PrefStore::SetFloat(key, *f);
        if (auto* s = std::get_if<std::string>(&value)) PrefStore::SetString(key, *s);
    }
    PrefStore::SetString("Doomed", "x");
    // Deleting and replacing happen before the restart, so neither the deleted row nor the older
    // kind may come back from disk.
    PrefStore::DeleteKey("Doomed");
    PrefStore::SetString("Sound On", "replaced");
    PrefStore::SetInt("Sound On", 1);  // a set replaces the kind too

    PrefStore::Close();
    // Closing forgets the values in memory, so what is read after the next Open comes from the
    // file.
    EXPECT_FALSE(PrefStore::HasKey("Sound On"));
    ASSERT_TRUE(PrefStore::Open(dir_.string()));

    auto entries = PrefStore::Entries();
    // Stops the test on a wrong count, which keeps the expected iterator from running past the end
    // of the map.
    ASSERT_EQ(entries.size(), values.size());
    auto expected = values.begin();
    for (const auto& e : entries) {
        SCOPED_TRACE(e.key);
        EXPECT_EQ(e.key, expected->first);
        EXPECT_TRUE(SameValue(e.value, expected->second));
        // Reads of any other kind see the key as absent, yet it exists.
        EXPECT_TRUE(PrefStore::HasKey(e.key));
        EXPECT_EQ(PrefStore::GetInt(e.key).has_value(), e.value.index() == 0);
        EXPECT_EQ(PrefStore::GetFloat(e.key).has_value(), e.value.index() == 1);
        EXPECT_EQ(PrefStore::GetString(e.key).has_value(), e.value.index() == 2);
        ++expected;
    }
    // An empty text is a stored value, distinct from the nullopt of an absent key.
    EXPECT_EQ(PrefStore::GetString("Empty"), std::optional<std::string>(""));
    EXPECT_FALSE(PrefStore::HasKey("Doomed"));
    EXPECT_EQ(PrefStore::GetString("Doomed"), std::nullopt);
    EXPECT_FALSE(PrefStore::HasKey("sound on"));
    EXPECT_EQ(Log::Count(LogLevel::Error), 0);

    PrefStore::DeleteAll();
    PrefStore::Close();
    ASSERT_TRUE(PrefStore::Open(dir_.string()));
    EXPECT_TRUE(PrefStore::Entries().empty());
}

TEST_F(PrefStoreTest, ValueWhoseSetReturnedSurvivesSigkill) {
    // SetUp closed the store, so the child opens its own connection; SQLite connections must not
    // be carried across a fork.
    pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        // _exit leaves without running the test framework's or the parent's exit handlers in the
        // child. The codes 2 and 3 tell a failed open from a kill that did not happen.
        if (!PrefStore::Open(dir_.string())) _exit(2);
        for (int32_t i = 0; i < 50; ++i) PrefStore::SetInt("Coins", i);
        PrefStore::SetString("Last", "written just before the kill");
        // SIGKILL cannot be caught, so no Close or destructor runs, and the parent finds only what
        // the sets had already handed over.
        raise(SIGKILL);
        _exit(3);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "child status " << status;

    ASSERT_TRUE(PrefStore::Open(dir_.string()));
    EXPECT_EQ(PrefStore::GetInt("Coins"), 49);
    EXPECT_EQ(PrefStore::GetString("Last"), "written just before the kill");
    EXPECT_EQ(Log::Count(LogLevel::Error), 0) << "a killed process's file must not be taken for damage";
}

TEST_F(PrefStoreTest, FailedWriteLogsAndKeepsTheValueInMemory) {
    ASSERT_TRUE(PrefStore::Open(dir_.string()));
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(File().c_str(), &other), SQLITE_OK);
    // The open transaction keeps other connections from writing until the COMMIT below, so the
    // next SetInt cannot reach the file.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);

    PrefStore::SetInt("Coins", 7);
    EXPECT_TRUE(Log::Contains("could not save \"Coins\"", LogLevel::Error));
    EXPECT_EQ(PrefStore::GetInt("Coins"), 7);

    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    // With the lock gone a new set must reach the disk, so the reopened store shows 8, not the 7
    // that was held in memory.
    PrefStore::SetInt("Coins", 8);
    PrefStore::Close();
    ASSERT_TRUE(PrefStore::Open(dir_.string()));
    EXPECT_EQ(PrefStore::GetInt("Coins"), 8);
}

// One way to spoil a store file. The function is a plain pointer, so the lambdas in the table
// cannot capture anything.
struct Damage {
    const char* name;
    // Damages the file at the path; returns the sidecar suffixes it leaves beside it.
    std::vector<std::string> (*apply)(const fs::path& file);
};
// GoogleTest finds this by argument-dependent lookup and prints the name instead of the struct's
// raw bytes.
void PrintTo(const Damage& d, std::ostream* os) { *os << d.name; }

// Builds the file through the store itself, so it is a proper store until the damage is done. A
// value is 100 bytes long, so 200 of them hold 20,000 bytes and spread over several database
// pages.
void OpenSetClose(const fs::path& file, int values) {
    ASSERT_TRUE(PrefStore::Open(file.parent_path().string()));
    for (int i = 0; i < values; ++i) PrefStore::SetString("key " + std::to_string(i), std::string(100, 'v'));
    PrefStore::Close();
}

const Damage kDamages[] = {
    {"Garbage",
     [](const fs::path& file) -> std::vector<std::string> {
         std::string bytes;
         // A fixed pattern starting 0, 138, 25, so each run writes the same bytes and the file
         // lacks SQLite's header.
         for (int i = 0; i < 5000; ++i) bytes += static_cast<char>((i * 7919) % 251);
         WriteFile(file, bytes);
         return {};
     }},
    {"Truncated",
     [](const fs::path& file) -> std::vector<std::string> {
         OpenSetClose(file, 200);
         fs::resize_file(file, fs::file_size(file) / 2);
         return {};
     }},
    {"ForeignSchema",
     [](const fs::path& file) -> std::vector<std::string> {
         // This is a sound SQLite database, so only its tables tell that it is not the store's.
         RawExec(file, "CREATE TABLE scores(name TEXT, points INTEGER); INSERT INTO scores VALUES('Ada', 11)");
         return {};
     }},
    // Objects the game did not create can change what every write does: an added trigger
    // made every write fail.
    {"TriggerThatRefusesEveryWrite",
     [](const fs::path& file) -> std::vector<std::string> {
         OpenSetClose(file, 3);
         RawExec(file, "CREATE TRIGGER refuse BEFORE INSERT ON prefs BEGIN SELECT RAISE(ABORT, 'no'); END");
         return {};
     }},
    {"View",
     [](const fs::path& file) -> std::vector<std::string> {
         OpenSetClose(file, 3);
         // The view alters no row, yet the file is expected to be moved aside like the others.
         RawExec(file, "CREATE VIEW everything AS SELECT * FROM prefs");
         return {};
     }},
    {"Index",
     [](const fs::path& file) -> std::vector<std::string> {
         OpenSetClose(file, 3);
         RawExec(file, "CREATE INDEX by_kind ON prefs(kind)");
         return {};
     }},
    {"WrongTypedRowInWal",
     [](const fs::path& file) -> std::vector<std::string> {
         OpenSetClose(file, 3);
         // Puts a blob where the store wrote text. The change sits in the write-ahead log, so the
         // main file alone still shows the old row.
         RawExec(file, "UPDATE prefs SET value = x'00ff' WHERE key = 'key 1'", /*keepWal=*/true);
         return {"-wal", "-shm"};
     }},
};

class DamagedPrefStoreTest : public PrefStoreTest, public ::testing::WithParamInterface<Damage> {};

TEST_P(DamagedPrefStoreTest, IsMovedAsideUntouchedAndAFreshStoreOpens) {
    // The damage functions write the file before any Open, so the folder has to be there first.
    fs::create_directories(dir_);
    const std::vector<std::string> sidecars = GetParam().apply(File());
    // File contents by suffix, with "" for the database itself.
    std::map<std::string, std::string> before;
    for (const std::string& suffix : sidecars) {
        ASSERT_TRUE(fs::exists(File().string() + suffix)) << suffix;
        before[suffix] = ReadFile(File().string() + suffix);
    }
    before[""] = ReadFile(File());
    // Building the damage uses the store too; clearing here makes the single error counted below
    // belong to the Open that follows.
    Log::ClearRing();

    ASSERT_TRUE(PrefStore::Open(dir_.string()));
    EXPECT_TRUE(PrefStore::Entries().empty());
    auto errors = Log::Lines(LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("moved to"), std::string::npos) << errors[0];

    fs::path moved;
    for (const auto& f : fs::directory_iterator(dir_)) {
        const std::string name = f.path().filename().string();
        // The sidecars moved along share this prefix, so they are told apart by their endings. The
        // file name is spelled out here, not taken from kFileName.
        if (name.starts_with("prefs.sqlite3.broken-") && !name.ends_with("-wal") && !name.ends_with("-shm"))
            moved = f.path();
    }
    ASSERT_FALSE(moved.empty());
    EXPECT_NE(errors[0].find(moved.string()), std::string::npos);
    for (const auto& [suffix, bytes] : before) {
        SCOPED_TRACE("suffix '" + suffix + "'");
        if (suffix == "-shm") {  // SQLite's shared-memory index is scratch and may be rebuilt
            EXPECT_TRUE(fs::exists(moved.string() + suffix));
            continue;
        }
        EXPECT_EQ(ReadFile(moved.string() + suffix), bytes);
    }

    // The replacement must also be accepted by a later Open, not just work once.
    PrefStore::SetInt("Fresh", 1);
    PrefStore::Close();
    ASSERT_TRUE(PrefStore::Open(dir_.string()));
    EXPECT_EQ(PrefStore::GetInt("Fresh"), 1);
}

INSTANTIATE_TEST_SUITE_P(Damages, DamagedPrefStoreTest, ::testing::ValuesIn(kDamages),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PrefStoreDataDirTest, FollowsXdgDataHomeThenHome) {
    // The folder comes from SDL, which creates it; the rule is the one the game always had.
    const fs::path base = fs::temp_directory_path() / ("scopa-datadir-" + std::to_string(getpid()));
    const std::string xdg = (base / "xdg/data").string(), home = (base / "home/ada").string();
    struct Case {
        std::string xdg;  // "-": unset
        std::string expected;
    };
    // Only an absolute XDG_DATA_HOME counts; unset, empty and relative values all lead to
    // .local/share under HOME.
    const Case cases[] = {
        {xdg, xdg + "/scopa"},
        {"-", home + "/.local/share/scopa"},
        {"", home + "/.local/share/scopa"},
        {"relative/dir", home + "/.local/share/scopa"},
    };
    // Copies the text, because a later setenv may invalidate the pointer that getenv returned.
    auto saved = [](const char* name) -> std::optional<std::string> {
        const char* v = std::getenv(name);
        return v ? std::optional<std::string>(v) : std::nullopt;
    };
    auto restore = [](const char* name, const std::optional<std::string>& v) {
        v ? setenv(name, v->c_str(), 1) : unsetenv(name);
    };
    const auto savedXdg = saved("XDG_DATA_HOME"), savedHome = saved("HOME");
    for (const Case& c : cases) {
        c.xdg == "-" ? unsetenv("XDG_DATA_HOME") : setenv("XDG_DATA_HOME", c.xdg.c_str(), 1);
        setenv("HOME", home.c_str(), 1);
        EXPECT_EQ(PrefStore::DefaultDataDir(), c.expected) << c.xdg;
    }
    EXPECT_TRUE(fs::is_directory(xdg + "/scopa"));
    EXPECT_FALSE(fs::exists("relative")) << "a relative XDG_DATA_HOME is ignored, not created";
    // The environment belongs to the whole process, so tests that run afterwards need the old
    // values back; a variable that was unset is unset again.
    restore("XDG_DATA_HOME", savedXdg);
    restore("HOME", savedHome);
    fs::remove_all(base);
}

}  // namespace
}  // namespace scopa
