#pragma once
// HeadIcon: the avatar at the human's seat with the badge of the current rank tier. It
// repaints when the avatar choice changes and when it is shown again (the rank may have
// moved); tapping it opens the profile panel.
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/Object.h"
#include "engine/Sprite.h"

namespace scopa {

class HeadIcon : public engine::Component<HeadIcon> {
public:
    engine::Ref<engine::Node> head;     // the avatar picture
    engine::Ref<engine::Node> iconLev;  // the rank badge
    std::vector<engine::Sprite> levelIcons;  // badge pictures by rank tier

    void Start() override;
    void OnEnable() override;
    void OnDestroy() override;

    void Init();
    void SetHead();
    void SetIconLevel();
    void OnClick();

private:
    engine::HeldToken token_;
};

}  // namespace scopa
