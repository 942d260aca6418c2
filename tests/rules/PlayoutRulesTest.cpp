// The short cuts the playouts take through the rules, each against the plain rule it stands
// for, on random tables with holes among and behind the cards: the first sets of the capture
// search, what a card does (told by counting its sets), and the closing up of the table.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/Random.h"
#include "rules/CaptureSearch.h"
#include "rules/MatchRules.h"

using namespace scopa;

namespace {

// Up to twelve slots of random cards, a quarter of them holes; different cards, as on a table.
std::vector<CardId> RandomTable(engine::Pcg32& rng) {
    std::vector<CardId> deck;
    for (int i = 0; i < kDeckSize; ++i) deck.push_back(CardId::FromIndex(i));
    std::vector<CardId> table;
    int slots = static_cast<int>(rng.Bounded(13));
    for (int i = 0; i < slots; ++i) {
        size_t pick = rng.Bounded(static_cast<uint32_t>(deck.size()));
        table.push_back(rng.Bounded(4) == 0 ? CardId{} : deck[pick]);
        deck.erase(deck.begin() + static_cast<long>(pick));
    }
    return table;
}

TEST(CaptureSearchFirst, IsTheStartOfTheWholeList) {
    engine::Pcg32 rng(11, 3);
    for (int round = 0; round < 2000; ++round) {
        std::vector<CardId> table = RandomTable(rng);
        int values[16];
        bool enabled[16];
        for (size_t i = 0; i < table.size(); ++i) {
            values[i] = table[i].value();
            enabled[i] = !table[i].none();
        }
        int n = static_cast<int>(table.size());
        int target = 1 + static_cast<int>(rng.Bounded(10));
        std::vector<CaptureSet> all = FindCaptureSets(values, enabled, n, target);
        for (int limit : {1, 2, 3}) {
            CaptureSet first[3];
            int found = FindFirstCaptureSets(values, enabled, n, target, first, limit);
            ASSERT_EQ(found, std::min(limit, static_cast<int>(all.size()))) << "round " << round;
            for (int k = 0; k < found; ++k) EXPECT_EQ(first[k], all[static_cast<size_t>(k)]) << "round " << round;
        }
    }
}

// A card takes the one card of its value, offers several as a choice, and otherwise takes
// the one set that adds up to it, offers several, or is laid.
TEST(ResolvePlayRandom, AgreesWithTheWholeSearch) {
    engine::Pcg32 rng(12, 3);
    int takes = 0, choices = 0;
    for (int round = 0; round < 3000; ++round) {
        MatchState m;
        m.tableCards = RandomTable(rng);
        CardId card = CardId::FromIndex(static_cast<int>(rng.Bounded(kDeckSize)));
        int values[16];
        bool enabled[16];
        std::vector<CaptureSet> singles;
        for (size_t i = 0; i < m.tableCards.size(); ++i) {
            values[i] = m.tableCards[i].value();
            enabled[i] = !m.tableCards[i].none();
            if (enabled[i] && values[i] == card.value()) singles.push_back({static_cast<int>(i)});
        }
        std::vector<CaptureSet> sets = singles.empty()
            ? FindCaptureSets(values, enabled, static_cast<int>(m.tableCards.size()), card.value())
            : singles;
        PlayOutcome out = MatchRules::ResolvePlay(m, card);
        SCOPED_TRACE("round " + std::to_string(round));
        if (sets.empty()) {
            EXPECT_EQ(out.kind, PlayOutcome::Kind::Lay);
        } else if (sets.size() == 1) {
            ASSERT_EQ(out.kind, PlayOutcome::Kind::Take);
            EXPECT_EQ(out.slots, sets.front());
            ++takes;
        } else {
            ASSERT_EQ(out.kind, PlayOutcome::Kind::Choose);
            EXPECT_EQ(out.choices, sets);
            ++choices;
        }
    }
    EXPECT_GT(takes, 300);  // both kinds are met often
    EXPECT_GT(choices, 50);
}

TEST(RerankTableCard, ClosesTheCardsUpInTheirOrder) {
    engine::Pcg32 rng(13, 3);
    for (int round = 0; round < 500; ++round) {
        MatchState m;
        m.tableCards = RandomTable(rng);
        std::vector<CardId> cards;
        std::copy_if(m.tableCards.begin(), m.tableCards.end(), std::back_inserter(cards),
                     [](CardId c) { return !c.none(); });
        size_t slots = m.tableCards.size();
        MatchRules::RerankTableCard(m);
        ASSERT_EQ(m.tableCards.size(), slots);
        std::vector<CardId> expected = cards;
        expected.resize(slots);  // the holes follow
        EXPECT_EQ(m.tableCards, expected) << "round " << round;
    }
}

}  // namespace
