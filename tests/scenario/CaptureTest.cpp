// What a played card captures, played for real on the table scene: the single equal card
// before sums, the human's choice among several sets, the computer's weighing, ace takes all,
// scopa and settebello with their banners, the partnership credit, and the final sweep.
#include <gtest/gtest.h>

#include "TableSetup.h"
#include "cases/CaptureCases.h"
#include "engine/Node.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "match/CardGroup.h"
#include "match/ChoseBanner.h"
#include "presentation/BonusAnim.h"
#include "presentation/Card.h"
#include "session/GameControl.h"
#include "session/Option.h"

using namespace scopa;
using engine::Node;
using scenario::Names;

namespace {

using capturecases::CaptureCase;
using capturecases::kCaptures;

class Capture : public ::testing::TestWithParam<CaptureCase> {};

TEST_P(Capture, PlayedOnTheTable) {
    const CaptureCase& c = GetParam();
    scenario::GameFixture g(3);
    Dealer* d = scenario::DealWithoutPlay(g, c.players);
    d->round.Edit().variants.Asso_Pigliatutto = c.asso;  // the variant of the match in play
    std::string problem;
    Dealer::afterPlay = [&] {
        if (problem.empty() && !d->CheckCardAccounting(problem)) ADD_FAILURE() << problem;
    };

    scenario::Position p;
    p.table = c.table;
    p.hands.resize(static_cast<size_t>(c.players));
    p.hands[static_cast<size_t>(c.mover)] = {c.card};
    p.hands[static_cast<size_t>((c.mover + 1) % c.players)] = c.nextHand;
    p.deck = c.deck;
    scenario::SetPosition(d, p);

    std::vector<Names> pilesBefore;
    std::vector<int> scopasBefore;
    for (auto& s : d->players) {
        pilesBefore.push_back(s->state().PointCard);
        scopasBefore.push_back(s->state().scopa);
    }
    BonusAnim* scopaBanner = GameControl::single->scopa.get();
    BonusAnim* settebelloBanner = GameControl::single->stebello.get();

    scenario::GiveTurn(d, c.mover);
    if (c.mover == 0) {
        g.RunFor(0.3);  // the hand is laid out
        scenario::TapHandCard(g, "player_main", c.card);
    }

    ChoseBanner* banner = ChoseBanner::single;
    if (c.offered.empty()) {
        EXPECT_FALSE(banner->isOpen());
    } else {
        ASSERT_TRUE(banner->isOpen());
        std::vector<Names> shown;
        for (auto& group : banner->groupList) shown.push_back(CardsOf(group->cards_names));
        EXPECT_EQ(shown, c.offered);
        EXPECT_FALSE(d->player_main->myTurn);
        EXPECT_EQ(d->lastPointPlayer(), d->player_main.get());
        // The played card stays in sight: a copy above the banner's shade, over the lifted card.
        g.RunFor(0.3);
        Node* played = g.Find("Canvas/choseBanner/played");
        ASSERT_NE(played, nullptr);
        Node* original = banner->targetCard->node();
        EXPECT_NEAR(played->position().x, original->position().x, 0.5f);
        EXPECT_NEAR(played->position().y, original->position().y, 0.5f);
        EXPECT_EQ(played->siblingIndex(), banner->node()->childCount() - 1) << "drawn last";
        EXPECT_NE(g.world->PressTargetAt(played->position().xy()), original) << "nothing under the shade takes a tap";
        g.Tap(g.Find("Canvas/choseBanner/layout/group_" + std::to_string(c.choose)));
        EXPECT_FALSE(banner->isOpen());
        g.Step();
        EXPECT_EQ(g.Find("Canvas/choseBanner/played"), nullptr);
        EXPECT_TRUE(banner->groupList.empty());
        // The slots sent back are those of the chosen cards on the table as it was.
        std::vector<int> slots;
        for (auto& name : c.taken)
            slots.push_back(static_cast<int>(std::find(c.table.begin(), c.table.end(), name) - c.table.begin()));
        EXPECT_EQ(banner->choseIndex, slots);
    }

    // The credited seat's pile grows by the played card, then the captured cards.
    for (size_t i = 0; i < d->players.size(); ++i) {
        Names expected = pilesBefore[i];
        if (!c.taken.empty() && static_cast<int>(i) == c.credited) {
            expected.push_back(c.card);
            expected.insert(expected.end(), c.taken.begin(), c.taken.end());
        }
        EXPECT_EQ(d->players[i]->state().PointCard, expected) << "pile of seat " << i;
        int scopas = static_cast<int>(i) == c.credited ? c.scopas : 0;
        EXPECT_EQ(d->players[i]->state().scopa - scopasBefore[i], scopas) << "scopas of seat " << i;
    }
    if (c.scopas > 0) EXPECT_EQ(d->players[static_cast<size_t>(c.credited)]->state().scopaCards.back(), c.card);

    Names tableAfter;
    for (auto& n : c.table)
        if (std::find(c.taken.begin(), c.taken.end(), n) == c.taken.end()) tableAfter.push_back(n);
    if (c.taken.empty()) tableAfter.push_back(c.card);
    EXPECT_EQ(scenario::LiveTable(d), tableAfter);
    EXPECT_EQ(NamesOf(d->match().tableCards), d->TableCard->Names());
    EXPECT_TRUE(d->players[static_cast<size_t>(c.mover)]->state().cardlist.empty());
    EXPECT_TRUE(d->players[static_cast<size_t>(c.mover)]->HandCard.empty());

    if (!c.taken.empty()) {
        EXPECT_EQ(d->lastPointPlayer(), d->players[static_cast<size_t>(c.credited)].get());
        EXPECT_EQ(d->catcher->targetPlayer.get(), d->players[static_cast<size_t>(c.credited)].get());
        engine::Node* point = c.gather == 'u' ? d->TableCard->up_checkPoint.get() : d->TableCard->down_checkPoint.get();
        EXPECT_EQ(d->catcher->node()->position().xy(), point->position().xy());
    }
    EXPECT_EQ(scopaBanner->shown, c.scopaBanners);
    EXPECT_EQ(settebelloBanner->shown, c.settebelloBanners);

    // The animation runs out without losing a card.
    g.RunFor(3);
    EXPECT_TRUE(problem.empty()) << problem;
    EXPECT_TRUE(d->CheckCardAccounting(problem)) << problem;
}

INSTANTIATE_TEST_SUITE_P(Cases, Capture, ::testing::ValuesIn(kCaptures),
                         [](const auto& info) { return std::string(info.param.name); });

// ----------------------------------------------------------------------------- final sweep

struct SweepCase {
    const char* name;
    Names table;
    Names human, computer;  // one card each, played in turn
    int first;              // who plays first
    // expected
    int sweeper;            // the seat whose pile takes the rest
    Names pileTail;         // the end of its pile: its captures, then the swept table
    float roundEnds;        // seconds from the last play to the end of the round, × f
};

void PrintTo(const SweepCase& c, std::ostream* os) { *os << c.name; }

const SweepCase kSweeps[] = {
    // Table [5, 9, 2]: the computer takes the 5, the human lays a 3 with the last card;
    // the 9, 2 and 3 go to the computer, 0.6 + 2 seconds after the laid card.
    {"LastCaptureThenLaidCard", {"c-5", "s-9", "d-2"}, {"d-3"}, {"h-5"}, 1, 1,
     {"h-5", "c-5", "s-9", "d-2", "d-3"}, 2.6f},
    // The human lays the 3 first; the computer's last card takes the 5 and then the rest.
    {"LastPlayCapturesAndSweeps", {"c-5", "s-9", "d-2"}, {"d-3"}, {"h-5"}, 0, 1,
     {"h-5", "c-5", "s-9", "d-2", "d-3"}, 1.8f + 2},
    {"HumanLastCapturer", {"c-5", "s-9", "d-2"}, {"h-9"}, {"c-3"}, 0, 0, {"h-9", "s-9", "c-5", "d-2", "c-3"}, 2.6f},
    // The computer lays a 3 on [5, 2]; the human's last card, a 10, clears the table: no scopa,
    // nothing left to sweep, and the round ends f after the capture's animation.
    {"LastCardClearsTheTable", {"c-5", "d-2"}, {"s-10"}, {"c-3"}, 1, 0, {"s-10", "c-5", "d-2", "c-3"}, 2.25f + 1},
};

class FinalSweep : public ::testing::TestWithParam<SweepCase> {};

TEST_P(FinalSweep, GoesToTheLastCapturer) {
    const SweepCase& c = GetParam();
    scenario::GameFixture g(5);
    Dealer* d = scenario::DealWithoutPlay(g, 2);
    d->round.Edit().lastPointPlayer = -1;
    scenario::SetPosition(d, {.table = c.table, .hands = {c.human, c.computer}, .deck = 0});
    double lastPlay = -1, roundEnd = -1;
    Dealer::afterPlay = [&] { lastPlay = engine::Time::time; };
    Dealer::afterRound = [&] { roundEnd = engine::Time::time; };
    std::vector<int> scopas = {d->players[0]->state().scopa, d->players[1]->state().scopa};

    scenario::GiveTurn(d, c.first);
    ASSERT_TRUE(g.RunUntil([&] {
        if (d->player_main->myTurn && !d->player_main->state().cardlist.empty()) {
            g.RunFor(0.3);
            scenario::TapHandCard(g, "player_main", d->player_main->state().cardlist.front());
        }
        return roundEnd >= 0;
    }, 20));

    auto& pile = d->players[static_cast<size_t>(c.sweeper)]->state().PointCard;
    ASSERT_GE(pile.size(), c.pileTail.size());
    EXPECT_EQ(Names(pile.end() - static_cast<long>(c.pileTail.size()), pile.end()), c.pileTail);
    EXPECT_EQ(d->players[0]->state().scopa, scopas[0]);
    EXPECT_EQ(d->players[1]->state().scopa, scopas[1]);
    // Two delayed calls in a row (the next turn, then the end of the round), each run in the
    // first frame at or after its time.
    EXPECT_GE(roundEnd - lastPlay, c.roundEnds - 1e-4);
    EXPECT_LT(roundEnd - lastPlay, c.roundEnds + 2.0 / 60 + 1e-4);
    std::string problem;
    EXPECT_TRUE(d->CheckCardAccounting(problem)) << problem;
}

INSTANTIATE_TEST_SUITE_P(Cases, FinalSweep, ::testing::ValuesIn(kSweeps),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
