// The hint on the table scene: the button beside the human's hand and the glows that lie
// behind the cards it points at.
#include "engine/Node.h"
#include "match/ExpertHint.h"
#include "match/PlayerInfo.h"
#include "match/TableCards.h"
#include "scenes/MainScene.h"
#include "scenes/SceneKit.h"

namespace scopa {

using namespace engine;

namespace {
// Right of the hand, above the captured pile and clear of the scopa badge.
constexpr Vec2 kButtonPlace{296, -392};
constexpr float kButtonSize = 84;
}  // namespace

Node* BuildHintGlows(Node* canvas) {
    Node* layer = kit::Make(canvas, "hintGlows");
    Node* glow = kit::Picture(layer, "glowPref", "UI/card_halo", {0, 0}, kCardSize);
    glow->SetActive(false);
    return layer;
}

ExpertHint* BuildHint(Node* canvas, Node* glows, PlayerInfo* human, TableCards* table) {
    Node* n = kit::Make(canvas, "hint_expert");
    auto* hint = n->AddComponent<ExpertHint>();
    hint->human = human;
    hint->table = table;
    hint->glowLayer = glows;
    hint->glowPref = glows->Find("glowPref");
    Ref<ExpertHint> self = hint;
    Node* button = kit::Button(n, "hintBtn", "UI/btn_round", kButtonPlace, {kButtonSize, kButtonSize}, [self] {
        if (self) self->OnClick();
    });
    kit::Picture(button, "icon", "UI/icon_hint", {0, 2}, {50, 50});
    Node* caption = kit::KeyLabel(button, "caption", "Hint", 21, {0, -kButtonSize / 2 - 12}, {130, 30}, Color::White(), true);
    caption->text->shadow = true;
    button->SetActive(false);
    hint->button = button;
    return hint;
}

}  // namespace scopa
