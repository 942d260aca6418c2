#pragma once
// Background: the table background picture; shows the chosen background and repaints
// when the choice changes.
#include "engine/Behaviour.h"
#include "engine/Event.h"

namespace scopa {

class Background : public engine::Component<Background> {
public:
    void Start() override;
    void OnDestroy() override;
    void Repaint();

private:
    engine::Event<>::Token token_ = 0;
    engine::Event<>::Token sceneToken_ = 0;
};

}  // namespace scopa
