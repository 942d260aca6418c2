// The game killed at every write of a round's end to the store. A child plays a one-round
// match on the player's real store, through a file system that kills it (SIGKILL) at the n-th
// write after the round-end record is saved; one uninterrupted child shows how many writes the
// round's end makes and what it leaves, as a kill just after its last write would. After each
// kill the store must hold either the whole round's end (its record, statistics, experience
// and rank) or none of it with a record that still has the round to play out; the restart then
// goes on, and once the round is counted every value equals the uninterrupted run's.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "engine/TempResources.h"
#include "match/ChoseBanner.h"
#include "match/Dealer.h"
#include "match/PlayerInfo.h"
#include "platform/FaultVfs.h"
#include "platform/PrefStore.h"
#include "rules/DataSaver.h"
#include "rules/GameConstants.h"
#include "scenario/GameFixture.h"
#include "scoring/RoundRig.h"
#include "session/StoreValues.h"
#include "settings/MPlayerPrefs.h"

namespace scopa {
namespace {

namespace fs = std::filesystem;
using engine::Log;
using engine::LogLevel;
using Values = std::map<std::string, PrefStore::Value>;

constexpr uint64_t kSeed = 21;
constexpr uint64_t kNoKill = UINT64_MAX;

// A returning player whose last match is over: the next start deals a one-round match at two.
Values PlayersStore() {
    DataSaver last;
    last.gamestate = GameState::GAME_END;
    last.Mode = GameMode::OneRound;
    last.playermode = "2Player";
    return {
        {"Sound On", int32_t{0}},
        {"Music On", int32_t{0}},
        {"AnimationSpeed", -1.0f},  // the game-speed factor 0
        {"Language", std::string("English")},
        {"Install_Language", std::string("English")},
        {"Install Version", std::string("1.0.0")},
        {"AlreadyRate", int32_t{1}},  // no rating prompt over the results
        {DataSaver::kKey, last.ToJson()},
    };
}

Values Loaded() {
    Values v;
    for (auto& e : PrefStore::Entries()) v.emplace(e.key, e.value);
    return v;
}

// Plays by taps until the round-end record is saved and the frame that saved it is over.
bool PlayToRoundEnd(scenario::GameFixture& g, bool& ended, double limit = 600) {
    Dealer* d = Dealer::single;
    double end = engine::Time::time + limit;
    while (!ended && engine::Time::time < end) {
        if (d->choseBanner->node()->activeSelf()) g.Tap(g.Find("Canvas/choseBanner/layout/group_0"));
        else if (scenario::HumansTurn() && !d->player_main->HandCard.empty()) scenario::PlayHumanCard(g);
        else g.Step();
    }
    return ended;
}

// The child: counts the store's writes from the round-end record on and dies at write `kill`;
// unkilled, it reports how many writes the round's end made and exits.
[[noreturn]] void PlayOneRound(const fs::path& dir, uint64_t kill, int report) {
    Log::SetStderrLevel(LogLevel::Silent);
    scenario::GameFixture g(kSeed, false);
    Log::SetStderrLevel(LogLevel::Silent);
    scopatest::FaultVfs vfs;
    vfs.OnlyFiles(PrefStore::kFileName);
    if (!PrefStore::Open(dir.string())) _exit(2);
    bool ended = false;
    auto token = Dealer::onSave().Subscribe([&](const std::string& state) {
        if (state != GameState::ROUND_END || ended) return;
        ended = true;
        vfs.ResetCounts();
        vfs.KillAtWrite(kill);
    });
    engine::SceneManager::LoadScene("Main");
    g.Step();
    if (!PlayToRoundEnd(g, ended)) _exit(3);
    Dealer::onSave().Unsubscribe(token);
    uint64_t writes = vfs.writes();
    if (write(report, &writes, sizeof writes) != static_cast<ssize_t>(sizeof writes)) _exit(4);
    _exit(0);
}

// Runs the child; the writes it reported, or nullopt when it was killed.
std::optional<uint64_t> RunChild(const fs::path& dir, uint64_t kill, int& status) {
    int fds[2];
    if (pipe(fds) != 0) return std::nullopt;
    pid_t child = fork();
    if (child == 0) {
        close(fds[0]);
        PlayOneRound(dir, kill, fds[1]);
    }
    close(fds[1]);
    uint64_t writes = 0;
    bool reported = read(fds[0], &writes, sizeof writes) == static_cast<ssize_t>(sizeof writes);
    close(fds[0]);
    waitpid(child, &status, 0);
    return reported ? std::optional(writes) : std::nullopt;
}

// Everything but the saved match itself, which differs between a restart and a run that went on.
Values Counted(Values v) {
    v.erase(DataSaver::kKey);
    return v;
}

int Differences(const Values& a, const Values& b, std::string& which) {
    int n = 0;
    auto note = [&](const std::string& key) {
        ++n;
        if (which.size() < 200) which += " " + key;
    };
    for (const auto& [key, value] : a)
        if (auto it = b.find(key); it == b.end() || !(it->second == value)) note(key);
    for (const auto& [key, value] : b)
        if (!a.count(key)) note(key);
    return n;
}

// Whether the round's end changed the key (its statistics, experience and rank).
bool RoundsKey(const Values& before, const Values& after, const std::string& key) {
    auto b = before.find(key), a = after.find(key);
    if (a == after.end()) return false;
    return b == before.end() || !(b->second == a->second);
}

TEST(RoundEndKillTest, AKillAtAnyWriteOfARoundsEndLeavesAllOfItOrNoneAndTheRestartCountsItOnce) {
    enginetest::TempDir home{"round-end-kill"};
    const fs::path dir = home / "data";
    Log::SetStderrLevel(LogLevel::Silent);
    ASSERT_TRUE(PrefStore::Open(dir.string()));
    WriteStoreValues(PlayersStore());
    PrefStore::Close();
    std::map<std::string, std::string> base;
    for (const auto& f : fs::directory_iterator(dir)) base[f.path().filename().string()] = enginetest::ReadFile(f.path());
    auto restore = [&] {
        for (const auto& f : fs::directory_iterator(dir)) fs::remove(f.path());
        for (const auto& [name, bytes] : base) enginetest::WriteFile(dir / name, bytes);
    };

    // The uninterrupted run: what the round's end leaves, and in how many writes.
    int status = 0;
    std::optional<uint64_t> writes = RunChild(dir, kNoKill, status);
    ASSERT_TRUE(writes && WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
    ASSERT_GT(*writes, 0u);
    ASSERT_TRUE(PrefStore::Open(dir.string()));
    const Values uninterrupted = Loaded();
    PrefStore::Close();
    ASSERT_TRUE(uninterrupted.count("GameEnd_Count")) << "the round was counted";

    int restarts = 0, differing = 0, counted = 0, notCounted = 0;
    std::optional<Values> beforeEnd;  // what the first kill leaves: the round not counted yet
    // Killed at each write, and after the last (the child that ends at once without closing).
    for (uint64_t k = 0; k <= *writes; ++k) {
        SCOPED_TRACE("killed at write " + std::to_string(k) + " of " + std::to_string(*writes));
        restore();
        if (k < *writes) {
            ASSERT_FALSE(RunChild(dir, k, status));
            ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "status " << status;
        } else {
            ASSERT_TRUE(RunChild(dir, kNoKill, status));
        }

        // The restart finds all of the round's end or none of it.
        Log::ClearRing();
        scenario::GameFixture g(7, false);
        Log::SetStderrLevel(LogLevel::Silent);
        ASSERT_TRUE(PrefStore::Open(dir.string()));
        EXPECT_EQ(Log::Count(LogLevel::Error), 0);
        const Values found = Loaded();
        std::string problem;
        auto record = DataSaver::FromJson(MPlayerPrefs::GetString(DataSaver::kKey), problem);
        ASSERT_TRUE(record) << problem;
        const bool roundOver = record->gamestate == GameState::ROUND_END || record->gamestate == GameState::GAME_END;
        std::string which;
        if (roundOver) {
            ++counted;
            const int differs = Differences(Counted(found), Counted(uninterrupted), which);
            differing += differs;
            EXPECT_EQ(differs, 0) << "counted in part:" << which;
        } else {
            ++notCounted;
            EXPECT_EQ(record->gamestate, GameState::PLAYER_TURN) << "the round is still to be played out";
            if (!beforeEnd) beforeEnd = Counted(found);
            EXPECT_EQ(Differences(Counted(found), *beforeEnd, which), 0) << "counted in part:" << which;
        }

        // It goes on from there; a round still to count is counted once, when it ends again.
        bool ended = false;
        auto token = Dealer::onSave().Subscribe([&](const std::string& state) {
            if (state == GameState::ROUND_END) ended = true;
        });
        engine::SceneManager::LoadScene("Main");
        g.Step();
        if (!roundOver) EXPECT_TRUE(PlayToRoundEnd(g, ended)) << "the restart plays the round to its end";
        g.Step(10);
        Dealer::onSave().Unsubscribe(token);
        ++restarts;
        which.clear();
        // A round found counted is not counted again; the next match may start meanwhile.
        Values now = Counted(Loaded());
        if (roundOver) {
            ASSERT_TRUE(beforeEnd) << "the first kill comes before the round is counted";
            for (auto it = now.begin(); it != now.end();)
                it = RoundsKey(*beforeEnd, uninterrupted, it->first) ? std::next(it) : now.erase(it);
            Values expected;
            for (const auto& [key, value] : Counted(uninterrupted))
                if (RoundsKey(*beforeEnd, uninterrupted, key)) expected.emplace(key, value);
            EXPECT_FALSE(ended) << "the round is not counted again";
            const int differs = Differences(now, expected, which);
            EXPECT_EQ(differs, 0) << "counted again:" << which;
        } else {
            const int differs = Differences(now, Counted(uninterrupted), which);
            differing += differs;
            EXPECT_EQ(differs, 0) << "differs from the uninterrupted run:" << which;
        }
        PrefStore::Close();
    }
    RecordProperty("write_points_killed", static_cast<int>(*writes));
    std::printf("[ kills   ] %llu write points of a round's end killed, %d restarts (%d found it counted, %d still to "
                "count), %d statistics differ from the uninterrupted run\n",
                static_cast<unsigned long long>(*writes), restarts, counted, notCounted, differing);
    EXPECT_EQ(differing, 0);
    Log::SetStderrLevel(LogLevel::Error);
}

}  // namespace
}  // namespace scopa
