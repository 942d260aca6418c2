/*
 * Gives a card its name, draws one of its two sides and flips between them. SetCard and SetValue
 * turn a name into id, suit, value and node name, while CardViewCtrl supplies the pictures for the
 * deck in use. The `back` flag remembers which side shows, so a deck change redraws that same
 * side. Taps and drags leave through static events shared by all cards, and the deck-change
 * subscription made in SetCard ends in OnDestroy.
 */
#include "presentation/Card.h"

#include <array>

#include "engine/Node.h"
#include "engine/Tween.h"
#include "presentation/CardViewCtrl.h"
#include "rules/CardName.h"
#include "settings/GameSettings.h"

namespace scopa {

using engine::Tween;

// The copy starts unsubscribed and with a zero token, so destroying it cannot end the original's
// subscription.
Card::Card(const Card& o)
    : engine::Component<Card>(o), CardRecord(o), belongs(o.belongs), id(o.id), index(o.index), cardImg(o.cardImg),
      backSprite(o.backSprite), valueSprite(o.valueSprite), viewListen(false), back(o.back),
      interactable(o.interactable) {}

void Card::SetCard(const std::string& cardname) {
    // An empty name only disables the card and hides its picture; the old name, id and sprites
    // stay.
    if (cardname.empty()) {
        SetEnable(false);
        return;
    }
    SetValue(cardname, true);
    valueSprite = CardViewCtrl::GetCardSprite(type, value);
    backSprite = CardViewCtrl::GetBackSprite();
    if (cardImg) cardImg->sprite = valueSprite;
    back = false;
    FitHeightToFace();
    // Renaming a card must not subscribe it again, or one deck change would redraw it several
    // times.
    if (!viewListen) {
        viewToken_ = CardViewCtrl::AddViewChangeCallback([this] { OnViewChange(); });
        viewListen = true;
    }
}

namespace {
// A deck card's suit and node name ("d7"), made once: every dealt card sets them.
struct DeckTexts {
    std::array<std::string, 4> suits;
    std::array<std::string, kDeckSize> nodeNames;
    DeckTexts() {
        for (int i = 0; i < kDeckSize; ++i) {
            CardId c = CardId::FromIndex(i);
            suits[static_cast<size_t>(c.suit())] = std::string(1, c.suitLetter());
            nodeNames[static_cast<size_t>(i)] = c.suitLetter() + std::to_string(c.value());
        }
    }
};
const DeckTexts& Texts() {
    static const DeckTexts texts;
    return texts;
}
}  // namespace

void Card::SetValue(const std::string& cardname, bool showBack) {
    card_name = cardname;
    id = CardId(std::string_view(cardname));
    if (!id.none()) {
        value = id.value();
        type = Texts().suits[static_cast<size_t>(id.suit())];
        node()->name = Texts().nodeNames[static_cast<size_t>(id.index())];
    } else {
        // A name outside the deck is parsed for suit and value. If that fails too, the value is 0
        // and the suit is the text before the first '-', or the whole name when it has none.
        auto parsed = ParseCardName(cardname);
        value = parsed ? parsed->value : 0;
        type = parsed ? parsed->suit : cardname.substr(0, cardname.find('-'));
        node()->name = type + (parsed ? std::to_string(parsed->value) : std::string());
    }
    // The face is looked up here only when it is to be shown; SetCard, which asks for the back,
    // fetches it itself.
    if (showBack) {
        back_state();
    } else {
        valueSprite = CardViewCtrl::GetCardSprite(type, value);
        front_state();
    }
}

void Card::SetEnable(bool b) {
    cardenable = b;
    if (cardImg) cardImg->SetActive(b);
}

void Card::SetSize(engine::Vec2 size) {
    if (cardImg) cardImg->size = size;
    node()->size = size;
}

void Card::back_state() {
    if (!backSprite) backSprite = CardViewCtrl::GetBackSprite();
    if (cardImg) cardImg->sprite = backSprite;
    back = true;
}

void Card::front_state() {
    if (cardImg) {
        cardImg->sprite = valueSprite;
        // An interrupted flip can leave the picture turned as far as edge-on, so the face is set
        // straight again.
        cardImg->localEulerAngles.y = 0;
    }
    back = false;
}

// Each half takes 0.15 times GameSettings::sec(); the delay is not scaled. The sprite changes at
// 90 degrees, where the picture is edge-on and the swap cannot be seen.
void Card::Front(float angle, float delay) {
    if (!cardImg || cardImg->sprite == valueSprite) return;
    engine::Node* img = cardImg.get();
    float f = GameSettings::sec();
    engine::Ref<Card> self = this;
    Tween::Rotate(img, {0, 90, angle}, 0.15f * f).Delay(delay).OnComplete([self, img, angle, f] {
        if (!self) return;
        img->sprite = self->valueSprite;
        Tween::Rotate(img, {0, 0, angle}, 0.15f * f);
        self->back = false;
    });
}

// The tilt is spread over both halves: with angle 20 and t 0.4 at factor 1, the picture is at 10
// degrees after 0.2 s and at 20 after 0.4 s.
void Card::Back(float angle, float t) {
    if (!cardImg || cardImg->sprite == backSprite) return;
    engine::Node* img = cardImg.get();
    float f = GameSettings::sec();
    engine::Ref<Card> self = this;
    Tween::Rotate(img, {0, 90, angle / 2}, t / 2 * f).OnComplete([self, img, angle, t, f] {
        if (!self) return;
        img->sprite = self->backSprite;
        self->back = true;
        Tween::Rotate(img, {0, 0, angle}, t / 2 * f);
    });
}

engine::Event<Card&>& Card::onTapped() {
    static engine::Event<Card&> e;
    return e;
}

engine::Event<Card&, Card::DragPhase, engine::Vec2>& Card::onDragged() {
    static engine::Event<Card&, DragPhase, engine::Vec2> e;
    return e;
}

void Card::OnClick() { onTapped().Raise(*this); }

bool Card::AcceptsFocus() const {
    // The seat is only named here: whether the handle still points at one is enough.
    const engine::HandleRef& seat = belongs.RawHandle();
    return interactable && seat && seat->target;
}

void Card::OnPointerClick(const engine::PointerEvent&) {
    // OnClick itself does not test `interactable`, so this is the only gate for taps.
    if (interactable) OnClick();
}

void Card::OnViewChange() {
    if (!Alive()) return;
    if (!card_name.empty()) valueSprite = CardViewCtrl::GetCardSprite(type, value);
    backSprite = CardViewCtrl::GetBackSprite();
    // Faces of different decks may differ in proportion, so the height is fitted again before the
    // redraw.
    FitHeightToFace();
    if (cardImg) cardImg->sprite = back ? backSprite : valueSprite;
}

void Card::OnDestroy() {
    if (viewListen) CardViewCtrl::RemoveCallback(viewToken_);
    viewListen = false;
}

float Card::pictureWidth() const { return cardImg ? cardImg->size.x : node()->size.x; }
float Card::pictureHeight() const { return cardImg ? cardImg->size.y : node()->size.y; }
bool Card::showingFace() const { return cardImg && cardImg->sprite == valueSprite && !back; }

// Keeps the width and derives the height: a picture 90 wide with a 100 by 200 face becomes 180
// high.
void Card::FitHeightToFace() {
    if (!cardImg || !valueSprite || valueSprite.width() <= 0) return;
    cardImg->size.y = cardImg->size.x * (valueSprite.height() / valueSprite.width());
    node()->size = cardImg->size;
}

}  // namespace scopa
