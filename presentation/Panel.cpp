/*
 * Opens and closes a window with paired fade and slide tweens; the node is deactivated only when
 * the closing fade completes.
 */
#include "presentation/Panel.h"

#include "engine/Input.h"
#include "engine/Node.h"
#include "engine/Tween.h"

namespace scopa {

using engine::Tween;

void Panel::Awake() {
    if (!panel) panel = node();
    y = panel->localPosition.y;
}

void Panel::Update() {
    if (quickClose && engine::Input::BackKeyDown()) Close();
}

void Panel::Open() {
    engine::Node* n = node();
    // A close still under way would otherwise go on fading and deactivate the window just opened.
    Tween::KillAll(n);
    Tween::KillAll(panel.get());
    n->SetActive(true);
    // With y = 100, dy = 50 and dir = 1 the slide starts at 50 and ends at 100; dir = -1 starts it
    // at 150.
    panel->localPosition.y = y - dy * static_cast<float>(dir);
    n->alpha = 0;
    Tween::Fade(n, 1, kTime);
    Tween::MoveLocalY(panel.get(), y, kTime);
}

void Panel::Close(std::function<void()> callback) {
    engine::Node* n = node();
    if (!n->activeSelf()) return;
    Tween::KillAll(n);
    Tween::KillAll(panel.get());
    engine::Ref<Panel> self = this;
    Tween::Fade(n, 0, kTime).OnComplete([self, callback] {
        if (!self) return;
        self->node()->SetActive(false);
        if (callback) callback();
        // The callback may have destroyed this panel, hence the second test of `self`.
        if (self && self->callback_normal) self->callback_normal();
    });
    Tween::MoveLocalY(panel.get(), y - dy * static_cast<float>(dir), kTime);
}

bool Panel::isOpen() const { return node()->activeSelf(); }

}  // namespace scopa
