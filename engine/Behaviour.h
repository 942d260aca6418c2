#pragma once
// Behaviour: logic attached to one node, with the lifecycle calls Awake (at creation),
// OnEnable / OnDisable (when the node becomes active or inactive in the hierarchy),
// Start (once, before the first Update), Update (every frame) and OnDestroy.
//
// Derive from Component<T> so that Instantiate can copy the behaviour with its fields.
#include <functional>
#include <memory>
#include <new>
#include <string>
#include <type_traits>

#include "engine/Math.h"
#include "engine/Object.h"

namespace engine {

class Node;
class Routine;
Node* Instantiate(const Node& original, Node* parent);

struct PointerEvent {
    Vec2 position;  // canvas units
    int pointerId = 0;
};

class Behaviour : public Object {
public:
    Behaviour() = default;
    Behaviour(const Behaviour& o);
    Behaviour& operator=(const Behaviour&) = delete;
    ~Behaviour() override;

    Node* node() const { return node_; }
    bool enabled() const { return enabled_; }
    void SetEnabled(bool e);
    bool isActiveAndEnabled() const;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    // Pointer handling: a behaviour that returns true here receives the calls below for
    // presses on its node or on any descendant that is a raycast target.
    virtual bool HandlesPointer() const { return false; }
    virtual void OnPointerDown(const PointerEvent&) {}
    virtual void OnPointerUp(const PointerEvent&) {}
    virtual void OnPointerClick(const PointerEvent&) {}
    virtual void OnPointerExit(const PointerEvent&) {}
    // Dragging: when the pressed node has a behaviour that returns true here and the pointer
    // moves World::dragThreshold from where it went down, the press becomes a drag (no click
    // follows): OnBeginDrag, then OnDrag at every move, then OnEndDrag at the release.
    virtual bool HandlesDrag() const { return false; }
    virtual void OnBeginDrag(const PointerEvent&) {}
    virtual void OnDrag(const PointerEvent&) {}
    virtual void OnEndDrag(const PointerEvent&) {}
    // Whether the keyboard's focus may rest here: a pointer handler that is not switched off.
    virtual bool AcceptsFocus() const { return HandlesPointer(); }

    virtual std::unique_ptr<Behaviour> Clone() const = 0;
    // The same copy, built in `storage`: memory a behaviour of the same class occupied (the
    // world's cache of destroyed copies).
    virtual Behaviour* CloneAt(void* storage) const = 0;
    // Whether this class overrides Update; behaviours without one are skipped each frame.
    virtual bool WantsUpdate() const { return true; }

    // ----- scheduling, bound to this behaviour's life -----
    void Invoke(const std::string& name, float seconds, std::function<void()> action);
    void CancelInvoke(const std::string& name);
    void CancelInvoke();
    bool IsInvoking(const std::string& name) const;
    uint64_t StartCoroutine(Routine routine);
    void StopCoroutine(uint64_t id);
    void StopAllCoroutines();

private:
    friend class Node;
    friend Node* Instantiate(const Node& original, Node* parent);
    friend class World;
    Node* node_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;  // OnEnable has run without a matching OnDisable
    size_t worldIndex_ = 0;  // 1 + place in the world's update list; 0 when not updated
    uint64_t creation_ = 0;  // registration order: Start runs in it
    bool registered_ = false;
};

template <class T>
class Component : public Behaviour {
public:
    std::unique_ptr<Behaviour> Clone() const override {
        return std::make_unique<T>(static_cast<const T&>(*this));
    }
    Behaviour* CloneAt(void* storage) const override { return new (storage) T(static_cast<const T&>(*this)); }
    bool WantsUpdate() const override {
        return !std::is_same_v<decltype(&T::Update), void (Behaviour::*)()>;
    }
};

}  // namespace engine
