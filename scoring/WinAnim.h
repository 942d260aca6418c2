#pragma once
// WinAnim: the victory animation — star burst, back light, the victory picture and
// particle effects — started by the results panel when the human's side has won the match.
#include <functional>

#include "engine/Behaviour.h"
#include "engine/Object.h"

namespace engine {
class ParticleEmitter;
}

namespace scopa {

class WinAnim : public engine::Component<WinAnim> {
public:
    engine::Ref<engine::Node> burstStars, backLight, win;
    engine::Ref<engine::ParticleEmitter> p0, p1, p2, p3;

    void Anim(std::function<void()> callback = nullptr);
    void OnDisable() override;
};

}  // namespace scopa
