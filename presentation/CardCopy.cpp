/*
 * Clones a card's node into another layer and matches its place, turn and size there by converting
 * world values into the new parent's terms.
 */
#include "presentation/CardCopy.h"

#include "engine/Node.h"
#include "engine/Object.h"
#include "presentation/Card.h"

namespace scopa {

engine::Node* CopyCardInto(Card* card, engine::Node* layer, bool takesTaps) {
    engine::Node* copy = engine::Instantiate(*card->node(), layer);
    copy->SetActive(true);
    PlaceOver(copy, card->node());
    if (auto* c = copy->GetComponent<Card>()) {
        c->front_state();
        // Taps are only ever switched off: a copy of a card that was not interactable stays so.
        if (!takesTaps) c->interactable = false;
    }
    return copy;
}

void PlaceOver(engine::Node* copy, const engine::Node* original) {
    copy->SetPosition(original->position());
    const engine::Node* parent = copy->parent();
    copy->localEulerAngles.z = original->worldRotationZ() - (parent ? parent->worldRotationZ() : 0);
    // Dividing by the parent's scale cancels it: 0.9 under a parent at 1.5 gives 0.6. A zero
    // parent scale gives 0 instead of a division by zero.
    engine::Vec3 s = original->lossyScale(), p = parent ? parent->lossyScale() : engine::Vec3{1, 1, 1};
    copy->localScale = {p.x != 0 ? s.x / p.x : 0, p.y != 0 ? s.y / p.y : 0, 1};
}

}  // namespace scopa
