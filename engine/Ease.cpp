/*
 * Computes eased progress with one closed formula per curve; progress at or beyond either end
 * gives exactly 0 or 1.
 */
#include "engine/Ease.h"

namespace engine {

namespace {
constexpr float kBackOvershoot = 1.70158f;  // the customary 10 % overshoot

float OutBounce(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) {
        // The shift puts this parabola's low point, 0.75, at t = 1.5/2.75. At both ends of the
        // piece, 0.5/2.75 away, it is back at 1, where the neighbouring pieces join.
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}
}  // namespace

float EaseEvaluate(Ease e, float t) {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    switch (e) {
        case Ease::Linear: return t;
        case Ease::InQuad: return t * t;
        case Ease::OutQuad: return t * (2 - t);
        case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : -1 + (4 - 2 * t) * t;
        case Ease::OutBack: {
            float u = t - 1;
            return 1 + u * u * ((kBackOvershoot + 1) * u + kBackOvershoot);
        }
        case Ease::OutBounce: return OutBounce(t);
    }
    return t;
}

}  // namespace engine
