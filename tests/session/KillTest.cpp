// The game killed at random moments while it plays: a child process plays turn after turn on
// the player's real store, saving the match after every play and at every turn, and is killed with
// SIGKILL after a random delay (a fixed seed). After every kill the store opens as it should,
// keeps every key, holds the last record the child had saved (or a later one) intact, and the
// next start resumes it, or starts a new match, with every card accounted for.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "engine/TempResources.h"
#include "match/Dealer.h"
#include "match/PlayerInfo.h"
#include "platform/PrefStore.h"
#include "rules/DataSaver.h"
#include "scenario/GameFixture.h"
#include "scoring/EndPanel.h"
#include "scoring/RoundRig.h"
#include "session/StoreValues.h"
#include "settings/MPlayerPrefs.h"

namespace scopa {
namespace {

namespace fs = std::filesystem;
using engine::Log;
using engine::LogLevel;

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define SCOPA_KILLTEST_SANITIZED 1
#endif
#endif
// From the child's birth: its start-up and a few dozen turns (more time for fewer kills under
// the sanitizers, where each start costs more).
#ifdef SCOPA_KILLTEST_SANITIZED
constexpr int kKills = 24;
constexpr int kMaxDelayMs = 300;
#else
constexpr int kKills = 40;
constexpr int kMaxDelayMs = 150;
#endif

// What the player set before any of it; the game never changes these.
const std::map<std::string, PrefStore::Value>& PlayersKeys() {
    static const std::map<std::string, PrefStore::Value> keys = {
        {"Sound On", int32_t{0}},
        {"Music On", int32_t{0}},
        {"AnimationSpeed", -1.0f},  // the game-speed factor 0: turns follow each other at once
        {"Language", std::string("Italian")},
        {"Install_Language", std::string("Italian")},
        {"CardView_ID", int32_t{1}},
        {"Install Version", std::string("1.0.0")},
    };
    return keys;
}

uint64_t Hash(const std::string& text) { return std::hash<std::string>{}(text); }

// The child: plays forever, reporting through `report` the record stored at each of the
// human's turns, once the store has taken it.
[[noreturn]] void PlayForever(const fs::path& dir, uint64_t seed, int report) {
    Log::SetStderrLevel(LogLevel::Silent);
    scenario::GameFixture g(seed, false);
    Log::SetStderrLevel(LogLevel::Silent);
    if (!PrefStore::Open(dir.string())) _exit(2);
    engine::SceneManager::LoadScene("Main");
    g.Step();
    uint64_t last = 0;
    scenario::PlayUntil(
        g,
        [&] {
            uint64_t h = Hash(MPlayerPrefs::GetString(DataSaver::kKey));
            if (h != last && write(report, &h, sizeof h) != static_cast<ssize_t>(sizeof h)) _exit(3);
            last = h;
            return false;
        },
        1e9);
    _exit(4);
}

bool AnythingMovedAside(const fs::path& dir) {
    for (const auto& f : fs::directory_iterator(dir))
        if (f.path().filename().string().find(".broken-") != std::string::npos) return true;
    return false;
}

TEST(KillTest, EveryRestartAfterAKillFindsAnIntactStoreThatResumes) {
    enginetest::TempDir home{"kill"};
    const fs::path dir = home / "data";
    Log::SetStderrLevel(LogLevel::Silent);
    ASSERT_TRUE(PrefStore::Open(dir.string()));
    WriteStoreValues(PlayersKeys());
    PrefStore::Close();

    std::minstd_rand delays(15);  // its own generator: the game's is seeded anew at every start
    int records = 0, resumedTurns = 0;
    size_t keys = PlayersKeys().size();
    for (int round = 0; round < kKills; ++round) {
        SCOPED_TRACE("kill " + std::to_string(round));
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const int delayMs = static_cast<int>(delays() % (kMaxDelayMs + 1));
        pid_t child = fork();
        ASSERT_NE(child, -1);
        if (child == 0) {
            close(fds[0]);
            PlayForever(dir, 100 + static_cast<uint64_t>(round), fds[1]);
        }
        close(fds[1]);
        usleep(static_cast<useconds_t>(delayMs) * 1000);
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the child ended by itself: " << status;
        std::vector<uint64_t> reported;
        for (uint64_t h; read(fds[0], &h, sizeof h) == static_cast<ssize_t>(sizeof h);) reported.push_back(h);
        close(fds[0]);
        records += static_cast<int>(reported.size());

        // The restart: the store opens without a word, with every key.
        Log::ClearRing();
        scenario::GameFixture g(7, false);
        Log::SetStderrLevel(LogLevel::Silent);
        ASSERT_TRUE(PrefStore::Open(dir.string()));
        EXPECT_TRUE(PrefStore::IsWritable());
        EXPECT_EQ(Log::Count(LogLevel::Error), 0) << Log::Lines(LogLevel::Error)[0];
        EXPECT_FALSE(AnythingMovedAside(dir));
        for (const auto& [key, value] : PlayersKeys()) {
            std::optional<PrefStore::Value> now;
            for (auto& e : PrefStore::Entries())
                if (e.key == key) now = e.value;
            EXPECT_EQ(now, std::optional(value)) << key;
        }
        EXPECT_GE(PrefStore::Entries().size(), keys) << "no key is ever lost";
        keys = PrefStore::Entries().size();

        // The record the child last saw stored, or a later one, and whole.
        const std::string record = MPlayerPrefs::GetString(DataSaver::kKey);
        if (!reported.empty()) {
            auto at = std::find(reported.rbegin(), reported.rend(), Hash(record));
            EXPECT_TRUE(at == reported.rend() || at == reported.rbegin()) << "an older record than the last one saved";
        }
        bool midRound = false;
        int savedTurn = -1;
        bool humanHolds = false;
        if (!record.empty()) {
            std::string problem;
            auto saved = DataSaver::FromJson(record, problem);
            ASSERT_TRUE(saved) << problem;
            EXPECT_TRUE(saved->Consistent(problem)) << problem;
            midRound = saved->gamestate == "PLAYER_TURN";
            savedTurn = saved->turn;
            humanHolds = !saved->playersData.empty() && !saved->playersData[0].handCards.empty();
        }

        // The next start goes on from it: at the turn of the seat it was saved at, the human's
        // waiting for a tap (with an empty hand the turn passes on at once).
        engine::SceneManager::LoadScene("Main");
        g.Step();
        EXPECT_EQ(Log::Count(LogLevel::Error), 0) << Log::Lines(LogLevel::Error)[0];
        EXPECT_FALSE(MPlayerPrefs::HasKey(DataSaver::kBrokenKey));
        if (midRound) {
            EXPECT_EQ(Dealer::single->match().turn, savedTurn);
            if (savedTurn == 0 && humanHolds) EXPECT_TRUE(Dealer::single->player_main->myTurn);
            ++resumedTurns;
        }
        ASSERT_TRUE(scenario::PlayUntil(g, [] { return true; }, 120)) << "the human's turn comes";
        std::string problem;
        EXPECT_TRUE(Dealer::single->CheckCardAccounting(problem)) << problem;
    }
    RecordProperty("kills", kKills);
    std::printf("[ kills   ] %d kills survived; the children saved %d records; %d restarts resumed mid-round\n",
                kKills, records, resumedTurns);
    EXPECT_GT(records, 0) << "the children got far enough to save";
    Log::SetStderrLevel(LogLevel::Error);
}

}  // namespace
}  // namespace scopa
