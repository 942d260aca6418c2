/*
 * Plays the win sound and scales three pictures up from zero, with particles tied to the tweens:
 * p1 to p3 start with the star burst, p0 when the victory picture has reached full size. OnDisable
 * stops the emitters that are still playing.
 */
#include "scoring/WinAnim.h"

#include "engine/Node.h"
#include "engine/ParticleEmitter.h"
#include "engine/Tween.h"
#include "presentation/AudioManager.h"

namespace scopa {

using engine::Ease;
using engine::Tween;

void WinAnim::Anim(std::function<void()>) {
    AudioManager::sound_GameWin();
    node()->SetActive(true);
    node()->alpha = 1;
    node()->localScale = {1, 1, 1};
    for (auto* part : {&burstStars, &backLight, &win})
        if (*part) (*part)->localScale = {0, 0, 0};
    // The callbacks test this reference because the component may be gone when a tween fires.
    engine::Ref<WinAnim> self = this;
    if (burstStars)
        Tween::Scale(burstStars.get(), 1.0f, 0.45f).Ease(Ease::OutBack).Delay(0.15f).OnStart([self] {
            if (!self) return;
            for (auto* p : {&self->p1, &self->p2, &self->p3})
                if (*p) (*p)->Play();
        });
    if (backLight) Tween::Scale(backLight.get(), 1.0f, 0.45f);
    if (win)
        Tween::Scale(win.get(), 1.0f, 0.65f).Ease(Ease::OutBack).OnComplete([self] {
            if (self && self->p0) self->p0->Play();
        });
}

void WinAnim::OnDisable() {
    for (auto* p : {&p0, &p1, &p2, &p3})
        if (*p && (*p)->isPlaying()) (*p)->Stop();
}

}  // namespace scopa
