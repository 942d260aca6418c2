// Every frame of real play with the software renderer on the offscreen driver, at 720 x 1260,
// from the loading screen on: two-seat matches to 11 with every seat played by the computer
// at the game's own speed, the results read for 3 s before the next round is tapped, until
// the human's side wins one and its victory has shown for 8 s (the rank-up and the rating
// prompt come over it). /own:1 draws with the SoftCanvas's own code alone (BlitterArgs.h).
//
// Frames are sorted by moment, and each moment reports its frame times (world and render,
// counters <moment>_median_ms, _p99_ms, _max_ms) and the render's own p99:
//   play       neither the end-of-round banner nor the results panel shows;
//   round_end  the banner drops, or the results panel shows without the victory;
//   victory    the victory animation plays, with whatever opens over it.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "TableScene.h"
#include "engine/Input.h"
#include "engine/Node.h"
#include "engine/Time.h"
#include "match/Dealer.h"
#include "match/FinishAnim.h"
#include "match/PlayerInfo.h"
#include "scoring/EndPanel.h"
#include "scoring/WinAnim.h"
#include "services/RatePanel.h"

using namespace scopa;
using benchtable::Clock;
using benchtable::Ms;

namespace {

constexpr double kReadResults = 3;  // seconds the results show before the next round
constexpr double kWatchVictory = 8;
constexpr int kMaxMatches = 8;
constexpr uint64_t kSeed = 2;  // the first match is won: its victory comes with the rank-up and the rating prompt

enum Moment { kPlay, kRoundEnd, kVictory, kMoments };
constexpr const char* kMomentNames[kMoments] = {"play", "round_end", "victory"};

bool Shows(const engine::Node* n) { return n && n->activeInHierarchy(); }

Moment MomentOf(const Dealer& d) {
    const EndPanel* panel = EndPanel::single;
    if (panel && panel->winAnim && Shows(panel->winAnim->node())) return kVictory;
    if ((panel && Shows(panel->node())) || (d.finishAnim && Shows(d.finishAnim->node()))) return kRoundEnd;
    return kPlay;
}

void Tap(engine::Node* n) {
    engine::Input::PointerDown(n->position().xy());
    engine::Input::PointerUp(n->position().xy());
}

void BM_MatchFrames(benchmark::State& state) {
    benchtable::Table t(true, true, kSeed);
    t.UseBlitter(state);
    Dealer* d = t.d;
    std::vector<double> frame[kMoments], render[kMoments];
    int prompted = 0;  // victory frames with the rating prompt over them
    bool won = false;
    int matches = 0, rounds = 0;  // played to their end
    auto step = [&] {
        Moment m = MomentOf(*d);
        auto t0 = Clock::now();
        double r = t.Frame();
        frame[m].push_back(Ms(Clock::now() - t0));
        render[m].push_back(r);
        if (m == kVictory && RatePanel::single && Shows(RatePanel::single->node())) ++prompted;
    };
    auto runFor = [&](double s) {
        for (double end = engine::Time::time + s; engine::Time::time < end;) step();
    };
    for (auto _ : state) {
        d->player_main->isAi = true;
        d->NewGame(2, "Point11");
        EndPanel* panel = EndPanel::single;
        for (double limit = engine::Time::time + 1200 * kMaxMatches; engine::Time::time < limit && matches < kMaxMatches;) {
            step();
            bool next = panel->nextRound->activeSelf(), over = panel->nextGame->activeSelf();
            if (!Shows(panel->node()) || !(next || over)) continue;
            ++rounds;
            if (over) {
                ++matches;
                won = panel->playerWin == 1;
                runFor(won ? kWatchVictory : kReadResults);
                if (RatePanel::single && Shows(RatePanel::single->node())) Tap(RatePanel::single->laterBtn.get());
                runFor(0.5);
                if (won) break;
            } else {
                runFor(kReadResults);
            }
            Tap(over ? panel->nextGame.get() : panel->nextRound.get());
            for (double end = engine::Time::time + 5; Shows(panel->node()) && engine::Time::time < end;) step();
        }
    }
    if (!won) state.SkipWithError("the human's side won no match");
    for (int m = 0; m < kMoments; ++m) {
        std::string name = kMomentNames[m];
        benchtable::Report(state, name + "_", frame[m]);
        state.counters[name + "_render_p99_ms"] = benchtable::Percentile(render[m], 0.99);
        state.counters[name + "_frames"] = static_cast<double>(frame[m].size());
    }
    state.counters["victory_prompted_frames"] = prompted;
    state.counters["rounds"] = rounds;
    state.counters["matches"] = matches;
}
BENCHMARK(BM_MatchFrames)->Apply(benchtable::BlitterArgs)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
