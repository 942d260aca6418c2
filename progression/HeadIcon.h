#pragma once
// HeadIcon: the avatar shown at the human's seat with the badge of the rank tier. The rank
// badge is not built yet; the avatar picture is set by the seat.
#include "engine/Behaviour.h"

namespace scopa {

class HeadIcon : public engine::Component<HeadIcon> {
public:
    void Init() {}
};

}  // namespace scopa
