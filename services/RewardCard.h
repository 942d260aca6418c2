#pragma once
// RewardCard: what the desktop's advertising client shows — a full-screen card with a tip
// about the game, a five-second countdown and a close button that works at any moment.
// Closing after the countdown earns the reward; closing before it earns nothing. No sound,
// nothing pre-selected.
#include <functional>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Object.h"
#include "platform/AdClient.h"

namespace scopa {

class RewardCard : public engine::Component<RewardCard>, public RewardPresenter {
public:
    engine::Ref<engine::Node> tip, countdown, ring, done, note;
    std::vector<std::string> tipKeys;  // the tips, shown in turn
    float remaining = 0;               // seconds of countdown left
    bool showing = false;

    void Awake() override;  // the card waits hidden, so it registers before it is first shown
    void OnDestroy() override;
    void Update() override;

    void Present(std::function<void(bool watchedToEnd)> closed) override;
    void OnClickClose();
    bool watchedToEnd() const { return showing && remaining <= 0; }

    static constexpr float kCountdown = 5;

private:
    void Refresh();
    std::function<void(bool)> closed_;
    size_t nextTip_ = 0;
};

}  // namespace scopa
