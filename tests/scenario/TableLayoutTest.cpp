// Where the cards lie: the table's rows for 1 to 12 live cards in both decks, the slots after
// captures and laid cards, and the fan of each seat's hand.
#include <cmath>

#include <gtest/gtest.h>

#include "TableSetup.h"
#include "presentation/Card.h"
#include "presentation/CardViewCtrl.h"

using namespace scopa;
using scenario::Names;

namespace {

Names DeckNames(int n) {
    Names out;
    for (const char* s : {"c", "d", "h", "s"})
        for (int v = 1; v <= 10; ++v)
            if (static_cast<int>(out.size()) < n) out.push_back(CardId(std::string(s) + "-" + std::to_string(v)));
    return out;
}

float TemplateWidth(Dealer* d) { return d->TableCard->cardPref->GetComponent<Card>()->pictureWidth(); }
float TemplateHeight(Dealer* d) { return d->TableCard->cardPref->GetComponent<Card>()->pictureHeight(); }

// Slot i's resting place, in column pitches (1.1 card widths) across and row pitches down.
struct Place {
    float column, row;
};

// Up to four cards make one centred row; five to eight a full row of four over a centred
// row; nine and more three rows, the last centred.
std::vector<Place> ExpectedLayout(int n) {
    static const std::vector<float> kCentred[] = {{}, {0}, {-0.5f, 0.5f}, {-1, 0, 1}, {-1.5f, -0.5f, 0.5f, 1.5f}};
    static const std::vector<float> kRowY[] = {{}, {0}, {0.5f, -0.5f}, {1, 0, -1}};
    std::vector<int> rows;
    for (int left = n; left > 0; left -= 4) rows.push_back(std::min(left, 4));
    std::vector<Place> out;
    for (size_t r = 0; r < rows.size(); ++r)
        for (float x : kCentred[rows[r]]) out.push_back({x, kRowY[rows.size()][r]});
    return out;
}

void ExpectTableAt(Dealer* d, const std::vector<Place>& places, const std::string& what) {
    float w = TemplateWidth(d), h = TemplateHeight(d);
    float p = CardViewCtrl::cardview_id() == 1 ? h : 1.1f * h;
    ASSERT_GE(d->TableCard->tableCards.size(), places.size()) << what;
    for (size_t i = 0; i < places.size(); ++i) {
        engine::Vec3 at = d->TableCard->tableCards[i]->node()->localPosition;
        EXPECT_NEAR(at.x, 1.1f * w * places[i].column, 0.01f) << what << ", slot " << i;
        EXPECT_NEAR(at.y, p * places[i].row, 0.01f) << what << ", slot " << i;
    }
}

class TableRows : public ::testing::TestWithParam<int> {};  // the card deck in use

TEST_P(TableRows, OneToTwelveLiveCards) {
    scenario::GameFixture g(2);
    Dealer* d = scenario::DealWithoutPlay(g, 2);
    CardViewCtrl::SetViewID(GetParam());
    for (int n = 1; n <= 12; ++n) {
        scenario::SetPosition(d, {.table = DeckNames(n), .hands = {{"s-10"}, {"s-9"}}});
        g.RunFor(0.5);
        ExpectTableAt(d, ExpectedLayout(n), std::to_string(n) + " cards");
    }
}

INSTANTIATE_TEST_SUITE_P(Decks, TableRows, ::testing::Values(0, 1));

TEST(TableSlots, FirstDealLaysOneRowOfFour) {
    scenario::GameFixture g(4);
    Dealer* d = scenario::DealWithoutPlay(g, 2);
    g.RunFor(0.5);
    ASSERT_EQ(d->TableCard->tableCards.size(), 4u);
    ExpectTableAt(d, ExpectedLayout(4), "first deal");
}

TEST(TableSlots, CaptureLeavesHolesBehindAndTheNextCardFillsTheFirst) {
    scenario::GameFixture g(4);
    Dealer* d = scenario::DealWithoutPlay(g, 2);
    // Table [1, 2, 4, 8]; the human's 5 takes slots 0 and 2 (1 + 4); the computer's 9 then
    // captures nothing and is laid.
    scenario::SetPosition(d, {.table = {"c-1", "c-2", "c-4", "c-8"}, .hands = {{"h-5", "c-10"}, {"s-9"}}});
    scenario::GiveTurn(d, 0);
    g.RunFor(0.3);
    scenario::TapHandCard(g, "player_main", "h-5");
    const Names afterCapture = {"c-2", "c-8", "", ""};
    EXPECT_EQ(CardsOf(d->TableCard->Names(), true), afterCapture);
    EXPECT_EQ(d->match().tableCards, afterCapture);
    ASSERT_EQ(d->TableCard->tableCards.size(), 4u);
    EXPECT_FALSE(d->TableCard->tableCards[2]->cardenable);
    engine::Ref<Card> hole = d->TableCard->tableCards[2].get();

    // The human's last card sits alone at the seat's anchor, upright.
    Card* last = d->player_main->HandCard.at(0).get();
    ASSERT_TRUE(g.RunUntil([&] { return !d->playerAI_up->HandCard.size(); }, 5));  // the computer played
    EXPECT_NEAR(last->node()->localPosition.x, 0, 0.01f);
    EXPECT_NEAR(last->node()->localPosition.y, 0, 0.01f);
    EXPECT_NEAR(last->node()->localEulerAngles.z, 0, 0.01f);

    const Names afterLaid = {"c-2", "c-8", "s-9", ""};
    EXPECT_EQ(CardsOf(d->TableCard->Names(), true), afterLaid);
    EXPECT_EQ(d->match().tableCards, afterLaid);
    ASSERT_EQ(d->TableCard->tableCards.size(), 4u);
    EXPECT_EQ(d->TableCard->tableCards[2]->card_name, "s-9");
    EXPECT_TRUE(d->TableCard->tableCards[2]->cardenable);
    g.Step();
    EXPECT_FALSE(hole) << "the hole's hidden card is destroyed when a card takes its slot";
    g.RunFor(3);  // the capture's closing-up and the laid card's move are over
    ExpectTableAt(d, ExpectedLayout(3), "after the laid card");
}

TEST(TableSlots, CaptureThatEmptiesTheTableKeepsItsSlots) {
    scenario::GameFixture g(4);
    Dealer* d = scenario::DealWithoutPlay(g, 2);
    // Table [2, 3]: the human's 5 takes both.
    scenario::SetPosition(d, {.table = {"c-2", "c-3"}, .hands = {{"d-5"}, {"s-9"}}});
    scenario::GiveTurn(d, 0);
    g.RunFor(0.3);
    scenario::TapHandCard(g, "player_main", "d-5");
    const Names empty = {"", ""};
    EXPECT_EQ(CardsOf(d->TableCard->Names(), true), empty);
    EXPECT_EQ(d->match().tableCards, empty);
    EXPECT_EQ(d->TableCard->tableCards.size(), 2u);
    EXPECT_EQ(d->TableCard->GetCardCount(), 0);
    EXPECT_EQ(d->GetTableCardCount(), 0);
    // The hidden cards still carry 2 and 3, but a table of holes takes nothing.
    EXPECT_EQ(d->TableCard->tableCards[0]->value + d->TableCard->tableCards[1]->value, 5);
    for (int v : {2, 3, 5}) EXPECT_TRUE(CaculateCard::CaculateCardSum(d->TableCard->Slots(), v).empty()) << v;
    EXPECT_FALSE(d->TableCard->ContainsCardValue(d->player_main->PointCardList.front().get()));  // the 5
}

// A saved table with empty entries at its end comes back with holes there; the next laid card
// takes the first of them.
TEST(TableSlots, RestoredHolesAreReused) {
    scenario::GameFixture g(4);
    Dealer* d = scenario::DealWithoutPlay(g, 2);
    scenario::SetPosition(d, {.table = {"c-1", "c-3", "", ""}, .hands = {{"c-10", "c-6"}, {"s-9"}}});
    ASSERT_EQ(d->TableCard->tableCards.size(), 4u);
    EXPECT_EQ(CardsOf(d->TableCard->Names(), true), (Names{"c-1", "c-3", "", ""}));
    EXPECT_FALSE(d->TableCard->tableCards[2]->cardenable);
    EXPECT_FALSE(d->TableCard->tableCards[3]->cardenable);
    EXPECT_EQ(d->TableCard->GetCardCount(), 2);
    scenario::GiveTurn(d, 0);
    g.RunFor(0.3);
    scenario::TapHandCard(g, "player_main", "c-10");  // 10: nothing to take
    EXPECT_EQ(CardsOf(d->TableCard->Names(), true), (Names{"c-1", "c-3", "c-10", ""}));
    EXPECT_EQ(NamesOf(d->match().tableCards), d->TableCard->Names());
    g.RunFor(0.5);
    ExpectTableAt(d, ExpectedLayout(3), "after the laid card");
}

TEST(TableSlots, LayingOnAFullRowStartsASecondRow) {
    scenario::GameFixture g(4);
    Dealer* d = scenario::DealWithoutPlay(g, 2);
    // Table [8, 9, 10, 10], no hole: the human's 7 captures nothing and becomes slot 4.
    scenario::SetPosition(d, {.table = {"c-8", "c-9", "h-10", "s-10"}, .hands = {{"c-7", "c-6"}, {"s-9"}}});
    scenario::GiveTurn(d, 0);
    g.RunFor(0.5);
    ExpectTableAt(d, ExpectedLayout(4), "before");
    scenario::TapHandCard(g, "player_main", "c-7");
    EXPECT_EQ(CardsOf(d->TableCard->Names(), true), (Names{"c-8", "c-9", "h-10", "s-10", "c-7"}));
    EXPECT_EQ(NamesOf(d->match().tableCards), d->TableCard->Names());
    g.RunFor(0.4);  // before the computer's turn (0.6 s)
    ExpectTableAt(d, ExpectedLayout(5), "after");
}

// ----------------------------------------------------------------------------- the hand fan

struct FanRow {
    const char* seat;
    int toward;
    float x[3], y[3];   // in spreads (1.005 card widths)
    float raised[3];    // canvas units
    float angle[3];
};

const FanRow kFans[] = {
    {"player_main", 0, {-1, 0, 1}, {0, 0, 0}, {0, 10, 0}, {5, 0, -5}},
    {"playerAI_right", 1, {0, 0, 0}, {-1, 0, 1}, {0, 0, 0}, {95, 90, 85}},
    {"playerAI_up", 2, {1, 0, -1}, {0, 0, 0}, {0, 0, 0}, {185, 180, 175}},
    {"playerAI_left", 3, {0, 0, 0}, {1, 0, -1}, {0, 0, 0}, {-85, -90, -95}},
};

float AngleDiff(float a, float b) {
    float d = std::fmod(a - b, 360.0f);
    if (d > 180) d -= 360;
    if (d <= -180) d += 360;
    return d;
}

TEST(HandFan, DealtHandsOfThree) {
    scenario::GameFixture g(6);
    Dealer* d = scenario::DealWithoutPlay(g, 4);
    g.RunFor(0.5);
    float s = 1.005f * TemplateWidth(d);
    for (auto& row : kFans) {
        PlayerInfo* seat = g.Find("Canvas/" + std::string(row.seat))->GetComponent<PlayerInfo>();
        ASSERT_EQ(seat->toward, row.toward);
        ASSERT_EQ(seat->HandCard.size(), 3u) << row.seat;
        for (size_t i = 0; i < 3; ++i) {
            engine::Node* n = seat->HandCard[i]->node();
            EXPECT_NEAR(n->localPosition.x, s * row.x[i], 0.01f) << row.seat << " card " << i;
            EXPECT_NEAR(n->localPosition.y, s * row.y[i] + row.raised[i], 0.01f) << row.seat << " card " << i;
            EXPECT_NEAR(AngleDiff(n->localEulerAngles.z, row.angle[i]), 0, 0.01f) << row.seat << " card " << i;
            EXPECT_EQ(seat->HandCard[i]->index, static_cast<int>(i));
        }
    }
}

// A hand of one sits at the seat's anchor at the base angle; a hand of two is spread half a
// spread each way and fanned 2.5 degrees, the bottom one not raised.
TEST(HandFan, OneAndTwoCards) {
    scenario::GameFixture g(6);
    Dealer* d = scenario::DealWithoutPlay(g, 4);
    float s = 1.005f * TemplateWidth(d);
    for (int n : {1, 2}) {
        std::vector<Names> hands = {{"h-5", "h-6"}, {"s-5", "s-6"}, {"d-5", "d-6"}, {"c-5", "c-6"}};
        for (auto& h : hands) h.resize(static_cast<size_t>(n));
        scenario::SetPosition(d, {.table = {"c-1"}, .hands = hands});
        g.RunFor(0.5);
        for (auto& row : kFans) {
            PlayerInfo* seat = g.Find("Canvas/" + std::string(row.seat))->GetComponent<PlayerInfo>();
            ASSERT_EQ(seat->HandCard.size(), static_cast<size_t>(n)) << row.seat;
            for (int i = 0; i < n; ++i) {
                // Offsets from the middle: 0 for one card, ∓0.5 for two; the three-card row
                // gives the direction of each seat's spread and its base angle.
                float o = static_cast<float>(i) - static_cast<float>(n - 1) / 2;
                engine::Node* c = seat->HandCard[static_cast<size_t>(i)]->node();
                EXPECT_NEAR(c->localPosition.x, s * row.x[2] * o, 0.01f) << row.seat << " " << n << "/" << i;
                EXPECT_NEAR(c->localPosition.y, s * row.y[2] * o, 0.01f) << row.seat << " " << n << "/" << i;
                EXPECT_NEAR(AngleDiff(c->localEulerAngles.z, row.angle[1] - 5 * o), 0, 0.01f) << row.seat << " " << n;
            }
        }
    }
}

}  // namespace
