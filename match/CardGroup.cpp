/*
 * Builds one capture option as a fan of card faces and passes a tap on it to the banner. The first
 * SetCards turns table slots into card names and remembers the slots; the second replaces the old
 * card nodes with new ones, and SetCardTransform tweens each into place. OnClick hands the
 * remembered slots to ChoseBanner.
 */
#include "match/CardGroup.h"

#include <cmath>

#include "engine/Node.h"
#include "engine/Tween.h"
#include "match/ChoseBanner.h"
#include "presentation/Card.h"

namespace scopa {

using engine::Tween;

void CardGroup::SetCards(const std::vector<engine::Ref<Card>>& tableCards, const std::vector<int>& index) {
    cards_names.clear();
    for (int i : index)
        if (i >= 0 && i < static_cast<int>(tableCards.size()) && tableCards[static_cast<size_t>(i)])
            cards_names.push_back(tableCards[static_cast<size_t>(i)]->card_name);
    targetIndex = index;
    SetCards();
}

void CardGroup::SetCards() {
    for (auto& c : cards)
        if (c) engine::Destroy(c->node());
    cards.clear();
    for (size_t i = 0; i < cards_names.size(); ++i) {
        engine::Node* n = engine::Instantiate(*cardPref, node());
        n->SetActive(true);
        n->localPosition = {0, 0, 0};
        n->raycastTarget = false;  // the group takes the tap as a whole
        auto* c = n->GetComponent<Card>();
        c->interactable = false;
        c->SetCard(cards_names[i]);
        SetCardTransform(c, static_cast<int>(i));
        cards.emplace_back(c);
    }
}

void CardGroup::SetCardTransform(Card* c, int i) {
    float m = static_cast<float>(cards_names.size());
    // o is the offset from the middle of the fan: with three cards it runs -1, 0, 1, giving x of
    // -50, 0, 50, rotations of 15, 0, -15 and outer cards 10 lower. A single card stays centred
    // and upright.
    float o = static_cast<float>(i) - (m - 1) / 2;
    Tween::Rotate(c->node(), {0, 0, -15 * o}, kFanTime);
    Tween::MoveLocal(c->node(), {150 * o / m, -10 * std::fabs(o), 0}, kFanTime);
}

void CardGroup::OnClick() {
    if (ChoseBanner::single) ChoseBanner::single->OnClickCard(targetIndex);
}

}  // namespace scopa
