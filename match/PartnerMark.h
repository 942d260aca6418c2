#pragma once
// PartnerMark: in the four-player game, a ring in the side's colour around a seat's avatar,
// so that partners across the table read as one side. Hidden at the other table sizes.
#include "engine/Behaviour.h"
#include "engine/Math.h"
#include "engine/Object.h"

namespace scopa {

class PlayerInfo;

class PartnerMark : public engine::Component<PartnerMark> {
public:
    engine::Ref<PlayerInfo> seat;
    engine::Ref<engine::Node> ring;
    void Update() override;

    // Seats 0 and 2 are the human's side, 1 and 3 the other.
    static engine::Color SideColour(int seatIndex);
    static constexpr engine::Color kOurSide{0.36f, 0.66f, 1, 1};
    static constexpr engine::Color kTheirSide{1, 0.52f, 0.26f, 1};
};

}  // namespace scopa
