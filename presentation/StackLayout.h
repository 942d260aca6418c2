#pragma once
// StackLayout: places the active children of its node one under another, skipping hidden
// ones, either downward from the node (the first child on top) or upward (the last child at
// the node, earlier children above it). A child takes its height, or the pitch when it has none.
#include "engine/Behaviour.h"

namespace scopa {

class StackLayout : public engine::Component<StackLayout> {
public:
    float pitch = 50;
    bool upward = false;

    void Update() override { Layout(); }
    void Layout();
};

}  // namespace scopa
