#pragma once
// CanvasScale: how the 4:7 reference layout follows the screen. On screens wider than 4:7 it
// matches the screen height (the design stays whole, centred, with bars at the sides); on
// taller ones it matches the width.
#include "engine/Behaviour.h"

namespace scopa {

class CanvasScale : public engine::Component<CanvasScale> {
public:
    static inline float canvasWidth = -1;
    float match = 0;  // 0 follows the width, 1 and above the height

    void Awake() override;
    float GetWidth();
    // The width-or-height match for a screen of this ratio (width / height).
    static float MatchFor(float ratio);
    static constexpr float kReferenceRatio = 0.5714286f;  // 4 : 7
};

}  // namespace scopa
