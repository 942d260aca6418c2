#pragma once
// GuideManager: the guided first game. Not built yet: no instance exists, so the hooks the
// match flow calls are never reached; the step operations are here so that they can be.
#include "engine/Behaviour.h"

namespace scopa {

class GuideManager : public engine::Component<GuideManager> {
public:
    static inline GuideManager* single = nullptr;
    int step = 0;
    bool firstGuide = false;

    void Awake() override { single = this; }
    void OnDestroy() override {
        if (single == this) single = nullptr;
    }
    void Step1() {}
    void Step2() {}
    void Step3() {}
    void Step4() {}
    void Step5() {}
    void Step6() {}
    void Step7() {}
    void Step8() {}
    void HideHighLight(bool) {}
    void EndGuide() {}
    void CheckGuide() {}
    void OpenCheckPanel() {}
};

}  // namespace scopa
