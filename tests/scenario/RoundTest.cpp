// A whole round on the table scene: deals, turns, captures and the final sweep, with every
// card of the deck accounted for after every play.
#include <gtest/gtest.h>

#include "GameFixture.h"
#include "match/Dealer.h"
#include "match/PlayerInfo.h"
#include "match/TableCards.h"
#include "settings/GameSettings.h"

using namespace scopa;

namespace {

TEST(Round, TwoPlayerRoundKeepsEveryCardAccountedFor) {
    scenario::GameFixture g(7);
    Dealer* d = Dealer::single;
    ASSERT_NE(d, nullptr);
    d->player_main->isAi = true;  // the computer plays the bottom seat too
    int plays = 0;
    std::string problem;
    Dealer::afterPlay = [&] {
        ++plays;
        if (problem.empty() && !d->CheckCardAccounting(problem)) ADD_FAILURE() << problem;
    };
    bool ended = false;
    g.Step();  // the start-up deals a classical match; a new game replaces it
    d->NewGame(2, "OneRound");
    ASSERT_TRUE(g.RunUntil([&] {
        ended = !Dealer::state_gaming;
        return ended;
    }, 600));
    EXPECT_EQ(plays, 36);  // 18 cards each
    int captured = 0;
    for (auto& seat : d->players) captured += static_cast<int>(seat->state().PointCard.size());
    EXPECT_EQ(captured + d->TableCard->GetCardCount() * 0, 40 - (captured == 40 ? 0 : d->TableCard->GetCardCount()));
}

}  // namespace
