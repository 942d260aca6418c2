/*
 * Drives the static PrefStore against real SQLite files in a temporary folder and checks what is
 * still there after a close, a kill, a lock held by another connection, or damage to the file.
 * PrefStore is shared by the whole process, so each test opens it on its own folder, changes
 * values, closes it and opens it again to see what reached the disk. Two tables of cases feed
 * parameterised tests: damaged files, which must be moved aside, and planted non-files, which must
 * be refused. The kill tests fork a child that opens the store itself, and the parent judges by
 * the file left behind. The engine's log ring serves as evidence too, so it is emptied just before
 * the step whose messages are counted.
 */
#include "platform/PrefStore.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <bit>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <map>

#include "engine/Log.h"

namespace scopa {
namespace {

namespace fs = std::filesystem;
using engine::Log;
using engine::LogLevel;

// Binary mode keeps the bytes exact for comparison. A file that cannot be opened reads as no bytes
// at all, so a test that cares about existence has to check it separately.
std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteFile(const fs::path& p, const std::string& bytes) {
    std::ofstream(p, std::ios::binary | std::ios::trunc) << bytes;
}

// Runs SQL on the file behind the store's back, as another program would.
void RawExec(const fs::path& file, const std::string& sql, bool keepWal = false) {
    sqlite3* db = nullptr;
    // An ASSERT leaves only this helper; the calling test goes on and is marked as failed.
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    // SQLite folds the -wal file into the database and removes it when the last connection closes.
    // With this switch the change stays in the -wal alone, so the main file does not show it.
    if (keepWal) sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    char* err = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &err), SQLITE_OK) << (err ? err : "");
    sqlite3_free(err);
    sqlite3_close(db);
}

// Floats are compared by their bits: with == a NaN would differ from itself and -0.0 would equal
// 0.0, so the round trip could not be judged. The index check comes first, which also means
// std::get<float>(b) cannot throw.
bool SameValue(const PrefStore::Value& a, const PrefStore::Value& b) {
    if (a.index() != b.index()) return false;
    if (auto* f = std::get_if<float>(&a)) return std::bit_cast<uint32_t>(*f) == std::bit_cast<uint32_t>(std::get<float>(b));
    return a == b;
}

// Gives each test a folder name of its own and a closed store at both ends. The folder is not
// created here: PrefStore::Open makes it, and tests that write files before opening create it
// themselves.
class PrefStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        static int counter = 0;
        // The process id separates test programs running at the same time, the counter separates
        // tests within one program.
        dir_ = fs::temp_directory_path() /
               ("scopa-prefs-" + std::to_string(getpid()) + "-" + std::to_string(++counter));
        PrefStore::Close();
        Log::ClearRing();
    }
    void TearDown() override {
        PrefStore::Close();
        // The store is closed before its folder goes; a test that never created the folder is
        // fine, as remove_all ignores a missing path.
        fs::remove_all(dir_);
    }
    fs::path File() const { return dir_ / PrefStore::kFileName; }

    fs::path dir_;
};

