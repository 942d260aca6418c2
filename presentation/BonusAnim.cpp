/*
 * Plays the bonus pop-up as a chain of tweens lasting 0.25 + 0.3 + 0.35 = 0.9 seconds.
 */
#include "presentation/BonusAnim.h"

#include "engine/Node.h"
#include "engine/Tween.h"
#include "presentation/AudioManager.h"

namespace scopa {

using engine::Tween;

void BonusAnim::Show() {
    ++shown;
    AudioManager::sound_bonus();
    engine::Node* n = node();
    // Without this, an earlier run's completion could hide the node during the new one.
    Tween::KillAll(n);
    n->SetActive(true);
    n->localPosition = {0, 0, 0};
    n->localScale = {0, 0, 0};
    n->alpha = 1;
    Tween::Scale(n, 1.0f, 0.25f).OnComplete([n] {
        Tween::MoveLocalY(n, 110, 0.35f).Delay(0.3f).OnComplete([n] { n->SetActive(false); });
        Tween::Fade(n, 0, 0.35f).Delay(0.3f);
    });
}

}  // namespace scopa
