#include "presentation/StackLayout.h"

#include "engine/Node.h"

namespace scopa {

void StackLayout::Layout() {
    auto height = [this](const engine::Node* c) { return c->size.y > 0 ? c->size.y : pitch; };
    auto& children = node()->children();
    const float dir = upward ? 1.0f : -1.0f;
    // Upward stacks start from their last child, which sits at the node.
    float y = 0;
    const engine::Node* previous = nullptr;
    for (size_t k = 0; k < children.size(); ++k) {
        engine::Node* c = children[upward ? children.size() - 1 - k : k].get();
        if (!c->activeSelf()) continue;
        if (previous) y += dir * (height(previous) + height(c)) / 2;
        c->localPosition.y = y;
        previous = c;
    }
}

}  // namespace scopa
