/*
 * Fills the card and plays its slide and fade. SetToast comes first, because Push uses the life it
 * stores as the fade's delay; pushing then stays true until the fade ends.
 */
#include "presentation/Toast.h"

#include "engine/Node.h"
#include "engine/Tween.h"

namespace scopa {

using engine::Tween;

void Toast::SetToast(const ToastSetup& setup, float l) {
    pushing = false;
    node()->localPosition = {0, kTop, 0};
    life = l;
    if (title) title->SetText(setup.title);
    if (shuoming) shuoming->SetText(setup.shuoming);
    if (icon) icon->sprite = setup.icon;
    // A target of 0 gives an empty bar instead of a division by zero.
    if (progressImg) progressImg->fillAmount = setup.target > 0 ? static_cast<float>(setup.point) / setup.target : 0;
    if (jindu) jindu->SetText(std::to_string(setup.point) + "/" + std::to_string(setup.target));
}

void Toast::Push(std::function<void()> callback) {
    pushing = true;
    engine::Node* n = node();
    n->SetActive(true);
    n->localPosition = {0, kTop, 0};
    Tween::MoveLocalY(n, kShown, kSlide).Ease(engine::Ease::OutQuad);
    engine::Node* fader = bg ? bg.get() : n;
    // The previous fade left this at 0.
    fader->alpha = 1;
    engine::Ref<Toast> self = this;
    Tween::Fade(fader, 0, kFade).Delay(life).OnComplete([self, callback] {
        // The callback runs before pushing clears, so ToastManager's index has moved on by then.
        if (callback) callback();
        if (self) self->pushing = false;
    });
}

}  // namespace scopa
