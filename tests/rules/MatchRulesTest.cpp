// The match as a value, without a scene: the first table's redraw, the final sweep, the card
// count, the score of a four-player round and the saved record.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <map>

#include "rules/DataSaver.h"
#include "rules/GameConstants.h"
#include "rules/MatchFixtures.h"
#include "rules/MatchRules.h"

using namespace scopa;
using matchfixtures::Fresh;
using matchfixtures::Names;
using matchfixtures::Walking;

namespace {

// ----------------------------------------------------------------------------- the first table

// A random source that draws the named cards of the stock, in turn, then the first card forever.
struct ScriptedDraws {
    std::map<CardId, int> place;
    std::deque<CardId> script;
    int calls = 0;
    RandomRange Range() {
        return [this](int a, int) {
            ++calls;
            if (script.empty()) return a;
            int at = place.at(script.front());
            script.pop_front();
            return at;
        };
    }
};

TEST(FirstTable, RedrawnOnlyWhileEveryCardIsAboveSix) {
    struct Case {
        const char* name;
        Names stock;          // empty: the whole deck
        Names draws;          // the cards the random source names, four a table
        Names table;          // expected
    };
    const Case cases[] = {
        {"LowestExactlySixIsKept", {}, {"c-7", "c-6", "s-10", "h-9"}, {"c-7", "c-6", "s-10", "h-9"}},
        {"AllAboveSixIsDrawnAgain", {}, {"c-7", "c-8", "s-10", "h-9", "d-7", "c-9", "s-1", "h-8"},
         {"d-7", "c-9", "s-1", "h-8"}},
        {"RedrawnTwice", {}, {"c-7", "c-8", "s-10", "h-9", "d-7", "c-9", "s-8", "h-8", "d-2", "c-10", "s-9", "h-7"},
         {"d-2", "c-10", "s-9", "h-7"}},
        // Nothing low left to draw: the first table stands.
        {"NoLowCardInTheStock", {"c-7", "c-8", "s-10", "h-9", "d-7"}, {"c-8", "s-10", "h-9", "d-7"},
         {"c-8", "s-10", "h-9", "d-7"}},
        // A card drawn twice in one table is drawn again, not laid twice.
        {"RepeatedDrawIsSkipped", {}, {"c-2", "c-2", "s-10", "h-9", "d-7"}, {"c-2", "s-10", "h-9", "d-7"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MatchState m = Fresh(2);
        if (!c.stock.empty()) m.baseCard = c.stock;
        ScriptedDraws draws;
        for (size_t i = 0; i < m.baseCard.size(); ++i) draws.place[m.baseCard[i]] = static_cast<int>(i);
        draws.script.assign(c.draws.begin(), c.draws.end());
        size_t stock = m.baseCard.size();
        MatchRules::DealTable(m, kTableCardsAtDeal, draws.Range());
        EXPECT_EQ(m.tableCards, c.table);
        EXPECT_EQ(draws.calls, static_cast<int>(c.draws.size()));
        EXPECT_EQ(m.baseCard.size(), stock - 4);
        for (auto& n : c.table) EXPECT_EQ(std::count(m.baseCard.begin(), m.baseCard.end(), n), 0) << n;
    }
}

TEST(FirstTable, StopsAfterItsLimitOfDraws) {
    // A source that only ever names high cards still ends the deal.
    MatchState m = Fresh(2);
    Names high = {"c-7", "c-8", "c-9", "c-10"};
    int next = 0, calls = 0;
    RandomRange range = [&](int, int) {
        ++calls;
        CardId name = high[static_cast<size_t>(next++ % 4)];
        return static_cast<int>(std::find(m.baseCard.begin(), m.baseCard.end(), name) - m.baseCard.begin());
    };
    MatchRules::DealTable(m, kTableCardsAtDeal, range);
    EXPECT_EQ(calls, 4 * MatchRules::kTablePicksLimit);
    EXPECT_EQ(m.tableCards, high);
}

TEST(FirstTable, ASmallStockIsLaidWhole) {
    MatchState m = Fresh(2);
    m.baseCard = {"c-9", "s-3"};
    MatchRules::DealTable(m, kTableCardsAtDeal, Walking());
    EXPECT_EQ(m.tableCards, (Names{"c-9", "s-3"}));
    EXPECT_TRUE(m.baseCard.empty());
}

// ----------------------------------------------------------------------------- the end of a round

TEST(FinalSweep, TheRestGoesToTheLastCapturerOnlyAndIsCountedOnce) {
    MatchState m = Fresh(2);
    m.baseCard.clear();
    m.tableCards = {"c-5", "s-9", "d-2", ""};
    EXPECT_TRUE(MatchRules::FinalSweep(m).empty());  // nobody has captured: the table stays
    EXPECT_FALSE(m.swept);

    m.lastPointPlayer = 1;
    EXPECT_EQ(MatchRules::FinalSweep(m), (Names{"c-5", "s-9", "d-2"}));
    EXPECT_EQ(m.seats[1].PointCard, (Names{"c-5", "s-9", "d-2"}));
    EXPECT_EQ(m.seats[1].scopa, 0);
    EXPECT_TRUE(m.seats[0].PointCard.empty());
    // The table still names the swept cards; counting them there too would count them twice.
    EXPECT_EQ(m.tableCards.size(), 4u);
    std::string problem;
    MatchState full = Fresh(2);
    full.tableCards = full.baseCard;
    full.baseCard.clear();
    full.lastPointPlayer = 0;
    MatchRules::FinalSweep(full);
    EXPECT_TRUE(MatchRules::CardsAccountedFor(full, problem)) << problem;
}

TEST(CardCount, NamesTheFirstCardAmiss) {
    struct Case {
        const char* name;
        void (*edit)(MatchState&);
        const char* problem;
    };
    const Case cases[] = {
        {"Whole", [](MatchState&) {}, ""},
        {"Missing", [](MatchState& m) { m.baseCard.erase(m.baseCard.begin() + 3); }, "c-4 is missing"},
        {"Twice", [](MatchState& m) { m.seats[1].PointCard.push_back("s-10"); }, "s-10 is counted 2 times"},
        // A name that is no card comes into a match as a hole.
        {"NotACard", [](MatchState& m) { m.seats[0].cardlist.push_back("x-3"); }, "a hole in a hand, a pile or the stock"},
        {"HoleInAHand", [](MatchState& m) { m.seats[0].cardlist.push_back(""); }, "a hole in a hand, a pile or the stock"},
        {"HolesOnTheTable", [](MatchState& m) { m.tableCards = {"", ""}; }, ""},
    };
    for (const Case& c : cases) {
        MatchState m = Fresh(3);
        c.edit(m);
        std::string problem;
        EXPECT_EQ(MatchRules::CardsAccountedFor(m, problem), std::string(c.problem).empty()) << c.name;
        EXPECT_EQ(problem, c.problem) << c.name;
    }
}

TEST(Seats, ANewTableSizeStartsEverySeatEmpty) {
    // The seats are emptied in place: nothing of a played match may stay behind.
    MatchState m = Fresh(4);
    MatchRules::DealRound(m, Walking());
    for (auto& s : m.seats) {
        s.PointCard = {"c-1"};
        s.scopaCards = {"c-1"};
        s.scopa = 1;
        s.winPoint = 7;
    }
    m.turn = 3;
    m.lastPointPlayer = 2;
    for (int players : {2, 3, 4}) {
        MatchState again = m;
        MatchRules::SeatPlayers(again, players);
        ASSERT_EQ(again.seats.size(), static_cast<size_t>(players));
        for (auto& s : again.seats) EXPECT_EQ(s, SeatState{}) << players << " players";
        EXPECT_EQ(again.turn, 0);
        EXPECT_EQ(again.lastPointPlayer, -1);
    }
}

TEST(RoundScore, FourPlayersScoreAsTwoSidesOfPartners) {
    MatchState m = Fresh(4);
    // The human's side: the settebello and a scopa from the partner; the other side: more cards.
    m.seats[0].PointCard = {"d-7", "c-7"};
    m.seats[2].PointCard = {"d-1", "h-7"};
    m.seats[2].scopa = 1;
    m.seats[1].PointCard = {"c-2", "c-3", "c-4"};
    m.seats[3].PointCard = {"s-2", "s-3", "s-4"};
    m.baseCard.clear();
    RoundScore r = MatchRules::ScoreRound(m);
    ASSERT_EQ(r.sides.size(), 2u);
    EXPECT_EQ(r.sides[0].cardcount, 4);
    EXPECT_EQ(r.sides[0].coin, 2);
    EXPECT_EQ(r.sides[0].stebello, 1);
    EXPECT_EQ(r.sides[0].scopa, 1);
    EXPECT_EQ(r.sides[1].cardcount, 6);
    // Coins, primiera (three sevens against two fours), settebello and the scopa: 4 to 1.
    EXPECT_EQ(r.awards[0].points, 4);
    EXPECT_EQ(r.awards[1].points, 1);
    MatchRules::AddRoundPoints(m, r);
    MatchRules::AddRoundPoints(m, r);
    EXPECT_EQ(MatchRules::SeatScores(m), (std::vector<int>{8, 2, 0, 0}));
}

// ----------------------------------------------------------------------------- the saved record

TEST(SavedRecord, EveryTableSizeRoundTripsThroughItsText) {
    for (int players : {2, 3, 4}) {
        SCOPED_TRACE(players);
        MatchState m = Fresh(players);
        m.Mode = GameMode::Point21;
        m.variants = {true, false, true};
        MatchRules::DealRound(m, Walking());
        m.seats[static_cast<size_t>(players - 1)].winPoint = 9;
        m.turn = players - 1;
        std::string problem;
        EXPECT_TRUE(DataSaver::RoundTrips(m, GameState::PLAYER_TURN, problem)) << problem;

        // The last seat's play, a pile with a scopa, and who captured last survive too.
        const CardId card = m.seats.back().cardlist.front();
        PlayOutcome out = MatchRules::ResolvePlay(m, card);
        if (out.kind == PlayOutcome::Kind::Lay) MatchRules::Lay(m, players - 1, card);
        else MatchRules::Capture(m, players - 1, card, out.slots);
        SeatState& pile = m.seats[static_cast<size_t>(MatchRules::CreditedSeat(m, players - 1))];
        // A table card moves to the pile, as if a sweep had taken it.
        auto live = std::find_if(m.tableCards.begin(), m.tableCards.end(), [](CardId n) { return !n.none(); });
        ASSERT_NE(live, m.tableCards.end());
        pile.PointCard.push_back(*live);
        *live = {};
        MatchRules::RerankTableCard(m);
        pile.scopa = 1;
        pile.scopaCards = {pile.PointCard.back()};
        m.lastPointPlayer = MatchRules::CreditedSeat(m, players - 1);
        EXPECT_TRUE(DataSaver::RoundTrips(m, GameState::PLAYER_TURN, problem)) << problem;
    }
}

TEST(SavedRecord, WhatDoesNotComeBackIsNamed) {
    MatchState m = Fresh(2);
    MatchRules::DealRound(m, Walking());
    std::string problem;
    MatchState bogus = m;
    bogus.tableCards.push_back(bogus.baseCard.front());  // a card twice
    EXPECT_FALSE(DataSaver::RoundTrips(bogus, GameState::PLAYER_TURN, problem));
    EXPECT_NE(problem.find("refused"), std::string::npos) << problem;

    MatchState unknown = m;
    unknown.Mode = "Point15";
    EXPECT_FALSE(DataSaver::RoundTrips(unknown, GameState::PLAYER_TURN, problem));
    EXPECT_NE(problem.find("Point15"), std::string::npos) << problem;
}

}  // namespace
