#pragma once
// OptionBtn: the table's button that opens the options panel. It does not open while cards
// are dealt or the guide runs: meanwhile it is dimmed, and a tap shakes it, so that it never
// seems dead. The settings button locks the same way while the guide runs (Dim, Shake).
#include "engine/Behaviour.h"

namespace scopa {

class OptionBtn : public engine::Component<OptionBtn> {
public:
    void Awake() override;
    void Update() override;
    void OnClick();
    bool HandlesPointer() const override { return true; }
    void OnPointerClick(const engine::PointerEvent&) override { OnClick(); }
    bool AcceptsFocus() const override { return !Locked(); }

    static bool Locked();
    // The sideways offset of the shake at a fraction t of it: a few swings that die away.
    static float ShakeOffset(float t);
    // One frame of the node's alpha going toward dimmed or full.
    static void Dim(engine::Node* n, bool locked);
    // The shake of a refused tap, about the rest place.
    static void Shake(engine::Node* n, float restX);

    static constexpr float kLockedAlpha = 0.45f;
    static constexpr float kDimTime = 0.15f;   // to dim or brighten fully
    static constexpr float kShakeTime = 0.35f;
    static constexpr float kShakeWidth = 9;    // canvas units, at the first swing

private:
    float restX_ = 0;
};

}  // namespace scopa
