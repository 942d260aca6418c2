// The expert opponent on the rules alone: what its search is given (only what its seat can
// see), that a seed replays its decision however the work is spread, a table of positions
// where the right play is plain, the round played out to its end, and the worth of a match.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/Random.h"
#include "rules/CardName.h"
#include "rules/ExactEnd.h"
#include "rules/ExpertPlayer.h"
#include "rules/MatchEquity.h"
#include "rules/MatchRules.h"
#include "rules/PublicView.h"
#include "rules/Round.h"

using namespace scopa;
using Names = std::vector<CardId>;

namespace {

RandomRange Seeded(uint64_t seed) {
    return [gen = engine::Pcg32(seed, 3)](int a, int b) mutable {
        return b <= a ? a : a + static_cast<int>(gen.Bounded(static_cast<uint32_t>(b - a)));
    };
}

// A seeded round of `players`, played by the rules for `plays` cards from a random first seat.
MatchState RoundAfter(int players, int plays, uint64_t seed) {
    RandomRange range = Seeded(seed);
    MatchState dealt;
    MatchRules::SeatPlayers(dealt, players);
    dealt.Mode = "Point11";
    MatchRules::DealRound(dealt, range);
    Round r = Round::Resume(dealt, Round::Phase::Opening);
    r.Open(range(0, players));
    for (int k = 0; k < plays; ++k) {
        if (r.Apply(r.RulesPlay()).kind == RoundEvent::Kind::ChoiceOffered)
            r.Choose(MatchRules::BestCapture(r.state(), r.choices()));
        r.Pass();
        if (r.phase() == Round::Phase::Dealing) {
            r.Deal();
            r.Pass();
        }
    }
    return r.state();
}

// The cards `seat` cannot see: the stock, then every other hand.
Names HiddenFrom(const MatchState& m, int seat) {
    Names hidden = m.baseCard;
    for (size_t i = 0; i < m.seats.size(); ++i) {
        const Names& hand = m.seats[i].cardlist;
        if (static_cast<int>(i) != seat) hidden.insert(hidden.end(), hand.begin(), hand.end());
    }
    return hidden;
}

// The same match with its hidden cards dealt otherwise: every hand but `seat`'s and the stock
// hold the same number of cards, drawn afresh from the same hidden ones.
MatchState Rehidden(const MatchState& m, int seat, uint64_t seed) {
    MatchState other = m;
    Names hidden = HiddenFrom(m, seat);
    RandomRange range = Seeded(seed);
    for (size_t i = hidden.size(); i > 1; --i) {
        size_t j = static_cast<size_t>(range(0, static_cast<int>(i)));
        std::swap(hidden[i - 1], hidden[j]);
    }
    size_t next = 0;
    for (size_t i = 0; i < other.seats.size(); ++i)
        if (static_cast<int>(i) != seat)
            for (auto& card : other.seats[i].cardlist) card = hidden[next++];
    for (auto& card : other.baseCard) card = hidden[next++];
    return other;
}

ExpertChoice Decide(const PublicView& v, int playouts = ExpertSearch::kPlayouts) {
    return ExpertPlayer::Choose(v, ExpertPlayer::SourceFor(v), playouts);
}

ExpertChoice DecideAs(OpponentLevel level, const PublicView& v) {
    return ExpertPlayer::Choose(v, ExpertPlayer::SourceFor(v), OpponentLevels::Search(level));
}

}  // namespace

// ----------------------------------------------------------------------------- what the search sees

TEST(PublicView, HoldsNothingOfAnotherHandOrTheStock) {
    for (int players : {2, 3, 4})
        for (int plays : {0, 5, 13, 26, 31}) {  // 26: the last deal but one; 31: the stock empty
            SCOPED_TRACE(std::to_string(players) + " players after " + std::to_string(plays) + " plays");
            MatchState m = RoundAfter(players, plays, 100 + static_cast<uint64_t>(players * 31 + plays));
            int seat = m.turn;
            MatchState other = Rehidden(m, seat, 7);
            if (plays < 26) ASSERT_NE(other, m);  // late, a few hidden cards may fall as they lay
            PublicView view = PublicView::Of(m, seat);
            // Dealing the hidden cards otherwise changes nothing the seat is given, nor its decision.
            EXPECT_EQ(view, PublicView::Of(other, seat));
            EXPECT_EQ(Decide(view, 200), Decide(PublicView::Of(other, seat), 200));
            if (plays == 0 || plays >= 26)
                EXPECT_EQ(DecideAs(OpponentLevel::Master, view), DecideAs(OpponentLevel::Master, PublicView::Of(other, seat)));
            // What it has not seen is exactly the other hands and the stock.
            Names hidden = HiddenFrom(m, seat);
            Names unseen = view.Unseen();
            std::sort(hidden.begin(), hidden.end());
            std::sort(unseen.begin(), unseen.end());
            EXPECT_EQ(unseen, hidden);
            for (size_t i = 0; i < m.seats.size(); ++i)
                EXPECT_EQ(view.seats()[i].handSize, static_cast<int>(m.seats[i].cardlist.size()));
        }
}

