#pragma once
// HintObject: a one-line hint that shows for a moment and fades away.
#include <string>

#include "engine/Behaviour.h"
#include "engine/Object.h"
#include "engine/Tween.h"

namespace scopa {

class HintObject : public engine::Component<HintObject> {
public:
    static inline HintObject* single = nullptr;
    engine::Ref<engine::Node> hintText;
    engine::Ref<engine::Node> groupCanvas;
    engine::Tween tween;

    void Awake() override { single = this; }
    void OnDestroy() override {
        if (single == this) single = nullptr;
    }
    void SetText(const std::string& str);
    // Shows the hint for `dt` seconds, then fades it in half a second; shown again while
    // visible, it starts its wait over.
    void Show(float dt);
    void ShowAgain();

    static constexpr float kFade = 0.5f;
};

}  // namespace scopa
