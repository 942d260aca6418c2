// The expert's decision, timed over the positions of real rounds: seeded rounds in which the
// bottom seat plays the expert and the others the computer's rules, every decision of the
// bottom seat timed on its own. The counters give the spread (median, 99th percentile and
// slowest, in milliseconds) for each table size; the first decision of a round, with the
// longest playouts, is the slowest kind.
//
// Then the table's frames (its logic, without drawing) through whole rounds at normal speed
// against the classic and the expert opponent: the expert thinks in slices of each frame
// while the cards fly, so that no frame is much longer than with the classic one.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "app/GameStatics.h"
#include "engine/Random.h"
#include "engine/SceneManager.h"
#include "engine/World.h"
#include "engine/headless/HeadlessBackend.h"
#include "match/Dealer.h"
#include "match/PlayerInfo.h"
#include "platform/PrefStore.h"
#include "rules/ExpertPlayer.h"
#include "rules/MatchRules.h"
#include "rules/Round.h"
#include "scenes/Scenes.h"
#include "session/GameData.h"
#include "settings/MPlayerPrefs.h"

namespace {

using namespace scopa;

scopa::RandomRange RangeOf(engine::Pcg32& gen) {
    return [&gen](int a, int b) { return b <= a ? a : a + static_cast<int>(gen.Bounded(static_cast<uint32_t>(b - a))); };
}

// How many were timed, and the median, 99th percentile and slowest of them in milliseconds.
void ReportSpread(benchmark::State& state, const char* what, std::vector<double> seconds) {
    std::sort(seconds.begin(), seconds.end());
    auto at = [&](double q) {
        return seconds.empty() ? 0.0 : 1000 * seconds[static_cast<size_t>(q * static_cast<double>(seconds.size() - 1))];
    };
    state.counters[what] = static_cast<double>(seconds.size());
    state.counters["median_ms"] = at(0.5);
    state.counters["p99_ms"] = at(0.99);
    state.counters["max_ms"] = at(1.0);
}

// Plays one round with seat 0 searching as `level`; returns the seconds each decision took.
std::vector<double> TimedRound(int players, uint64_t seed, OpponentLevel level = OpponentLevel::Expert) {
    engine::Pcg32 deal(seed, 1);
    MatchState m;
    MatchRules::SeatPlayers(m, players);
    m.Mode = "Point11";
    MatchRules::DealRound(m, RangeOf(deal));
    Round round = Round::Resume(std::move(m), Round::Phase::Opening);
    round.Open(static_cast<int>(deal.Bounded(static_cast<uint32_t>(players))));
    std::vector<double> times;
    for (;;) {
        switch (round.phase()) {
            case Round::Phase::Turn: {
                Round::Play play = round.RulesPlay();
                if (round.seat() == 0) {
                    PublicView view = PublicView::Of(round.state(), 0);
                    auto start = std::chrono::steady_clock::now();
                    ExpertChoice c = ExpertPlayer::Choose(view, ExpertPlayer::SourceFor(view), OpponentLevels::Search(level));
                    times.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
                    play = {c.id, c.capture};
                }
                if (round.Apply(play).kind == RoundEvent::Kind::ChoiceOffered)
                    round.Choose(MatchRules::BestCapture(round.state(), round.choices()));
                break;
            }
            case Round::Phase::Passing: round.Pass(); break;
            case Round::Phase::Dealing: round.Deal(); break;
            default: return times;
        }
    }
}

void BM_ExpertDecision(benchmark::State& state) {
    int players = static_cast<int>(state.range(0));
    std::vector<double> all;
    uint64_t seed = 1;
    for (auto _ : state) {
        auto t = TimedRound(players, seed++);
        all.insert(all.end(), t.begin(), t.end());
    }
    ReportSpread(state, "decisions", all);
}
// 60 rounds of every table size: some 500 to 1000 timed decisions each.
BENCHMARK(BM_ExpertDecision)->Arg(2)->Arg(3)->Arg(4)->Iterations(60)->Unit(benchmark::kMillisecond);

// The same for Master, whose decision must stay within 150 ms at the 99th percentile.
void BM_MasterDecision(benchmark::State& state) {
    int players = static_cast<int>(state.range(0));
    std::vector<double> all;
    uint64_t seed = 1;
    for (auto _ : state) {
        auto t = TimedRound(players, seed++, OpponentLevel::Master);
        all.insert(all.end(), t.begin(), t.end());
    }
    ReportSpread(state, "decisions", all);
}
BENCHMARK(BM_MasterDecision)->Arg(2)->Arg(3)->Arg(4)->Iterations(30)->Unit(benchmark::kMillisecond);

// Rounds of two players at normal speed, the bottom seat played by the rules, the top by the
// expert (range 1) or the classic rules (range 0); every frame of the table's logic is timed.
void BM_TableFramesAgainst(benchmark::State& state) {
    bool expert = state.range(0) == 1;
    PrefStore::Close();
    MPlayerPrefs::SetString(GameData::kInstallVersionKey, "bench");  // a returning player: no guide
    engine::Random::InitState(7);
    engine::HeadlessBackend backend;
    engine::World world;
    world.onTeardown.push_back(ResetGameStatics);
    RegisterScenes();
    engine::SceneManager::LoadScene("Main");
    world.Frame(0);
    Dealer* d = Dealer::single;
    d->player_main->isAi = true;
    bool over = false;
    Dealer::afterRound = [&] { over = true; };
    std::vector<double> frames;
    for (auto _ : state) {
        d->NewGame(2, "OneRound");
        d->playerAI_up->level = expert ? OpponentLevel::Expert : OpponentLevel::Classic;
        over = false;
        while (!over) {
            auto start = std::chrono::steady_clock::now();
            world.Frame(1.0 / 60.0);
            frames.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        }
    }
    Dealer::afterRound = nullptr;
    ReportSpread(state, "frames", frames);
}
BENCHMARK(BM_TableFramesAgainst)->Arg(0)->Arg(1)->Iterations(10)->Unit(benchmark::kMillisecond);

}  // namespace
