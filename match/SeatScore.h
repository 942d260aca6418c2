#pragma once
// SeatScore: the match score beside a seat's avatar during a match to 11 or 21 points, as
// "points/score that wins" (12 and 22 in the four-player game). Partners show their side's score.
#include "engine/Behaviour.h"
#include "engine/Object.h"

namespace scopa {

class PlayerInfo;

class SeatScore : public engine::Component<SeatScore> {
public:
    engine::Ref<PlayerInfo> seat;
    engine::Ref<engine::Node> chip;   // shown only in a points match
    engine::Ref<engine::Node> label;  // inside the chip
    void Update() override;

private:
    int shown_ = -1;
    int target_ = -1;
};

}  // namespace scopa
