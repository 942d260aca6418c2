// When the next turn begins: 0.6 × f after a laid card and the capture animation's length × f
// after a capture, at normal and fast speed and at factor 0; the deal's pace per card. Checked
// on the virtual clock to the frame: the next turn begins in the first frame at or after its time.
#include <gtest/gtest.h>

#include "TableSetup.h"
#include "engine/Time.h"
#include "settings/GameSettings.h"

using namespace scopa;
using scenario::Names;

namespace {

constexpr double kFrame = 1.0 / 60;
constexpr double kSlack = 1e-4;

struct TimingCase {
    const char* name;
    float animSpeed;  // the setting; f = 1 / speed, 0 for −1
    int mover;        // 0 the human taps, 1 the computer plays
    Names table;
    CardId card;
    float seconds;    // the wait at normal speed
};

void PrintTo(const TimingCase& c, std::ostream* os) { *os << c.name; }

const TimingCase kTimings[] = {
    // Table [9], a 2: laid, 0.6 × f.
    {"LaidHuman", 1, 0, {"c-9"}, "h-2", 0.6f},
    {"LaidComputer", 1, 1, {"c-9"}, "h-2", 0.6f},
    // Table [5, 10], a 5: one card taken, 1.8 × f.
    {"OneCardHuman", 1, 0, {"c-5", "s-10"}, "h-5", 1.8f},
    {"OneCardComputer", 1, 1, {"c-5", "s-10"}, "h-5", 1.8f},
    // Table [1, 2, 3, 10], a 6: 1 + 2 + 3 taken, (1.8 + 0.2 + 0.25) × f.
    {"ThreeCardsHuman", 1, 0, {"c-1", "c-2", "c-3", "s-10"}, "h-6", 2.25f},
    {"ThreeCardsComputer", 1, 1, {"c-1", "c-2", "c-3", "s-10"}, "h-6", 2.25f},
    {"LaidHumanFast", 1.5f, 0, {"c-9"}, "h-2", 0.6f},
    {"LaidComputerFast", 1.5f, 1, {"c-9"}, "h-2", 0.6f},
    {"OneCardHumanFast", 1.5f, 0, {"c-5", "s-10"}, "h-5", 1.8f},
    {"OneCardComputerFast", 1.5f, 1, {"c-5", "s-10"}, "h-5", 1.8f},
    {"ThreeCardsHumanFast", 1.5f, 0, {"c-1", "c-2", "c-3", "s-10"}, "h-6", 2.25f},
    {"ThreeCardsComputerFast", 1.5f, 1, {"c-1", "c-2", "c-3", "s-10"}, "h-6", 2.25f},
    {"ThreeCardsHumanInstant", -1, 0, {"c-1", "c-2", "c-3", "s-10"}, "h-6", 2.25f},
    {"ThreeCardsComputerInstant", -1, 1, {"c-1", "c-2", "c-3", "s-10"}, "h-6", 2.25f},
};

float Factor(float speed) { return speed == -1 ? 0 : 1 / speed; }

class NextTurn : public ::testing::TestWithParam<TimingCase> {};

TEST_P(NextTurn, BeginsInTheFirstFrameAtOrAfterItsTime) {
    const TimingCase& c = GetParam();
    scenario::GameFixture g(8);
    Dealer* d = scenario::DealWithoutPlay(g, 2);
    GameSettings::SetAnimSpeed(c.animSpeed);
    ASSERT_FLOAT_EQ(GameSettings::sec(), Factor(c.animSpeed));
    // The other seat keeps a card, so that the turn passes to it rather than to a new deal.
    Names hands[2];
    hands[c.mover] = {c.card};
    hands[1 - c.mover] = {"s-4"};
    scenario::SetPosition(d, {.table = c.table, .hands = {hands[0], hands[1]}});
    std::vector<double> plays;
    Dealer::afterPlay = [&] { plays.push_back(engine::Time::time); };

    PlayerInfo* next = d->players[static_cast<size_t>(1 - c.mover)].get();
    double due = Factor(c.animSpeed) * c.seconds;
    double turnBegan = -1;
    if (c.mover == 0) {
        scenario::GiveTurn(d, 0);
        g.RunFor(0.3);
        scenario::TapHandCard(g, "player_main", c.card);
        ASSERT_GE(plays.size(), 1u);
        // The computer plays in the frame its turn begins.
        ASSERT_TRUE(g.RunUntil([&] { return plays.size() == 2; }, 5));
        turnBegan = plays[1];
    } else {
        scenario::GiveTurn(d, 1);
        ASSERT_EQ(plays.size(), 1u);
        ASSERT_TRUE(g.RunUntil([&] { return next->myTurn; }, 5));
        turnBegan = engine::Time::time;
    }
    double waited = turnBegan - plays[0];
    EXPECT_GE(waited, due - kSlack) << "the next turn began early";
    EXPECT_LT(waited, due + kFrame + kSlack) << "the next turn began a frame late";
}

INSTANTIATE_TEST_SUITE_P(Cases, NextTurn, ::testing::ValuesIn(kTimings),
                         [](const auto& info) { return std::string(info.param.name); });

// After the human's choice the next turn waits the capture's length from the tap on the group:
// table [5, 5], a 5, the second five chosen: 1.8 × f.
class NextTurnAfterChoice : public ::testing::TestWithParam<float> {};  // the animation speed

TEST_P(NextTurnAfterChoice, FromTheChosenGroup) {
    scenario::GameFixture g(8);
    Dealer* d = scenario::DealWithoutPlay(g, 2);
    GameSettings::SetAnimSpeed(GetParam());
    scenario::SetPosition(d, {.table = {"c-5", "s-5"}, .hands = {{"h-5"}, {"s-4"}}});
    std::vector<double> plays;
    Dealer::afterPlay = [&] { plays.push_back(engine::Time::time); };
    scenario::GiveTurn(d, 0);
    g.RunFor(0.3);
    scenario::TapHandCard(g, "player_main", "h-5");
    ASSERT_EQ(plays.size(), 1u);
    g.RunFor(3);  // no turn while the choice is open
    EXPECT_EQ(plays.size(), 1u);
    EXPECT_FALSE(d->playerAI_up->myTurn);
    g.Tap(g.Find("Canvas/choseBanner/layout/group_1"));
    ASSERT_EQ(plays.size(), 2u);
    ASSERT_TRUE(g.RunUntil([&] { return plays.size() == 3; }, 5));
    double due = 1.8 * Factor(GetParam());
    EXPECT_GE(plays[2] - plays[1], due - kSlack);
    EXPECT_LT(plays[2] - plays[1], due + kFrame + kSlack);
}

INSTANTIATE_TEST_SUITE_P(Speeds, NextTurnAfterChoice, ::testing::Values(1.0f, 1.5f));

// A seat with an empty hand passes the turn on at once: in a three-player game the left seat
// plays when the right seat's turn comes, 0.6 s after the human's laid card.
TEST(NextTurnSkip, EmptyHandPassesAtOnce) {
    scenario::GameFixture g(8);
    Dealer* d = scenario::DealWithoutPlay(g, 3);
    scenario::SetPosition(d, {.table = {"c-9"}, .hands = {{"h-2", "d-8"}, {}, {"s-4"}}});
    std::vector<std::pair<double, PlayerInfo*>> plays;
    Dealer::afterPlay = [&] { plays.emplace_back(engine::Time::time, d->players[static_cast<size_t>(d->match().turn)].get()); };
    scenario::GiveTurn(d, 0);
    g.RunFor(0.3);
    scenario::TapHandCard(g, "player_main", "h-2");
    ASSERT_TRUE(g.RunUntil([&] { return plays.size() == 2; }, 5));
    EXPECT_EQ(plays[1].second, d->playerAI_left.get());
    EXPECT_GE(plays[1].first - plays[0].first, 0.6 - kSlack);
    EXPECT_LT(plays[1].first - plays[0].first, 0.6 + kFrame + kSlack);
}

// ----------------------------------------------------------------------------- deal pace

// The times at which the deck pile counts a card off, until it has counted `cards` more.
std::vector<double> CountOffTimes(scenario::GameFixture& g, Dealer* d, int cards, int last) {
    std::vector<double> times;
    g.RunUntil([&] {
        for (int c = d->CardBase->count; c < last; ++c) times.push_back(engine::Time::time);
        last = d->CardBase->count;
        return static_cast<int>(times.size()) >= cards;
    }, 30);
    return times;
}

class DealPace : public ::testing::TestWithParam<float> {};  // the animation speed setting

// The first deal goes card by card 0.3 s apart whatever the speed, the table's four at once,
// and the first turn 0.3 + 0.4 s after the table.
TEST_P(DealPace, FirstDealIsNotScaled) {
    scenario::GameFixture g(9);
    g.Step();
    Dealer* d = Dealer::single;
    GameSettings::SetAnimSpeed(GetParam());
    for (auto* s : scenario::AllSeats(d)) s->isAi = false;  // nobody plays, the turn is watched
    d->NewGame(2, "OneRound");
    double start = engine::Time::time;
    // NewGame deals the first card at once, the rest in later frames.
    ASSERT_EQ(d->CardBase->count, 39);
    std::vector<double> t = {start};
    auto rest = CountOffTimes(g, d, 9, 39);
    t.insert(t.end(), rest.begin(), rest.end());
    ASSERT_EQ(t.size(), 10u);
    for (size_t i = 1; i <= 6; ++i) {  // six hand cards, then the table
        EXPECT_GE(t[i] - t[i - 1], 0.3 - kSlack) << "card " << i;
        EXPECT_LT(t[i] - t[i - 1], 0.3 + kFrame + kSlack) << "card " << i;
    }
    for (size_t i = 6; i < 10; ++i) EXPECT_EQ(t[i], t[6]) << "table card " << i - 6;
    ASSERT_TRUE(g.RunUntil([&] {
        for (auto& s : d->players)
            if (s->myTurn) return true;
        return false;
    }, 5));
    double firstTurn = engine::Time::time - t[6];
    EXPECT_GE(firstTurn, 0.7 - kSlack);
    EXPECT_LT(firstTurn, 0.7 + 2 * kFrame + kSlack);  // two waits in a row, each to the frame
    EXPECT_EQ(d->CardBase->count, 30);
}

// A later deal is paced 0.3 × f a card.
TEST_P(DealPace, LaterDealIsScaled) {
    scenario::GameFixture g(9);
    Dealer* d = scenario::DealWithoutPlay(g, 2);
    float f = Factor(GetParam());
    GameSettings::SetAnimSpeed(GetParam());
    // The human's last card is laid; every hand is then empty and the deck deals again.
    scenario::SetPosition(d, {.table = {"c-9"}, .hands = {{"h-2"}, {}}, .deck = 20});
    std::vector<double> plays;
    Dealer::afterPlay = [&] { plays.push_back(engine::Time::time); };
    for (auto* s : scenario::AllSeats(d)) s->isAi = false;
    scenario::GiveTurn(d, 0);
    g.RunFor(0.3);
    // Tapped by hand, so that the frames of the tap are watched too (at factor 0 the deal
    // follows in the same frame).
    engine::Vec2 at = g.Find(scenario::HandCardPath("player_main", "h-2"))->position().xy();
    engine::Input::PointerDown(at);
    engine::Input::PointerUp(at);
    auto t = CountOffTimes(g, d, 6, 20);
    ASSERT_EQ(plays.size(), 1u);
    ASSERT_EQ(t.size(), 6u);
    EXPECT_GE(t[0] - plays[0], 0.6 * f - kSlack);
    EXPECT_LT(t[0] - plays[0], 0.6 * f + kFrame + kSlack);
    for (size_t i = 1; i < 6; ++i) {
        EXPECT_GE(t[i] - t[i - 1], 0.3 * f - kSlack) << "card " << i;
        EXPECT_LT(t[i] - t[i - 1], 0.3 * f + kFrame + kSlack) << "card " << i;
    }
    EXPECT_EQ(d->CardBase->count, 14);
    // The seat after the one that played last opens the new deal.
    ASSERT_TRUE(g.RunUntil([&] { return d->playerAI_up->myTurn; }, 5));
    EXPECT_EQ(d->match().turn, 1);
    EXPECT_FALSE(d->player_main->myTurn);
}

INSTANTIATE_TEST_SUITE_P(Speeds, DealPace, ::testing::Values(1.0f, 1.5f, -1.0f));

}  // namespace
