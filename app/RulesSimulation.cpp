#include "app/RulesSimulation.h"

#include <string>

#include "app/CommandLine.h"
#include "app/SimulationOutput.h"
#include "engine/Random.h"
#include "platform/PrefStore.h"
#include "progression/HeadPanel.h"
#include "rules/DataSaver.h"
#include "rules/GameConstants.h"
#include "rules/RoundPlayer.h"
#include "rules/ScoreRules.h"
#include "session/Option.h"
#include "settings/MPlayerPrefs.h"

namespace scopa {

int RulesSimulation::Run(const CommandLine& cl) {
    PrefStore::Close();  // as the full simulation: the player's data is not touched
    RoundPlayer player([](int a, int b) { return engine::Random::Range(a, b); },
                       MPlayerPrefs::GetInt(HeadPanel::kChoiceKey));
    // The table's start-up on a new store seats and deals the classical match, with the
    // player at the bottom, before the simulation deals its own: so does this, for the
    // same draws and the same count of games started.
    player.NewGame(Option::kClassicalPlayers, GameMode::Point11, MatchVariants{}, true);
    // As at the table: --bottom and --top set who plays the seats and turn every leniency off.
    // ("rules" is Classic with no leniency; the oracle reads every card.)
    if (!cl.bottom.empty())
        player.SetBottom(OpponentLevels::FromName(cl.bottom).value_or(OpponentLevel::Classic), cl.bottom == "oracle");
    if (!cl.top.empty()) player.SetOthers(OpponentLevels::FromName(cl.top).value_or(OpponentLevel::Classic));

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

    SimulationOutput output(cl);
    for (int match = 1; match <= *cl.simulate; ++match) {
        player.NewGame(cl.players, cl.mode, MatchVariants{});
        for (int round = 1;; ++round) {
            if (!player.PlayRound(afterPlay)) {
                if (problem.empty()) problem = "a seat had no card to play";
                return output.Stopped(match, round, problem);
            }
            output.Round(match, round, player.match());
            player.CloseResults();  // as the full simulation closes the results panel
            if (player.decision().playerWin != ScoreRules::kAnotherRound) {
                output.MatchOver(player.decision());
                break;
            }
            player.NewRound();
        }
    }
    return output.Finished();
}

}  // namespace scopa
