/*
 * Colours a row of choices so that the one at index trg stands out, with a separate set of colours
 * while locked. SetButtonOn and SetActive change the state, then Paint recolours the whole row
 * from it.
 */
#include "presentation/SwitchBtn.h"

#include "engine/Button.h"
#include "engine/Node.h"

namespace scopa {

namespace {
void Tint(const engine::Ref<engine::Node>& n, engine::Color c, bool isText) {
    if (!n) return;
    if (isText && n->text) n->text->color = c;
    else n->color = c;
}
}  // namespace

void SwitchBtn::Paint() {
    for (int k = 0; k < static_cast<int>(texts.size()); ++k) {
        bool on = k == trg;
        engine::Color label = on ? (active ? engine::Color::White() : kLocked) : (active ? kIdle : kIdleLocked);
        engine::Color pill = on ? (active ? engine::Color::White() : kLockedPill) : engine::Color::Clear();
        Tint(texts[static_cast<size_t>(k)], label, true);
        // There may be fewer buttons than texts; the extra texts are still coloured.
        if (k < static_cast<int>(btns.size())) Tint(btns[static_cast<size_t>(k)], pill, false);
    }
}

void SwitchBtn::SetButtonOn(int trigger) {
    // A locked switch or an index out of range leaves the current choice as it was.
    if (!active || trigger < 0 || trigger >= static_cast<int>(texts.size())) return;
    trg = trigger;
    Paint();
}

void SwitchBtn::SetActive(bool b) {
    active = b;
    // A locked switch keeps taking taps (they change nothing), but the keyboard passes it by.
    for (auto& btn : btns)
        if (auto* button = btn ? btn->GetComponent<engine::Button>() : nullptr) button->navigable = b;
    Paint();
}

}  // namespace scopa
