// The seats: the human's idle reminder on the virtual clock, the computer seats' avatars, and
// what sits beside every avatar: the match score chip and, in the four-player game, the side's ring.
#include <gtest/gtest.h>

#include "TableSetup.h"
#include "engine/Time.h"
#include "match/PartnerMark.h"
#include "match/SeatScore.h"
#include "settings/MPlayerPrefs.h"

using namespace scopa;

namespace {

constexpr double kFrame = 1.0 / 60;

// Runs until the reminder shows, or for `limit` seconds; the time it showed, or -1.
double WaitForReminder(scenario::GameFixture& g, engine::Node* tips, double limit) {
    double end = engine::Time::time + limit;
    while (engine::Time::time < end) {
        g.Step();
        if (tips->activeSelf()) return engine::Time::time;
    }
    return -1;
}

// An empty spot of the table, between the top seat and the cards.
const engine::Vec2 kEmptySpot{-200, 260};

TEST(IdleReminder, TenSecondsWithoutInputThenAgainAfterATapOrADrag) {
    scenario::GameFixture g(5);
    Dealer* d = scenario::DealWithoutPlay(g, 2);
    scenario::SetPosition(d, {.table = {"c-9"}, .hands = {{"h-2"}, {"s-4"}}});
    engine::Node* tips = d->player_main->leaveTips.get();
    ASSERT_NE(tips, nullptr);
    g.Step();
    scenario::GiveTurn(d, 0);
    double began = engine::Time::time;

    double shown = WaitForReminder(g, tips, 11);
    ASSERT_GE(shown, 0) << "no reminder after 10 s";
    EXPECT_GT(shown - began, 10 - kFrame);
    EXPECT_LT(shown - began, 10 + kFrame + 1e-4);
    g.RunFor(5);
    EXPECT_TRUE(tips->activeSelf()) << "the reminder stays until the player acts";

    // A tap hides it and starts the ten seconds again.
    engine::Input::PointerDown(kEmptySpot);
    engine::Input::PointerUp(kEmptySpot);
    g.Step();
    double tapped = engine::Time::time;
    EXPECT_FALSE(tips->activeSelf());
    shown = WaitForReminder(g, tips, 11);
    ASSERT_GE(shown, 0);
    EXPECT_GT(shown - tapped, 10 - kFrame);
    EXPECT_LT(shown - tapped, 10 + kFrame + 1e-4);

    // So does a drag, counted from its last movement.
    engine::Input::PointerDown(kEmptySpot);
    g.Step();
    double dragged = 0;
    for (int i = 1; i <= 30; ++i) {
        engine::Input::PointerMove(kEmptySpot + engine::Vec2{static_cast<float>(4 * i), 0});
        g.Step();
        dragged = engine::Time::time;
        EXPECT_FALSE(tips->activeSelf());
    }
    engine::Input::PointerUp(kEmptySpot);
    shown = WaitForReminder(g, tips, 11);
    ASSERT_GE(shown, 0);
    EXPECT_GT(shown - dragged, 10 - kFrame);
    EXPECT_LT(shown - dragged, 10 + kFrame + 1e-4);
    // The human's card is still in hand: nothing of this played it.
    EXPECT_EQ(d->player_main->state().cardlist.size(), 1u);
}

TEST(IdleReminder, NotDuringTheGuidedGame) {
    scenario::GameFixture g(5);
    Dealer* d = scenario::DealWithoutPlay(g, 2);
    scenario::SetPosition(d, {.table = {"c-9"}, .hands = {{"h-2"}, {"s-4"}}});
    scenario::GiveTurn(d, 0);
    Dealer::state_guide = true;
    EXPECT_LT(WaitForReminder(g, d->player_main->leaveTips.get(), 15), 0);
    Dealer::state_guide = false;
}

// However the draws fall, no computer seat shows the human's avatar; each draws from its own
// four first (right 0–3, top 4–7, left 8–11).
TEST(Avatars, NeverTheHumansOwn) {
    scenario::GameFixture g(5);
    g.Step();
    Dealer* d = Dealer::single;
    int inOwnRange = 0, drawn = 0;
    for (int human = 0; human < 12; ++human) {
        MPlayerPrefs::SetInt("HeadIcon_ID", human);
        for (int game = 0; game < 25; ++game) {
            d->NewGame(4, "OneRound");
            for (size_t i = 1; i < d->players.size(); ++i) {
                PlayerInfo* seat = d->players[i].get();
                EXPECT_NE(seat->headid, human) << "seat " << seat->toward;
                EXPECT_GE(seat->headid, 0);
                EXPECT_LT(seat->headid, 12);
                ++drawn;
                if (seat->headid / 4 == seat->toward - 1) ++inOwnRange;
            }
        }
    }
    // Only a draw that hit the human's avatar is drawn again from all twelve.
    EXPECT_GT(inOwnRange, drawn * 8 / 10);
}

struct ChipCase {
    const char* name;
    int players;
    const char* mode;
    const char* chip;  // what every seat's chip reads at the start, or null when it is hidden
    bool rings;
};

class SeatMarksTest : public ::testing::TestWithParam<ChipCase> {};

// A four-player side must pass the target, so its chips aim one higher; partners wear the
// same ring, the human's side in one colour and the other side in another.
TEST_P(SeatMarksTest, ChipsShowTheScoreThatWinsAndPartnersShareARing) {
    const ChipCase& c = GetParam();
    scenario::GameFixture g(5);
    Dealer* d = scenario::DealWithoutPlay(g, c.players, c.mode);
    g.Step();
    for (size_t i = 0; i < d->players.size(); ++i) {
        SCOPED_TRACE("seat " + std::to_string(i));
        engine::Node* seat = d->players[i]->node();
        auto* score = seat->GetComponentInChildren<SeatScore>();
        auto* mark = seat->GetComponentInChildren<PartnerMark>();
        ASSERT_TRUE(score && mark);
        EXPECT_EQ(score->chip->activeInHierarchy(), c.chip != nullptr);
        if (c.chip) EXPECT_EQ(score->label->text->text, c.chip);
        EXPECT_EQ(mark->ring->activeInHierarchy(), c.rings);
        if (c.rings) EXPECT_EQ(mark->ring->color, i % 2 == 0 ? PartnerMark::kOurSide : PartnerMark::kTheirSide);
    }
}

const ChipCase kChipCases[] = {
    {"TwoPlayersToEleven", 2, "Point11", "0/11", false},
    {"ThreePlayersToTwentyOne", 3, "Point21", "0/21", false},
    {"FourPlayersToEleven", 4, "Point11", "0/12", true},
    {"FourPlayersToTwentyOne", 4, "Point21", "0/22", true},
    {"FourPlayersSingleRound", 4, "OneRound", nullptr, true},
};
INSTANTIATE_TEST_SUITE_P(Tables, SeatMarksTest, ::testing::ValuesIn(kChipCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
