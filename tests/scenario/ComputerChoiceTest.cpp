// The computer seats on the table scene: which of them play a random card now and then, their
// choice through the real seat and table, and their wait while the game is paused.
#include <gtest/gtest.h>

#include "TableSetup.h"
#include "engine/Time.h"
#include "progression/HistoryData.h"
#include "session/GameControl.h"

using namespace scopa;
using scenario::Names;

namespace {

struct LenientCase {
    const char* name;
    int players;
    int started, won;             // the human's record at this table size
    std::vector<bool> lenient;    // by seat, in turn order (the human's entry unused)
};

void PrintTo(const LenientCase& c, std::ostream* os) { *os << c.name; }

const LenientCase kLenient[] = {
    {"TwoPlayersBeginner", 2, 5, 0, {true, true}},
    {"TwoPlayersStrong", 2, 30, 15, {false, false}},
    {"TwoPlayersWeak", 2, 30, 11, {true, true}},
    {"ThreePlayersBeginner", 3, 20, 20, {true, true, true}},
    // The human's partner at the top plays its best, always.
    {"FourPlayersBeginner", 4, 0, 0, {true, true, false, true}},
    {"FourPlayersStrong", 4, 50, 40, {false, false, false, false}},
};

class SeatLenient : public ::testing::TestWithParam<LenientCase> {};

TEST_P(SeatLenient, ByTableSizeAndSeat) {
    const LenientCase& c = GetParam();
    scenario::GameFixture g(4);
    Dealer* d = scenario::DealWithoutPlay(g, c.players);
    ProfileData record;
    record.gamesStart = c.started;
    record.gamesWon = c.won;
    ProfileData& slot = c.players == 2 ? HistoryData::info_2P : c.players == 3 ? HistoryData::info_3P : HistoryData::info_4P;
    slot = record;
    // Only the record of this table size counts.
    ProfileData other;
    other.gamesStart = c.started > 20 ? 0 : 100;
    other.gamesWon = c.started > 20 ? 0 : 100;
    for (ProfileData* r : {&HistoryData::info_2P, &HistoryData::info_3P, &HistoryData::info_4P})
        if (r != &slot) *r = other;
    for (size_t i = 1; i < d->players.size(); ++i)
        EXPECT_EQ(d->players[i]->Lenient(), c.lenient[i]) << "seat " << i;
}

INSTANTIATE_TEST_SUITE_P(Cases, SeatLenient, ::testing::ValuesIn(kLenient),
                         [](const auto& info) { return std::string(info.param.name); });

// The seat hands its own hand and the real table to the rules: table [d-7, 2] and hand
// [4, 9, 6] give the 9, which sweeps the table.
TEST(ComputerSeat, PlaysByTheRulesOnTheRealTable) {
    scenario::GameFixture g(4);
    Dealer* d = scenario::DealWithoutPlay(g, 2);
    HistoryData::info_2P.gamesStart = 100;  // not lenient: no random card
    HistoryData::info_2P.gamesWon = 60;
    scenario::SetPosition(d, {.table = {"d-7", "c-2"}, .hands = {{"h-3"}, {"h-4", "s-9", "c-6"}}});
    scenario::GiveTurn(d, 1);
    EXPECT_EQ(d->playerAI_up->state().cardlist, (Names{"h-4", "c-6"}));
    EXPECT_EQ(d->playerAI_up->state().scopa, 1);
}

// While the game is paused the computer holds its card, and plays in the first frame after.
TEST(ComputerSeat, WaitsWhilePaused) {
    scenario::GameFixture g(4);
    Dealer* d = scenario::DealWithoutPlay(g, 2);
    scenario::SetPosition(d, {.table = {"c-9"}, .hands = {{"h-3"}, {"h-4"}}});
    GameControl::SetPause(true);
    scenario::GiveTurn(d, 1);
    g.RunFor(5);
    EXPECT_EQ(d->playerAI_up->state().cardlist, (Names{"h-4"}));
    EXPECT_TRUE(d->playerAI_up->myTurn);
    GameControl::SetPause(false);
    g.Step();
    EXPECT_TRUE(d->playerAI_up->state().cardlist.empty());
    EXPECT_EQ(scenario::LiveTable(d), (Names{"c-9", "h-4"}));
}

}  // namespace
