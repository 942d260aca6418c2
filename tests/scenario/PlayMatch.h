#pragma once
// Plays the match dealt at start-up by taps to its end, recording what the human's side
// earned in each round when the round was scored.
#include <gtest/gtest.h>

#include <vector>

#include "engine/Time.h"
#include "match/ChoseBanner.h"
#include "match/Dealer.h"
#include "match/PlayerInfo.h"
#include "rules/ScoreRules.h"
#include "scenario/GameFixture.h"
#include "scoring/EndPanel.h"
#include "scoring/RoundRig.h"
#include "settings/ProfileData.h"

namespace scenario {

// What side 0 earned in each round, read when the round has been scored.
struct RoundRecord {
    int roundPoint, scopa, stebello, rebello, winPoint, playerWin;
};

// Plays the start-up's classical match (two players, to 11) by taps to its end.
inline std::vector<RoundRecord> PlayFirstMatch(GameFixture& g, int& expBefore) {
    std::vector<RoundRecord> rounds;
    scopa::EndPanel* panel = scopa::EndPanel::single;
    scopa::Dealer::afterRound = [&rounds, panel] {
        const scopa::PlayerScore& s = panel->Datalist[0];
        rounds.push_back({s.roundPoint, s.scopa, s.stebello, s.rebello, s.winPoint, panel->playerWin});
    };
    g.Step();
    expBefore = scopa::ProfileData::exp();
    scopa::Dealer* d = scopa::Dealer::single;
    auto ended = [&] { return !rounds.empty() && rounds.back().playerWin != scopa::ScoreRules::kAnotherRound; };
    double limit = engine::Time::time + 5000;
    while (!ended() && engine::Time::time < limit) {
        if (panel->node()->activeSelf() && panel->nextRound->activeSelf()) g.Tap(panel->nextRound.get());
        else if (d->choseBanner->node()->activeSelf()) g.Tap(g.Find("Canvas/choseBanner/layout/group_0"));
        else if (scenario::HumansTurn() && !d->player_main->HandCard.empty()) scenario::PlayHumanCard(g);
        else g.Step();
    }
    scopa::Dealer::afterRound = nullptr;
    EXPECT_TRUE(ended()) << "the match did not end";
    return rounds;
}

}  // namespace scenario
