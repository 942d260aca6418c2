/*
 * Tween callbacks drop the picture and then take one of two ways: fade the whole banner and hide
 * it, or set `updating`, which lets Update fill the bar and hide the node. SetExp has to come
 * before that filling starts, since it loads the range Update works through.
 */
#include "match/FinishAnim.h"

#include "engine/Node.h"
#include "engine/Time.h"
#include "engine/Tween.h"
#include "presentation/AudioManager.h"
#include "progression/ExpBar.h"

namespace scopa {

using engine::Ease;
using engine::Tween;

void FinishAnim::SetExp(int start, int end) {
    exp_start = start;
    exp_end = end;
    exp_temp = static_cast<float>(start);
    if (expText) expText->SetText("+" + std::to_string(end - start));
    if (expBar) expBar->UpdateExp(static_cast<float>(exp_start));
}

void FinishAnim::Anim(bool end) {
    AudioManager::sound_GameFinish();
    engine::Node* self = node();
    Tween::KillAll(self);
    self->SetActive(true);
    if (expBar) expBar->node()->alpha = 0;
    if (expText) {
        expText->alpha = 0;
        expText->localPosition = {0, 40, 0};
    }
    self->alpha = 1;
    if (!finish) return;
    if (trans) finish->SetPosition(trans->position());
    engine::Ref<FinishAnim> me = this;
    Tween::MoveLocalY(finish.get(), 0, kDrop).Ease(Ease::OutBounce).OnComplete([me, end] {
        if (!me) return;
        if (end) {
            // Without a bar the fade runs on the banner itself, already at alpha 1, so it serves
            // as a 0.2 s wait and the sequence still goes on.
            engine::Node* bar = me->expBar ? me->expBar->node() : me->node();
            Tween::Fade(bar, 1, 0.2f).OnComplete([me] {
                if (!me) return;
                if (engine::Node* text = me->expText.get()) {
                    Tween::Fade(text, 1, 0.25f);
                    Tween::MoveLocalY(text, 80, 0.3f).OnComplete([text] { Tween::Fade(text, 0, 0.3f).Delay(0.3f); });
                }
                me->updating = true;
                me->time_start = static_cast<float>(engine::Time::time);
            });
        } else {
            Tween::Fade(me->node(), 0, 0.2f).OnComplete([me] {
                if (me) me->Hide();
            });
        }
    });
}

void FinishAnim::Hide() { node()->SetActive(false); }

void FinishAnim::Update() {
    if (!updating) return;
    // The step is scaled so the range takes `animTime` seconds whatever its size: from 100 to 150
    // in 1 s, a frame of 0.02 s adds 1.
    if (exp_temp < static_cast<float>(exp_end))
        exp_temp += engine::Time::deltaTime * static_cast<float>(exp_end - exp_start) / animTime;
    if (expBar) expBar->UpdateExp(exp_temp);
    if (engine::Time::time - time_start > animTime + kSettle) {
        updating = false;
        node()->SetActive(false);
    }
}

}  // namespace scopa
