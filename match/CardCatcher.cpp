/*
 * Animates captured cards from the table to a player's pile, through chained tweens whose
 * completion callbacks start the next stage. SetCardCatcher must come first, since it sets the
 * seat, pile and scopa flag that the later calls read. A capture goes through Add, which flies the
 * played card onto the first captured card, and then MoveToPile; the final sweep goes through
 * AddRest and then RestPhaseTwo. Tween times are multiplied by GameSettings::sec(), while the
 * animDt total is kept unscaled. Callbacks hold Refs and test them before use, because they run
 * after the call that made them has returned.
 */
#include "match/CardCatcher.h"

#include <algorithm>

#include "engine/Node.h"
#include "engine/Tween.h"
#include "match/PlayerInfo.h"
#include "presentation/AudioManager.h"
#include "presentation/Card.h"
#include "settings/GameSettings.h"

namespace scopa {

using engine::Ease;
using engine::Node;
using engine::Ref;
using engine::Tween;
using engine::Vec3;

namespace {
// Phase 1: the played card flies onto the first captured card.
constexpr float kFlyToCapture = 0.45f;
constexpr float kGather = 0.25f;          // the captured cards gather under it (two or more)
// Phase 2: everything flies to the pile.
constexpr float kPhaseTwoDelay = 0.35f;   // before the played card leaves
constexpr float kFlyToPile = 0.5f;
// Longer than the flight by 0.1, so a card goes on shrinking briefly after it has reached the pile
// and changed parent.
constexpr float kShrinkToPile = 0.6f;
constexpr float kCapturedDelay = 0.45f;   // before the first captured card leaves
constexpr float kCapturedStagger = 0.1f;  // between captured cards
constexpr float kLandingOffset = 0.05f;   // of a card's shown width, right and down
constexpr float kSettle = 0.3f;           // after the last card lands, before the next turn
constexpr float kRestGather = 0.4f;       // final sweep: cards gather at the table centre
constexpr float kRestGatherDelay = 0.15f;
constexpr float kFlipTime = 0.3f;

// The absolute value keeps the width positive when a node is mirrored by a negative x scale.
float WorldWidth(const Card* c) { return c->pictureWidth() * std::fabs(c->node()->lossyScale().x); }

// A card bound for a captured pile no longer takes taps: its seat would play a hand card.
void LeavePlay(Card* c) {
    c->interactable = false;
    c->node()->raycastTarget = false;
}
}  // namespace

// Follows the last captured card: the played card's flight, the gather if there is one, that
// card's delay, 0.6 (as long as the shrink) and the settling time. One card gives 0.45 + 0.6 + 0 +
// 0.45 + 0 + 0.3 = 1.8; three give 0.45 + 0.6 + 0.2 + 0.45 + 0.25 + 0.3 = 2.25. The result is not
// scaled by game speed.
float CardCatcher::CaptureDuration(int n) {
    return kFlyToCapture + 0.6f + kCapturedStagger * static_cast<float>(n - 1) + kCapturedDelay +
           (n == 1 ? 0 : kGather) + kSettle;
}

// A null trans leaves the catcher where it is; a null player clears the target, and MoveToPile and
// RestPhaseTwo then move nothing.
void CardCatcher::SetCardCatcher(Node* trans, PlayerInfo* t, bool isScopa) {
    if (trans) node()->SetPosition(trans->position());
    targetPlayer = t;
    target = t ? t->pointTrans : Ref<Node>();
    scopa = isScopa;
}

// Measures a card already in the pile; with no pile or no card in it, the last width stored in
// sizex stands.
float CardCatcher::PileCardWidth(const Node* pile) const {
    if (pile)
        if (auto* ref = pile->GetComponentInChildren<Card>(true)) return ref->pictureWidth();
    return sizex;
}

void CardCatcher::Add(const std::vector<Card*>& tableCards, Card* playerCard) {
    if (tableCards.empty() || !playerCard) return;
    float f = GameSettings::sec();
    int n = static_cast<int>(tableCards.size());
    Card* first = tableCards.front();
    Node* p = playerCard->node();
    LeavePlay(playerCard);
    for (Card* c : tableCards)
        if (c) LeavePlay(c);

    // The played card takes the size at which the table shows the first captured card.
    float parentScale = p->parent() ? std::fabs(p->parent()->lossyScale().x) : 1.0f;
    // The tween sets a local scale, so the parent's scale is divided out. If the first card shows
    // 100 wide, the played picture is 200 wide and the parent's scale is 0.5, the result is 100 /
    // (200 * 0.5) = 1.
    float scale = WorldWidth(first) / (playerCard->pictureWidth() * parentScale);
    Tween::Scale(p, scale, kFlyToCapture * f);
    playerCard->Front(0, 0);
    Tween::Rotate(p, {0, 0, 0}, kFlyToCapture * f);
    p->SetAsLastSibling();

    float k = kLandingOffset * WorldWidth(first);
    // Offset in proportion to the shown width: a card 100 wide is covered 5 to the right and 5
    // down, so its edge stays visible.
    Vec3 destination = first->node()->position() + Vec3{k, -k, 0};
    animDt += kFlyToCapture + 0.6f;
    animDt += kCapturedStagger * static_cast<float>(n - 1) + kCapturedDelay;
    animDt += (n == 1 ? 0 : kGather) + kSettle;

    std::vector<Ref<Card>> cards(tableCards.begin(), tableCards.end());
    Ref<Card> played = playerCard;
    Ref<CardCatcher> self = this;
    // At game speed 0 the next capture is set up before this one's cards reach phase 2: they
    // still go to this capture's seat, as this capture's scopa or not.
    Ref<PlayerInfo> seat = targetPlayer;
    Ref<Node> pile = target;
    bool isScopa = scopa;
    auto toPile = [self, cards, played, seat, pile, isScopa] {
        if (self && played) self->MoveToPile(cards, played.get(), seat.get(), pile.get(), isScopa);
    };
    Tween::Move(p, destination, kFlyToCapture * f).Ease(Ease::OutQuad).OnComplete([self, cards, played, f, toPile] {
        if (!self || !played || cards.empty() || !cards[0]) return;
        if (cards.size() == 1) {
            cards[0]->belongs = played->belongs;
            toPile();
            return;
        }
        Vec3 gatherAt = cards[0]->node()->position();
        // Card 0 moves to where it already is, so its tween serves as the timer that starts phase
        // two once the others have gathered on it. It was checked above, so the callback is
        // attached.
        for (size_t i = 0; i < cards.size(); ++i) {
            if (!cards[i]) continue;
            cards[i]->belongs = played->belongs;
            auto t = Tween::Move(cards[i]->node(), gatherAt, kGather * f);
            if (i == 0) t.OnComplete(toPile);
        }
        self->animDt += kGather;
    });
}

// Uses the seat and scopa flag set at the time of this call, whereas Add passes on the ones it
// stored when the capture began.
void CardCatcher::MoveCard(const std::vector<Ref<Card>>& tableCards, Card* playerCard, Node* pile) {
    MoveToPile(tableCards, playerCard, targetPlayer.get(), pile, scopa);
}

void CardCatcher::MoveToPile(const std::vector<Ref<Card>>& tableCards, Card* playerCard, PlayerInfo* seat, Node* pile,
                             bool isScopa) {
    if (!playerCard || !pile) return;
    float f = GameSettings::sec();
    sizex = PileCardWidth(pile);
    // A played card listed among the seat's scopa cards is not turned over, so the list must
    // already hold it when phase two starts.
    bool isScopaCard = isScopa && seat &&
                       std::find(seat->state().scopaCards.begin(), seat->state().scopaCards.end(), CardId(playerCard->card_name)) != seat->state().scopaCards.end();
    if (!isScopaCard) playerCard->Back(0, kFlipTime);
    Vec3 d = pile->position();
    Node* p = playerCard->node();
    Ref<CardCatcher> self = this;
    Ref<Node> pileRef = pile;
    Ref<Node> pRef = p;
    Ref<PlayerInfo> seatRef = seat;

    // The move that re-parents starts first, so the shrink reads its start in the new parent.
    Tween::MoveX(p, d.x, kFlyToPile * f)
        .Ease(Ease::OutQuad)
        .Delay(kPhaseTwoDelay * f)
        .OnStart([self, pRef] {
            if (!self || !pRef) return;
            pRef->SetParent(self->node());
            AudioManager::sound_catchCard();
        })
        .OnComplete([pRef, pileRef, seatRef] {
            if (!pRef || !pileRef) return;
            pRef->SetParent(pileRef.get());
            pRef->localPosition = {0, 0, 0};
            if (seatRef) {
                seatRef->RefreshCardCount();
                seatRef->SetScopaCardRotation();
            }
        });
    // Same delay, duration and ease as the x move, so the path is straight; only the x move
    // carries the callbacks, so each runs once per card.
    Tween::MoveY(p, d.y, kFlyToPile * f).Ease(Ease::OutQuad).Delay(kPhaseTwoDelay * f);
    Tween::Scale(p, sizex / playerCard->pictureWidth(), kShrinkToPile * f).Ease(Ease::OutQuad).Delay(kPhaseTwoDelay * f);

    for (size_t i = 0; i < tableCards.size(); ++i) {
        Card* c = tableCards[i].get();
        if (!c) continue;
        c->Back(0, kFlipTime);
        // Captured cards leave one after another: the third waits 0.45 + 0.1 * 2 = 0.65 before
        // scaling. Even the first leaves after the played card, which waits 0.35.
        float delay = (kCapturedDelay + kCapturedStagger * static_cast<float>(i)) * f;
        Ref<Node> cRef = c->node();
        Tween::MoveX(c->node(), d.x, kFlyToPile * f)
            .Ease(Ease::OutQuad)
            .Delay(delay)
            .OnStart([self, cRef] {
                if (!self || !cRef) return;
                cRef->SetParent(self->node());
                AudioManager::sound_catchCard();
            })
            .OnComplete([cRef, pileRef] {
                if (cRef && pileRef) cRef->SetParent(pileRef.get());
            });
        Tween::MoveY(c->node(), d.y, kFlyToPile * f).Ease(Ease::OutQuad).Delay(delay);
        Tween::Scale(c->node(), sizex / c->pictureWidth(), kShrinkToPile * f).Ease(Ease::OutQuad).Delay(delay);
    }
    // Cleared as soon as the tweens are set up, not when they end, so the time Add accumulated
    // does not carry into the next capture.
    animDt = 0;
}

void CardCatcher::AddRest(const std::vector<Card*>& tableCards) {
    if (tableCards.empty()) return;
    float f = GameSettings::sec();
    sizex = PileCardWidth(target.get());
    std::vector<Ref<Card>> cards(tableCards.begin(), tableCards.end());
    Ref<CardCatcher> self = this;
    for (size_t i = 0; i < cards.size(); ++i) {
        Card* c = cards[i].get();
        c->belongs = targetPlayer;
        LeavePlay(c);
        c->node()->SetParent(node());
        auto t = Tween::MoveLocal(c->node(), {0, 0, 0}, kRestGather * f).Delay(kRestGatherDelay * f);
        // Every card has the same delay and duration, so the last one's completion stands for all
        // of them and phase two starts once.
        if (i + 1 == cards.size())
            t.OnComplete([self, cards] {
                if (self) self->RestPhaseTwo(cards);
            });
    }
}

// Reads target when the gather ends, not when AddRest was called, so it must still be the same
// pile by then. The shrink relies on the sizex that AddRest measured.
void CardCatcher::RestPhaseTwo(std::vector<Ref<Card>> cards) {
    float f = GameSettings::sec();
    if (!target) return;
    Vec3 e = target->position();
    Ref<Node> pileRef = target;
    for (size_t i = 0; i < cards.size(); ++i) {
        Card* c = cards[i].get();
        if (!c) continue;
        float delay = (kCapturedDelay + kCapturedStagger * static_cast<float>(i)) * f;
        c->Back(0, kFlipTime);
        Ref<Node> cRef = c->node();
        Tween::MoveX(c->node(), e.x, kFlyToPile * f)
            .Ease(Ease::OutQuad)
            .Delay(delay)
            .OnStart([] { AudioManager::sound_catchCard(); })
            .OnComplete([cRef, pileRef] {
                if (cRef && pileRef) cRef->SetParent(pileRef.get());
            });
        // The y move starts slowly while the x move starts fast, so swept cards follow a curve,
        // unlike the straight path of a capture.
        Tween::MoveY(c->node(), e.y, kFlyToPile * f).Ease(Ease::InQuad).Delay(delay);
        Tween::Scale(c->node(), sizex / c->pictureWidth(), kShrinkToPile * f).Ease(Ease::OutQuad).Delay(delay);
    }
}

}  // namespace scopa
