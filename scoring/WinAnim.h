#pragma once
// WinAnim: the victory animation — star burst, back light, the victory picture and
// particles — started by the results panel when the human's side has won the match.
#include <functional>

#include "engine/Behaviour.h"
#include "engine/Object.h"

namespace scopa {

class WinAnim : public engine::Component<WinAnim> {
public:
    engine::Ref<engine::Node> burstStars, backLight, win;

    void Anim(std::function<void()> callback = nullptr);
    void OnDisable() override;
};

}  // namespace scopa
