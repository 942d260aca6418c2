#pragma once
// CardGroup: one offered set in the capture choice, drawn as a small fan of card faces;
// tappable as a whole.
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Object.h"

namespace scopa {

class Card;

class CardGroup : public engine::Component<CardGroup> {
public:
    std::vector<std::string> cards_names;
    engine::Ref<engine::Node> cardPref;
    std::vector<int> targetIndex;
    std::vector<engine::Ref<Card>> cards;

    void SetCards(const std::vector<engine::Ref<Card>>& tableCards, const std::vector<int>& index);
    void SetCards();
    void SetCardTransform(Card* c, int i);
    void OnClick();

    bool HandlesPointer() const override { return true; }
    void OnPointerClick(const engine::PointerEvent&) override { OnClick(); }

    static constexpr float kFanTime = 0.2f;  // seconds, not scaled by the game speed
};

}  // namespace scopa
