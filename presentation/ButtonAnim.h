#pragma once
// ButtonAnim: a pressed button shrinks a little and springs back on release or exit.
#include "engine/Behaviour.h"
#include "engine/Object.h"

namespace scopa {

class ButtonAnim : public engine::Component<ButtonAnim> {
public:
    engine::Ref<engine::Node> target;  // defaults to the button itself
    float s = 0.95f;                   // pressed scale factor
    float s0 = 1;                      // rest scale
    float nx = 1, ny = 1;              // signs of the rest scale (mirrored buttons)

    void Awake() override;
    bool HandlesPointer() const override { return true; }
    bool AcceptsFocus() const override { return false; }  // the button it animates takes the focus
    void OnPointerDown(const engine::PointerEvent&) override;
    void OnPointerUp(const engine::PointerEvent&) override;
    void OnPointerExit(const engine::PointerEvent&) override;

    static constexpr float kTime = 0.1f;

private:
    void ReadRest();
};

}  // namespace scopa
