#pragma once
// HeadBtn: one avatar of the avatar panel — locked (dimmed, with the advert badge), chosen
// (green frame) or free to choose (orange frame).
#include "engine/Behaviour.h"
#include "engine/Object.h"
#include "engine/Sprite.h"

namespace scopa {

class HeadPanel;

class HeadBtn : public engine::Component<HeadBtn> {
public:
    engine::Ref<HeadPanel> headPanel;
    int index = 0;
    engine::Ref<engine::Node> headicon, bg, frame, adbtn;
    engine::Sprite frame_green, frame_orange;

    bool selected() const;
    void SetHeadIcon(int i);
    void BeLocked();
    void BeSelected();
    void Unlocked();
    void OnClick();

    static constexpr float kLocked = 0.7f;

private:
    void ShowFree(const engine::Sprite& framePicture);  // chosen or free: framed, undimmed
};

}  // namespace scopa
