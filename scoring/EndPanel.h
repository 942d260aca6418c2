#pragma once
// EndPanel: the results panel shown after every round.
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Object.h"

namespace scopa {

class PlayerInfo;

class EndPanel : public engine::Component<EndPanel> {
public:
    static inline EndPanel* single = nullptr;
    std::vector<engine::Ref<PlayerInfo>> Players;

    void Awake() override { single = this; }
    void OnDestroy() override {
        if (single == this) single = nullptr;
    }
    void InitPlayerScore(const std::vector<engine::Ref<PlayerInfo>>& players) { Players = players; }
};

}  // namespace scopa
