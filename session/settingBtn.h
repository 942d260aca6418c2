#pragma once
// settingBtn: the table's button that opens the settings panel.
#include "engine/Behaviour.h"

namespace scopa {

class settingBtn : public engine::Component<settingBtn> {
public:
    void OnClick();
    bool HandlesPointer() const override { return true; }
    void OnPointerClick(const engine::PointerEvent&) override { OnClick(); }
};

}  // namespace scopa
