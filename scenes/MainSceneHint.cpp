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
// Right of the hand, between the human's captured pile below and a side seat's pile above,
// clear of both and of the scopa badge.
constexpr Vec2 kButtonPlace{300, -408};
constexpr float kButtonSize = 76;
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
    hint->icon = kit::Picture(button, "icon", "UI/icon_hint", {0, 2}, {46, 46});
    button->SetActive(false);
    hint->button = button;
    return hint;
}

}  // namespace scopa
