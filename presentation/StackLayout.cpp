#include "presentation/StackLayout.h"

#include <vector>

#include "engine/Node.h"

namespace scopa {

void StackLayout::Layout() {
    std::vector<engine::Node*> shown;
    for (auto& c : node()->children())
        if (c->activeSelf()) shown.push_back(c.get());
    auto height = [this](engine::Node* c) { return c->size.y > 0 ? c->size.y : pitch; };
    if (upward) {
        // The last child sits at the node; each earlier one above the one after it.
        float y = 0;
        for (size_t i = shown.size(); i-- > 0;) {
            if (i + 1 < shown.size()) y += (height(shown[i + 1]) + height(shown[i])) / 2;
            shown[i]->localPosition.y = y;
        }
    } else {
        float y = 0;
        for (size_t i = 0; i < shown.size(); ++i) {
            if (i > 0) y -= (height(shown[i - 1]) + height(shown[i])) / 2;
            shown[i]->localPosition.y = y;
        }
    }
}

}  // namespace scopa
