/*
 * Paints a row of choices by index, with texts[k] and btns[k] belonging to the same choice.
 * SetButtonOn moves the selection and records it in trg; SetActive recolours just that choice.
 */
#include "session/SwitchBtn.h"

#include "engine/Node.h"

namespace scopa {

namespace {
void Tint(const engine::Ref<engine::Node>& n, engine::Color c, bool isText) {
    if (!n) return;
    if (isText && n->text) n->text->color = c;
    else n->color = c;
}
}  // namespace

void SwitchBtn::SetButtonOn(int trigger) {
    // A locked switch ignores new selections, so unlock it with SetActive(true) before changing
    // the choice. An empty texts list refuses every index.
    if (!active || trigger < 0 || trigger >= static_cast<int>(texts.size())) return;
    for (int k = 0; k < static_cast<int>(texts.size()); ++k) {
        bool on = k == trigger;
        Tint(texts[static_cast<size_t>(k)], on ? engine::Color::White() : kIdle, true);
        // btns may be shorter than texts; choices beyond its end simply have no highlight.
        if (k < static_cast<int>(btns.size())) Tint(btns[static_cast<size_t>(k)], on ? engine::Color::White() : engine::Color::Clear(), false);
    }
    trg = trigger;
}

void SwitchBtn::SetActive(bool b) {
    active = b;
    engine::Color c = b ? engine::Color::White() : kLocked;
    if (trg >= 0 && trg < static_cast<int>(texts.size())) Tint(texts[static_cast<size_t>(trg)], c, true);
    if (trg >= 0 && trg < static_cast<int>(btns.size())) Tint(btns[static_cast<size_t>(trg)], c, false);
}

}  // namespace scopa
