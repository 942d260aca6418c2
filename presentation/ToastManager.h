#pragma once
// ToastManager: the queue of toasts; they show strictly one after another, in the order
// added, each for three seconds and its fade.
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Object.h"
#include "presentation/Toast.h"

namespace scopa {

class ToastManager : public engine::Component<ToastManager> {
public:
    static inline ToastManager* single = nullptr;
    engine::Ref<Toast> toast;
    std::vector<ToastSetup> setups;
    int index = 0;

    void Awake() override { single = this; }
    void OnDestroy() override {
        if (single == this) single = nullptr;
    }
    void Update() override;
    // `life` is accepted for the callers and not used: every toast shows for three seconds.
    void AddToast(const std::string& title, const std::string& shuoming, const engine::Sprite& icon, int point,
                  int target, float life = 3);

    static constexpr float kLife = 3;
};

}  // namespace scopa