TEST(PublicView, ImaginesAMatchItCannotTellFromTheRealOne) {
    MatchState m = RoundAfter(3, 7, 5);
    int seat = m.turn;
    PublicView view = PublicView::Of(m, seat);
    RandomRange range = Seeded(11);
    std::set<Names> stocks;
    for (int k = 0; k < 5; ++k) {
        MatchState imagined = view.Imagine(range);
        EXPECT_EQ(PublicView::Of(imagined, seat), view);
        EXPECT_EQ(imagined.turn, seat);
        std::string problem;
        EXPECT_TRUE(MatchRules::CardsAccountedFor(imagined, problem)) << problem;
        stocks.insert(imagined.baseCard);
    }
    EXPECT_GT(stocks.size(), 1u);  // the hidden cards are dealt at random, not copied
}

// ----------------------------------------------------------------------------- a seed replays it

TEST(ExpertSearch, ASeedReplaysTheDecisionHoweverTheWorkIsSpread) {
    constexpr int kBudget = 300;  // the spread of the work matters, not its size
    for (int players : {2, 4}) {
        MatchState m = RoundAfter(players, 3, 40 + static_cast<uint64_t>(players));
        PublicView view = PublicView::Of(m, m.turn);
        ExpertChoice once = Decide(view, kBudget);
        EXPECT_EQ(Decide(view, kBudget), once);
        for (int slice : {1, 7, 100}) {
            ExpertSearch search(view, ExpertPlayer::SourceFor(view), kBudget);
            int calls = 0;
            while (!search.Run(slice)) ++calls;
            EXPECT_GT(calls, 0);
            EXPECT_EQ(search.Result(), once) << "in slices of " << slice;
        }
    }
}

// Master's search: in playouts early in the round, looking ahead to the last deal, and solved
// exactly at its end.
TEST(ExpertSearch, ASeedReplaysMastersDecisionHoweverTheWorkIsSpread) {
    const SearchSettings master = OpponentLevels::Search(OpponentLevel::Master);
    for (int players : {2, 3, 4})
        for (int plays : {2, 26, 31}) {  // 26: at two players, the last deal but one
            SCOPED_TRACE(std::to_string(players) + " players after " + std::to_string(plays) + " plays");
            MatchState m = RoundAfter(players, plays, 60 + static_cast<uint64_t>(players));
            PublicView view = PublicView::Of(m, m.turn);
            ExpertChoice once = DecideAs(OpponentLevel::Master, view);
            for (int slice : {1, 13, 5000}) {
                ExpertSearch search(view, ExpertPlayer::SourceFor(view), master);
                while (!search.Run(slice)) {
                }
                EXPECT_EQ(search.Result(), once) << "in slices of " << slice;
            }
        }
}

// Once the stock is empty, the worlds a seat can be in are every way the cards it has not
// seen lie in the other hands, each once, and none it could tell from the real match.
TEST(ExactEnd, EnumeratesEveryWorldTheSeatCannotTellApart) {
    struct Case {
        int players, plays;
        size_t worlds;  // the multinomial of the unseen cards over the other hands
    };
    // Two players: one world. Three, after 28 plays: 8 cards left, 3+2+3 or so, and the two
    // other hands' split of what this seat has not seen. Four after 28: 2+2+2+2 -> 6!/(2!2!2!).
    for (Case c : {Case{2, 31, 1}, Case{4, 28, 90}}) {
        SCOPED_TRACE(std::to_string(c.players) + " players");
        MatchState m = RoundAfter(c.players, c.plays, 70);
        ASSERT_TRUE(m.baseCard.empty());
        PublicView view = PublicView::Of(m, m.turn);
        std::vector<MatchState> worlds = ExactEnd::Worlds(view);
        EXPECT_EQ(worlds.size(), c.worlds);
        std::set<std::vector<Names>> hands;
        bool real = false;
        for (const MatchState& w : worlds) {
            EXPECT_EQ(PublicView::Of(w, m.turn), view);
            std::vector<Names> split;
            for (auto& seat : w.seats) split.push_back(seat.cardlist);
            hands.insert(split);
            std::vector<Names> truth;
            for (auto& seat : m.seats) truth.push_back(seat.cardlist);
            std::vector<Names> sortedSplit = split;
            for (auto& h : sortedSplit) std::sort(h.begin(), h.end());
            for (auto& h : truth) std::sort(h.begin(), h.end());
            real = real || sortedSplit == truth;
        }
        EXPECT_EQ(hands.size(), worlds.size()) << "each world once";
        EXPECT_TRUE(real) << "the real match is one of them";
    }
    // Early in the round, or with too many lines of play, nothing is enumerated.
    MatchState early = RoundAfter(4, 4, 70);
    EXPECT_TRUE(ExactEnd::Worlds(PublicView::Of(early, early.turn)).empty());
    MatchState full = RoundAfter(4, 24, 70);  // the last deal just dealt: 1680 worlds of 1296 lines
    EXPECT_TRUE(ExactEnd::Worlds(PublicView::Of(full, full.turn)).empty());
}

