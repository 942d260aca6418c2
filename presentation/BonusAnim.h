#pragma once
// BonusAnim: the scopa and settebello pop-up. It pops in at the table centre, holds, then
// rises and fades away; its sound follows the sound setting, the animation always plays.
#include "engine/Behaviour.h"

namespace scopa {

class BonusAnim : public engine::Component<BonusAnim> {
public:
    void Show();
    int shown = 0;  // how many times it popped up
};

}  // namespace scopa
