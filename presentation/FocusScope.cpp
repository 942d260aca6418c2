#include "presentation/FocusScope.h"

#include <algorithm>

#include "engine/Node.h"

namespace scopa {

namespace {

constexpr float kFadedOut = 0.1f;  // below this group alpha a node counts as hidden

}  // namespace

bool FocusScope::TakesFocus(const engine::Node* n) {
    if (!n || !n->activeInHierarchy() || n->destroyPending() || n->EffectiveAlpha() < kFadedOut) return false;
    for (auto& b : n->behaviours())
        if (b->enabled() && b->AcceptsFocus()) return true;
    return false;
}

namespace {

// The descendants that take a tap, leaving out those of a scope inside this one (a panel
// opened from a panel is a scope of its own).
void Collect(engine::Node* n, std::vector<engine::Node*>& out, bool top) {
    if (!n->activeInHierarchy()) return;
    if (!top && n->GetComponent<FocusScope>()) return;
    if (n->raycastTarget && FocusScope::TakesFocus(n)) out.push_back(n);
    for (auto& c : n->children()) Collect(c.get(), out, false);
}

}  // namespace

std::vector<engine::Node*> FocusScope::Items() const {
    std::vector<engine::Node*> out;
    if (items) {
        for (engine::Node* n : items())
            if (TakesFocus(n)) out.push_back(n);
    } else {
        Collect(node(), out, true);
    }
    return out;
}

std::vector<FocusScope*>& FocusScope::ActiveList() {
    static std::vector<FocusScope*> list;
    return list;
}

const std::vector<FocusScope*>& FocusScope::Active() { return ActiveList(); }

void FocusScope::OnEnable() {
    auto& list = ActiveList();
    if (std::find(list.begin(), list.end(), this) == list.end()) list.push_back(this);
}

void FocusScope::Leave() { std::erase(ActiveList(), this); }

void FocusScope::OnDisable() { Leave(); }

void FocusScope::OnDestroy() { Leave(); }

}  // namespace scopa
