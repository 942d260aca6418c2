#pragma once
// A copy of a card drawn in a layer above the one that covers it (the guide's mask, the
// capture choice's shade), face up and kept over the original's place, turn and size.
namespace engine {
class Node;
}

namespace scopa {

class Card;

// The copy takes taps as the card would only when `takesTaps`; the caller destroys it.
engine::Node* CopyCardInto(Card* card, engine::Node* layer, bool takesTaps);
// Puts the copy where the original is drawn, in the copy's own parent.
void PlaceOver(engine::Node* copy, const engine::Node* original);

}  // namespace scopa