TEST(ExpertSearch, ASinglePlayNeedsNoSearchAndAnEmptyHandNone) {
    MatchState m = RoundAfter(2, 0, 3);
    m.seats[static_cast<size_t>(m.turn)].cardlist.resize(1);
    m.tableCards.clear();  // one card and nothing to take: it can only be laid
    PublicView one = PublicView::Of(m, m.turn);
    ExpertSearch search(one, Seeded(1));
    EXPECT_TRUE(search.Done());
    EXPECT_EQ(search.Result().card, 0);
    m.seats[static_cast<size_t>(m.turn)].cardlist.clear();
    EXPECT_EQ(Decide(PublicView::Of(m, m.turn)).card, -1);
}

// ----------------------------------------------------------------------------- plain positions

struct Position {
    const char* name;
    Names table;
    Names hand;     // the expert's, seat 0 of two, to play; the other hand holds as many
    Names unseen;   // the other hand and the stock; empty: every card not named in the row
    Names plays;    // the right plays: any of them
    Names takes;    // the table cards the play takes
};

void PrintTo(const Position& p, std::ostream* os) { *os << p.name; }

// Two players, seat 0 to play, 0 to 0 in a match to 11. When the row lists the unseen cards,
// the rest of the deck lies in the two captured piles, one card each in turn: a late deal,
// where the cards still out are known.
const Position kPositions[] = {
    // Table 3 + 4: the 7 sweeps it (a scopa); nothing else takes a card.
    {"TakesTheSweep", {"c-3", "h-4"}, {"h-10", "s-7", "c-6"}, {}, {"s-7"}, {"c-3", "h-4"}},
    // Table 5 + 2: the settebello sweeps it, a scopa and the settebello at once.
    {"SweepsWithTheSettebello", {"c-5", "s-2"}, {"c-1", "h-8", "d-7"}, {}, {"d-7"}, {"c-5", "s-2"}},
    // The settebello lies on the table: the 7 takes it before the 4 takes the other four.
    {"TakesTheSettebello", {"c-4", "d-7"}, {"h-4", "c-1", "s-7"}, {}, {"s-7"}, {"d-7"}},
    // Nothing takes, and the three other sevens are among the nine cards still out: laid, the
    // settebello would most likely be taken. The 9 and the 8 are safe (no card takes 19 or 18).
    {"KeepsTheSettebelloOffTheTable", {"c-10"}, {"d-7", "s-9", "c-8"},
     {"c-7", "h-7", "s-7", "c-2", "h-4", "s-5", "d-1", "h-6", "s-3"}, {"s-9", "c-8"}, {}},
    // Laid beside the 3, the settebello could be taken by a 7 alone or a 10 (3 + 7), and three of
    // each are out; the 9 and the 8 leave no sum to sweep.
    {"KeepsTheSettebelloFromASum", {"h-3", "c-10"}, {"d-7", "c-9", "s-8"},
     {"c-7", "h-10", "s-7", "d-10", "h-7", "c-1", "s-2", "h-5", "c-6"}, {"c-9", "s-8"}, {}},
    // A 10 takes 7 + 3, 4 + 6 or 1 + 3 + 6: the set with the settebello, which leaves 4 + 6 + 1 = 11,
    // no scopa for the other seat. (The 9 could only take 3 + 6, leaving the settebello out.)
    {"ChoosesTheSetWithTheSettebello", {"d-7", "c-3", "s-4", "h-6", "c-1"}, {"c-10", "h-9"}, {}, {"c-10"},
     {"d-7", "c-3"}},
};

