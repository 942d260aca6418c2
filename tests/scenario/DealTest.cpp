// Dealing: the deck, the seats of each table size, the first table, the deals of a round down
// to the empty deck with the pile's count, and taps that must not play a card.
#include <algorithm>
#include <set>

#include <gtest/gtest.h>

#include "TableSetup.h"
#include "match/ChoseBanner.h"
#include "presentation/Card.h"
#include "rules/CaculateCard.h"
#include "rules/GameConstants.h"
#include "session/GameControl.h"
#include "settings/GameSettings.h"

using namespace scopa;
using scenario::Names;

namespace {

TEST(Deck, FortyDistinctCardsInSuitOrder) {
    MatchState m;
    MatchRules::NewDeck(m);
    EXPECT_EQ(m.baseCard.size(), 40u);
    EXPECT_EQ(std::set<CardId>(m.baseCard.begin(), m.baseCard.end()).size(), 40u);
    EXPECT_EQ(m.Cardbase, m.baseCard);
    EXPECT_EQ(m.baseCard.front(), "c-1");
    EXPECT_EQ(m.baseCard[10], "d-1");
    EXPECT_EQ(m.baseCard[16], "d-7");
    EXPECT_EQ(m.baseCard.back(), "s-10");
    EXPECT_TRUE(m.tableCards.empty());
    EXPECT_TRUE(m.usedCards.empty());
}

// ----------------------------------------------------------------------------- a whole round

struct RoundCase {
    int players;
    std::vector<int> towards;  // the seats in turn order
    int laterDeals;            // deals after the first, until the deck is empty
};

void PrintTo(const RoundCase& c, std::ostream* os) { *os << c.players << " players"; }

const RoundCase kRounds[] = {
    {2, {0, 2}, 5},
    {3, {0, 1, 3}, 3},
    {4, {0, 1, 2, 3}, 2},
};

class DealsOfARound : public ::testing::TestWithParam<RoundCase> {};

TEST_P(DealsOfARound, UntilTheDeckIsEmpty) {
    const RoundCase& c = GetParam();
    scenario::GameFixture g(20 + static_cast<uint64_t>(c.players));
    g.Step();
    Dealer* d = Dealer::single;
    GameSettings::SetAnimSpeed(-1);
    d->player_main->isAi = true;  // the computer plays every seat
    int plays = 0;
    std::string problem;
    Dealer::afterPlay = [&] {
        ++plays;
        if (problem.empty() && !d->CheckCardAccounting(problem)) ADD_FAILURE() << problem;
    };
    d->NewGame(c.players, "OneRound");

    std::vector<int> towards;
    for (auto& s : d->players) towards.push_back(s->toward);
    EXPECT_EQ(towards, c.towards);
    EXPECT_EQ(d->match().usedCards.size(), static_cast<size_t>(3 * c.players + 4));

    engine::Node* label = d->CardBase->restNum.get();
    engine::Node* pile = d->CardBase->pile.get();
    const int afterFirst = 40 - 3 * c.players - 4;
    bool firstDealt = false, topShown = false;
    int laterDeals = 0;
    size_t deck = d->match().baseCard.size();
    ASSERT_EQ(deck, static_cast<size_t>(afterFirst));
    ASSERT_TRUE(g.RunUntil([&] {
        if (!firstDealt && !d->sendingcard) {
            firstDealt = true;
            EXPECT_EQ(d->CardBase->count, afterFirst);
            EXPECT_EQ(label->text ? label->text->text : "", std::to_string(afterFirst));
            EXPECT_TRUE(pile->activeSelf());
        }
        if (d->match().baseCard.size() != deck) {
            EXPECT_EQ(deck - d->match().baseCard.size(), static_cast<size_t>(3 * c.players)) << "deal " << laterDeals + 2;
            deck = d->match().baseCard.size();
            ++laterDeals;
        }
        if (d->playerAI_up->node()->activeSelf()) topShown = true;
        return !Dealer::state_gaming;
    }, 900));
    EXPECT_EQ(laterDeals, c.laterDeals);
    EXPECT_EQ(plays, 36);
    EXPECT_TRUE(d->match().baseCard.empty());
    EXPECT_EQ(d->CardBase->count, 0);
    EXPECT_FALSE(pile->activeSelf()) << "the pile is hidden once the deck is empty";
    EXPECT_EQ(topShown, c.players != 3) << "the top seat is shown exactly when it plays";
    EXPECT_TRUE(problem.empty()) << problem;
}

INSTANTIATE_TEST_SUITE_P(Tables, DealsOfARound, ::testing::ValuesIn(kRounds),
                         [](const auto& info) { return std::to_string(info.param.players) + "Players"; });

// A first table of four cards all 7 or higher is drawn again: over many new games every
// first table holds a card of 6 or less (about one deal in twenty would fail otherwise).
TEST(FirstTable, NeverOnlySevensAndAbove) {
    scenario::GameFixture g(31);
    g.Step();
    Dealer* d = Dealer::single;
    int highHandsSeen = 0;
    for (int game = 0; game < 400; ++game) {
        int players = 2 + game % 3;
        d->NewGame(players, "OneRound");
        ASSERT_EQ(d->match().tableCards.size(), 4u);
        EXPECT_LE(CaculateCard::Min(d->match().tableCards), 6) << ::testing::PrintToString(d->match().tableCards);
        std::set<CardId> distinct(d->match().tableCards.begin(), d->match().tableCards.end());
        EXPECT_EQ(distinct.size(), 4u);
        for (auto& s : d->players) EXPECT_EQ(s->state().cardlist.size(), 3u);
        EXPECT_EQ(d->match().baseCard.size(), static_cast<size_t>(40 - 3 * players - 4));
        // The hands were drawn first; a hand of only high cards is nothing special.
        for (auto& s : d->players)
            if (CaculateCard::Min(s->state().cardlist) >= 7) ++highHandsSeen;
        std::string problem;
        ASSERT_TRUE(d->CheckCardAccounting(problem)) << problem;
    }
    EXPECT_GT(highHandsSeen, 10);  // the draw itself often gives three cards of 7 or more
}

// ----------------------------------------------------------------------------- taps that do nothing

struct TapCase {
    const char* name;
    bool humanTurn;      // whether the human has the turn when tapping
    const char* target;  // the node tapped
};

void PrintTo(const TapCase& c, std::ostream* os) { *os << c.name; }

const TapCase kTaps[] = {
    {"OwnCardOutsideTheTurn", false, "Canvas/player_main/handTrans/h5"},
    {"ComputerCardInTheHumanTurn", true, "Canvas/playerAI_up/handTrans/s9"},
    {"ComputerCardOutsideTheTurn", false, "Canvas/playerAI_up/handTrans/s9"},
    {"TableCardInTheHumanTurn", true, "Canvas/TableCard/c8"},
};

class TapDoesNothing : public ::testing::TestWithParam<TapCase> {};

TEST_P(TapDoesNothing, NoCardIsPlayed) {
    const TapCase& c = GetParam();
    scenario::GameFixture g(12);
    Dealer* d = scenario::DealWithoutPlay(g, 2);
    scenario::SetPosition(d, {.table = {"c-8", "c-2"}, .hands = {{"h-5", "c-6"}, {"s-9", "h-10"}}});
    int plays = 0;
    Dealer::afterPlay = [&] { ++plays; };
    if (c.humanTurn) d->player_main->SetMyTurn(true);
    g.RunFor(0.5);
    engine::Node* n = g.Find(c.target);
    ASSERT_NE(n, nullptr) << c.target;
    ASSERT_TRUE(n->activeInHierarchy());
    g.Tap(n);
    g.RunFor(1);
    EXPECT_EQ(plays, 0);
    EXPECT_EQ(d->player_main->state().cardlist, (Names{"h-5", "c-6"}));
    EXPECT_EQ(d->playerAI_up->state().cardlist, (Names{"s-9", "h-10"}));
    EXPECT_EQ(d->match().tableCards, (Names{"c-8", "c-2"}));
    EXPECT_EQ(d->player_main->myTurn, c.humanTurn);
}

INSTANTIATE_TEST_SUITE_P(Cases, TapDoesNothing, ::testing::ValuesIn(kTaps),
                         [](const auto& info) { return std::string(info.param.name); });

// While the capture choice is open the human's hand does not play; the choice itself does.
TEST(TapDuringChoice, HandIsIgnoredUntilAGroupIsChosen) {
    scenario::GameFixture g(12);
    Dealer* d = scenario::DealWithoutPlay(g, 2);
    // Table [5, 5]: the human's 5 opens the choice; the 6 stays in hand.
    scenario::SetPosition(d, {.table = {"c-5", "s-5"}, .hands = {{"h-5", "c-6"}, {"s-9"}}});
    int plays = 0;
    Dealer::afterPlay = [&] { ++plays; };
    scenario::GiveTurn(d, 0);
    g.RunFor(0.3);
    scenario::TapHandCard(g, "player_main", "h-5");
    ASSERT_TRUE(d->choseBanner->isOpen());
    g.TapAt(d->player_main->HandCard.back()->node()->position().xy());  // where the 6 lies
    g.RunFor(1);
    EXPECT_TRUE(d->choseBanner->isOpen());
    EXPECT_EQ(d->player_main->state().cardlist, (Names{"h-5", "c-6"}));
    EXPECT_FALSE(d->playerAI_up->myTurn);
    EXPECT_EQ(d->playerAI_up->state().cardlist, (Names{"s-9"}));
    g.Tap(g.Find("Canvas/choseBanner/layout/group_1"));
    EXPECT_EQ(d->player_main->state().cardlist, (Names{"c-6"}));
    EXPECT_EQ(d->match().tableCards, (Names{"c-5", ""}));
    EXPECT_EQ(plays, 2);  // the 5 when tapped, and its capture when chosen
}

// Captured cards lie in the pile for good: tapping the human's own pile in the human's turn,
// or the cards of a final sweep, plays nothing.
TEST(TapOnPile, CapturedCardsDoNotPlay) {
    scenario::GameFixture g(12);
    Dealer* d = scenario::DealWithoutPlay(g, 2);
    // Table [5, 9]: the human's 5 takes the 5; the computer lays its 2; the human's turn again.
    scenario::SetPosition(d, {.table = {"c-5", "s-9"}, .hands = {{"h-5", "c-6"}, {"s-2"}}});
    int plays = 0;
    Dealer::afterPlay = [&] { ++plays; };
    scenario::GiveTurn(d, 0);
    g.RunFor(0.3);
    scenario::TapHandCard(g, "player_main", "h-5");
    ASSERT_TRUE(g.RunUntil([&] { return d->player_main->myTurn; }, 5));
    g.RunFor(1);
    ASSERT_EQ(plays, 2);
    ASSERT_EQ(d->player_main->PointCardList.size(), 2u);
    for (auto& card : d->player_main->PointCardList) {
        ASSERT_EQ(card->node()->parent(), d->player_main->pointTrans.get());
        g.TapAt(card->node()->position().xy());
        EXPECT_EQ(plays, 2) << "tapping " << card->card_name << " in the pile played a card";
        EXPECT_EQ(d->player_main->state().cardlist, (Names{"c-6"}));
        EXPECT_TRUE(d->player_main->myTurn);
    }
}

// ----------------------------------------------------------------------------- a new game over an old one

// A new game in the middle of the first deal: the old deal stops, and every seat ends with the
// three cards of the new one.
TEST(NewGameOverOld, DuringTheFirstDeal) {
    scenario::GameFixture g(14);
    g.Step();
    Dealer* d = Dealer::single;
    for (auto* s : scenario::AllSeats(d)) s->isAi = false;
    d->NewGame(4, "OneRound");
    g.RunFor(1.6);  // part of the hands dealt
    d->NewGame(2, "OneRound");
    ASSERT_TRUE(g.RunUntil([&] { return !d->sendingcard; }, 10));
    g.RunFor(3);
    for (auto& s : d->players) {
        EXPECT_EQ(s->HandCard.size(), 3u) << s->toward;
        EXPECT_EQ(s->state().cardlist.size(), 3u) << s->toward;
    }
    EXPECT_EQ(d->TableCard->tableCards.size(), 4u);
    EXPECT_EQ(d->CardBase->count, 30);
    int turns = 0;
    for (auto& s : d->players) turns += s->myTurn ? 1 : 0;
    EXPECT_EQ(turns, 1);
}

// A new game while the capture choice is open closes it; a tap where a group was does nothing.
TEST(NewGameOverOld, ClosesAnOpenChoice) {
    scenario::GameFixture g(14);
    Dealer* d = scenario::DealWithoutPlay(g, 2);
    scenario::SetPosition(d, {.table = {"c-5", "s-5"}, .hands = {{"h-5"}, {"s-9"}}});
    scenario::GiveTurn(d, 0);
    g.RunFor(0.3);
    scenario::TapHandCard(g, "player_main", "h-5");
    ASSERT_TRUE(d->choseBanner->isOpen());
    engine::Vec2 group = g.Find("Canvas/choseBanner/layout/group_0")->position().xy();
    for (auto* s : scenario::AllSeats(d)) s->isAi = false;
    d->NewGame(2, "OneRound");
    EXPECT_FALSE(d->choseBanner->isOpen());
    EXPECT_TRUE(d->choseBanner->groupList.empty());
    g.TapAt(group);
    ASSERT_TRUE(g.RunUntil([&] { return !d->sendingcard; }, 10));
    EXPECT_EQ(d->GetTableCardCount(), 4);
    for (auto& s : d->players) EXPECT_TRUE(s->state().PointCard.empty());
}

// The end of the old round, already scheduled, does not end the new game's round.
TEST(NewGameOverOld, CancelsTheOldRoundsEnd) {
    scenario::GameFixture g(14);
    Dealer* d = scenario::DealWithoutPlay(g, 2);
    // The human's last card is laid on [9]; the sweep starts 0.6 s later, the round's end 2 s after.
    scenario::SetPosition(d, {.table = {"c-9"}, .hands = {{"h-2"}, {}}, .deck = 0});
    d->round.Edit().lastPointPlayer = d->SeatIndex(d->playerAI_up.get());
    int rounds = 0;
    Dealer::afterRound = [&] { ++rounds; };
    scenario::GiveTurn(d, 0);
    g.RunFor(0.3);
    scenario::TapHandCard(g, "player_main", "h-2");
    g.RunFor(1);  // the sweep has started
    for (auto* s : scenario::AllSeats(d)) s->isAi = false;
    d->NewGame(2, "OneRound");
    g.RunFor(8);
    EXPECT_EQ(rounds, 0);
    EXPECT_TRUE(Dealer::state_gaming);
    EXPECT_EQ(d->GetTableCardCount(), 4);
    std::string problem;
    EXPECT_TRUE(d->CheckCardAccounting(problem)) << problem;
}

// ----------------------------------------------------------------------------- the first turn

// The first turn goes to a uniformly drawn seat; the match is saved at that seat's turn.
TEST(FirstTurn, RandomSeatAndASaveOfItsTurn) {
    scenario::GameFixture g(16);
    g.Step();
    Dealer* d = Dealer::single;
    GameSettings::SetAnimSpeed(-1);
    for (auto* s : scenario::AllSeats(d)) s->isAi = false;  // nobody plays: only the first turn
    const struct {
        int players, games;
    } rows[] = {{2, 120}, {4, 240}};
    for (auto& r : rows) {
        std::vector<int> first(static_cast<size_t>(r.players), 0);
        for (int game = 0; game < r.games; ++game) {
            d->NewGame(r.players, "OneRound");
            GameControl::saver.gamestate = GameState::GAME_OPTION;
            ASSERT_TRUE(g.RunUntil([&] { return !d->sendingcard; }, 10));
            int seat = d->match().turn;
            ASSERT_TRUE(d->players[static_cast<size_t>(seat)]->myTurn);
            ++first[static_cast<size_t>(seat)];
            EXPECT_EQ(GameControl::saver.gamestate, GameState::PLAYER_TURN) << "first turn to seat " << seat;
            EXPECT_EQ(GameControl::saver.turn, seat);
        }
        int expected = r.games / r.players;
        for (int n : first) {
            EXPECT_GT(n, expected * 6 / 10) << ::testing::PrintToString(first);
            EXPECT_LT(n, expected * 14 / 10) << ::testing::PrintToString(first);
        }
    }
}

TEST(NextRound, DoesNothingInASingleRoundMatch) {
    scenario::GameFixture g(16);
    Dealer* d = scenario::DealWithoutPlay(g, 2);
    Names table = d->match().tableCards, hand = d->player_main->state().cardlist;
    size_t deck = d->match().baseCard.size();
    d->NewRound();
    g.RunFor(3);
    EXPECT_EQ(d->match().tableCards, table);
    EXPECT_EQ(d->player_main->state().cardlist, hand);
    EXPECT_EQ(d->match().baseCard.size(), deck);
    EXPECT_FALSE(d->sendingcard);
}
}  // namespace
