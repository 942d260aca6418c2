// A round on the rules alone, two ways: a bare loop of the rules' own operations (the deal,
// the computer's card, what it does, the final sweep, the score) with nothing around them,
// and RoundPlayer, which --simulate --rules-only runs, with the deck checked after every
// play as the simulation checks it. The second should stay within a few times the first.
#include <benchmark/benchmark.h>

#include "engine/Random.h"
#include "rules/MatchRules.h"
#include "rules/RoundPlayer.h"

namespace {

using scopa::MatchRules;
using scopa::MatchState;
using scopa::PlayOutcome;

int Draw(int a, int b) { return engine::Random::Range(a, b); }

void BM_BareRulesRound(benchmark::State& state) {
    engine::Random::InitState(3);
    MatchState m;
    m.Mode = "OneRound";
    MatchRules::SeatPlayers(m, 2);
    const scopa::RandomRange range = Draw;
    for (auto _ : state) {
        for (auto& seat : m.seats) seat = {};
        MatchRules::DealRound(m, range);
        int turn = range(0, 2);
        for (;;) {
            const auto& hand = m.seats[static_cast<size_t>(turn)].cardlist;
            scopa::CardId card = hand[static_cast<size_t>(MatchRules::ChooseComputerCard(m, turn, true, range))];
            PlayOutcome play = MatchRules::ResolvePlay(m, card);
            if (play.kind == PlayOutcome::Kind::Lay) MatchRules::Lay(m, turn, card);
            else if (play.kind == PlayOutcome::Kind::Take) MatchRules::Capture(m, turn, card, play.slots);
            else MatchRules::Capture(m, turn, card, MatchRules::BestCapture(m, play.choices));
            if (m.HandCount() == 0) {
                if (m.baseCard.empty()) break;
                MatchRules::DealHands(m, scopa::kCardsPerDeal, range);
            }
            turn = 1 - turn;
        }
        MatchRules::FinalSweep(m);
        benchmark::DoNotOptimize(MatchRules::ScoreRound(m));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_BareRulesRound);

void BM_RoundPlayerRound(benchmark::State& state) {
    engine::Random::InitState(3);
    scopa::RoundPlayer player(Draw);
    std::string problem;
    auto check = [&] { return MatchRules::CardsAccountedFor(player.match(), problem); };
    for (auto _ : state) {
        player.NewGame(2, "OneRound", {});
        if (!player.PlayRound(check)) state.SkipWithError(problem.c_str());
        player.CloseResults();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RoundPlayerRound);

}  // namespace
