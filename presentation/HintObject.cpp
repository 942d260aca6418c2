/*
 * Runs the hint on a single delayed fade, whose completion deactivates the node.
 */
#include "presentation/HintObject.h"

#include "engine/Node.h"

namespace scopa {

void HintObject::SetText(const std::string& str) {
    if (hintText) hintText->SetText(str);
}

void HintObject::Show(float dt) {
    engine::Node* group = groupCanvas ? groupCanvas.get() : node();
    if (node()->activeSelf() && tween.IsActive()) {
        ShowAgain();
        return;
    }
    node()->SetActive(true);
    // The previous fade left the alpha at 0, so without this a reactivated hint would stay
    // invisible.
    group->alpha = 1;
    engine::Ref<HintObject> self = this;
    tween = engine::Tween::Fade(group, 0, kFade).Delay(dt).OnComplete([self] {
        if (self) self->node()->SetActive(false);
    });
}

void HintObject::ShowAgain() { tween.Restart(); }

}  // namespace scopa
