// The store on a disk that fails: a read, a lock or the growth of SQLite's index failing
// once while it opens, a full disk at start or in the middle of a game, a read-only folder,
// and a sweep that fails every call of a session in turn. None of it may move the player's
// file aside or lose a key: the values that could be read are used, changes wait in memory
// and reach the file once it takes them again.
#include <gtest/gtest.h>
#include <pwd.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "engine/Log.h"
#include "engine/TempResources.h"
#include "platform/FaultVfs.h"
#include "platform/PrefStore.h"

namespace scopa {
namespace {

namespace fs = std::filesystem;
using engine::Log;
using engine::LogLevel;
using Op = scopatest::FaultVfs::Op;
using Values = std::map<std::string, PrefStore::Value>;

// A store as a player has it after some games: settings, options, the saved match, progress.
Values PlayersStore() {
    // The 21 entries are counted on below, where the log must say "read 21 values". They cover all
    // three value types and one long string among short ones.
    Values v = {
        {"Sound On", int32_t{0}},
        {"Music On", int32_t{1}},
        {"AnimationSpeed", 1.5f},
        {"Language", std::string("Italian")},
        {"Install_Language", std::string("Italian")},
        {"Install Version", std::string("1.0.0")},
        {"GameMode_PlayerCount", int32_t{3}},
        {"GameMode_Mode", std::string("Point21")},
        {"GameMode_Asso_Pigliatutto", int32_t{0}},
        {"GameMode_Rebello", int32_t{1}},
        {"GameMode_Napola", int32_t{1}},
        {"CardView_ID", int32_t{1}},
        {"Background_ID", int32_t{2}},
        {"HeadIcon_ID", int32_t{7}},
        {"UnlockHeadIcon_3", int32_t{1}},
        {"2Player_GamesWon", int32_t{41}},
        {"3Player_GamesWon", int32_t{12}},
        {"Exp", int32_t{5230}},
        {"RankPoint", int32_t{880}},
        {"AlreadyRate", int32_t{1}},
        {"Dealer_SaveData", std::string(3000, 'r')},
    };
    return v;
}

// At most one of the three get_if calls matches, so each value goes through the setter of its own
// type. Outside a Batch the keys are set one by one, in the map's sorted order.
void Store(const Values& values) {
    for (const auto& [key, value] : values) {
        if (auto* i = std::get_if<int32_t>(&value)) PrefStore::SetInt(key, *i);
        if (auto* f = std::get_if<float>(&value)) PrefStore::SetFloat(key, *f);
        if (auto* s = std::get_if<std::string>(&value)) PrefStore::SetString(key, *s);
    }
}

// The result compares type as well as content: an int32_t 1 and a float 1.0f under one key are
// different values.
Values Loaded() {
    Values v;
    for (auto& e : PrefStore::Entries()) v.emplace(e.key, e.value);
    return v;
}

// A damaged file that was set aside is known by ".broken-" in its name. Only the folder itself is
// searched, not folders below it.
bool AnythingMovedAside(const fs::path& dir) {
    for (const auto& f : fs::directory_iterator(dir))
        if (f.path().filename().string().find(".broken-") != std::string::npos) return true;
    return false;
}

// PrefStore is reached through static calls, so its state is shared by the whole process and each
// test has to open and close it in step. The fixture writes a player's store without faults and
// remembers its bytes; the faulty file system comes in only when a test first calls Vfs().
class PrefStoreFaultTest : public ::testing::Test {
protected:
    void SetUp() override {
        PrefStore::Close();
        // Silences stderr only: the tests read the lines back from the log's ring.
        Log::SetStderrLevel(LogLevel::Silent);
        ASSERT_TRUE(PrefStore::Open(dir_.str()));
        Store(PlayersStore());
        PrefStore::Close();
        // Read after Close, when no -wal is left beside the file, so these bytes alone are the
        // whole store.
        pristine_ = enginetest::ReadFile(File());
        saved_ = {{PrefStore::kFileName, pristine_}};
        // The tests count error lines, so those of the setup must not be among them.
        Log::ClearRing();
    }
    void TearDown() override {
        PrefStore::Close();  // before the file system it was opened through goes
        Log::SetStderrLevel(LogLevel::Error);
    }
    // Made on first use. A store opened before that runs on the real file system and meets no
    // faults, so call this before the Open under test.
    scopatest::FaultVfs& Vfs() {
        if (!vfs_) vfs_.emplace();
        return *vfs_;
    }
    fs::path File() const { return dir_ / PrefStore::kFileName; }
    // Puts the player's files back as they were saved, with nothing beside them.
    void Restore() {
        // Everything goes, not just the main file: a leftover -wal would bring an earlier
        // session's changes into the restored store. The store must be closed by now.
        for (const auto& f : fs::directory_iterator(dir_.path())) fs::remove(f.path());
        for (const auto& [name, bytes] : saved_) enginetest::WriteFile(dir_ / name, bytes);
    }
    // Saves the files as a process killed just after writing `changes` leaves them.
    void SaveAsKilledAfter(const Values& changes) {
        // The store is closed in the parent at this point, as an SQLite connection must not be
        // carried across a fork.
        pid_t child = fork();
        if (child == 0) {
            if (!PrefStore::Open(dir_.str())) _exit(2);
            Store(changes);
            // SIGKILL leaves no chance to close the database, so the changes stay in the -wal
            // file.
            raise(SIGKILL);
        }
        // The status is not looked at; the caller checks instead that three files were left
        // behind.
        waitpid(child, nullptr, 0);
        // From here on Restore puts back the killed state, no longer the cleanly closed one.
        saved_.clear();
        for (const auto& f : fs::directory_iterator(dir_.path()))
            saved_[f.path().filename().string()] = enginetest::ReadFile(f.path());
    }

