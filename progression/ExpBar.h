#pragma once
// ExpBar: shows the level of an experience total — the level label, the progress of the
// current level as "progress/needed" and a filled bar. The level table lives here.
#include <array>

#include "engine/Behaviour.h"
#include "engine/Object.h"

namespace scopa {

struct ExpLevel {
    int level = 1;
    int progress = 0;   // experience into the current level
    int needed = 0;     // experience the current level needs; 0 at the top
    float fill = 0;     // progress / needed, from the exact total
};

class ExpBar : public engine::Component<ExpBar> {
public:
    engine::Ref<engine::Node> expbarText, levelText, expProgress;

    // The experience needed to complete each of the 98 levels (not cumulative).
    static const std::array<int, 98> expTier;
    static ExpLevel LevelOf(float total);

    void UpdateExp();               // the stored total
    void UpdateExp(float exp_temp); // a total being counted up by the match-end banner
};

}  // namespace scopa
