// The expert's playouts, on their own and as its search runs them. The positions are fixed:
// seeded rounds of each table size played by the computer's rules, the bottom seat's view at
// each of its turns, and for the playouts one imagined match of each view with the bottom
// seat's first play made.
//
// BM_PlayOut times one playout as the search makes it: the imagined round copied, played out
// by the rules and its end weighed. Range 1 copies by assigning into one scratch round that
// keeps its lists' room from the last playout, range 0 constructs a new copy each time.
// BM_ExpertSearch times one whole search of 1200 playouts of a view with a choice to make
// (ExpertPlayer::Choose);
// BM_SearchOnScratch runs the same search with its playouts on one scratch round, and stops
// with an error should it ever choose otherwise.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "rules/ExpertPlayer.h"
#include "rules/MatchEquity.h"
#include "rules/MatchRules.h"
#include "rules/Pcg32.h"
#include "rules/PublicView.h"
#include "rules/Round.h"

namespace {

using namespace scopa;

constexpr int kRounds = 24;  // seeded rounds per table size: some 100 to 150 views

RandomRange Seeded(uint64_t seed) {
    return [gen = Pcg32(seed, 5)](int a, int b) mutable {
        return b <= a ? a : a + static_cast<int>(gen.Bounded(static_cast<uint32_t>(b - a)));
    };
}

// The bottom seat's view at each of its turns in `kRounds` seeded rounds of a points match.
std::vector<PublicView> Views(int players) {
    std::vector<PublicView> views;
    for (uint64_t seed = 1; seed <= kRounds; ++seed) {
        RandomRange range = Seeded(seed);
        MatchState dealt;
        MatchRules::SeatPlayers(dealt, players);
        dealt.Mode = "Point11";
        int sides = players == 4 ? 2 : players;  // the partnerships of four score on seats 0 and 1
        for (int i = 0; i < sides; ++i) dealt.seats[static_cast<size_t>(i)].winPoint = static_cast<int>((seed + i) % 9);
        MatchRules::DealRound(dealt, range);
        Round r = Round::Resume(std::move(dealt), Round::Phase::Opening);
        r.Open(range(0, players));
        for (bool playing = true; playing;) {
            switch (r.phase()) {
                case Round::Phase::Turn:
                    if (r.seat() == 0) views.push_back(PublicView::Of(r.state(), 0));
                    if (r.Apply(r.RulesPlay()).kind == RoundEvent::Kind::ChoiceOffered)
                        r.Choose(MatchRules::BestCapture(r.state(), r.choices()));
                    break;
                case Round::Phase::Passing: r.Pass(); break;
                case Round::Phase::Dealing: r.Deal(); break;
                default: playing = false;
            }
        }
    }
    return views;
}

// One imagined match of each view, its first play made: where a playout starts.
std::vector<Round> Starts(const std::vector<PublicView>& views) {
    std::vector<Round> starts;
    for (const PublicView& v : views) {
        Round r = Round::Resume(v.Imagine(ExpertPlayer::SourceFor(v)), Round::Phase::Turn);
        ExpertChoice c = ExpertPlayer::Plays(v).front();
        r.Apply({c.id, c.capture});
        starts.push_back(std::move(r));
    }
    return starts;
}

void BM_PlayOut(benchmark::State& state) {
    int players = static_cast<int>(state.range(0));
    bool scratch = state.range(1) == 1;
    std::vector<PublicView> views = Views(players);
    std::vector<Round> starts = Starts(views);
    Round r;
    size_t i = 0;
    for (auto _ : state) {
        const Round& start = starts[i];
        int side = views[i].side();
        if (scratch) {
            r = start;
            r.PlayOut();
            benchmark::DoNotOptimize(MatchEquity::OfRoundEnd(r.state(), side));
        } else {
            Round copy = start;
            copy.PlayOut();
            benchmark::DoNotOptimize(MatchEquity::OfRoundEnd(copy.state(), side));
        }
        i = (i + 1) % starts.size();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PlayOut)->ArgsProduct({{2, 3, 4}, {0, 1}})->ArgNames({"players", "scratch"})->Unit(benchmark::kMicrosecond);

// The views that need a search: more than one play.
std::vector<PublicView> Choices(int players) {
    std::vector<PublicView> views = Views(players);
    std::erase_if(views, [](const PublicView& v) { return ExpertPlayer::Plays(v).size() < 2; });
    return views;
}

void BM_ExpertSearch(benchmark::State& state) {
    std::vector<PublicView> views = Choices(static_cast<int>(state.range(0)));
    size_t i = 0;
    for (auto _ : state) {
        const PublicView& v = views[i];
        benchmark::DoNotOptimize(ExpertPlayer::Choose(v, ExpertPlayer::SourceFor(v), ExpertSearch::kPlayouts));
        i = (i + 1) % views.size();
    }
}
BENCHMARK(BM_ExpertSearch)->Arg(2)->Arg(3)->Arg(4)->ArgName("players")->Unit(benchmark::kMillisecond);

// ExpertSearch's own loop, each playout on one scratch round copied into by assignment.
ExpertChoice SearchOnScratch(const PublicView& view, RandomRange range, int playouts) {
    std::vector<ExpertChoice> plays = ExpertPlayer::Plays(view);
    int n = static_cast<int>(plays.size());
    if (n == 0) return {};
    if (n == 1) return plays.front();
    int budget = (std::max(playouts, n) + n - 1) / n * n;
    std::vector<double> worth(plays.size(), 0);
    Round imagined, r;
    for (int next = 0; next < budget; ++next) {
        int k = next % n;
        if (k == 0) imagined = Round::Resume(view.Imagine(range), Round::Phase::Turn);
        r = imagined;
        const ExpertChoice& c = plays[static_cast<size_t>(k)];
        r.Apply({c.id, c.capture});
        r.PlayOut();
        worth[static_cast<size_t>(k)] += MatchEquity::OfRoundEnd(r.state(), view.side());
    }
    size_t best = 0;
    for (size_t k = 1; k < worth.size(); ++k)
        if (worth[k] > worth[best]) best = k;
    return plays[best];
}

void BM_SearchOnScratch(benchmark::State& state) {
    std::vector<PublicView> views = Choices(static_cast<int>(state.range(0)));
    size_t i = 0;
    for (auto _ : state) {
        const PublicView& v = views[i];
        ExpertChoice c = SearchOnScratch(v, ExpertPlayer::SourceFor(v), ExpertSearch::kPlayouts);
        benchmark::DoNotOptimize(c);
        state.PauseTiming();
        if (c != ExpertPlayer::Choose(v, ExpertPlayer::SourceFor(v), ExpertSearch::kPlayouts))
            state.SkipWithError("the search on a scratch round chose another play");
        state.ResumeTiming();
        i = (i + 1) % views.size();
    }
}
BENCHMARK(BM_SearchOnScratch)->Arg(2)->Arg(3)->Arg(4)->ArgName("players")->Unit(benchmark::kMillisecond);

}  // namespace
