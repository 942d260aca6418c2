#include "presentation/ButtonAnim.h"

#include <cmath>

#include "engine/Node.h"
#include "engine/Tween.h"

namespace scopa {

using engine::Tween;

void ButtonAnim::Awake() {
    if (!target) target = node();
    ReadRest();
}

void ButtonAnim::ReadRest() {
    s0 = target->localScale.x;
    nx = target->localScale.x < 0 ? -1.0f : 1.0f;
    ny = target->localScale.y < 0 ? -1.0f : 1.0f;
}

void ButtonAnim::OnPointerDown(const engine::PointerEvent&) {
    if (!target) return;
    float a = std::fabs(s0);
    Tween::Scale(target.get(), engine::Vec3{s * nx * a, s * ny * a, 1}, kTime);
}

void ButtonAnim::OnPointerUp(const engine::PointerEvent&) {
    if (!target) return;
    float a = std::fabs(s0);
    Tween::Scale(target.get(), engine::Vec3{nx * a, ny * a, 1}, kTime);
}

void ButtonAnim::OnPointerExit(const engine::PointerEvent& e) {
    // Only a button created at zero scale (grown in later) lacks a rest scale;
    // re-reading a mirrored one mid-press would shrink it a little every time.
    if (s0 == 0 && target) ReadRest();
    OnPointerUp(e);
}

}  // namespace scopa
