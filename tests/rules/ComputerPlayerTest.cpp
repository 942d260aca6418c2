// The computer's choice of card: the greedy rules along the hand order, the discard rule, and
// the random card it plays now and then against a beginner or a weak player.
#include <gtest/gtest.h>

#include "CardSlots.h"
#include "engine/Random.h"
#include "rules/ComputerPlayer.h"

using namespace scopa;
using matchtest::Slots;
using Names = std::vector<std::string>;

namespace {

// The computer's card for a table and a hand written as names.
int Choose(const Slots& table, const Names& hand, bool asso, bool lenient, const std::function<int(int, int)>& range) {
    std::vector<CardId> cards = CardsOf(hand), slots = CardsOf(table.names, true);
    ComputerPlayer::View v;
    v.hand = cards;
    v.table = slots;
    v.asso = asso;
    v.lenient = lenient;
    return ComputerPlayer::ChooseCard(v, range);
}

// Draws the next scripted number each call and records the ranges asked for.
struct Script {
    std::vector<int> draws;
    std::vector<std::pair<int, int>> asked;
    std::function<int(int, int)> fn() {
        return [this](int a, int b) {
            asked.emplace_back(a, b);
            return draws[(asked.size() - 1) % draws.size()];
        };
    }
};

struct ChoiceCase {
    const char* name;
    Names table;
    Names hand;
    bool asso;
    std::string played;
};

void PrintTo(const ChoiceCase& c, std::ostream* os) { *os << c.name; }

const ChoiceCase kChoices[] = {
    // Settebello on the table: the 7 is played (rule d) although the 10 after it would sweep.
    {"SevenBeforeLaterSweep", {"d-7", "c-3"}, {"h-7", "s-10"}, false, "h-7"},
    {"SweepBeforeLaterSeven", {"d-7", "c-3"}, {"s-10", "h-7"}, false, "s-10"},
    // Table [d-7, 2], hand [4, 9]: the 9 takes the whole table.
    {"NineSweepsSevenAndTwo", {"d-7", "c-2"}, {"h-4", "s-9"}, false, "s-9"},
    // Table [d-7, 2, c-5], same hand: nothing for the 4; the 9 by rule d (9 − 7 = 2 on the table).
    {"NineForTheSettebello", {"d-7", "c-2", "c-5"}, {"h-4", "s-9"}, false, "s-9"},
    // An 8 for the settebello and the ace (8 − 7 = 1), played before a later 6 worth more primiera.
    {"EightForTheSettebello", {"d-7", "c-1", "c-5"}, {"s-8", "h-6"}, false, "s-8"},
    // The settebello takes a 7 (rule c) before an earlier card's capture is settled on.
    {"SettebelloTakesASeven", {"c-7", "c-4"}, {"h-4", "d-7"}, false, "d-7"},
    // Ace takes all: the ace sweeps a table without aces; not without the variant, and not
    // over an ace on the table.
    {"AceTakesAll", {"c-3", "c-6"}, {"h-5", "d-1"}, true, "d-1"},
    {"AceWithoutTheVariant", {"c-3", "c-6"}, {"h-5", "d-1"}, false, "h-5"},
    {"AceOverAnAceOnTable", {"c-1", "c-4"}, {"d-1", "h-5"}, true, "h-5"},
    // Of the capturing cards, the one whose value has the most primiera points; the first of equals.
    {"CaptureWithMostPrimiera", {"c-2", "c-4", "c-1", "s-10"}, {"h-2", "h-6", "h-4"}, false, "h-6"},
    {"CaptureFirstOfEquals", {"c-8", "c-9"}, {"h-8", "h-9"}, false, "h-8"},
    // A hole is no capture, whatever its hidden card.
    {"HoleIsNoCapture", {"#c-5", "c-2"}, {"h-5", "s-10"}, false, "s-10"},
    // Discards: no capture and [c-7, s-6, h-10]: the 10 (fewest primiera points).
    {"DiscardFaceCard", {"h-9"}, {"c-7", "s-6", "h-10"}, false, "h-10"},
    {"DiscardLaterOfEquals", {"h-5"}, {"c-8", "h-9"}, false, "h-9"},
    // Only coins cards: the last within the limit, d-9.
    {"DiscardLastCoinsCard", {"h-8"}, {"d-3", "d-9"}, false, "d-9"},
    // The settebello alone is skipped by the discard rule and played as the first card.
    {"SettebelloAlone", {"c-2"}, {"d-7"}, false, "d-7"},
    {"OnlyKeepers", {"c-2"}, {"c-7", "s-6"}, false, "c-7"},
    // The ace is thrown without the variant, kept with it (limit 15).
    // (On an empty table, where an ace in hand has nothing to take.)
    {"AceThrownWithoutTheVariant", {}, {"c-1", "s-6", "d-4"}, false, "c-1"},
    {"AceKeptWithTheVariant", {}, {"c-1", "s-6", "d-4"}, true, "d-4"},
    {"EmptyTableDiscards", {}, {"c-1", "h-10"}, false, "h-10"},
};

class ComputerChoice : public ::testing::TestWithParam<ChoiceCase> {};

TEST_P(ComputerChoice, PlaysByTheRules) {
    const ChoiceCase& c = GetParam();
    Slots table(c.table);
    Script s{{0, 99}};
    int i = Choose(table, c.hand, c.asso, false, s.fn());
    ASSERT_GE(i, 0);
    ASSERT_LT(i, static_cast<int>(c.hand.size()));
    EXPECT_EQ(c.hand[static_cast<size_t>(i)], c.played);
    // Two draws, hand index then percent, even when neither is used.
    ASSERT_EQ(s.asked.size(), 2u);
    EXPECT_EQ(s.asked[0], std::make_pair(0, static_cast<int>(c.hand.size())));
    EXPECT_EQ(s.asked[1], std::make_pair(0, 100));
}

INSTANTIATE_TEST_SUITE_P(Cases, ComputerChoice, ::testing::ValuesIn(kChoices),
                         [](const auto& info) { return std::string(info.param.name); });

// ----------------------------------------------------------------------------- lenient play

TEST(ComputerLenient, Thresholds) {
    const struct {
        int started, won;
        bool lenient;
    } rows[] = {
        {0, 0, true},    {20, 20, true},   // a beginner: 20 games or fewer
        {21, 0, true},   {21, 9, false},   // 9 / 21 ≈ 0.43
        {25, 9, true},   {25, 10, false},  // exactly 0.4 is not weak
        {100, 39, true}, {100, 40, false},
    };
    for (auto& r : rows)
        EXPECT_EQ(ComputerPlayer::IsLenient(r.started, r.won), r.lenient) << r.started << " started, " << r.won << " won";
}

TEST(ComputerLenient, RandomCardBelowTwentySix) {
    // Table [d-7, 2], hand [4, 9, 6]: the rules play the 9; the random card is the third draw.
    Slots table({"d-7", "c-2"});
    Names hand = {"h-4", "s-9", "c-6"};
    const struct {
        bool lenient;
        int percent;
        const char* played;
    } rows[] = {{true, 25, "c-6"}, {true, 26, "s-9"}, {false, 0, "s-9"}};
    for (auto& r : rows) {
        Script s{{1, r.percent, 2}};
        int i = Choose(table, hand, false, r.lenient, s.fn());
        EXPECT_EQ(hand[static_cast<size_t>(i)], r.played) << r.lenient << " " << r.percent;
        bool random = r.lenient && r.percent < 26;
        ASSERT_EQ(s.asked.size(), random ? 3u : 2u);
        if (random) EXPECT_EQ(s.asked[2], std::make_pair(0, 3));
    }
}

TEST(ComputerLenient, AboutOneTurnInFour) {
    Slots table({"d-7", "c-2"});
    Names hand = {"h-4", "s-9", "c-6"};
    const int turns = 20000;
    for (bool lenient : {true, false}) {
        engine::Pcg32 rng(11, 3);
        int randomTurns = 0;
        for (int t = 0; t < turns; ++t) {
            int draws = 0;
            Choose(table, hand, false, lenient, [&](int a, int b) {
                ++draws;
                return a + static_cast<int>(rng.Bounded(static_cast<uint32_t>(b - a)));
            });
            if (draws == 3) ++randomTurns;
        }
        double share = static_cast<double>(randomTurns) / turns;
        if (lenient) {
            EXPECT_NEAR(share, 0.26, 0.015);
        } else {
            EXPECT_EQ(randomTurns, 0);
        }
    }
}

}  // namespace
