#pragma once
// RankUpAnim: the rank animation over the results after a won match. It remembers the rank
// before the match (SetTempData) and after it (SetNowData), then shows the new point popping
// into the badge, or the old badge giving way to the new one when a level was reached.
#include "engine/Behaviour.h"
#include "engine/Object.h"

namespace scopa {

class RankIcon;

class RankUpAnim : public engine::Component<RankUpAnim> {
public:
    engine::Ref<RankIcon> icon_temp, icon_up;
    engine::Ref<engine::Node> caption;  // the name of the rank shown
    int temp_point = 0, temp_max = 0, temp_rankLev = 0, temp_lev = 0, temp_type = 0;
    int now_point = 0, now_max = 0, now_rankLev = 0, now_lev = 0, now_type = 0;

    void SetTempData();
    void SetNowData();
    void RankUp(float delay);  // RankUpAnimation after `delay` seconds (not scaled by the game speed)
    void RankUpAnimation();

    static constexpr const char* kInvokeName = "RankUpAnimation";
    static constexpr float kFadeIn = 0.3f;
    static constexpr float kMove = 0.4f;
    static constexpr float kSameLevelWait = 0.6f;
    static constexpr float kNewLevelWait = 0.5f;
    static constexpr float kNewLevelHold = 1.5f;
    static constexpr float kFadeOut = 0.3f;

private:
    // Reads the stored rank into one state's figures and draws its badge.
    static void Record(int& point, int& max, int& rankLev, int& lev, int& type, RankIcon* icon);
};

}  // namespace scopa
