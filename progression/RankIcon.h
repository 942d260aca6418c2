#pragma once
// RankIcon: one tier badge. Spots on a lower arc count the points of the current level;
// gems on an upper arc count the levels done inside the tier. Both are created from
// templates the first time they are needed and kept for the whole run.
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Object.h"
#include "engine/Sprite.h"

namespace scopa {

class lightSpot;

class RankIcon : public engine::Component<RankIcon> {
public:
    engine::Ref<engine::Node> icon;           // the badge picture; spots and gems are its children
    std::vector<engine::Sprite> levelIcons;   // badge pictures by tier
    int count = 0;                            // lit point spots
    engine::Ref<::scopa::lightSpot> lightSpot;  // template of a point spot
    engine::Ref<::scopa::lightSpot> iconSpPref; // template of a level gem
    std::vector<engine::Ref<::scopa::lightSpot>> spot;
    std::vector<engine::Ref<::scopa::lightSpot>> iconSp;
    float r = 65;                             // radius of both arcs
    bool topRank = false;                     // the badge shows the top rank (set before drawing)
    engine::Ref<engine::Node> lockMark;       // shown on a locked badge

    void SetIcon(int type);
    void SetIconLevel(int lev, int target, int icontype);
    void SetCount(int c, int taget, int icontype);
    void AddSpot();
    void Lock();
    void Unlock();
    void HideGem();

    static constexpr float kSpotStep = 6.2831853f / 14;  // 14 spots would close the circle
    static constexpr float kGemStep = 3.14159265f / 6;   // 30° between gems
    static constexpr float kLocked = 0.75f;

private:
    ::scopa::lightSpot* Ensure(std::vector<engine::Ref<::scopa::lightSpot>>& list,
                               const engine::Ref<::scopa::lightSpot>& templ, size_t index);
};

}  // namespace scopa