TEST_F(PrefStoreTest, ValuesRoundTripThroughRestartKeepingKindsApart) {
    // The map's order by key bytes is also the order expected of Entries(), since the check below
    // walks both side by side. The two strings with a NUL inside are built with explicit lengths
    // (10 and 3); without them they would end at the NUL.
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
        // A variant holds one alternative at a time, so just one of these three calls runs for
        // each value.
        if (auto* i = std::get_if<int32_t>(&value)) PrefStore::SetInt(key, *i);
        if (auto* f = std::get_if<float>(&value)) PrefStore::SetFloat(key, *f);
        if (auto* s = std::get_if<std::string>(&value)) PrefStore::SetString(key, *s);
    }
    // Neither the deleted key nor the replaced text may turn up after the restart: the entry count
    // below would be one too high, or "Sound On" would come back as a string.
    PrefStore::SetString("Doomed", "x");
    PrefStore::DeleteKey("Doomed");
    PrefStore::SetString("Sound On", "replaced");
    PrefStore::SetInt("Sound On", 1);  // a set replaces the kind too

    PrefStore::Close();
    // Closing forgets the values in memory, so everything read after the next Open has come from
    // the file.
    EXPECT_FALSE(PrefStore::HasKey("Sound On"));
    ASSERT_TRUE(PrefStore::Open(dir_.string()));

    auto entries = PrefStore::Entries();
    ASSERT_EQ(entries.size(), values.size());
    auto expected = values.begin();
    for (const auto& e : entries) {
        SCOPED_TRACE(e.key);
        EXPECT_EQ(e.key, expected->first);
        EXPECT_TRUE(SameValue(e.value, expected->second));
        // Reads of any other kind see the key as absent, yet it exists.
        EXPECT_TRUE(PrefStore::HasKey(e.key));
        // The index is the position of the kind in Value: 0 for int32_t, 1 for float, 2 for
        // std::string. Exactly one of the three getters may answer for each key.
        EXPECT_EQ(PrefStore::GetInt(e.key).has_value(), e.value.index() == 0);
        EXPECT_EQ(PrefStore::GetFloat(e.key).has_value(), e.value.index() == 1);
        EXPECT_EQ(PrefStore::GetString(e.key).has_value(), e.value.index() == 2);
        ++expected;
    }
    EXPECT_EQ(PrefStore::GetString("Empty"), std::optional<std::string>(""));
    EXPECT_FALSE(PrefStore::HasKey("Doomed"));
    EXPECT_EQ(PrefStore::GetString("Doomed"), std::nullopt);
    // Keys differ by case: only "Sound On" was set.
    EXPECT_FALSE(PrefStore::HasKey("sound on"));
    EXPECT_EQ(Log::Count(LogLevel::Error), 0);

    // The wipe has to reach the file as well, so it is judged after another restart.
    PrefStore::DeleteAll();
    PrefStore::Close();
    ASSERT_TRUE(PrefStore::Open(dir_.string()));
    EXPECT_TRUE(PrefStore::Entries().empty());
}

TEST_F(PrefStoreTest, ValueWhoseSetReturnedSurvivesSigkill) {
    // The store is closed at this point, so the child opens its own connection; SQLite connections
    // must not be carried across a fork.
    pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        // The child leaves with _exit so that it runs neither the test framework's cleanup nor the
        // fixture's. The codes 2 and 3 only serve to tell the failures apart in the status printed
        // below.
        if (!PrefStore::Open(dir_.string())) _exit(2);
        for (int32_t i = 0; i < 50; ++i) PrefStore::SetInt("Coins", i);
        PrefStore::SetString("Last", "written just before the kill");
        // SIGKILL cannot be caught, so no Close and no destructor gets a chance to write anything
        // late. What the parent finds was on its way to the file when each set returned.
        raise(SIGKILL);
        _exit(3);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "child status " << status;

    ASSERT_TRUE(PrefStore::Open(dir_.string()));
    // The loop ran from 0 to 49, so the last value set is 49.
    EXPECT_EQ(PrefStore::GetInt("Coins"), 49);
    EXPECT_EQ(PrefStore::GetString("Last"), "written just before the kill");
    EXPECT_EQ(Log::Count(LogLevel::Error), 0) << "a killed process's file must not be taken for damage";
}

TEST_F(PrefStoreTest, FailedWriteLogsAndKeepsTheValueInMemory) {
    ASSERT_TRUE(PrefStore::Open(dir_.string()));
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(File().c_str(), &other), SQLITE_OK);
    // The open exclusive transaction keeps every other connection from writing until it is
    // committed, which makes the store's next save fail.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);

    PrefStore::SetInt("Coins", 7);
    EXPECT_TRUE(Log::Contains("could not save \"Coins\"", LogLevel::Error));
    EXPECT_EQ(PrefStore::GetInt("Coins"), 7);

    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    // With the lock gone the next set is saved normally, and the value after the restart is 8, not
    // the 7 that failed.
    PrefStore::SetInt("Coins", 8);
    PrefStore::Close();
    ASSERT_TRUE(PrefStore::Open(dir_.string()));
    EXPECT_EQ(PrefStore::GetInt("Coins"), 8);
}

