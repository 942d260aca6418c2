#pragma once
// Object: the base of every scene object (nodes and behaviours). Each object owns a small
// shared Handle whose target is cleared when the object dies, so that a Ref<T> held
// anywhere reads as null afterwards instead of dangling.
//
// Instantiate copies behaviours with their fields. While it copies, a remap table is active:
// copying a Ref whose target lies inside the copied subtree yields a Ref to the copy.
#include <cstdint>
#include <memory>
#include <unordered_map>

namespace engine {

class Object;

struct Handle {
    Object* target = nullptr;
};

class Object {
public:
    Object() : handle_(std::make_shared<Handle>(Handle{this})) {}
    // A copy is a new object with a handle of its own.
    Object(const Object&) : handle_(std::make_shared<Handle>(Handle{this})) {}
    Object& operator=(const Object&) { return *this; }
    virtual ~Object() { handle_->target = nullptr; }

    const std::shared_ptr<Handle>& GetHandle() const { return handle_; }
    bool Alive() const { return handle_->target != nullptr; }

private:
    friend class Instantiation;
    std::shared_ptr<Handle> handle_;
};

// The remap table of the Instantiate in progress (old handle -> handle of the copy).
class Instantiation {
public:
    using Map = std::unordered_map<const Handle*, std::shared_ptr<Handle>>;
    static const Map* active;
    static std::shared_ptr<Handle> Remap(const std::shared_ptr<Handle>& h) {
        if (active && h) {
            auto it = active->find(h.get());
            if (it != active->end()) return it->second;
        }
        return h;
    }
    // Gives `copy` the pre-allocated handle that Refs copied during this instantiation point to.
    static void Adopt(Object& copy, std::shared_ptr<Handle> handle) {
        copy.handle_->target = nullptr;
        handle->target = &copy;
        copy.handle_ = std::move(handle);
    }
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* obj) : h_(obj ? obj->GetHandle() : nullptr) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& o) : h_(Instantiation::Remap(o.RawHandle())) {}
    Ref(const Ref& o) : h_(Instantiation::Remap(o.h_)) {}
    Ref(Ref&& o) noexcept = default;
    Ref& operator=(const Ref& o) {
        h_ = Instantiation::Remap(o.h_);
        return *this;
    }
    Ref& operator=(Ref&& o) noexcept = default;
    Ref& operator=(T* obj) {
        h_ = obj ? obj->GetHandle() : nullptr;
        return *this;
    }

    T* get() const { return h_ && h_->target ? static_cast<T*>(h_->target) : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* o) const { return get() == o; }
    const std::shared_ptr<Handle>& RawHandle() const { return h_; }

private:
    std::shared_ptr<Handle> h_;
};

}  // namespace engine
