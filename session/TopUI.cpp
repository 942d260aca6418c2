/*
 * Start gathers the node's whole subtree once, and Update then switches those nodes on or off
 * together as Shown() changes. Nodes added after Start are not covered.
 */
#include "session/TopUI.h"

#include "engine/Node.h"
#include "scoring/EndPanel.h"
#include "tutorial/GuideManager.h"

namespace scopa {

namespace {
void Collect(engine::Node* n, std::vector<engine::Ref<engine::Node>>& out) {
    out.emplace_back(n);
    for (auto& c : n->children()) Collect(c.get(), out);
}
}  // namespace

void TopUI::Start() {
    list.clear();
    Collect(node(), list);
}

bool TopUI::Shown() {
    bool guide = GuideManager::single && GuideManager::single->firstGuide;
    bool results = EndPanel::single && EndPanel::single->node()->activeInHierarchy();
    return !guide && !results;
}

void TopUI::Update() {
    bool show = Shown();
    // The component's own node is in the list but is skipped, so hiding the bar does not
    // deactivate it; SetActive is called only where the state differs.
    for (auto& n : list)
        if (n && n.get() != node() && n->activeSelf() != show) n->SetActive(show);
}

}  // namespace scopa
