#include "presentation/StepSelector.h"

#include "engine/Button.h"
#include "engine/Node.h"
#include "presentation/LocalizedLabel.h"
#include "presentation/SwitchBtn.h"

namespace scopa {

void StepSelector::Paint() {
    if (caption) {
        caption->text->color = active ? engine::Color::White() : SwitchBtn::kLocked;
        if (auto* label = caption->GetComponent<LocalizedLabel>(); label && trg >= 0 && trg < count()) {
            label->key = keys[static_cast<size_t>(trg)];
            label->Refresh();
        }
    }
    if (pill) pill->color = active ? engine::Color::White() : SwitchBtn::kLockedPill;
    auto arrow = [&](const engine::Ref<engine::Node>& n, bool beyond) {
        if (!n) return;
        engine::Color c = SwitchBtn::kIdle;
        c.a = active && beyond ? 1 : kDimmed;
        // The arrow's picture carries the tint; the node is the finger-sized target.
        if (engine::Node* icon = n->Find("icon")) icon->color = c;
    };
    arrow(previous, trg > 0);
    arrow(next, trg < count() - 1);
}

void StepSelector::SetChoice(int choice) {
    if (!active || choice < 0 || choice >= count()) return;
    trg = choice;
    Paint();
}

void StepSelector::SetActive(bool b) {
    active = b;
    // Locked, the arrows still take taps (they change nothing), but the keyboard passes them by.
    for (auto* n : {&previous, &next})
        if (auto* button = *n ? (*n)->GetComponent<engine::Button>() : nullptr) button->navigable = b;
    Paint();
}

}  // namespace scopa
