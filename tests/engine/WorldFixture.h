#pragma once
// A fresh world on the virtual clock for engine tests: frames of 1/60 s.
#include <memory>

#include "engine/Behaviour.h"
#include "engine/Node.h"
#include "engine/Time.h"
#include "engine/World.h"

namespace enginetest {

class WorldFixture {
public:
    WorldFixture() : world(std::make_unique<engine::World>()) {}
    engine::Node* root() { return world->sceneRoot(); }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) world->Frame(1.0 / 60.0);
    }
    // Runs frames until the clock reaches t (seconds).
    void RunUntil(double t) {
        while (engine::Time::time + 1e-9 < t) world->Frame(1.0 / 60.0);
    }
    std::unique_ptr<engine::World> world;
};

}  // namespace enginetest
