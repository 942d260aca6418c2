#pragma once
// FinishAnim: the end-of-round banner.
#include "engine/Behaviour.h"

namespace scopa {

class FinishAnim : public engine::Component<FinishAnim> {
public:
    void SetExp(int, int) {}
    void Anim(bool = true) {}
};

}  // namespace scopa
