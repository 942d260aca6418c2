#pragma once
// lightSpot: one point spot or level gem of a rank badge — a frame in the tier's metal and
// a gem inside it that shows when lit. Badges create them from a template.
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Object.h"
#include "engine/Sprite.h"

namespace scopa {

class lightSpot : public engine::Component<lightSpot> {
public:
    engine::Ref<engine::Node> type;  // the frame
    engine::Ref<engine::Node> spot;  // the gem, shown only when lit
    std::vector<engine::Sprite> rankType;  // frame pictures by tier
    engine::Sprite normalGem, specialGem;

    // `topRank`: the badge shows the top rank, whose gems are the special ones.
    void Init(int icontype, bool topRank);
    void TurnOn();
    void TurnOnAnim();  // the gem pops in
    void TurnOff();
    bool lit() const;

    static constexpr float kPopScale = 2;
    static constexpr float kPopUp = 0.3f;
    static constexpr float kPopDown = 0.2f;
};

}  // namespace scopa
