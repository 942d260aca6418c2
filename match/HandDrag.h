#pragma once
// HandDrag: a card of the human's hand dragged by the mouse or a finger. Where a tap on it
// would play, the card follows the pointer, lifted and in front of the table; released above
// the hand it is played exactly as the tap plays it, released on the hand (or below it) it
// slides back and nothing is played. Anywhere a tap would be refused, it does not move.
#include "engine/Behaviour.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "presentation/Card.h"

namespace scopa {

class PlayerInfo;

class HandDrag : public engine::Component<HandDrag> {
public:
    engine::Ref<PlayerInfo> human;
    engine::Ref<engine::Node> layer;  // the node a dragged card is lifted into, in front of the table

    bool dragging() const { return static_cast<bool>(card_); }

    void Awake() override;
    void OnDestroy() override;

    static constexpr float kLift = 1.12f;          // the dragged card's size against its size in the hand
    static constexpr float kSlideBack = 0.18f;     // seconds back into the hand

private:
    void OnDragged(Card& card, Card::DragPhase phase, engine::Vec2 at);
    void Begin(Card& card, engine::Vec2 at);
    void End(engine::Vec2 at);
    // The hand card a dragged card stands for: itself, or the one the guide's copy was made of.
    Card* HandCardOf(Card& card) const;
    bool AboveTheHand(engine::Vec2 at) const;

    engine::Ref<Card> card_;            // the card being dragged
    engine::Ref<engine::Node> home_;    // its parent before the drag
    int homeIndex_ = 0;                 // and its place among that parent's children
    engine::Vec3 homeScale_;
    engine::Vec2 grab_;                 // from the pointer to the card's centre
    engine::HeldToken token_;
};

}  // namespace scopa
