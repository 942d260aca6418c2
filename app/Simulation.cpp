#include "app/Simulation.h"

#include <cmath>
#include <limits>
#include <optional>
#include <string>

#include "app/CommandLine.h"
#include "app/GameStatics.h"
#include "app/RulesSimulation.h"
#include "app/SimulationOutput.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/headless/HeadlessBackend.h"
#include "match/Dealer.h"
#include "match/PlayerInfo.h"
#include "platform/PrefStore.h"
#include "rules/DataSaver.h"
#include "rules/GameConstants.h"
#include "rules/ScoreRules.h"
#include "scenes/Scenes.h"
#include "scoring/EndPanel.h"
#include "services/FlurryMsg.h"
#include "session/GameControl.h"
#include "session/GameData.h"
#include "session/Option.h"
#include "settings/GameSettings.h"
#include "settings/MPlayerPrefs.h"

namespace scopa {

namespace {
constexpr float kInstantSpeed = -1;           // the game-speed factor 0
constexpr int kFramesPerRoundLimit = 200000;  // a round that takes longer is stuck

// Runs one frame at the moment the next scheduled work is due: every wait of the game is
// measured on the clock, so skipping the idle frames in between changes nothing but speed.
bool StepToNextWork(engine::World& world) {
    double due = world.NextWorkTime();
    if (!std::isfinite(due)) return false;
    world.Frame(std::max(0.0, due - engine::Time::time));
    return true;
}
}  // namespace

int Simulation::Run(const CommandLine& cl) {
    if (cl.rulesOnly) return RulesSimulation::Run(cl);
    // A simulation never touches the player's stored data.
    PrefStore::Close();
    // A returning player's store: a new one would be offered the guided first game.
    MPlayerPrefs::SetString(GameData::kInstallVersionKey, SCOPA_VERSION);
    engine::HeadlessBackend backend;
    engine::World world;
    world.onTeardown.push_back(ResetGameStatics);
    FlurryMsg::reporting = false;  // no player: nothing to report, nor to queue for a service
    RegisterScenes();
    engine::SceneManager::LoadScene("Main");
    GameSettings::SetAnimSpeed(kInstantSpeed);
    Option::SetAsso(false);
    Option::SetRebello(false);
    Option::SetNapola(false);
    world.Frame(0);  // the start-up; the simulation deals its own matches next

    Dealer* dealer = Dealer::single;
    dealer->player_main->isAi = true;
    // No player sits at the table, so nobody could continue a saved match; --with-saves
    // saves all the same (the rounds come out the same either way).
    GameControl::saving = cl.withSaves;
    if (!cl.bottom.empty() || !cl.top.empty()) {
        // A measurement of the players: the rules never go easy on the bottom seat's record,
        // which the simulated matches would otherwise build up as a human's.
        dealer->player_main->level = OpponentLevels::FromName(cl.bottom).value_or(OpponentLevel::Classic);
        for (auto* seat : {dealer->player_main.get(), dealer->playerAI_right.get(), dealer->playerAI_up.get(),
                           dealer->playerAI_left.get()})
            seat->leniency = false;
    }
    // Each new match seats the computer at the options' level: --top sets it after.
    auto seatTop = [&] {
        if (std::optional<OpponentLevel> top = OpponentLevels::FromName(cl.top))
            for (auto* seat : {dealer->playerAI_right.get(), dealer->playerAI_up.get(), dealer->playerAI_left.get()})
                seat->level = *top;
    };
    std::string problem;
    Dealer::afterPlay = [&] {
        if (problem.empty() && !dealer->CheckCardAccounting(problem)) problem = "after a play: " + problem;
        // The record as a save after this play writes it (the turn passed on), read back.
        if (problem.empty() && cl.checkRecords)
            if (std::optional<MatchState> saved = dealer->SavedMatch();
                saved && !DataSaver::RoundTrips(*saved, GameState::PLAYER_TURN, problem))
                problem = "after a play: " + problem;
    };
    bool roundOver = false;
    Dealer::afterRound = [&] { roundOver = true; };

    SimulationOutput output(cl);
    for (int match = 1; match <= *cl.simulate; ++match) {
        dealer->NewGame(cl.players, cl.mode);
        seatTop();
        for (int round = 1;; ++round) {
            roundOver = false;
            int frames = 0;
            while (!roundOver && problem.empty()) {
                if (!StepToNextWork(world) || ++frames > kFramesPerRoundLimit) {
                    problem = "the round stopped making progress";
                    break;
                }
            }
            if (!problem.empty()) return output.Stopped(match, round, problem);
            output.Round(match, round, dealer->match());
            bool matchOver = EndPanel::single->playerWin != ScoreRules::kAnotherRound;
            if (matchOver) output.MatchOver(MatchRules::Judge(dealer->match()));
            EndPanel::single->Close();  // as the panel's buttons do
            if (matchOver) break;
            dealer->NewRound();
        }
    }
    return output.Finished();
}

}  // namespace scopa
