#pragma once
// Button: a clickable node. A click (press and release on the same node) raises onClick
// while the button is interactable. Subscribers are wired by the scene builders.
#include "engine/Behaviour.h"
#include "engine/Event.h"

namespace engine {

class Button : public Component<Button> {
public:
    Button() = default;
    // A copied button starts without subscribers: they belong to the original's wiring.
    Button(const Button& o) : Component<Button>(o), interactable(o.interactable), navigable(o.navigable) {}

    bool interactable = true;
    bool navigable = true;  // false: still clickable, but the keyboard's focus passes it by
    Event<> onClick;

    bool HandlesPointer() const override { return true; }
    void OnPointerClick(const PointerEvent&) override {
        if (interactable) onClick.Raise();
    }
    bool AcceptsFocus() const override { return interactable && navigable; }
};

}  // namespace engine
