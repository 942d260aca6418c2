// The moving cards: flips of a card, the deck pile's count and slide, the capture animation's
// timeline into the pile (the scopa card face up), the final sweep, and the fans of the
// capture choice. Times are checked on the virtual clock, to the frame.
#include <cmath>

#include <gtest/gtest.h>

#include "TableSetup.h"
#include "engine/Time.h"
#include "match/CardGroup.h"
#include "match/ChoseBanner.h"
#include "presentation/Card.h"
#include "presentation/CardBase.h"
#include "presentation/CardViewCtrl.h"
#include "settings/GameSettings.h"

using namespace scopa;
using scenario::Names;

namespace {

constexpr double kFrame = 1.0 / 60;
constexpr double kSlack = 1e-4;

float Factor(float speed) { return speed == -1 ? 0 : 1 / speed; }

// `when` falls in the first frame at or after `due`.
void ExpectAtFrame(double when, double due, const std::string& what) {
    EXPECT_GE(when, due - kSlack) << what << " early";
    EXPECT_LT(when, due + kFrame + kSlack) << what << " late";
}

// The angle at which a node is drawn, in (−180, 180].
float AngleOf(engine::Node* n) {
    float a = std::fmod(n->worldRotationZ(), 360.0f);
    if (a > 180) a -= 360;
    if (a <= -180) a += 360;
    return a;
}

// ----------------------------------------------------------------------------- flips

class CardFlip : public ::testing::TestWithParam<float> {};  // the animation speed setting

TEST_P(CardFlip, HalfTurnsAndUnscaledDelay) {
    scenario::GameFixture g(2);
    Dealer* d = scenario::DealWithoutPlay(g, 2);
    GameSettings::SetAnimSpeed(GetParam());
    float f = Factor(GetParam());
    g.RunFor(1);
    Card* card = d->player_main->HandCard.at(0).get();
    engine::Node* img = card->cardImg.get();
    ASSERT_TRUE(card->showingFace());

    // Already face up: Front starts no turn, however long its delay.
    card->Front(0, 0.5f);
    double start = engine::Time::time;
    g.RunUntil([&] { return engine::Time::time >= start + 1; });
    EXPECT_TRUE(card->showingFace());
    EXPECT_FLOAT_EQ(img->localEulerAngles.y, 0);

    // Face down at the half-way point of the turn, 0.15 × f in, and upright at 0.3 × f.
    card->Back(0, 0.3f);
    start = engine::Time::time;
    double turned = -1;
    g.RunUntil([&] {
        if (turned < 0 && card->back) turned = engine::Time::time;
        return engine::Time::time >= start + 0.3 * f && card->back;
    });
    ExpectAtFrame(turned - start, 0.15 * f, "face down");
    EXPECT_EQ(img->sprite, card->backSprite);
    g.Step();
    EXPECT_NEAR(img->localEulerAngles.y, 0, 0.01f);

    // Already face down: Back does nothing.
    card->Back(0, 0.3f);
    g.RunFor(0.5);
    EXPECT_TRUE(card->back);
    EXPECT_NEAR(img->localEulerAngles.y, 0, 0.01f);

    // Front waits its delay in plain seconds, then turns over 0.15 × f and 0.15 × f.
    card->Front(0, 0.5f);
    start = engine::Time::time;
    turned = -1;
    double began = -1;
    g.RunUntil([&] {
        if (began < 0 && img->localEulerAngles.y != 0) began = engine::Time::time;
        if (turned < 0 && !card->back) turned = engine::Time::time;
        return turned >= 0;
    });
    if (f > 0) EXPECT_GT(began - start, 0.5 - kSlack) << "the turn began before its delay";
    ExpectAtFrame(turned - start, 0.5 + 0.15 * f, "face up");
    EXPECT_EQ(img->sprite, card->valueSprite);
    g.RunFor(0.2 * f + kFrame);
    EXPECT_NEAR(img->localEulerAngles.y, 0, 0.01f);
    EXPECT_TRUE(card->showingFace());
}

INSTANTIATE_TEST_SUITE_P(Speeds, CardFlip, ::testing::Values(1.0f, 1.5f, -1.0f));

TEST(CardFace, EmptyNameHidesAndKeepsTheCard) {
    scenario::GameFixture g(2);
    Dealer* d = scenario::DealWithoutPlay(g, 2);
    scenario::SetPosition(d, {.table = {"d-7"}, .hands = {{"h-5"}, {"s-5"}}});
    Card* card = d->TableCard->tableCards.at(0).get();
    card->SetCard("");
    EXPECT_FALSE(card->cardenable);
    EXPECT_FALSE(card->cardImg->activeSelf());
    EXPECT_EQ(card->card_name, "d-7");
    EXPECT_EQ(card->value, 7);
    EXPECT_EQ(card->type, "d");
}

// ----------------------------------------------------------------------------- the deck pile

TEST(DeckPile, CountAndSlide) {
    scenario::GameFixture g(2);
    Dealer* d = scenario::DealWithoutPlay(g, 2);
    CardBase* pile = d->CardBase.get();
    engine::Node* back = pile->backImg.get();
    const float rest = back->localPosition.x;
    auto label = [&] { return pile->restNum->text ? pile->restNum->text->text : std::string(); };

    pile->Init();
    EXPECT_EQ(label(), "40");
    EXPECT_TRUE(pile->pile->activeSelf());
    pile->Init(12);
    EXPECT_EQ(pile->count, 12);
    EXPECT_EQ(label(), "12");
    for (int i = 0; i < 11; ++i) pile->Add(-1);
    EXPECT_EQ(label(), "1");
    EXPECT_TRUE(pile->pile->activeSelf());
    EXPECT_FALSE(pile->underImg->activeSelf()) << "no card under the last one";
    pile->Add(-1);
    EXPECT_EQ(pile->count, 0);
    EXPECT_FALSE(pile->pile->activeSelf());
    pile->Init();
    EXPECT_TRUE(pile->pile->activeSelf());

    // Out 30 while dealing and back; a Show cut short by another stays measured from the rest.
    GameSettings::SetAnimSpeed(1.5f);  // the slide is not scaled
    pile->Show();
    g.RunFor(0.1);
    pile->Show();
    g.RunFor(0.2);
    EXPECT_NEAR(back->localPosition.x, rest + 30, 0.01f);
    // What the slide uncovers is the next card's back, never a blank card shape.
    EXPECT_TRUE(pile->underImg->activeInHierarchy());
    EXPECT_NEAR(pile->underImg->localPosition.x, rest, 0.01f);
    EXPECT_TRUE(pile->underImg->sprite == back->sprite);
    EXPECT_LT(pile->underImg->siblingIndex(), back->siblingIndex());
    pile->Hide();
    g.RunFor(0.1);
    pile->Hide();
    g.RunFor(0.2);
    EXPECT_NEAR(back->localPosition.x, rest, 0.01f);
}

// ----------------------------------------------------------------------------- captures

struct CatchCase {
    const char* name;
    float animSpeed;
    int mover;  // 0 the human, 1 the top seat (its hand is turned and shrunk)
    Names table;
    CardId card;
    int captured;  // cards taken
    bool scopa;
};

void PrintTo(const CatchCase& c, std::ostream* os) { *os << c.name; }

const CatchCase kCatches[] = {
    // Table [5, 10], a 5: one card.
    {"OneCard", 1, 0, {"c-5", "s-10"}, "h-5", 1, false},
    {"OneCardFast", 1.5f, 0, {"c-5", "s-10"}, "h-5", 1, false},
    {"OneCardComputer", 1, 1, {"c-5", "s-10"}, "h-5", 1, false},
    // Table [1, 2, 3, 10], a 6: three cards.
    {"ThreeCards", 1, 0, {"c-1", "c-2", "c-3", "s-10"}, "h-6", 3, false},
    {"ThreeCardsFast", 1.5f, 0, {"c-1", "c-2", "c-3", "s-10"}, "h-6", 3, false},
    {"ThreeCardsComputerFast", 1.5f, 1, {"c-1", "c-2", "c-3", "s-10"}, "h-6", 3, false},
    // Table [2, 3], a 5 with cards left in the deck: a scopa, the 5 stays face up.
    {"Scopa", 1, 0, {"c-2", "h-3"}, "d-5", 2, true},
    {"ScopaComputer", 1, 1, {"c-2", "h-3"}, "d-5", 2, true},
    {"ThreeCardsInstant", -1, 0, {"c-1", "c-2", "c-3", "s-10"}, "h-6", 3, false},
};

class CaptureTimeline : public ::testing::TestWithParam<CatchCase> {};

// The played card comes down upright on the first captured card, at its size and 5% of its
// width to the right and below, with the others gathered under it, at T = 0.45 × f for one
// card and 0.7 × f for more. It lands in the pile at T + 0.85 × f and captured card i at
// T + (0.95 + 0.1 i) × f. At factor 0 all of it takes a few frames.
TEST_P(CaptureTimeline, CardsLandInThePile) {
    const CatchCase& c = GetParam();
    scenario::GameFixture g(3);
    Dealer* d = scenario::DealWithoutPlay(g, 2);
    GameSettings::SetAnimSpeed(c.animSpeed);
    float f = Factor(c.animSpeed);
    Names hands[2];
    hands[c.mover] = {c.card};
    hands[1 - c.mover] = {"s-4"};
    scenario::SetPosition(d, {.table = c.table, .hands = {hands[0], hands[1]}});
    g.RunFor(0.5);
    std::vector<engine::Vec2> slotAt;
    std::vector<float> slotWidth;
    for (auto& t : d->TableCard->tableCards) {
        slotAt.push_back(t->node()->position().xy());
        slotWidth.push_back(t->pictureWidth() * std::fabs(t->node()->lossyScale().x));
    }
    double played = -1;
    Dealer::afterPlay = [&] {
        if (played < 0) played = engine::Time::time;
    };
    scenario::GiveTurn(d, c.mover);
    if (c.mover == 0) {
        g.RunFor(0.3);
        scenario::TapHandCard(g, "player_main", c.card);
    }
    ASSERT_GE(played, 0);
    PlayerInfo* seat = d->players[static_cast<size_t>(c.mover)].get();
    ASSERT_EQ(seat->PointCardList.size(), static_cast<size_t>(1 + c.captured));
    EXPECT_EQ(seat->state().scopa, c.scopa ? 1 : 0);
    std::vector<engine::Ref<Card>> cards(seat->PointCardList.begin(), seat->PointCardList.end());

    double T = (c.captured == 1 ? 0.45 : 0.7) * f;
    if (f > 0) {
        g.RunUntil([&] { return engine::Time::time >= played + T - kSlack; });
        Card* P = cards[0].get();
        float k = 0.05f * slotWidth[0];
        EXPECT_NEAR(P->node()->position().x, slotAt[0].x + k, 0.5f);
        EXPECT_NEAR(P->node()->position().y, slotAt[0].y - k, 0.5f);
        EXPECT_NEAR(P->pictureWidth() * std::fabs(P->node()->lossyScale().x), slotWidth[0], 0.5f);
        EXPECT_NEAR(AngleOf(P->node()), 0, 0.01f);
        EXPECT_TRUE(P->showingFace());
        for (int i = 1; i < c.captured; ++i) {
            EXPECT_NEAR(cards[static_cast<size_t>(1 + i)]->node()->position().x, slotAt[0].x, 0.5f) << "gathered " << i;
            EXPECT_NEAR(cards[static_cast<size_t>(1 + i)]->node()->position().y, slotAt[0].y, 0.5f) << "gathered " << i;
        }
    }

    engine::Node* pile = seat->pointTrans.get();
    std::vector<double> landed(cards.size(), -1);
    ASSERT_TRUE(g.RunUntil([&] {
        bool all = true;
        for (size_t i = 0; i < landed.size(); ++i) {
            if (landed[i] < 0 && cards[i] && cards[i]->node()->parent() == pile) landed[i] = engine::Time::time;
            all = all && landed[i] >= 0;
        }
        return all;
    }, 5));
    if (f > 0) {
        ExpectAtFrame(landed[0] - played, T + 0.85 * f, "played card");
        for (int i = 0; i < c.captured; ++i)
            ExpectAtFrame(landed[static_cast<size_t>(1 + i)] - played, T + (0.95 + 0.1 * i) * f,
                          "captured " + std::to_string(i));
    } else {
        for (double t : landed) EXPECT_LT(t - played, 5 * kFrame);
    }

    g.RunFor(0.5);
    Card* P = cards[0].get();
    EXPECT_EQ(P->card_name, c.card.name());
    EXPECT_EQ(P->back, !c.scopa) << "only the scopa card lands face up";
    for (size_t i = 1; i < cards.size(); ++i) EXPECT_TRUE(cards[i]->back) << i;
    // Every card ends on the pile's anchor, at the pile card's size.
    float pileWidth = pile->GetComponentInChildren<Card>(true)->pictureWidth() * std::fabs(pile->lossyScale().x);
    for (auto& card : cards) {
        EXPECT_NEAR(card->pictureWidth() * std::fabs(card->node()->lossyScale().x), pileWidth, 0.01f) << card->card_name;
        if (!(c.scopa && card.get() == P)) {
            EXPECT_NEAR(card->node()->position().x, pile->position().x, 0.01f) << card->card_name;
            EXPECT_NEAR(card->node()->position().y, pile->position().y, 0.01f) << card->card_name;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, CaptureTimeline, ::testing::ValuesIn(kCatches),
                         [](const auto& info) { return std::string(info.param.name); });

// At game speed 0 the computer's capture follows the human's in the same frame, before the
// human's cards have left for the pile: each capture still lands in its own seat's pile.
TEST(CaptureInstant, BackToBackCapturesLandInTheirOwnPiles) {
    scenario::GameFixture g(3);
    Dealer* d = scenario::DealWithoutPlay(g, 2);
    GameSettings::SetAnimSpeed(-1);
    // Table [5, 9, 10]: the human's 5 takes the 5, the computer's 9 at once the 9.
    scenario::SetPosition(d, {.table = {"c-5", "s-9", "s-10"}, .hands = {{"h-5", "c-2"}, {"h-9"}}});
    scenario::GiveTurn(d, 0);
    g.RunFor(0.3);
    scenario::TapHandCard(g, "player_main", "h-5");
    g.RunFor(0.5);
    ASSERT_EQ(d->playerAI_up->state().PointCard, (Names{"h-9", "s-9"}));
    for (auto& seat : d->players)
        for (auto& c : seat->PointCardList)
            EXPECT_EQ(c->node()->parent(), seat->pointTrans.get()) << c->card_name << " is not in its seat's pile";
}

// The final sweep of five cards: they gather at the table's centre 0.55 × f after the sweep
// starts, then land in the last capturer's pile one after another, (1.5 + 0.1 i) × f in.
TEST(FinalSweepTimeline, FiveCardsGatherThenLeaveInTurn) {
    scenario::GameFixture g(3);
    Dealer* d = scenario::DealWithoutPlay(g, 2);
    // Table [8, 9, 8, 9]; the human's last card, a 10, is laid; the computer took last.
    scenario::SetPosition(d, {.table = {"c-8", "c-9", "h-8", "h-9"}, .hands = {{"s-10"}, {}}, .deck = 0});
    d->round.Edit().lastPointPlayer = d->SeatIndex(d->playerAI_up.get());
    scenario::GiveTurn(d, 0);
    g.RunFor(0.3);
    scenario::TapHandCard(g, "player_main", "s-10");
    ASSERT_EQ(d->TableCard->GetCardCount(), 5);
    std::vector<engine::Ref<Card>> rest(d->TableCard->tableCards.begin(), d->TableCard->tableCards.end());
    engine::Node* catcher = d->catcher->node();
    engine::Node* pile = d->playerAI_up->pointTrans.get();

    ASSERT_TRUE(g.RunUntil([&] { return rest[0]->node()->parent() == catcher; }, 2));
    double start = engine::Time::time;
    EXPECT_EQ(catcher->position().xy(), d->TableCard->node()->position().xy());
    g.RunUntil([&] { return engine::Time::time >= start + 0.55 - kSlack; });
    for (auto& c : rest) {
        EXPECT_EQ(c->node()->parent(), catcher);
        EXPECT_NEAR(c->node()->localPosition.x, 0, 0.01f);
        EXPECT_NEAR(c->node()->localPosition.y, 0, 0.01f);
    }
    std::vector<double> landed(rest.size(), -1);
    ASSERT_TRUE(g.RunUntil([&] {
        bool all = true;
        for (size_t i = 0; i < rest.size(); ++i) {
            if (landed[i] < 0 && rest[i]->node()->parent() == pile) landed[i] = engine::Time::time;
            all = all && landed[i] >= 0;
        }
        return all;
    }, 5));
    for (size_t i = 0; i < rest.size(); ++i)
        ExpectAtFrame(landed[i] - start, 1.5 + 0.1 * static_cast<double>(i), "swept " + std::to_string(i));
    g.RunFor(0.5);
    for (auto& c : rest) EXPECT_TRUE(c->back) << c->card_name;
    EXPECT_EQ(Names(d->playerAI_up->state().PointCard.end() - 5, d->playerAI_up->state().PointCard.end()),
              (Names{"c-8", "c-9", "h-8", "h-9", "s-10"}));
}

// ----------------------------------------------------------------------------- the choice's fans

void ExpectFan(ChoseBanner* banner, const std::vector<Names>& groups) {
    ASSERT_EQ(banner->groupList.size(), groups.size());
    for (size_t k = 0; k < groups.size(); ++k) {
        CardGroup* group = banner->groupList[k].get();
        ASSERT_EQ(group->cards.size(), groups[k].size());
        for (size_t i = 0; i < group->cards.size(); ++i) {
            Card* c = group->cards[i].get();
            EXPECT_EQ(c->card_name, groups[k][i].name());
            EXPECT_TRUE(c->showingFace());
            // A pair at x = ∓37.5, y = −5, turned +7.5 and −7.5; a single card upright at the centre.
            float x = groups[k].size() == 2 ? (i == 0 ? -37.5f : 37.5f) : 0;
            float y = groups[k].size() == 2 ? -5 : 0;
            float a = groups[k].size() == 2 ? (i == 0 ? 7.5f : -7.5f) : 0;
            EXPECT_NEAR(c->node()->localPosition.x, x, 0.01f) << groups[k][i];
            EXPECT_NEAR(c->node()->localPosition.y, y, 0.01f) << groups[k][i];
            EXPECT_NEAR(c->node()->localEulerAngles.z, a, 0.01f) << groups[k][i];
        }
    }
}

TEST(ChoiceFan, GroupsAreFannedAndBuiltAfreshEachTime) {
    scenario::GameFixture g(3);
    Dealer* d = scenario::DealWithoutPlay(g, 2);
    GameSettings::SetAnimSpeed(-1);  // the fans' 0.2 s are not scaled
    // Table [1, 4, 2, 3, 7, 7]: the human's 5 is offered {1, 4} and {2, 3}; after the
    // computer lays an 8, the human's 7 is offered the two 7s.
    scenario::SetPosition(d, {.table = {"c-1", "h-4", "s-2", "c-3", "c-7", "s-7"}, .hands = {{"d-5", "h-7"}, {"d-8"}}});
    scenario::GiveTurn(d, 0);
    g.RunFor(0.3);
    scenario::TapHandCard(g, "player_main", "d-5");
    ChoseBanner* banner = ChoseBanner::single;
    ASSERT_TRUE(banner->isOpen());
    g.RunFor(0.1);
    CardGroup* first = banner->groupList.at(0).get();
    EXPECT_LT(std::fabs(first->cards.at(0)->node()->localPosition.x), 37.5f - 1) << "still fanning out at 0.1 s";
    g.RunFor(0.1 + kFrame);
    ExpectFan(banner, {{"c-1", "h-4"}, {"s-2", "c-3"}});
    std::vector<engine::Ref<CardGroup>> old(banner->groupList.begin(), banner->groupList.end());

    g.Tap(g.Find("Canvas/choseBanner/layout/group_0"));
    EXPECT_FALSE(banner->isOpen());
    EXPECT_TRUE(banner->groupList.empty());
    g.Step();
    for (auto& o : old) EXPECT_FALSE(o) << "a closed choice leaves no group behind";

    ASSERT_TRUE(g.RunUntil([&] { return d->player_main->myTurn; }, 5));
    EXPECT_EQ(scenario::LiveTable(d), (Names{"s-2", "c-3", "c-7", "s-7", "d-8"}));
    g.RunFor(0.3);
    scenario::TapHandCard(g, "player_main", "h-7");
    ASSERT_TRUE(banner->isOpen());
    g.RunFor(0.2 + kFrame);
    ExpectFan(banner, {{"c-7"}, {"s-7"}});
    g.Tap(g.Find("Canvas/choseBanner/layout/group_1"));
    EXPECT_EQ(scenario::LiveTable(d), (Names{"s-2", "c-3", "c-7", "d-8"}));
}

// ----------------------------------------------------------------------------- a deck change

// Every card on the table scene redraws in the chosen deck, face or back as it lies: hands,
// table, captured piles (copies made by a capture included) and the deck pile.
TEST(DeckChange, EveryCardRedraws) {
    scenario::GameFixture g(3);
    Dealer* d = scenario::DealWithoutPlay(g, 2);
    // Table [5, 2, 9]: the human's 5 takes the 5, the computer's 2 the 2.
    scenario::SetPosition(d, {.table = {"c-5", "s-2", "h-9"}, .hands = {{"h-5", "c-6"}, {"d-2"}}});
    scenario::GiveTurn(d, 0);
    g.RunFor(0.3);
    scenario::TapHandCard(g, "player_main", "h-5");
    ASSERT_TRUE(g.RunUntil([&] { return d->player_main->myTurn; }, 10));
    g.RunFor(1);
    ASSERT_EQ(d->player_main->PointCardList.size(), 2u);
    ASSERT_EQ(d->playerAI_up->PointCardList.size(), 2u);

    for (int deck : {1, 0}) {
        CardViewCtrl::SetViewID(deck);
        g.Step();
        auto expectDrawn = [&](Card* c, const std::string& where) {
            ASSERT_NE(c, nullptr);
            engine::Sprite want = c->back ? CardViewCtrl::GetBackSprite() : CardViewCtrl::GetCardSprite(c->type, c->value);
            EXPECT_TRUE(c->cardImg->sprite == want) << where << " " << c->card_name << " in deck " << deck;
        };
        for (auto& seat : d->players) {
            for (auto& c : seat->HandCard) expectDrawn(c.get(), "hand");
            for (auto& c : seat->PointCardList) expectDrawn(c.get(), "pile");
        }
        for (auto& c : d->TableCard->tableCards)
            if (c->cardenable) expectDrawn(c.get(), "table");
        EXPECT_TRUE(d->CardBase->backImg->sprite == CardViewCtrl::GetBackSprite()) << "deck pile in deck " << deck;
        EXPECT_TRUE(d->CardBase->underImg->sprite == CardViewCtrl::GetBackSprite()) << "deck pile in deck " << deck;
    }
}
}  // namespace
