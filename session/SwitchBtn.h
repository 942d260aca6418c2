#pragma once
// SwitchBtn: a row of mutually exclusive choices (a toggle, a three-way selector). The
// selected choice is white over its highlight; the others are beige without it. A locked
// switch keeps its selection and shows it grey.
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

    static constexpr engine::Color kIdle{0.88f, 0.81f, 0.69f, 1};
    static constexpr engine::Color kLocked{0.5f, 0.5f, 0.5f, 1};
};

}  // namespace scopa
