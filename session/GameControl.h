#pragma once
// GameControl: the start-up of the table scene and the saved match; the global pause flag
// and the flag that holds the first deal while the player makes a choice.
#include <string>

#include "engine/Behaviour.h"
#include "engine/Object.h"

namespace scopa {

class BonusAnim;

class GameControl : public engine::Component<GameControl> {
public:
    static inline GameControl* single = nullptr;
    static inline bool waitSelect = false;
    static inline bool pause = false;
    engine::Ref<BonusAnim> scopa;
    engine::Ref<BonusAnim> stebello;

    void Awake() override;
    void OnDestroy() override;

    static void SaveData(const std::string& gamestate);
    static void SetPause(bool b);
    static void ResetStatics();
};

}  // namespace scopa
