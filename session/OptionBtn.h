#pragma once
// OptionBtn: the table's button that opens the options panel (not while cards are dealt).
#include "engine/Behaviour.h"

namespace scopa {

class OptionBtn : public engine::Component<OptionBtn> {
public:
    void OnClick();
    bool HandlesPointer() const override { return true; }
    void OnPointerClick(const engine::PointerEvent&) override { OnClick(); }
};

}  // namespace scopa
