#pragma once
// TimeScript: how long the current round has been running. One live instance survives
// scene changes; a second one destroys itself.
#include <string>

#include "engine/Behaviour.h"

namespace scopa {

class TimeScript : public engine::Component<TimeScript> {
public:
    static inline TimeScript* single = nullptr;
    float roundtime = 0;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    void RoundEnd();
    static std::string RoundTimeBucket(float seconds);
    static void SetRoundTime(float t) {
        if (single) single->roundtime = t;
    }
    static float GetRoundTime() { return single ? single->roundtime : 0; }
};

}  // namespace scopa
