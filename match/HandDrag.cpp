#include "match/HandDrag.h"

#include <algorithm>

#include "engine/Node.h"
#include "engine/Tween.h"
#include "match/ChoseBanner.h"
#include "match/PlayerInfo.h"

namespace scopa {

using engine::Node;
using engine::Tween;
using engine::Vec2;

namespace {
constexpr float kPickUp = 0.08f;  // seconds to lift the card
}  // namespace

void HandDrag::Awake() {
    token_ = Card::onDragged().Subscribe(
        [this](Card& card, Card::DragPhase phase, Vec2 at) { OnDragged(card, phase, at); });
}

void HandDrag::OnDestroy() {
    if (token_) Card::onDragged().Unsubscribe(token_);
    token_ = 0;
}

void HandDrag::OnDragged(Card& card, Card::DragPhase phase, Vec2 at) {
    switch (phase) {
        case Card::DragPhase::Begin: Begin(card, at); break;
        case Card::DragPhase::Move:
            if (card_.get() == &card) card.node()->SetPosition(at + grab_);
            break;
        case Card::DragPhase::End:
            if (card_.get() == &card) End(at);
            break;
    }
}

Card* HandDrag::HandCardOf(Card& card) const {
    if (!human) return nullptr;
    auto& hand = human->HandCard;
    if (std::any_of(hand.begin(), hand.end(), [&card](auto& c) { return c.get() == &card; })) return &card;
    if (card.index >= 0 && card.index < static_cast<int>(hand.size())) return hand[static_cast<size_t>(card.index)].get();
    return nullptr;
}

void HandDrag::Begin(Card& card, Vec2 at) {
    if (!human || card_ || !layer || !human->TakesTap(card) || !HandCardOf(card)) return;
    engine::Node* n = card.node();
    card_ = &card;
    home_ = n->parent();
    homeIndex_ = n->siblingIndex();
    homeScale_ = n->localScale;
    Tween::KillAll(n);
    grab_ = n->position().xy() - at;
    n->SetParent(layer.get(), true);
    n->SetAsLastSibling();
    Tween::Rotate(n, {0, 0, 0}, kPickUp);
    Tween::Scale(n, n->localScale.x * kLift, kPickUp);
}

bool HandDrag::AboveTheHand(Vec2 at) const {
    Card* hand = card_ ? HandCardOf(*card_) : nullptr;
    // The hand's place: where the dragged card came from, or the card the guide's copy shows.
    Node* parent = hand == card_.get() ? home_.get() : (hand ? hand->node()->parent() : nullptr);
    if (!hand || !parent) return true;
    float x, y, angle;
    human->HandPlace(hand->index, x, y, angle);
    engine::Affine m = parent->WorldMatrix();
    float top = m.Apply({x, y}).y + std::abs(m.ScaleY()) * hand->node()->size.y / 2;
    return at.y > top;
}

void HandDrag::End(Vec2 at) {
    Card* dragged = card_.get();
    Card* hand = HandCardOf(*dragged);
    bool play = AboveTheHand(at) && human->TakesTap(*dragged);
    card_ = nullptr;
    Node* n = dragged->node();
    Tween::KillAll(n);
    if (home_) {
        n->SetParent(home_.get(), true);
        n->SetSiblingIndex(homeIndex_);
    }
    if (play) {
        // The guide's copy of a card is let go where it is, and the card itself goes on from there.
        if (hand && hand != dragged) {
            hand->node()->SetPosition(n->position());
            hand->node()->localEulerAngles = n->localEulerAngles;
        }
        human->PlayTapped(*dragged);
    }
    auto& cards = human->HandCard;
    bool inHand = hand && std::any_of(cards.begin(), cards.end(), [hand](auto& c) { return c.get() == hand; });
    if (inHand) {
        // Still in the hand (back from the drag, or waiting for its capture): to its place.
        float x, y, angle;
        human->HandPlace(hand->index, x, y, angle);
        ChoseBanner* banner = ChoseBanner::single;
        if (banner && banner->isOpen() && banner->targetCard.get() == hand) y += ChoseBanner::kLift;
        Tween::KillAll(hand->node());
        Tween::MoveLocal(hand->node(), {x, y, 0}, kSlideBack);
        Tween::Rotate(hand->node(), {0, 0, angle}, kSlideBack);
        if (hand != dragged) {
            Tween::Move(n, hand->node()->parent()->WorldMatrix().Apply({x, y}), kSlideBack);
            Tween::Rotate(n, {0, 0, angle}, kSlideBack);
        }
    }
    // Back to its size, unless the play took it off to a pile or the table, which size it.
    if (inHand || !play) Tween::Scale(n, homeScale_.x, kSlideBack);
}

}  // namespace scopa
