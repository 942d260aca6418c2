#pragma once
// FinishAnim: the end-of-round banner. Its picture drops onto the table; when the match has
// been won or lost the experience just earned then fills the experience bar, otherwise the
// banner fades away.
#include "engine/Behaviour.h"
#include "engine/Object.h"

namespace scopa {

class ExpBar;

class FinishAnim : public engine::Component<FinishAnim> {
public:
    engine::Ref<engine::Node> finish;
    engine::Ref<engine::Node> trans;
    engine::Ref<ExpBar> expBar;
    engine::Ref<engine::Node> expText;
    float exp_temp = 0;
    int exp_start = 0, exp_end = 0;
    bool updating = false;
    float animTime = 1;
    float time_start = 0;

    void SetExp(int start, int end);
    void Anim(bool end = true);
    void Hide();
    void Update() override;

    static constexpr float kDrop = 1;
    static constexpr float kSettle = 0.3f;  // the banner stays this long after the bar fills
};

}  // namespace scopa
