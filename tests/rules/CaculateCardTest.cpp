// The capture arithmetic: values of names, the capture search and its order, primiera and
// coins of a group, and the pruned search against the plain enumeration.
#include <gtest/gtest.h>

#include "CardSlots.h"
#include "ProblemLog.h"
#include "engine/Random.h"

using namespace scopa;
using matchtest::Slots;
using Names = std::vector<std::string>;
using Sets = std::vector<CaptureSet>;

namespace {

TEST(CardValue, OfWellFormedNames) {
    const struct {
        const char* name;
        int value;
    } rows[] = {{"", 0}, {"s-10", 10}, {"c-1", 1}, {"d-7", 7}, {"h-9", 9}};
    rulestest::ProblemLog log;
    for (auto& r : rows) EXPECT_EQ(CaculateCard::GetValue(r.name), r.value) << r.name;
    // An empty slot is not an error.
    EXPECT_TRUE(log.lines.empty());
}

TEST(CardValue, MalformedNamesAreZeroAndLogged) {
    for (const char* name : {"d7", "d-x", "d-0", "d-11", "-5", "d-", "d-1x"}) {
        rulestest::ProblemLog log;
        EXPECT_EQ(CaculateCard::GetValue(name), 0) << name;
        EXPECT_TRUE(log.Contains(std::string("\"") + name + "\"")) << name;
        // The callers that fold values over names go on with the rest.
        EXPECT_EQ(CaculateCard::Sum(Names{"c-3", name, "h-4"}), 7) << name;
        EXPECT_EQ(CaculateCard::GetPrimePoint(name), 0) << name;
        EXPECT_EQ(CaculateCard::GetPrimePoint(Names{name, "c-7"}), 21) << name;
    }
    // A single name's primiera has nothing for an empty slot.
    rulestest::ProblemLog log;
    EXPECT_EQ(CaculateCard::GetPrimePoint(std::string()), 0);
    EXPECT_GE(log.lines.size(), 1u);
}

TEST(CardValue, MinAndSumOfNames) {
    EXPECT_EQ(CaculateCard::Min(Names{}), 0);
    EXPECT_EQ(CaculateCard::Min({"d-7", "c-9", "h-8", "s-10"}), 7);
    EXPECT_EQ(CaculateCard::Sum(Names{"d-7", "", "c-2"}), 9);  // a hole adds 0
}

TEST(CardValue, SumOverSlotsStopsAtAHole) {
    Slots t({"c-3", "#d-4", "h-5"});
    EXPECT_EQ(CaculateCard::Sum(t.list, {0, 2}), 8);
    EXPECT_EQ(CaculateCard::Sum(t.list, {0, 1, 2}), -1);
}

TEST(CardValue, ContainsValueSkipsHolesButNameScanDoesNot) {
    Slots t({"c-3", "#d-7"});
    EXPECT_TRUE(CaculateCard::ContainsValue(t.list, 3));
    EXPECT_FALSE(CaculateCard::ContainsValue(t.list, 7));
    EXPECT_TRUE(CaculateCard::ContainsValue(t.list, std::string("d-7")));
    EXPECT_FALSE(CaculateCard::ContainsValue(t.list, std::string("c-7")));
}

// ----------------------------------------------------------------------------- capture search

struct SearchCase {
    const char* name;
    Names table;
    int target;
    Sets expected;
};

void PrintTo(const SearchCase& c, std::ostream* os) { *os << c.name; }

const SearchCase kSearches[] = {
    {"EmptyTable", {}, 5, {}},
    {"OnlyHoles", {"#c-5", "#d-2", "#h-3"}, 5, {}},
    {"EveryCardForTen", {"c-1", "d-2", "h-3", "s-4"}, 10, {{0, 1, 2, 3}}},
    {"TargetOneOnlySingles", {"c-1", "d-1", "h-2"}, 1, {{0}, {1}}},
    // Shortest first, then by slot: [3, 2, 1, 3] for a 3 gives [0], [3], [1, 2].
    {"SinglesBeforePairs", {"c-3", "d-2", "s-1", "h-3"}, 3, {{0}, {3}, {1, 2}}},
    {"TwoEqualSinglesInTableOrder", {"c-5", "d-5"}, 5, {{0}, {1}}},
    {"SumsLexicographic", {"c-1", "h-4", "s-2", "c-3"}, 5, {{0, 1}, {2, 3}}},
    // A hole between live cards never takes part, whatever its hidden card is worth.
    {"HoleInTheMiddle", {"c-2", "#d-3", "h-3"}, 5, {{0, 2}}},
    {"HoleWorthTheTarget", {"c-2", "#d-5", "h-3"}, 5, {{0, 2}}},
    {"NothingFits", {"c-6", "d-8", "h-9"}, 4, {}},
    {"TripleAndPairs", {"c-1", "c-2", "c-3", "c-4", "c-5"}, 6, {{0, 4}, {1, 3}, {0, 1, 2}}},
};

class CaptureSearch : public ::testing::TestWithParam<SearchCase> {};

TEST_P(CaptureSearch, FindsEverySetInOrder) {
    const SearchCase& c = GetParam();
    Slots t(c.table);
    EXPECT_EQ(CaculateCard::CaculateCardSum(t.list, c.target), c.expected);
    EXPECT_EQ(CaculateCard::EnumerateAllThenFilter(t.list, c.target), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, CaptureSearch, ::testing::ValuesIn(kSearches),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CaptureSearchWorstCase, TwelveSmallCardsForTen) {
    // Four 1s, four 2s and four 3s: 372 ways to make 10.
    Names table;
    for (const char* s : {"c", "d", "h", "s"})
        for (int v = 1; v <= 3; ++v) table.push_back(std::string(s) + "-" + std::to_string(v));
    Slots t(table);
    auto sets = CaculateCard::CaculateCardSum(t.list, 10);
    EXPECT_EQ(sets.size(), 372u);
    EXPECT_EQ(sets, CaculateCard::EnumerateAllThenFilter(t.list, 10));
}

// The pruned search and the plain enumeration agree, set for set and in order, on random
// tables of up to twelve slots with holes among them.
TEST(CaptureSearchRandom, AgreesWithThePlainEnumeration) {
    engine::Pcg32 rng(2024, 7);
    const char* suits[] = {"c", "d", "h", "s"};
    int nonEmpty = 0;
    for (int round = 0; round < 2000; ++round) {
        int slots = static_cast<int>(rng.Bounded(13));
        Names table;
        for (int i = 0; i < slots; ++i) {
            std::string name = std::string(suits[rng.Bounded(4)]) + "-" + std::to_string(1 + rng.Bounded(10));
            table.push_back(rng.Bounded(4) == 0 ? "#" + name : name);
        }
        Slots t(table);
        int target = 1 + static_cast<int>(rng.Bounded(10));
        auto pruned = CaculateCard::CaculateCardSum(t.list, target);
        auto plain = CaculateCard::EnumerateAllThenFilter(t.list, target);
        ASSERT_EQ(pruned, plain) << "round " << round << ", target " << target;
        if (!pruned.empty()) ++nonEmpty;
    }
    EXPECT_GT(nonEmpty, 500);  // the tables are not trivially empty
}

// ----------------------------------------------------------------------------- primiera, coins

TEST(GroupPrimiera, BestCardPerSuit) {
    const struct {
        Names cards;
        int points;
    } rows[] = {
        {{"d-7", "c-7", "h-6"}, 60},
        {{"d-1", "d-7"}, 21},  // one suit: its best card only
        {{}, 0},
        {{"c-8", "d-9", "h-10", "s-2"}, 42},
        {{"s-5", "s-1", "s-6"}, 18},
    };
    for (auto& r : rows) {
        Slots t(r.cards);
        EXPECT_EQ(CaculateCard::GetPrimePoint(t.list), r.points) << ::testing::PrintToString(r.cards);
        EXPECT_EQ(CaculateCard::GetPrimePoint(r.cards), r.points) << ::testing::PrintToString(r.cards);
    }
}

TEST(GroupCoins, CountsTheCoinsSuit) {
    Slots t({"d-1", "d-10", "c-1"});
    EXPECT_EQ(CaculateCard::GetCoin(t.list), 2);
    EXPECT_EQ(CaculateCard::GetCoin({}), 0);
}

}  // namespace
