#pragma once
// ButtonColor: greys a button out with an overlay, and back.
#include "engine/Behaviour.h"
#include "engine/Object.h"

namespace scopa {

class ButtonColor : public engine::Component<ButtonColor> {
public:
    engine::Ref<engine::Node> mask;
    void SetGrey() {
        if (mask) mask->SetActive(true);
    }
    void SetNormal() {
        if (mask) mask->SetActive(false);
    }
};

}  // namespace scopa
