// The captured pile as it is rebuilt from card names: every card face down at the anchor,
// the scopa cards face up and fanned out to the side of the pile that faces the table.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/Node.h"
#include "match/Dealer.h"
#include "match/PlayerInfo.h"
#include "presentation/Card.h"
#include "scenario/GameFixture.h"
#include "scoring/RoundRig.h"

namespace scopa {
namespace {

// The deck dealt round the seats; seat i's first 3 − i % 2 cards made its scopas.
scenario::Piles RoundRobin(int seats) {
    scenario::Piles p(static_cast<size_t>(seats));
    int k = 0;
    for (const char* suit : {"c", "d", "h", "s"})
        for (int v = 1; v <= 10; ++v, ++k) p[static_cast<size_t>(k % seats)].cards.push_back(std::string(suit) + "-" + std::to_string(v));
    for (int i = 0; i < seats; ++i) {
        auto& pile = p[static_cast<size_t>(i)];
        pile.scopas.assign(pile.cards.begin(), pile.cards.begin() + (3 - i % 2));
    }
    return p;
}

float Degrees(float a) { return std::fmod(a + 720.0f, 360.0f); }

TEST(PileFan, ScopaCardsFanOutTowardsTheTableAtEveryTableSize) {
    for (int seats : {2, 3, 4}) {
        SCOPED_TRACE(std::to_string(seats) + " players");
        scenario::GameFixture g(3);
        g.Step();
        scenario::StartMatch({seats, "Point21"});
        ASSERT_TRUE(scenario::WaitForHumansTurn(g));
        scenario::EndRoundWith(RoundRobin(seats));
        g.RunFor(0.3);  // the fan's tween
        for (auto& seat : Dealer::single->players) {
            SCOPED_TRACE("toward " + std::to_string(seat->toward));
            // The pile opens towards the middle: the right seat, the top seat facing a single
            // opponent, and the left seat of a partnership game fan to their left.
            const bool toLeft = seat->toward == 1 || (seat->toward == 2 && seats < 4) || (seat->toward == 3 && seats == 4);
            const float w = seat->pointTrans->GetComponentInChildren<Card>(true)->pictureWidth();
            const int n = static_cast<int>(seat->state().scopaCards.size());
            ASSERT_EQ(seat->PointCardList.size(), seat->state().PointCard.size());
            for (auto& card : seat->PointCardList) {
                engine::Node* node = card->node();
                auto it = std::find(seat->state().scopaCards.begin(), seat->state().scopaCards.end(), CardId(card->card_name));
                SCOPED_TRACE(card->card_name);
                EXPECT_EQ(node->parent(), seat->pointTrans.get());
                if (it == seat->state().scopaCards.end()) {
                    EXPECT_FALSE(card->showingFace());
                    EXPECT_FLOAT_EQ(node->localPosition.x, 0);
                    EXPECT_FLOAT_EQ(node->localPosition.y, 0);
                    EXPECT_FLOAT_EQ(node->localEulerAngles.z, 0);
                    continue;
                }
                const float b = static_cast<float>(it - seat->state().scopaCards.begin()) - static_cast<float>(n - 1) / 2;
                EXPECT_TRUE(card->showingFace());
                EXPECT_NEAR(node->localPosition.x, (toLeft ? -0.65f : 0.65f) * w, 0.01);
                EXPECT_NEAR(node->localPosition.y, (toLeft ? 0.1f : -0.1f) * w * b, 0.01);
                EXPECT_NEAR(Degrees(node->localEulerAngles.z), Degrees(toLeft ? 90 - 15 * b : -90 - 15 * b), 0.01);
            }
        }
    }
}

}  // namespace
}  // namespace scopa
