#pragma once
// TestObj: the debug panel, present only in the debug test mode (--test-mode): triple game
// speed, a forced win or loss of the match in progress, and every hand turned face up.
// Its static flag (PlayState's) is what the game-speed factor reads.
#include "engine/Behaviour.h"
#include "engine/Object.h"
#include "settings/PlayState.h"

namespace scopa {

class TestObj : public engine::Component<TestObj> {
public:
    static inline bool& time3 = PlayState::tripleSpeed;  // triple speed, for this process only
    engine::Ref<engine::Node> text;    // the speed button's label

    void Awake() override;
    void Start() override;
    void Time3();
    void Win();
    void Lose();
    void ShowCard();

    static void ResetStatics() { time3 = false; }

private:
    void EndMatch(int result);
    void ShowSpeed();
};

}  // namespace scopa
