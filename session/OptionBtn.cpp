/*
 * Runs the button in two states taken from Locked(): each frame Update fades the node toward that
 * state, and a tap either shakes the node or opens Option's panel. OnClick asks Locked() again, so
 * the answer does not wait for the fade to finish.
 */
#include "session/OptionBtn.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/Node.h"
#include "engine/Time.h"
#include "engine/Tween.h"
#include "match/Dealer.h"
#include "presentation/AudioManager.h"
#include "session/Option.h"

namespace scopa {

namespace {
constexpr float kSwings = 3;
}

bool OptionBtn::Locked() { return Dealer::state_guide || (Dealer::single && Dealer::single->sendingcard); }

float OptionBtn::ShakeOffset(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    // The factor (1 - t) makes the swings die away: t = 1/12 gives 9 * 11/12 * 1 = 8.25, and t = 1
    // gives 0, so the node ends at rest.
    return kShakeWidth * (1 - t) * std::sin(2 * std::numbers::pi_v<float> * kSwings * t);
}

// Taken once, before any shake, so a tap in mid-shake cannot make a displaced position the rest
// place.
void OptionBtn::Awake() { restX_ = node()->localPosition.x; }

void OptionBtn::Dim(engine::Node* n, bool locked) {
    float target = locked ? kLockedAlpha : 1.0f;
    // The range is 0.55, so a 0.05 s frame moves alpha by about 0.18 and a full fade takes three;
    // min and max stop it at the target.
    float step = engine::Time::deltaTime * (1 - kLockedAlpha) / kDimTime;
    float& a = n->alpha;
    a = a < target ? std::min(target, a + step) : std::max(target, a - step);
}

void OptionBtn::Shake(engine::Node* n, float restX) {
    // A second tap mid-shake starts another; both end at the rest place.
    engine::Tween::Float(n, 0, 1, kShakeTime, [n, restX](float t) { n->localPosition.x = restX + ShakeOffset(t); })
        .Ease(engine::Ease::Linear);
}

void OptionBtn::Update() { Dim(node(), Locked()); }

void OptionBtn::OnClick() {
    if (Locked()) {
        Shake(node(), restX_);
        return;
    }
    AudioManager::PlayClick();
    if (Option::single) Option::single->Open();
}

}  // namespace scopa
