// Round scoring and match judgement on plain numbers and card names: the category values of
// one captured pile, the award of a round, the rankings and the result code of a match.
#include "rules/MatchRules.h"
#include "rules/ScoreRules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rules/CaculateCard.h"
#include "match/PlayerInfo.h"
#include "platform/PrefStore.h"
#include "session/Option.h"

namespace scopa {
namespace {

using Names = std::vector<std::string>;

// ----------------------------------------------------------------------------- one pile

TEST(PileValues, NapolaIsTheUnbrokenCoinsRunFromTheAceWhenItReachesThree) {
    // A row is one captured pile and the napola it must give. The text in `what` is printed when
    // the row fails, so a failure can be traced without counting rows.
    struct Row {
        const char* what;
        Names pile;
        int napola;
    };
    // The value is the length of the coins run that starts at the ace, not the number of coins
    // held. The first row holds four coins but gives 3, because the run stops at the missing 4. A
    // run of two gives 0 rather than 2, and the shuffled A to 5 gives 5, so the order of capture
    // must not matter.
    const Row rows[] = {
        {"A,2,3 and a gap before 5", {"d-1", "d-2", "d-3", "d-5"}, 3},
        {"2,3,4,5 without the ace", {"d-2", "d-3", "d-4", "d-5"}, 0},
        {"A,2 is too short", {"d-1", "d-2", "c-3"}, 0},
        {"A,2,4,5: the run breaks at 3", {"d-1", "d-2", "d-4", "d-5"}, 0},
        {"A to 5 in any order", {"d-5", "d-3", "d-1", "d-4", "d-2"}, 5},
        {"the whole suit", {"d-10", "d-9", "d-8", "d-7", "d-6", "d-5", "d-4", "d-3", "d-2", "d-1"}, 10},
        {"A,2,3 of another suit", {"c-1", "c-2", "c-3"}, 0},
        {"nothing captured", {}, 0},
    };
    // EXPECT rather than ASSERT lets the remaining rows run after a mismatch.
    for (const Row& r : rows) EXPECT_EQ(ScoreRules::NapolaValue(CardsOf(r.pile)), r.napola) << r.what;
}

TEST(PileValues, PrimieraAddsTheBestCardOfEachSuitAndAMissingSuitAddsNothing) {
    struct Row {
        const char* what;
        Names pile;
        int primiera;
    };
    // The rows fix the scale: a 7 is 21, a 6 is 18, an ace 16, a 5 is 15 and an 8 is 10. In the
    // third row the ace of clubs is hidden by the seven of clubs, so the sum is 3 × 21 = 63. The
    // absent coins suit adds 0 and does not void the pile. Four sevens give 4 × 21 = 84, and the
    // two sixes beside them change nothing.
    const Row rows[] = {
        {"7,6,A,A = 21+18+16+16", {"c-7", "d-6", "h-1", "s-1"}, 71},
        {"7,7,5,8 = 21+21+15+10", {"c-7", "d-7", "h-5", "s-8"}, 67},
        {"no coins: three sevens", {"c-7", "h-7", "s-7", "c-1"}, 63},
        {"only the best card of a suit counts", {"c-7", "c-6", "c-1", "c-10"}, 21},
        {"four sevens is the most", {"c-7", "d-7", "h-7", "s-7", "c-6", "d-6"}, 84},
        {"nothing captured", {}, 0},
    };
    for (const Row& r : rows) {
        // The pile is passed once as plain names and once converted by CardsOf; both forms must
        // give the same sum.
        EXPECT_EQ(CaculateCard::GetPrimePoint(r.pile), r.primiera) << r.what;
        EXPECT_EQ(CaculateCard::GetPrimePoint(CardsOf(r.pile)), r.primiera) << r.what;
    }
}

TEST(PileValues, CoinsCountOnlyTheCoinsSuit) {
    EXPECT_EQ(ScoreRules::CoinCount({"d-1", "c-4", "d-10", "h-7", "s-2", "d-7"}), 3);
    EXPECT_EQ(ScoreRules::CoinCount({}), 0);
}

// A seat's values follow the variants the match started with.
TEST(SeatValues, ReBelloAndNapolaCountOnlyWithTheirVariantButSettebelloAlways) {
    MatchState m;
    m.seats.resize(2);
    // One pile serves all the categories: d-1, d-2, d-3 make a napola of 3, d-7 is the settebello
    // and d-10 the re bello. The c-5 is there to keep the two counts apart, with 5 coins among 6
    // cards.
    m.seats[0].PointCard = {"d-1", "d-2", "d-3", "d-7", "d-10", "c-5"};
    struct Row {
        bool rebello, napola;
        int expectRebello, expectNapola;
    };
    // The four rows are the four combinations of the two flags, so a flag that switched on the
    // wrong category would show.
    const Row rows[] = {{false, false, 0, 0}, {true, false, 1, 0}, {false, true, 0, 3}, {true, true, 1, 3}};
    for (const Row& r : rows) {
        // The match state is shared by the rows, so both flags are written each time; otherwise a
        // row would inherit the setting of the one before.
        m.variants.Rebello = r.rebello;
        m.variants.Napola = r.napola;
        SCOPED_TRACE(testing::Message() << "rebello " << r.rebello << ", napola " << r.napola);
        SideValues v = MatchRules::ValuesOf(m, 0);
        EXPECT_EQ(v.rebello, r.expectRebello);
        EXPECT_EQ(v.napola, r.expectNapola);
        // These three expectations are the same in each row: settebello, coins and cards do not
        // depend on the two variants.
        EXPECT_EQ(v.stebello, 1);
        EXPECT_EQ(v.coin, 5);
        EXPECT_EQ(v.cardcount, 6);
    }
}

// ----------------------------------------------------------------------------- ranking

TEST(RankIndex, SortsByDescendingValueAndKeepsTheLowerIndexFirstOnTies) {
    struct Row {
        std::vector<int> values;
        std::vector<int> order;
    };
    // The result lists indices, not values. For {3, 5, 5, 1} the two fives sit at 1 and 2 and keep
    // that order, then come index 0 with 3 and index 3 with 1. An empty input gives an empty
    // ranking.
    const Row rows[] = {
        {{3, 5, 5, 1}, {1, 2, 0, 3}},
        {{2, 2, 2}, {0, 1, 2}},
        {{0, 9}, {1, 0}},
        {{4, 1, 4, 1}, {0, 2, 1, 3}},
        {{7}, {0}},
        {{}, {}},
    };
    for (const Row& r : rows) EXPECT_EQ(ScoreRules::RankIndex(r.values), r.order) << testing::PrintToString(r.values);
}

// ----------------------------------------------------------------------------- award

struct AwardCase {
    // Becomes part of the generated test's name, so it must be unique in the table and hold only
    // letters, digits and underscores.
    const char* name;
    // One entry for each side, filled by position. Fields left out at the end take their defaults,
    // so a case spells out values only as far as the category it is about.
    std::vector<SideValues> sides;
    // Expected points in the order of `sides`. In the last case side 0 takes coins, primiera,
    // cards, settebello and re bello for 5, and its napola adds 4, which makes 9.
    std::vector<int> points;
};

class AwardTest : public ::testing::TestWithParam<AwardCase> {};

TEST_P(AwardTest, PointsOfTheRound) {
    const AwardCase& c = GetParam();
    auto award = ScoreRules::Award(c.sides);
    // Stops the test on a size mismatch, because the loop below indexes both vectors with the same
    // i.
    ASSERT_EQ(award.size(), c.points.size());
    for (size_t i = 0; i < award.size(); ++i) EXPECT_EQ(award[i].points, c.points[i]) << "side " << i;
}

// Fields: coin, point (primiera), cardcount, stebello, scopa, rebello, napola.
const AwardCase kAwardCases[] = {
    {"CoinsFiveThreeThreeFirstScores", {{5, 0, 0}, {3, 0, 0}, {3, 0, 0}}, {1, 0, 0}},
    {"CoinsFourFourTwoNobodyScores", {{4, 0, 0}, {4, 0, 0}, {2, 0, 0}}, {0, 0, 0}},
    {"CoinsTieBehindTheFirstDoesNotMatter", {{2, 0, 0}, {6, 0, 0}, {2, 0, 0}}, {0, 1, 0}},
    {"CardsTwentyTwentyNobodyScores", {{0, 0, 20}, {0, 0, 20}}, {0, 0}},
    {"PrimieraSeventyOneBeatsSixtySeven", {{0, 67}, {0, 71}}, {0, 1}},
    {"SettebelloScores", {{0, 0, 0, 0}, {0, 0, 0, 1}}, {0, 1}},
    {"ThreeScopasAreThreePointsEvenAgainstMore", {{0, 0, 0, 0, 3}, {0, 0, 0, 0, 5}}, {3, 5}},
    {"ReBelloOffEveryoneZeroNobodyScores", {{0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0}}, {0, 0}},
    {"ReBelloHolderScores", {{0, 0, 0, 0, 0, 1}, {0, 0, 0, 0, 0, 0}}, {1, 0}},
    {"NapolaIsWorthItsValue", {{0, 0, 0, 0, 0, 0, 3}, {0, 0, 0, 0, 0, 0, 10}}, {3, 10}},
    // 2 players, 20 cards each, 5 coins each: only settebello, primiera and scopas decide.
    {"EverythingAtOnce", {{5, 71, 20, 1, 2, 0, 0}, {5, 67, 20, 0, 1, 0, 0}}, {4, 1}},
    {"FourCategoriesAndNapolaToOneSide", {{6, 80, 22, 1, 0, 1, 4}, {4, 60, 18, 0, 0, 0, 0}}, {9, 0}},
};
INSTANTIATE_TEST_SUITE_P(Rounds, AwardTest, ::testing::ValuesIn(kAwardCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Award, EachSinglePointCategoryHasAWinnerOrATie) {
    // coins 4-4-2 tie; cards 14-13-13 to side 0; primiera 81 to side 1; re bello to side 1.
    auto award = ScoreRules::Award({{4, 69, 14, 1, 0, 0, 3}, {4, 81, 13, 0, 1, 1, 0}, {2, 44, 13, 0, 2, 0, 0}});
    // A tie at the top marks the whole category as tied, even for side 2, which holds 2 coins
    // against 4 and had no share in the tie.
    const Outcome tied[] = {Outcome::Tied, Outcome::Tied, Outcome::Tied};
    // Serves both cards and settebello. The 13-13 behind the 14 is no tie, since it is not at the
    // top.
    const Outcome toFirst[] = {Outcome::Won, Outcome::Lost, Outcome::Lost};
    const Outcome toSecond[] = {Outcome::Lost, Outcome::Won, Outcome::Lost};
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(award[i].coin, tied[i]);
        EXPECT_EQ(award[i].cardcount, toFirst[i]);
        EXPECT_EQ(award[i].stebello, toFirst[i]);
        EXPECT_EQ(award[i].point, toSecond[i]);
        EXPECT_EQ(award[i].rebello, toSecond[i]);
    }
    // Scopas and napola have no outcome checked above; they show up in the totals alone. Side 0
    // gets 1 + 1 + 3 = 5.
    EXPECT_EQ(award[0].points, 5);  // cards, settebello, napola 3
    EXPECT_EQ(award[1].points, 3);  // primiera, scopa, re bello
    EXPECT_EQ(award[2].points, 2);  // two scopas
}

// ----------------------------------------------------------------------------- judgement

struct JudgeCase {
    const char* name;
    // The match length by name, handed to Decide as it is.
    const char* mode;
    std::vector<int> scores;  // match score of every seat, in seat order
    // Seen from seat 0, the human: 1 is a win, -1 a loss, 0 a draw, and 100 means the match goes
    // on.
    int playerWin;
    // The seat that wins alone, or -1 when there is none. A loss can come without a crown: with 2,
    // 4, 4 in a single round the human is behind, but two seats share the top.
    int crown;
};

class DecideTest : public ::testing::TestWithParam<JudgeCase> {};

TEST_P(DecideTest, ResultCodeAndCrown) {
    const JudgeCase& c = GetParam();
    // The four-player rule is derived from the number of scores, so a four-player case must list
    // four values. The sides' scores stand in seats 0 and 1, and the other two stay 0.
    Decision d = ScoreRules::Decide(c.mode, c.scores, c.scores.size() == 4);
    EXPECT_EQ(d.playerWin, c.playerWin);
    EXPECT_EQ(d.crown, c.crown);
}

// To 11, a score of 11 against 8 ends a match of two seats but not one of four, where a side needs
// 12. When several seats have reached the target the highest wins if it is alone: 21, 22, 3 to 21
// goes to seat 1, while 12, 12, 9 to 11 goes on.
const JudgeCase kJudgeCases[] = {
    // To 11, two players: reaching 11 is enough, a tie at the top goes on.
    {"To11_TwoPlayers_ElevenNineEnds", "Point11", {11, 9}, 1, 0},
    {"To11_TwoPlayers_ElevenElevenGoesOn", "Point11", {11, 11}, 100, -1},
    {"To11_TwoPlayers_ThirteenTwelveEndsWithThirteen", "Point11", {13, 12}, 1, 0},
    {"To11_TwoPlayers_TwelveThirteenIsALoss", "Point11", {12, 13}, -1, 1},
    {"To11_TwoPlayers_TenNineGoesOn", "Point11", {10, 9}, 100, -1},
    // Three players: seats below the target are ignored.
    {"To11_ThreePlayers_TwelveTwelveNineGoesOn", "Point11", {12, 12, 9}, 100, -1},
    {"To11_ThreePlayers_FourteenTwelveFiveEnds", "Point11", {14, 12, 5}, 1, 0},
    {"To11_ThreePlayers_TenTenTenGoesOn", "Point11", {10, 10, 10}, 100, -1},
    {"To11_ThreePlayers_LeftSeatWins", "Point11", {9, 10, 11}, -1, 2},
    // Four players: side A is seat 0, side B seat 1; a side must pass the target.
    {"To11_FourPlayers_ElevenEightGoesOn", "Point11", {11, 8, 0, 0}, 100, -1},
    {"To11_FourPlayers_TwelveEightSideAWins", "Point11", {12, 8, 0, 0}, 1, 0},
    {"To11_FourPlayers_TwelveTwelveGoesOn", "Point11", {12, 12, 0, 0}, 100, -1},
    {"To11_FourPlayers_NineTwelveSideBWins", "Point11", {9, 12, 0, 0}, -1, 1},
    // To 21.
    {"To21_TwoPlayers_TwentyOneTwentyEnds", "Point21", {21, 20}, 1, 0},
    {"To21_TwoPlayers_TwentyTwentyGoesOn", "Point21", {20, 20}, 100, -1},
    {"To21_TwoPlayers_ElevenIsNotEnough", "Point21", {11, 3}, 100, -1},
    {"To21_ThreePlayers_TwentyTwoEndsForTheRightSeat", "Point21", {21, 22, 3}, -1, 1},
    {"To21_FourPlayers_TwentyOneGoesOn", "Point21", {21, 10, 0, 0}, 100, -1},
    {"To21_FourPlayers_TwentyTwoEnds", "Point21", {22, 10, 0, 0}, 1, 0},
    {"To21_FourPlayers_SideBTwentyTwo", "Point21", {10, 22, 0, 0}, -1, 1},
    // A single round: the seats with the highest score; a tie is a draw only with the human in it.
    {"OneRound_TwoPlayers_ThreeThreeDraw", "OneRound", {3, 3}, 0, -1},
    {"OneRound_ThreePlayers_TwoFourFourLoss", "OneRound", {2, 4, 4}, -1, -1},
    {"OneRound_ThreePlayers_FourFourTwoDraw", "OneRound", {4, 4, 2}, 0, -1},
    {"OneRound_ThreePlayers_FiveFourTwoWin", "OneRound", {5, 4, 2}, 1, 0},
    {"OneRound_ThreePlayers_OtherSeatAheadLoss", "OneRound", {2, 5, 4}, -1, 1},
    {"OneRound_FourPlayers_SideAAheadWins", "OneRound", {5, 3, 0, 0}, 1, 0},
    {"OneRound_FourPlayers_SideBAheadLoses", "OneRound", {3, 5, 0, 0}, -1, 1},
    {"OneRound_FourPlayers_EqualSidesDraw", "OneRound", {4, 4, 0, 0}, 0, -1},
    {"OneRound_FourPlayers_NothingScoredDraw", "OneRound", {0, 0, 0, 0}, 0, -1},
};
INSTANTIATE_TEST_SUITE_P(Matches, DecideTest, ::testing::ValuesIn(kJudgeCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(WinJudge, OneRoundListsEverySeatSharingTheTop) {
    // The result holds seat indices in ascending order. Whether 0 is among them is what separates
    // a draw from a loss in the shared one-round cases above.
    EXPECT_EQ(ScoreRules::WinJudgeOneRound({2, 4, 4}), (std::vector<int>{1, 2}));
    EXPECT_EQ(ScoreRules::WinJudgeOneRound({4, 1, 4, 4}), (std::vector<int>{0, 2, 3}));
    EXPECT_EQ(ScoreRules::WinJudgeOneRound({1, 3, 2}), (std::vector<int>{1}));
}

// The score shown as the one to reach is the lowest that, alone at the top, ends the match.
TEST(WinJudge, ScoreToWinIsTheLowestThatEndsTheMatch) {
    struct Row {
        const char* mode;
        int players, toWin;
    };
    const Row rows[] = {{"Point11", 2, 11}, {"Point11", 3, 11}, {"Point11", 4, 12},
                        {"Point21", 2, 21}, {"Point21", 3, 21}, {"Point21", 4, 22}};
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.mode) + " " + std::to_string(r.players));
        bool four = r.players == 4;
        EXPECT_EQ(ScoreRules::ScoreToWin(r.mode, four), r.toWin);
        // The other seats stay at 0, so seat 0 is alone at the top and no tie can keep the match
        // going.
        std::vector<int> scores(static_cast<size_t>(r.players), 0);
        scores[0] = r.toWin - 1;
        // One point below the shown score nobody has won yet, which is -1; at the score itself the
        // winner is seat 0. The pair proves that the score is the lowest that works: with four
        // players to 11, a score of 11 gives -1 and 12 gives 0. If ScoreToWin and the judgement
        // are changed apart from each other, this fails.
        EXPECT_EQ(ScoreRules::WinJudgePointMode(scores, four, ScoreRules::TargetOf(r.mode)), -1);
        scores[0] = r.toWin;
        EXPECT_EQ(ScoreRules::WinJudgePointMode(scores, four, ScoreRules::TargetOf(r.mode)), 0);
    }
}

TEST(WinJudge, EveryLengthButTwentyOneAimsAtEleven) {
    EXPECT_EQ(ScoreRules::TargetOf("Point21"), 21);
    EXPECT_EQ(ScoreRules::TargetOf("Point11"), 11);
    // An unknown name falls back to 11 instead of being reported, so a misspelt mode plays as a
    // match to 11.
    EXPECT_EQ(ScoreRules::TargetOf("anything"), 11);
}

}  // namespace
}  // namespace scopa
