#pragma once
// Easing curves as pure functions of progress t in [0, 1]; Evaluate(e, 0) = 0 and
// Evaluate(e, 1) = 1 for every curve. OutBack overshoots above 1 before settling.
namespace engine {

enum class Ease { Linear, InQuad, OutQuad, InOutQuad, OutBack, OutBounce };

float EaseEvaluate(Ease e, float t);
inline float EaseValue(Ease e, float from, float to, float t) { return from + (to - from) * EaseEvaluate(e, t); }

}  // namespace engine