struct Damage {
    // Also becomes the last part of the test's name, where googletest accepts only letters, digits
    // and underscores.
    const char* name;
    // Damages the file at the path; returns the sidecar suffixes it leaves beside it.
    std::vector<std::string> (*apply)(const fs::path& file);
};
// Found by googletest through the argument type; failures then print the case's name instead of
// the raw bytes of the struct.
void PrintTo(const Damage& d, std::ostream* os) { *os << d.name; }

// Leaves a proper, closed store with the keys "key 0" up to "key N-1" for a damage to work on.
// Open takes the folder, hence the parent path.
void OpenSetClose(const fs::path& file, int values) {
    ASSERT_TRUE(PrefStore::Open(file.parent_path().string()));
    for (int i = 0; i < values; ++i) PrefStore::SetString("key " + std::to_string(i), std::string(100, 'v'));
    PrefStore::Close();
}

const Damage kDamages[] = {
    {"Garbage",
     [](const fs::path& file) -> std::vector<std::string> {
         // Repeatable bytes that begin 0, 138, 25 (7919 % 251 is 138, and 276 % 251 is 25), so
         // they cannot pass for the "SQLite format 3" text a database starts with.
         std::string bytes;
         for (int i = 0; i < 5000; ++i) bytes += static_cast<char>((i * 7919) % 251);
         WriteFile(file, bytes);
         return {};
     }},
    {"Truncated",
     [](const fs::path& file) -> std::vector<std::string> {
         // The 200 values hold 20,000 characters between them, so half the file cuts off real
         // content while the header at its start survives.
         OpenSetClose(file, 200);
         fs::resize_file(file, fs::file_size(file) / 2);
         return {};
     }},
    {"ForeignSchema",
     [](const fs::path& file) -> std::vector<std::string> {
         // A sound SQLite database, but with another program's table in it. SQLite creates the
         // file here, though not the folder, which the test has made beforehand.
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
         // A view changes neither the rows nor the writes, yet the file still counts as one the
         // game did not make.
         OpenSetClose(file, 3);
         RawExec(file, "CREATE VIEW everything AS SELECT * FROM prefs");
         return {};
     }},
    {"Index",
     [](const fs::path& file) -> std::vector<std::string> {
         OpenSetClose(file, 3);
         // The prefs table and its rows stay as they were; the added index alone has to be enough
         // for the file to be set aside.
         RawExec(file, "CREATE INDEX by_kind ON prefs(kind)");
         return {};
     }},
    {"WrongTypedRowInWal",
     [](const fs::path& file) -> std::vector<std::string> {
         OpenSetClose(file, 3);
         // The blob replaces a text value, and because the -wal is kept the bad row exists only
         // there. A store that moved just the main file would lose the evidence or carry the bad
         // row into the new file.
         RawExec(file, "UPDATE prefs SET value = x'00ff' WHERE key = 'key 1'", /*keepWal=*/true);
         return {"-wal", "-shm"};
     }},
};

class DamagedPrefStoreTest : public PrefStoreTest, public ::testing::WithParamInterface<Damage> {};

