#include "app/RulesSimulation.h"

#include <chrono>
#include <cstdio>
#include <string>

#include "app/CommandLine.h"
#include "app/SimulationLine.h"
#include "engine/Random.h"
#include "platform/PrefStore.h"
#include "progression/HeadPanel.h"
#include "rules/DataSaver.h"
#include "rules/GameConstants.h"
#include "rules/RoundPlayer.h"
#include "rules/ScoreRules.h"
#include "session/MPlayerPrefs.h"
#include "session/Option.h"

namespace scopa {

int RulesSimulation::Run(const CommandLine& cl) {
    PrefStore::Close();  // as the full simulation: the player's data is not touched
    RoundPlayer player([](int a, int b) { return engine::Random::Range(a, b); },
                       MPlayerPrefs::GetInt(HeadPanel::kChoiceKey));
    // The table's start-up on a new store seats and deals the classical match, with the
    // player at the bottom, before the simulation deals its own: so does this, for the
    // same draws and the same count of games started.
    player.NewGame(Option::kClassicalPlayers, GameMode::Point11, MatchVariants{}, true);
    // As at the table: --bottom sets who plays the bottom seat and turns every leniency off.
    if (!cl.bottom.empty()) player.SetBottom(cl.bottom == "expert", false);

    std::string problem;
    auto afterPlay = [&] {
        const MatchState& m = player.match();
        if (!MatchRules::CardsAccountedFor(m, problem) ||
            (cl.checkRecords && !DataSaver::RoundTrips(m, GameState::PLAYER_TURN, problem))) {
            problem = "after a play: " + problem;
            return false;
        }
        return true;
    };

    std::string out;
    out.reserve(1 << 20);
    long rounds = 0;
    SimulationTally tally(cl.players);
    auto started = std::chrono::steady_clock::now();
    for (int match = 1; match <= *cl.simulate; ++match) {
        player.NewGame(cl.players, cl.mode, MatchVariants{});
        for (int round = 1;; ++round) {
            if (!player.PlayRound(afterPlay)) {
                if (problem.empty()) problem = "a seat had no card to play";
                std::fwrite(out.data(), 1, out.size(), stdout);
                std::fprintf(stderr, "scopa: simulation stopped in match %d, round %d: %s\n", match, round, problem.c_str());
                return 1;
            }
            ++rounds;
            SimulationLine::Append(out, match, round, player.match());
            if (out.size() > (1u << 20)) {
                std::fwrite(out.data(), 1, out.size(), stdout);
                out.clear();
            }
            player.CloseResults();  // as the full simulation closes the results panel
            if (player.decision().playerWin != ScoreRules::kAnotherRound) {
                tally.Add(player.decision());
                break;
            }
            player.NewRound();
        }
    }
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    SimulationLine::AppendSummary(out, *cl.simulate, rounds, cl.players, cl.mode, cl.bottom, tally, seconds);
    std::fwrite(out.data(), 1, out.size(), stdout);
    return 0;
}

}  // namespace scopa