    enginetest::TempDir dir_{"prefs-fault"};
    std::string pristine_;
    std::map<std::string, std::string> saved_;
    std::optional<scopatest::FaultVfs> vfs_;
};

// `arm` sets the fault on a file system that has not seen the Open yet, so its numbers count from
// the first call of that Open.
struct TransientCase {
    const char* name;
    std::function<void(scopatest::FaultVfs&)> arm;
};
// GoogleTest finds this by its name and signature, and shows the case's name instead of the raw
// bytes of the struct.
void PrintTo(const TransientCase& c, std::ostream* os) { *os << c.name; }

// Call numbers are 0-based, so 2 means the third. DiskFull is the one fault here that lasts until
// Heal; it has to meet the same expectations as those that strike once.
const TransientCase kTransientCases[] = {
    {"ReadFailsOnce", [](scopatest::FaultVfs& v) { v.FailCall(0, Op::Read); }},
    {"ThirdReadFailsOnce", [](scopatest::FaultVfs& v) { v.FailCall(2, Op::Read); }},
    {"LockFailsOnce", [](scopatest::FaultVfs& v) { v.FailCall(0, Op::Lock); }},
    {"IndexCannotGrowOnce", [](scopatest::FaultVfs& v) { v.FailCall(0, Op::ShmGrow); }},
    {"OpenFailsOnce", [](scopatest::FaultVfs& v) { v.FailCall(0, Op::Open); }},
    {"DiskFull", [](scopatest::FaultVfs& v) { v.FillDiskAtWrite(0); }},
    // SQLite takes a read failed with EIO for a malformed database.
    {"SecondReadFailsWithEio", [](scopatest::FaultVfs& v) { v.FailReadAsEio(1); }},
    {"ThirdReadFailsWithEio", [](scopatest::FaultVfs& v) { v.FailReadAsEio(2); }},
};

class TransientFaultTest : public PrefStoreFaultTest, public ::testing::WithParamInterface<TransientCase> {};

TEST_P(TransientFaultTest, AtOpenTheValuesAreReadTheFileIsLeftAndChangesFollowLater) {
    scopatest::FaultVfs& vfs = Vfs();
    GetParam().arm(vfs);
    ASSERT_TRUE(PrefStore::Open(dir_.str()));
    // Without this, a fault aimed at a call that is never made would let the test pass without
    // testing anything.
    EXPECT_GT(vfs.injected(), 0u) << "the fault was met while opening";
    EXPECT_EQ(Loaded(), PlayersStore()) << "every value the file holds";
    EXPECT_FALSE(AnythingMovedAside(dir_.path()));
    // Compared byte for byte while no change has been made yet, so any difference would come from
    // the Open itself.
    EXPECT_EQ(enginetest::ReadFile(File()), pristine_) << "the file is left as it was";
    EXPECT_LE(Log::Count(LogLevel::Error), 1) << "one clear line at most";
    EXPECT_FALSE(Log::Contains("moved to"));

    PrefStore::SetInt("Exp", 5300);
    PrefStore::SetString("New", "after the fault");
    EXPECT_EQ(PrefStore::GetInt("Exp"), 5300) << "changes are read back at once";
    vfs.Heal();
    // Heal only stops the faults; this is the call that must bring the waiting changes to the
    // file.
    EXPECT_TRUE(PrefStore::RetryUnsaved());
    EXPECT_TRUE(PrefStore::IsWritable());
    PrefStore::Close();

    // A fresh open shows what the file holds, where the checks before it could be met from memory.
    ASSERT_TRUE(PrefStore::Open(dir_.str()));
    Values expected = PlayersStore();
    // 5230 becomes 5300 and "New" is added, so 22 keys are expected, 20 of them as they were.
    expected["Exp"] = int32_t{5300};
    expected["New"] = std::string("after the fault");
    EXPECT_EQ(Loaded(), expected);
}

// GoogleTest accepts only letters, digits and underscores in these names, which the names in the
// table have to respect.
INSTANTIATE_TEST_SUITE_P(Faults, TransientFaultTest, ::testing::ValuesIn(kTransientCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Every read of the open and of its checks failing with EIO in turn, once: SQLite calls each
// of them a malformed database, and none may move the player's file aside.
TEST_F(PrefStoreFaultTest, AnEioOnAnyReadOfTheOpenIsNoDamage) {
    scopatest::FaultVfs& vfs = Vfs();
    // The match is on part of the name, so reads of the -wal and -shm files count as well.
    vfs.OnlyFiles(PrefStore::kFileName);
    uint64_t failed = 0;
    // No upper bound is needed: FailReadAsEio starts its count anew each round, and the loop ends
    // at the first `r` that an open does not reach.
    for (uint64_t r = 0;; ++r) {
        SCOPED_TRACE("read " + std::to_string(r) + " fails");
        Restore();
        vfs.FailReadAsEio(r);
        ASSERT_TRUE(PrefStore::Open(dir_.str()));
        // injected() is never reset, so a rise since the last round means this open met its fault.
        // If an open makes five reads, rounds 0 to 4 raise it, round 5 does not, and `failed` ends
        // at 5. It is taken before Loaded and Close, so that only the Open counts.
        const bool met = vfs.injected() > failed;
        failed = vfs.injected();
        EXPECT_EQ(Loaded(), PlayersStore());
        EXPECT_TRUE(PrefStore::IsOpen());
        PrefStore::Close();
        EXPECT_FALSE(AnythingMovedAside(dir_.path()));
        if (!met) break;  // past the last read of an open
    }
    // Keeps the sweep from passing when hardly any read was failed.
    EXPECT_GE(failed, 3u);
    EXPECT_FALSE(Log::Contains("moved to"));
    std::printf("[ eio     ] each of %llu reads of an open failed in turn with EIO\n",
                static_cast<unsigned long long>(failed));
}

TEST_F(PrefStoreFaultTest, AFullDiskAtStartReadsEveryKeyAndLosesNone) {
    {
        scopatest::FaultVfs& vfs = Vfs();
        // From write 0 on, growth of the shared index included, so the Open cannot write anything.
        vfs.FillDiskAtWrite(0);
        ASSERT_TRUE(PrefStore::Open(dir_.str()));
        EXPECT_FALSE(PrefStore::IsWritable());
        EXPECT_EQ(Loaded(), PlayersStore());
        auto errors = Log::Lines(LogLevel::Error);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find("cannot write"), std::string::npos) << errors[0];
        // 21 is the number of entries in PlayersStore; change both together.
        EXPECT_NE(errors[0].find("read 21 values"), std::string::npos) << errors[0];
        // The game goes on and writes its defaults and a new record: none of it reaches the file.
        PrefStore::SetString("Dealer_SaveData", "a new match");
        PrefStore::SetInt("Sound On", 1);
        EXPECT_FALSE(PrefStore::RetryUnsaved());
        // Closed while the disk is still full, so the two changes cannot slip into the file at the
        // last moment. Healing first could let them through and break the comparison below.
        PrefStore::Close();
        vfs.Heal();
    }
    EXPECT_EQ(enginetest::ReadFile(File()), pristine_);
    // "Sound On" must be 0 again, not the 1 that was set above: those changes were in memory only.
    ASSERT_TRUE(PrefStore::Open(dir_.str()));
    EXPECT_EQ(Loaded(), PlayersStore()) << "the next start finds all 21 keys";
    EXPECT_FALSE(AnythingMovedAside(dir_.path()));
}

// Here the store opens on a working disk and the fault comes later, so it is the saving of a
// change that fails, not the open.
TEST_F(PrefStoreFaultTest, AFullDiskInTheMiddleOfAGameKeepsChangesAndSaysSoOnce) {
    scopatest::FaultVfs& vfs = Vfs();
    ASSERT_TRUE(PrefStore::Open(dir_.str()));
    // The Open may have written already, but a limit of 0 is at or below any count, so the very
    // next write fails.
    vfs.FillDiskAtWrite(0);
    for (int32_t i = 0; i < 5; ++i) PrefStore::SetInt("Turn " + std::to_string(i), i);
    PrefStore::DeleteKey("AlreadyRate");
    // Five numbers set and one key deleted: a deletion waits like any other change.
    EXPECT_EQ(PrefStore::UnsavedChanges(), 6u);
    EXPECT_FALSE(PrefStore::IsWritable());
    auto errors = Log::Lines(LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    // Only the first change that fails is named; the five after it add no line of their own.
    EXPECT_NE(errors[0].find("could not save \"Turn 0\""), std::string::npos) << errors[0];
    EXPECT_FALSE(PrefStore::RetryUnsaved());
    EXPECT_EQ(Log::Count(LogLevel::Error), 1) << "a retry that fails says nothing more";

    vfs.Heal();
    EXPECT_TRUE(PrefStore::RetryUnsaved());
    EXPECT_EQ(PrefStore::UnsavedChanges(), 0u);
    EXPECT_TRUE(Log::Contains("wrote 6 changes"));
    PrefStore::Close();
    // Opened anew to see that both kinds of change, set and deleted, reached the file, and that a
    // key nobody touched kept its value.
    ASSERT_TRUE(PrefStore::Open(dir_.str()));
    EXPECT_EQ(PrefStore::GetInt("Turn 4"), 4);
    EXPECT_FALSE(PrefStore::HasKey("AlreadyRate"));
    EXPECT_EQ(PrefStore::GetInt("Exp"), 5230);
}

TEST_F(PrefStoreFaultTest, ABatchTheDiskCannotTakeWaitsWholeInMemory) {
    scopatest::FaultVfs& vfs = Vfs();
    ASSERT_TRUE(PrefStore::Open(dir_.str()));
    vfs.FillDiskAtWrite(0);
    // The counter also moves for a write that is refused, so finding it unchanged inside the batch
    // shows that no write was even tried.
    const uint64_t writes = vfs.writes();
    {
        // The changes go out together when this object leaves its block, so the braces decide when
        // the write happens.
        PrefStore::Batch roundEnd;
        PrefStore::SetString("Dealer_SaveData", "ROUND_END");
        PrefStore::SetInt("Exp", 5243);
        PrefStore::SetInt("2Player_GamesWon", 42);
        EXPECT_EQ(vfs.writes(), writes) << "nothing is written before the batch ends";
    }
    EXPECT_EQ(PrefStore::UnsavedChanges(), 3u);
    auto errors = Log::Lines(LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("could not save 3 changes together"), std::string::npos) << errors[0];
    EXPECT_EQ(PrefStore::GetInt("Exp"), 5243);
    // Close before Heal: the waiting batch is dropped with the store, and the reopened file must
    // show none of its three changes. Part of a batch on disk would show up here as a difference.
    PrefStore::Close();
    vfs.Heal();
    ASSERT_TRUE(PrefStore::Open(dir_.str()));
    EXPECT_EQ(Loaded(), PlayersStore()) << "none of it reached the file";

    // Write numbers are totals over the object's life, so the current total means from the next
    // write on.
    vfs.FillDiskAtWrite(vfs.writes());
    {
        PrefStore::Batch roundEnd;
        PrefStore::SetInt("Exp", 5243);
        PrefStore::SetInt("2Player_GamesWon", 42);
    }
    // This time the disk recovers while the store is still open, so the retry can save the batch
    // that the block above could not.
    vfs.Heal();
    EXPECT_TRUE(PrefStore::RetryUnsaved());
    PrefStore::Close();
    ASSERT_TRUE(PrefStore::Open(dir_.str()));
    EXPECT_EQ(PrefStore::GetInt("Exp"), 5243);
    EXPECT_EQ(PrefStore::GetInt("2Player_GamesWon"), 42);
}

// Every call of a session (open, five changes, close) fails in turn, once; then the disk fills
// up at every write in turn. After each, the next start finds every key of the player's store,
// with its old value or a value the session wrote, and nothing moved aside. The session starts
// from a store closed cleanly, and from one whose last changes lie in the -wal file of a kill.
class FaultSweepTest : public PrefStoreFaultTest, public ::testing::WithParamInterface<bool> {};

// A session without faults is run first to learn how many calls it makes. Each faulted session
// then starts from the same restored files and is judged by what a later, healthy open finds.
TEST_P(FaultSweepTest, FailingEveryCallOfASessionInTurnLosesNoKey) {
    Values before = PlayersStore();
    if (GetParam()) {
        // Each state has a long string of its own letter and length (3000 of 'r', 3100 of 'k',
        // 2900 of 's'), so a value found later shows which state it comes from.
        const Values killed = {{"Exp", int32_t{5500}}, {"Dealer_SaveData", std::string(3100, 'k')}};
        SaveAsKilledAfter(killed);
        // The killed process's values are now the old ones: "Exp" counts as kept at 5500, and 5230
        // would mean that the -wal was lost.
        for (const auto& [key, value] : killed) before[key] = value;
        // Shows that the child really wrote and died with the store open; after a clean close
        // there would be one file.
        ASSERT_EQ(saved_.size(), 3u) << "the file, its -wal and its -shm";
    }
    const Values changes = {{"Exp", int32_t{6000}},
                            {"Dealer_SaveData", std::string(2900, 's')},
                            {"AnimationSpeed", 1.0f},
                            {"New", std::string("key")}};
    // The results of Open and the setters are ignored, since the fault may strike any of them.
    // What counts is the answer of RetryUnsaved: true is a claim that everything is in the file,
    // and `check` holds the session to it.
    auto session = [&] {
        PrefStore::Open(dir_.str());
        Store(changes);
        PrefStore::DeleteKey("AlreadyRate");
        bool saved = PrefStore::RetryUnsaved();
        PrefStore::Close();
        return saved;
    };
    // Created only now, after any forked child has finished, so the counts below start at zero and
    // cover this one session.
    scopatest::FaultVfs& vfs = Vfs();
    Restore();
    session();
    const uint64_t calls = vfs.calls(), writes = vfs.writes();
    // Lower bounds, so that a session that did almost nothing cannot make the sweep look complete.
    ASSERT_GT(calls, 50u);
    ASSERT_GT(writes, 5u);

    auto check = [&](const std::string& what, bool saved) {
        SCOPED_TRACE(what);
        // The check itself has to run without faults, or it could not tell a lost key from a
        // failed read.
        vfs.Heal();
        ASSERT_TRUE(PrefStore::Open(dir_.str()));
        Values now = Loaded();
        PrefStore::Close();
        EXPECT_FALSE(AnythingMovedAside(dir_.path()));
        for (const auto& [key, old] : before) {
            auto it = now.find(key);
            // The session deletes this key, so a missing one is right. If it is still there, it
            // must pass the value test below like the others.
            if (key == "AlreadyRate" && it == now.end()) continue;
            ASSERT_NE(it, now.end()) << key << " lost";
            auto changed = changes.find(key);
            // Either side of the change will do, nothing else: "Exp" may be 6000 or its value
            // before the session, 5230 or 5500 depending on the start.
            EXPECT_TRUE(it->second == old || (changed != changes.end() && it->second == changed->second)) << key;
        }
        // When the session reported success, the old values no longer pass: every change must be
        // there and the deleted key gone.
        if (saved) {
            EXPECT_EQ(now.count("AlreadyRate"), 0u);
            for (const auto& [key, value] : changes) EXPECT_EQ(now[key], value) << key;
        }
    };
    for (uint64_t k = 0; k < calls; ++k) {
        Restore();
        // FailCall restarts its own count, so `k` is the number within the session that follows,
        // whatever ran before.
        vfs.FailCall(k);
        check("call " + std::to_string(k) + " fails", session());
    }
    for (uint64_t w = 0; w < writes; ++w) {
        Restore();
        vfs.FillDiskAtWrite(w);
        check("disk full from write " + std::to_string(w), session());
    }
    EXPECT_FALSE(Log::Contains("moved to"));
    RecordProperty("faults_injected", static_cast<int>(vfs.injected()));
    std::printf("[ faults  ] %llu calls and %llu writes a session; %llu faults injected\n",
                static_cast<unsigned long long>(calls), static_cast<unsigned long long>(writes),
                static_cast<unsigned long long>(vfs.injected()));
}

INSTANTIATE_TEST_SUITE_P(Starts, FaultSweepTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "AfterAKill" : "ClosedCleanly"; });

// Runs `body` in a child process as a user other than root (root may write anywhere), and
// returns its failure message, empty when it passed.
std::string AsPlainUser(const fs::path& dir, const std::function<std::string()>& body) {
    // When the tests do not run as root, the current user already fits and only the fork below is
    // needed.
    uid_t uid = getuid();
    gid_t gid = getgid();
    if (uid == 0) {
        const passwd* nobody = getpwnam("nobody");
        // The word "skip" is a signal to the caller, which turns it into a skipped test instead of
        // a failure.
        if (!nobody) return "skip";
        uid = nobody->pw_uid;
        gid = nobody->pw_gid;
        // The other user has to own the folder to change its modes, and needs to pass through the
        // parent folder to reach it.
        if (chown(dir.c_str(), uid, gid) != 0 || chmod(dir.parent_path().c_str(), 0755) != 0) return "skip";
    }
    int pipeFds[2];
    if (pipe(pipeFds) != 0) return "no pipe";
    pid_t child = fork();
    if (child == 0) {
        close(pipeFds[0]);
        std::string message;
        // The group goes first: once the user id is given up, the process may no longer change its
        // group.
        if (getuid() == 0 && (setgid(gid) != 0 || setuid(uid) != 0)) message = "cannot drop root";
        else message = body();
        // A passing body writes zero bytes, which the parent reads as an empty message.
        if (write(pipeFds[1], message.data(), message.size()) < 0) _exit(3);
        // _exit skips exit handlers and destructors, so the child does not clean up the parent's
        // temporary folder or go on with the test run.
        _exit(0);
    }
    // The parent must drop its copy of the write end, or the read loop below would never see the
    // end of the pipe.
    close(pipeFds[1]);
    std::string message;
    char buf[512];
    // Read to the end before waiting: a child with a message larger than the pipe's buffer would
    // block in write while the parent sat in waitpid.
    for (ssize_t n; (n = read(pipeFds[0], buf, sizeof buf)) > 0;) message.append(buf, static_cast<size_t>(n));
    close(pipeFds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    // A child that crashed may have sent nothing, so its status is added to keep the message from
    // being empty and passing for success.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) message += " (child status " + std::to_string(status) + ")";
    return message;
}

TEST(PrefStoreReadOnlyTest, AReadOnlyFolderStillLoadsThePlayersValues) {
    enginetest::TempDir home{"prefs-readonly"};
    const fs::path dir = home / "data";
    fs::create_directories(dir);
    // The body runs in a forked child, where a failed EXPECT would not be reported to the parent's
    // test. It therefore returns its first failure as text, and an empty string when all three
    // cases pass.
    std::string failure = AsPlainUser(dir, [&]() -> std::string {
        Log::SetStderrLevel(LogLevel::Silent);
        // A folder that cannot be written, its files too or not, after a clean close or a kill.
        struct Case {
            bool filesReadOnly, leaveWal;
        };
        for (Case c : {Case{false, false}, Case{true, false}, Case{true, true}}) {
            const bool leaveWal = c.leaveWal;
            // The round before left the folder at 0500; without write permission its files could
            // not be removed.
            chmod(dir.c_str(), 0700);
            for (const auto& f : fs::directory_iterator(dir)) fs::remove(f.path());
            // The store is made by a separate process, so that a kill can leave the -wal behind
            // and the reader starts with nothing in memory.
            pid_t writer = fork();
            if (writer == 0) {
                if (!PrefStore::Open(dir.string())) _exit(2);
                Store(PlayersStore());
                // This decides where the 9999 below ends up: with the store still open it goes
                // into the -wal, after a Close it never reaches the disk and the file keeps 5230.
                if (!leaveWal) PrefStore::Close();
                PrefStore::SetInt("Exp", 9999);  // after a Close, in memory only
                raise(SIGKILL);
            }
            int status = 0;
            waitpid(writer, &status, 0);
            // The writer is meant to die by its own SIGKILL. A normal exit means that its Open
            // failed.
            if (!WIFSIGNALED(status)) return "the store cannot be created";
            // Makes sure that the case is the one intended, since the expected "Exp" depends on
            // whether a -wal is there.
            if (fs::exists(dir / (std::string(PrefStore::kFileName) + "-wal")) != leaveWal) return "-wal not as meant";
            if (c.filesReadOnly)
                for (const auto& f : fs::directory_iterator(dir)) chmod(f.path().c_str(), 0400);
            // Files can still be listed and read but none created, so SQLite cannot put a new -wal
            // or -shm beside the database.
            chmod(dir.c_str(), 0500);
            Log::ClearRing();
            bool opened = PrefStore::Open(dir.string());
            Values now = Loaded();
            bool writable = PrefStore::IsWritable();
            // A change after the Open must not add a second error line; exactly one is allowed for
            // the two together.
            PrefStore::SetInt("Sound On", 1);
            auto errors = Log::Lines(LogLevel::Error);
            PrefStore::Close();
            // Done before any of the returns below, so that the temporary folder can be removed
            // however the case ends.
            chmod(dir.c_str(), 0700);
            Values expected = PlayersStore();
            // The changes in the -wal have to be read as well; 5230 here would mean that they were
            // passed over.
            if (leaveWal) expected["Exp"] = int32_t{9999};
            if (!opened) return "not opened: " + (errors.empty() ? std::string() : errors[0]);
            const std::string which = std::string(c.filesReadOnly ? "read-only" : "writable") + " files" +
                                      (leaveWal ? " after a kill" : "");
            if (writable) return "taken as writable, " + which;
            if (now != expected) return "values differ from the player's, " + which;
            if (errors.size() != 1) {
                std::string all;
                for (auto& e : errors) all += "\n  " + e;
                return "not one line to say the changes are not saved:" + all;
            }
            if (AnythingMovedAside(dir)) return "moved aside";
        }
        return "";
    });
    if (failure == "skip") GTEST_SKIP() << "no unprivileged user to run as";
    EXPECT_EQ(failure, "");
}

TEST(PrefStoreModesTest, TheFolderIsPrivateAndTheFileTooWhateverTheUmask) {
    enginetest::TempDir home{"prefs-modes"};
    const fs::path dir = home / "xdg" / "scopa";
    // With no umask to take bits away, the modes found below are the ones the store asks for. The
    // umask belongs to the whole process, so it is put back at the end, and the checks in between
    // are EXPECTs, which do not leave the test early.
    mode_t old = umask(0);
    bool opened = PrefStore::Open(dir.string());
    // A write, so that the -wal and -shm files exist when their modes are read.
    PrefStore::SetInt("Sound On", 1);
    auto mode = [](const fs::path& p) {
        struct stat st {};
        // A missing file gives -1, which equals no mode and so fails the check.
        return stat(p.c_str(), &st) == 0 ? static_cast<int>(st.st_mode & 07777) : -1;
    };
    const fs::path file = dir / PrefStore::kFileName;
    EXPECT_EQ(mode(home / "xdg"), 0700);
    EXPECT_EQ(mode(dir), 0700);
    EXPECT_EQ(mode(file), 0600);
    // Checked before Close, which would remove this file and the -shm.
    EXPECT_EQ(mode(file.string() + "-wal"), 0600);
    EXPECT_EQ(mode(file.string() + "-shm"), 0600);
    PrefStore::Close();
    umask(old);
    EXPECT_TRUE(opened);
}

}  // namespace
}  // namespace scopa