class ExpertPositions : public ::testing::TestWithParam<Position> {};

TEST_P(ExpertPositions, PlaysTheRightCard) {
    const Position& p = GetParam();
    MatchState m;
    MatchRules::SeatPlayers(m, 2);
    m.Mode = "Point11";
    MatchRules::NewDeck(m);
    auto take = [&m](const Names& names, Names& to) {
        for (auto& n : names) {
            auto it = std::find(m.baseCard.begin(), m.baseCard.end(), n);
            ASSERT_NE(it, m.baseCard.end()) << n;
            to.push_back(n);
            m.baseCard.erase(it);
        }
    };
    take(p.table, m.tableCards);
    take(p.hand, m.seats[0].cardlist);
    Names unseen = p.unseen;
    if (unseen.empty()) {
        unseen = m.baseCard;
    } else {
        Names rest;
        for (auto& n : m.baseCard)
            if (std::find(unseen.begin(), unseen.end(), n) == unseen.end()) rest.push_back(n);
        for (size_t i = 0; i < rest.size(); ++i) take({rest[i]}, m.seats[i % 2].PointCard);
        m.lastPointPlayer = 1;
    }
    // The other hand: as many unseen cards as the expert holds.
    take(Names(unseen.begin(), unseen.begin() + static_cast<long>(p.hand.size())), m.seats[1].cardlist);
    m.turn = 0;

    ExpertChoice c = Decide(PublicView::Of(m, 0));
    EXPECT_NE(std::find(p.plays.begin(), p.plays.end(), c.id), p.plays.end()) << c.id;
    Names takes;
    for (int slot : c.taken) takes.push_back(m.tableCards[static_cast<size_t>(slot)]);
    EXPECT_EQ(takes, p.takes);
}

INSTANTIATE_TEST_SUITE_P(Table, ExpertPositions, ::testing::ValuesIn(kPositions),
                         [](const auto& info) { return std::string(info.param.name); });

// ----------------------------------------------------------------------------- a round played out

TEST(RoundPlayOut, EndsSweptWithEveryCardInAPile) {
    for (int players : {2, 3, 4})
        for (uint64_t seed : {1, 2, 3}) {
            MatchState m = RoundAfter(players, static_cast<int>(seed * 4), seed);
            Round imagined = Round::Resume(PublicView::Of(m, m.turn).Imagine(Seeded(seed)), Round::Phase::Turn);
            imagined.Apply({imagined.state().seats[static_cast<size_t>(imagined.seat())].cardlist.front(), {}});
            imagined.PlayOut();
            EXPECT_EQ(imagined.phase(), Round::Phase::Scoring);
            EXPECT_EQ(imagined.state().HandCount(), 0);
            EXPECT_TRUE(imagined.state().baseCard.empty());
            size_t piled = 0;
            for (auto& s : imagined.state().seats) piled += s.PointCard.size();
            EXPECT_EQ(piled, 40u) << players << " players, seed " << seed;
        }
}

// ----------------------------------------------------------------------------- what an end is worth

TEST(MatchEquity, ChanceToWinFollowsTheMatchRules) {
    // Decided scores are certain; a lead is worth more; a side of four must exceed 11.
    EXPECT_EQ(MatchEquity::ChanceToWin({11, 9}, 11), 1.0);
    EXPECT_EQ(MatchEquity::ChanceToWin({12, 13}, 11), 0.0);
    EXPECT_NEAR(MatchEquity::ChanceToWin({11, 11}, 11), 0.5, 1e-9);  // level at the target: another round
    EXPECT_NEAR(MatchEquity::ChanceToWin({0, 0}, 11), 0.5, 1e-9);
    EXPECT_GT(MatchEquity::ChanceToWin({9, 5}, 11), MatchEquity::ChanceToWin({5, 5}, 11));
    EXPECT_GT(MatchEquity::ChanceToWin({10, 8}, 11), MatchEquity::ChanceToWin({10, 8}, 21));
    EXPECT_LT(MatchEquity::ChanceToWin({11, 9}, 12), 1.0);
    EXPECT_NEAR(MatchEquity::ChanceToWin({3, 3, 3}, 11), 1.0 / 3, 1e-9);
    EXPECT_GT(MatchEquity::ChanceToWin({8, 3, 3}, 21), MatchEquity::ChanceToWin({3, 8, 3}, 21));
}
