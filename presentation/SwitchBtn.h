#pragma once
// SwitchBtn: a row of mutually exclusive choices (a toggle, a three-way selector). The
// selected choice is white over its highlight; the others are dark brown without it. A locked
// switch keeps its selection, in dark text over a pale highlight, and fades the others.
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Math.h"
#include "engine/Object.h"

namespace scopa {

class SwitchBtn : public engine::Component<SwitchBtn> {
public:
    std::vector<engine::Ref<engine::Node>> texts;
    std::vector<engine::Ref<engine::Node>> btns;
    bool active = true;
    int trg = 0;

    void SetButtonOn(int trigger);
    void SetActive(bool b);

    static constexpr engine::Color kIdle{0.36f, 0.25f, 0.14f, 1};
    static constexpr engine::Color kIdleLocked{0.36f, 0.25f, 0.14f, 0.4f};
    static constexpr engine::Color kLocked{0.2f, 0.13f, 0.06f, 1};
    static constexpr engine::Color kLockedPill{1, 1, 1, 0.4f};

private:
    void Paint();
};

}  // namespace scopa
