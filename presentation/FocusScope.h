#pragma once
// FocusScope: a group of things the keyboard's focus moves among: a panel, the capture
// choice, the guide's highlighted card, the table. Of the scopes whose nodes are active, the
// one drawn on top has the keys (KeyboardFocus); the ones under it wait, as they wait for
// taps under a panel.
#include <functional>
#include <utility>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Input.h"
#include "engine/Object.h"

namespace scopa {

class FocusScope : public engine::Component<FocusScope> {
public:
    using Nodes = std::function<std::vector<engine::Node*>()>;

    // The nodes the focus may rest on; by default the scope's descendants that take a tap.
    Nodes items;
    // Where the focus starts when the scope comes on top: the first of these that a press
    // reaches (a panel's main button); by default the first numbered node, else the first
    // item in reading order.
    std::vector<engine::Ref<engine::Node>> primary;
    // Whether the scope is showing (a scope over the whole table that is only sometimes
    // there); by default, while its node is active.
    std::function<bool()> open;
    // The nodes that the digits 1 to 9 tap by their place (the hand, the capture groups).
    Nodes numbered;
    // Keys that tap a node while the scope is on top (H, the hint).
    std::vector<std::pair<engine::Key, engine::Ref<engine::Node>>> shortcuts;
    // Asked every frame: a node to move the focus to now (the hand when the human's turn
    // begins), or null.
    std::function<engine::Node*()> claim;
    // Left and Right stay in the focus's row (the table's rows: its buttons, the hand);
    // otherwise they go through every item as Tab does.
    bool rowsApart = false;
    // When the focused node goes (a card played), the focus rests nowhere until a key or the
    // claim brings it back, rather than jumping to another item.
    bool parkWhenLost = false;

    // The scope's items as they stand: active, taking the focus, not faded out.
    std::vector<engine::Node*> Items() const;
    // Whether the focus may rest on a node: active, not faded out, with a behaviour that takes it.
    static bool TakesFocus(const engine::Node* n);

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    // The scopes whose nodes are active, in the order they became so.
    static const std::vector<FocusScope*>& Active();
    static void ResetStatics() { ActiveList().clear(); }

private:
    static std::vector<FocusScope*>& ActiveList();
    void Leave();
};

}  // namespace scopa
