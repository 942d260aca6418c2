// Whole rounds with the human tapping cards and choice groups at random: after every play and
// at every human turn the table, the hands and the piles must agree with one another.
#include <gtest/gtest.h>

#include "TableSetup.h"
#include "engine/Random.h"
#include "match/CardGroup.h"
#include "match/ChoseBanner.h"
#include "presentation/Card.h"
#include "session/Option.h"
#include "settings/GameSettings.h"

using namespace scopa;
using scenario::Names;

namespace {

// What holds between any two plays.
void CheckBookkeeping(Dealer* d, const std::string& when) {
    // The rule slots and the displayed cards are compared slot by slot, holes included, so both
    // must keep the same length and order. The sizes are asserted before the loop because it
    // indexes the displayed cards by the count of names.
    TableCards* t = d->TableCard.get();
    const Names names = CardsOf(t->Names(), true);
    ASSERT_EQ(d->match().tableCards, names) << when;
    ASSERT_EQ(t->tableCards.size(), names.size()) << when;
    bool hole = false;
    for (size_t i = 0; i < names.size(); ++i) {
        CardId name = names[i];
        // Holes may only trail the live cards: live, live, hole passes, while live, hole, live
        // fails at slot 2.
        EXPECT_FALSE(hole && !name.none()) << when << ": a live card behind a hole at slot " << i;
        hole = hole || name.none();
        Card* c = t->tableCards[i].get();
        ASSERT_NE(c, nullptr) << when << ", slot " << i;
        // A hole still has a Card object, but a disabled one; its name is not compared, so it may
        // be stale.
        EXPECT_EQ(c->cardenable, !name.none()) << when << ", slot " << i;
        if (!name.none()) EXPECT_EQ(c->card_name, name.name()) << when << ", slot " << i;
    }
    std::string problem;
    EXPECT_TRUE(d->CheckCardAccounting(problem)) << when << ": " << problem;
}

// What holds once the cards have come to rest, at the human's turn.
void CheckAtRest(Dealer* d, const std::string& when) {
    CheckBookkeeping(d, when);
    TableCards* t = d->TableCard.get();
    const Names names = CardsOf(t->Names(), true);
    int cardsUnderTable = 0;
    // Counting the node's children finds a card that stayed parented to the table after its slot
    // let go of it, which the slot list alone would not show.
    for (auto& child : t->node()->children())
        if (child->GetComponent<Card>()) ++cardsUnderTable;
    EXPECT_EQ(cardsUnderTable, static_cast<int>(t->tableCards.size())) << when << ": stray cards on the table";
    for (size_t i = 0; i < t->tableCards.size(); ++i) {
        if (names[i].none()) continue;
        engine::Vec2 want = t->GetCardPositon(static_cast<int>(i));
        engine::Vec3 at = t->tableCards[i]->node()->localPosition;
        EXPECT_NEAR(at.x, want.x, 0.5f) << when << ", slot " << i;
        EXPECT_NEAR(at.y, want.y, 0.5f) << when << ", slot " << i;
    }
    for (auto& seat : d->players) {
        Names hand;
        for (size_t i = 0; i < seat->HandCard.size(); ++i) {
            // The index, the owner and the parent node must all move together whenever a card
            // leaves the hand, or a later card keeps its old index.
            Card* c = seat->HandCard[i].get();
            hand.push_back(CardId(c->card_name));
            EXPECT_EQ(c->index, static_cast<int>(i)) << when;
            EXPECT_EQ(c->belongs.get(), seat.get()) << when;
            EXPECT_EQ(c->node()->parent(), seat->handTrans.get()) << when;
            // The human sees its own hand; the computers' cards lie face down.
            if (seat->isAi) EXPECT_TRUE(c->back) << when << ": " << c->card_name;
            else EXPECT_TRUE(c->showingFace()) << when << ": " << c->card_name;
        }
        // Compared as sequences, so the same cards in another order fail too.
        EXPECT_EQ(hand, seat->state().cardlist) << when << ", seat " << seat->toward;
        Names pile;
        for (auto& c : seat->PointCardList) {
            pile.push_back(CardId(c->card_name));
            EXPECT_EQ(c->node()->parent(), seat->pointTrans.get()) << when << ": " << c->card_name << " not in the pile";
        }
        EXPECT_EQ(pile, seat->state().PointCard) << when << ", seat " << seat->toward;
    }
}

struct RandomCase {
    int players;
    uint64_t seed;
    bool asso;
    float animSpeed;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// RandomCase.
void PrintTo(const RandomCase& c, std::ostream* os) { *os << c.players << " players, seed " << c.seed; }

// Each table size runs with asso both on and off.
const RandomCase kRandom[] = {
    {2, 1, false, 1}, {2, 2, true, 1.5f}, {2, 3, false, -1}, {3, 4, false, 1}, {3, 5, true, 1.5f},
    {4, 6, false, 1}, {4, 7, true, -1},   {4, 8, false, 1.5f},
};

class RandomRound : public ::testing::TestWithParam<RandomCase> {};

TEST_P(RandomRound, StaysConsistent) {
    const RandomCase& c = GetParam();
    scenario::GameFixture g(c.seed);
    g.Step();
    Dealer* d = Dealer::single;
    Option::SetAsso(c.asso);
    GameSettings::SetAnimSpeed(c.animSpeed);
    // The taps draw from a generator of their own, so a seed repeats the same picks.
    engine::Pcg32 human(c.seed, 99);
    int plays = 0, choices = 0;
    // Installed before NewGame so that the round's first play is counted too.
    Dealer::afterPlay = [&] {
        ++plays;
        CheckBookkeeping(d, "after play " + std::to_string(plays));
    };
    d->NewGame(c.players, "OneRound");
    ASSERT_TRUE(g.RunUntil([&] {
        // A fatal assertion only leaves the helper it is in, so the run is stopped here by
        // reporting the condition as met.
        if (::testing::Test::HasFatalFailure()) return true;
        if (d->player_main->myTurn) {
            // The positions are checked only after the cards have had time to settle.
            g.RunFor(0.3);
            CheckAtRest(d, "turn before play " + std::to_string(plays + 1));
            auto& hand = d->player_main->state().cardlist;
            scenario::TapHandCard(g, "player_main", hand[human.Bounded(static_cast<uint32_t>(hand.size()))]);
            if (d->choseBanner->isOpen()) {
                ++choices;
                size_t k = human.Bounded(static_cast<uint32_t>(d->choseBanner->groupList.size()));
                g.Tap(g.Find("Canvas/choseBanner/layout/group_" + std::to_string(k)));
                EXPECT_FALSE(d->choseBanner->isOpen());
            }
        }
        return !Dealer::state_gaming;
    }, 900));
    // 40 cards less the 4 laid on the table leave 36 plays from the hands. Each group choice is
    // expected to add one more callback, so 3 choices give 39.
    EXPECT_EQ(plays, 36 + choices);
    g.RunFor(3);
    std::string problem;
    EXPECT_TRUE(d->CheckCardAccounting(problem)) << problem;
    int captured = 0;
    for (auto& seat : d->players) captured += static_cast<int>(seat->state().PointCard.size());
    // The whole deck must end in the piles, including what was left on the table.
    EXPECT_EQ(captured, 40);
}

INSTANTIATE_TEST_SUITE_P(Cases, RandomRound, ::testing::ValuesIn(kRandom),
                         [](const auto& info) {
                             // Test names must be unique and alphanumeric; the first case becomes
                             // 2PlayersSeed1.
                             return std::to_string(info.param.players) + "PlayersSeed" + std::to_string(info.param.seed);
                         });

}  // namespace