TEST_P(DamagedPrefStoreTest, IsMovedAsideUntouchedAndAFreshStoreOpens) {
    // Some damages write the file directly, without the store's Open to create the folder for
    // them.
    fs::create_directories(dir_);
    const std::vector<std::string> sidecars = GetParam().apply(File());
    std::map<std::string, std::string> before;
    for (const std::string& suffix : sidecars) {
        // Checks the case itself: if the sidecar were missing, its comparison below would prove
        // nothing.
        ASSERT_TRUE(fs::exists(File().string() + suffix)) << suffix;
        before[suffix] = ReadFile(File().string() + suffix);
    }
    before[""] = ReadFile(File());
    // Preparing the damage may have used the store too; from here on only the lines of the Open
    // under test are counted.
    Log::ClearRing();

    ASSERT_TRUE(PrefStore::Open(dir_.string()));
    EXPECT_TRUE(PrefStore::Entries().empty());
    auto errors = Log::Lines(LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("moved to"), std::string::npos) << errors[0];

    fs::path moved;
    for (const auto& f : fs::directory_iterator(dir_)) {
        const std::string name = f.path().filename().string();
        // Sidecars keep their suffix behind the new name, for example
        // "prefs.sqlite3.broken-...-wal", so leaving them out finds the main file, to which each
        // suffix can be added again.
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

    // The replacement must be a working store on disk, not just an empty one in memory, so a value
    // goes through a restart.
    PrefStore::SetInt("Fresh", 1);
    PrefStore::Close();
    ASSERT_TRUE(PrefStore::Open(dir_.string()));
    EXPECT_EQ(PrefStore::GetInt("Fresh"), 1);
}

INSTANTIATE_TEST_SUITE_P(Damages, DamagedPrefStoreTest, ::testing::ValuesIn(kDamages),
                         [](const auto& info) { return std::string(info.param.name); });

// Anything but a regular file at the store's name, or at its sidecars' names, is refused
// without being opened for real (a FIFO would block the open for good, a link would write
// through to a file of someone else's): the store runs in memory, says so in one line, and
// leaves what it found as it was.
struct Planted {
    const char* name;
    const char* suffix;                                   // where it is planted
    std::function<void(const fs::path&, const fs::path&)> plant;  // (at, a spare folder)
};
void PrintTo(const Planted& c, std::ostream* os) { *os << c.name; }

const Planted kPlanted[] = {
    {"FifoAsTheFile", "", [](const fs::path& at, const fs::path&) { ASSERT_EQ(mkfifo(at.c_str(), 0600), 0); }},
    {"LinkToAStore", "",
     [](const fs::path& at, const fs::path& spare) {
         // Makes a real store in the spare folder through PrefStore itself, closed again before
         // the link to it is planted.
         ASSERT_TRUE(PrefStore::Open(spare.string()));
         PrefStore::SetInt("Theirs", 1);
         PrefStore::Close();
         // Looser than the 0600 the store gives its own file, so a chmod that followed the link
         // would show.
         fs::permissions(spare / PrefStore::kFileName, fs::perms(0644));
         fs::create_symlink(spare / PrefStore::kFileName, at);
     }},
    {"DanglingLink", "", [](const fs::path& at, const fs::path& spare) { fs::create_symlink(spare / "nothing", at); }},
    {"FolderAsTheFile", "", [](const fs::path& at, const fs::path&) { fs::create_directory(at); }},
    {"FifoAsTheWal", "-wal", [](const fs::path& at, const fs::path&) { ASSERT_EQ(mkfifo(at.c_str(), 0600), 0); }},
    {"LinkAsTheShm", "-shm",
     [](const fs::path& at, const fs::path& spare) {
         // Gives the link an existing target; a write through the link would change this file,
         // which the test reads again at the end.
         WriteFile(spare / "other", "");
         fs::create_symlink(spare / "other", at);
     }},
};

class PlantedFileTest : public PrefStoreTest, public ::testing::WithParamInterface<Planted> {};

TEST_P(PlantedFileTest, IsRefusedAsUnreadableAndLeftAsItIs) {
    // A sibling of dir_, so the fixture's TearDown does not cover it and the test removes it at
    // its end.
    const fs::path spare = dir_.string() + "-spare";
    fs::create_directories(dir_);
    fs::create_directories(spare);
    // For a planted sidecar the main file is a good store, which shows that a bad sidecar alone is
    // enough for a refusal.
    if (std::string(GetParam().suffix) != "") {
        ASSERT_TRUE(PrefStore::Open(dir_.string()));  // a store of the player's beside it
        PrefStore::SetInt("Mine", 1);
        PrefStore::Close();
        // Clears the name in case the store left a sidecar there, since mkfifo and create_symlink
        // both fail on an existing name.
        fs::remove(File().string() + GetParam().suffix);
    }
    const fs::path at = File().string() + GetParam().suffix;
    GetParam().plant(at, spare);
    // Looks at the link itself instead of its target; a plain status would report the dangling
    // link as not found.
    const fs::file_status planted = fs::symlink_status(at);
    std::map<std::string, std::string> spareFiles;
    // Taken after planting, because planting is what fills the spare folder.
    for (const auto& f : fs::directory_iterator(spare)) spareFiles[f.path().string()] = ReadFile(f.path());
    Log::ClearRing();

    EXPECT_FALSE(PrefStore::Open(dir_.string()));
    EXPECT_FALSE(PrefStore::IsOpen());
    auto errors = Log::Lines(LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("not a regular file"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("running in memory only"), std::string::npos) << errors[0];
    // A refused Open still leaves a usable store: sets and reads work, only without a file behind
    // them.
    PrefStore::SetInt("Played", 1);
    EXPECT_EQ(PrefStore::GetInt("Played"), 1) << "the game plays on in memory";
    PrefStore::Close();

    EXPECT_FALSE(Log::Contains("moved to"));
    EXPECT_EQ(fs::symlink_status(at).type(), planted.type());
    for (const auto& f : fs::directory_iterator(dir_))
        EXPECT_EQ(f.path().filename().string().find(".broken-"), std::string::npos) << f.path();
    for (const auto& [file, bytes] : spareFiles) EXPECT_EQ(ReadFile(file), bytes) << file << " is not the game's";
    if (fs::exists(spare / PrefStore::kFileName))
        EXPECT_EQ(fs::status(spare / PrefStore::kFileName).permissions(), fs::perms(0644)) << "a link's target keeps its mode";
    fs::remove_all(spare);
}

INSTANTIATE_TEST_SUITE_P(Files, PlantedFileTest, ::testing::ValuesIn(kPlanted),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PrefStoreTest, ALooserFolderAndFileAreMadePrivate) {
    ASSERT_TRUE(PrefStore::Open(dir_.string()));
    PrefStore::SetInt("Exp", 120);
    PrefStore::Close();
    const std::string wal = File().string() + "-wal";
    // Planted by hand because a normal close may leave no -wal, and its permissions are to be
    // tightened as well.
    WriteFile(wal, "");
    fs::permissions(dir_, fs::perms(0755));
    fs::permissions(File(), fs::perms(0644));
    fs::permissions(wal, fs::perms(0666));

    ASSERT_TRUE(PrefStore::Open(dir_.string()));
    EXPECT_EQ(PrefStore::GetInt("Exp"), 120);
    PrefStore::Close();
    EXPECT_EQ(fs::status(dir_).permissions(), fs::perms(0700));
    EXPECT_EQ(fs::status(File()).permissions(), fs::perms(0600));
    // SQLite may delete the -wal on close, so its mode can be checked only if it is still there.
    if (fs::exists(wal)) EXPECT_EQ(fs::status(wal).permissions(), fs::perms(0600));
}

// Runs `body` in a child killed with SIGKILL at its end (or within), then opens the store it left.
void KilledAfter(const fs::path& dir, const std::function<void()>& body) {
    // The caller must have closed the store before this, as the child opens its own. Afterwards
    // the store is open in the parent, ready for checks, and has to be closed before the next
    // round.
    pid_t child = fork();
    if (child == 0) {
        if (!PrefStore::Open(dir.string())) _exit(2);
        body();
        // Reached once the body has returned, so a Batch declared in it has already ended. A body
        // that raises the signal itself dies with its batch still open.
        raise(SIGKILL);
    }
    int status = 0;
    waitpid(child, &status, 0);
    // An ordinary exit, such as code 2 for a failed Open or 3 from a body's own check, is not a
    // signal and fails here.
    ASSERT_TRUE(WIFSIGNALED(status)) << status;
    ASSERT_TRUE(PrefStore::Open(dir.string()));
}

TEST_F(PrefStoreTest, ABatchReachesTheFileWholeAtItsEndOrNotAtAll) {
    ASSERT_TRUE(PrefStore::Open(dir_.string()));
    PrefStore::SetInt("Rounds", 4);
    PrefStore::SetInt("Rate", 1);
    PrefStore::Close();

    // Killed inside the batch, an inner batch ended: the file has none of it.
    KilledAfter(dir_, [] {
        PrefStore::Batch outer;
        PrefStore::SetInt("Rounds", 5);
        {
            PrefStore::Batch inner;
            PrefStore::SetString("Record", "ROUND_END");
            PrefStore::DeleteKey("Rate");
        }
        // Changes in an open batch are visible to reads in the same process at once; only the file
        // has to wait.
        if (PrefStore::GetInt("Rounds") != 5 || PrefStore::HasKey("Rate")) _exit(3);  // read back at once
        PrefStore::SetInt("Exp", 13);
        // The outer batch is still alive here and its destructor never runs. The end of the inner
        // one must not have written anything, so the parent still finds Rounds 4 and Rate 1.
        raise(SIGKILL);
    });
    EXPECT_EQ(PrefStore::GetInt("Rounds"), 4);
    EXPECT_FALSE(PrefStore::HasKey("Record"));
    EXPECT_FALSE(PrefStore::HasKey("Exp"));
    EXPECT_EQ(PrefStore::GetInt("Rate"), 1);
    PrefStore::Close();

    // Killed just after it: all of it.
    KilledAfter(dir_, [] {
        PrefStore::Batch batch;
        PrefStore::SetInt("Rounds", 5);
        PrefStore::SetString("Record", "ROUND_END");
        PrefStore::DeleteKey("Rate");
    });
    EXPECT_EQ(PrefStore::GetInt("Rounds"), 5);
    EXPECT_EQ(PrefStore::GetString("Record"), "ROUND_END");
    EXPECT_FALSE(PrefStore::HasKey("Rate"));
    EXPECT_TRUE(PrefStore::IsWritable());
    PrefStore::Close();

    // A wipe inside a batch, then new values.
    KilledAfter(dir_, [] {
        PrefStore::Batch batch;
        PrefStore::DeleteAll();
        PrefStore::SetInt("Fresh", 1);
    });
    // One entry proves both halves: the old keys are gone, and the value set after the wipe was
    // not wiped with them.
    ASSERT_EQ(PrefStore::Entries().size(), 1u);
    EXPECT_EQ(PrefStore::GetInt("Fresh"), 1);
}

TEST(PrefStoreDataDirTest, FollowsXdgDataHomeThenHome) {
    // The folder comes from SDL, which creates it; the rule is the one the game always had.
    const fs::path base = fs::temp_directory_path() / ("scopa-datadir-" + std::to_string(getpid()));
    const std::string xdg = (base / "xdg/data").string(), home = (base / "home/ada").string();
    struct Case {
        std::string xdg;  // "-": unset
        std::string expected;
    };
    // Only an absolute path in XDG_DATA_HOME counts. In the other cases the result is
    // ".local/share" below HOME, the default of the XDG base directory rules.
    const Case cases[] = {
        {xdg, xdg + "/scopa"},
        {"-", home + "/.local/share/scopa"},
        {"", home + "/.local/share/scopa"},
        {"relative/dir", home + "/.local/share/scopa"},
    };
    // Copies the text, since the pointer from getenv may no longer hold once setenv changes the
    // variable. No value means the variable was unset, which restore has to bring back as such.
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
    // A relative name would have been created below the working directory, so that is where this
    // looks.
    EXPECT_FALSE(fs::exists("relative")) << "a relative XDG_DATA_HOME is ignored, not created";
    restore("XDG_DATA_HOME", savedXdg);
    restore("HOME", savedHome);
    fs::remove_all(base);
}

}  // namespace
}  // namespace scopa
