#pragma once
// Card: the on-screen card used in hands, on the table, in captured piles, in the capture
// choice and in animations. It carries the card record (name, value, suit, enabled), shows
// its face in the chosen deck or its back, turns over with a two-half flip, says when it is
// tapped (the seat it belongs to plays it, during the human's turn), and redraws on a deck
// change.
//
// The card's node holds the behaviour; its child `cardImg` holds the picture, so that a
// flip narrows only the picture.
#include <string>

#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Sprite.h"
#include "rules/CardId.h"
#include "rules/CardRecord.h"

namespace scopa {

class PlayerInfo;

class Card : public engine::Component<Card>, public CardRecord {
public:
    Card() = default;
    // A copy is not registered for deck changes until its name is set again.
    Card(const Card& o);

    engine::Ref<PlayerInfo> belongs;  // the seat whose hand or pile holds it (the table's own code reads it)
    CardId id;  // the card its name names (none for a name that is no card); kept when it becomes a hole, as the name is
    int index = 0;
    engine::Ref<engine::Node> cardImg;
    engine::Sprite backSprite;
    engine::Sprite valueSprite;
    bool viewListen = false;
    bool back = false;

    void SetCard(const std::string& cardname);
    void SetValue(const std::string& cardname, bool showBack);
    void SetEnable(bool b);
    void SetSize(engine::Vec2 size);
    void back_state();
    void front_state();
    void Front(float angle, float delay);
    void Back(float angle, float t);
    void OnClick();
    void OnViewChange();
    // Raised by a tap on an interactable card: the seat it belongs to decides what it means.
    static engine::Event<Card&>& onTapped();
    // Raised as an interactable card is dragged (at the pointer's canvas point): the table
    // decides whether it moves and what its release means.
    enum class DragPhase { Begin, Move, End };
    static engine::Event<Card&, DragPhase, engine::Vec2>& onDragged();
    static void ResetStatics() {
        onTapped().Clear();
        onDragged().Clear();
    }

    // Taps reach OnClick while the card is interactable (a card leaving a hand stops reacting).
    bool interactable = true;
    bool HandlesPointer() const override { return true; }
    void OnPointerClick(const engine::PointerEvent&) override;
    bool HandlesDrag() const override { return interactable; }
    void OnBeginDrag(const engine::PointerEvent& e) override { onDragged().Raise(*this, DragPhase::Begin, e.position); }
    void OnDrag(const engine::PointerEvent& e) override { onDragged().Raise(*this, DragPhase::Move, e.position); }
    void OnEndDrag(const engine::PointerEvent& e) override { onDragged().Raise(*this, DragPhase::End, e.position); }
    // A card of a hand (a table card is taken, never played).
    bool AcceptsFocus() const override;
    void OnDestroy() override;

    // The picture's laid-out width and height (the size the card is drawn at, unscaled).
    float pictureWidth() const;
    float pictureHeight() const;
    bool showingFace() const;

private:
    void FitHeightToFace();
    engine::Event<>::Token viewToken_ = 0;
};

}  // namespace scopa
