#pragma once
// settingBtn: the table's button that opens the settings panel. While the guide runs it is
// dimmed and a tap shakes it, as the options button does.
#include "engine/Behaviour.h"

namespace scopa {

class settingBtn : public engine::Component<settingBtn> {
public:
    void Awake() override;
    void Update() override;
    void OnClick();
    bool HandlesPointer() const override { return true; }
    void OnPointerClick(const engine::PointerEvent&) override { OnClick(); }
    bool AcceptsFocus() const override { return !Locked(); }
    static bool Locked();

private:
    float restX_ = 0;
};

}  // namespace scopa
