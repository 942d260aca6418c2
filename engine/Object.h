#pragma once
// Object: the base of every scene object (nodes and behaviours). Each object owns a small
// shared Handle whose target is cleared when the object dies, so that a Ref<T> held
// anywhere reads as null afterwards instead of dangling.
//
// Instantiate copies behaviours with their fields. While it copies, a remap table is active:
// copying a Ref whose target lies inside the copied subtree yields a Ref to the copy.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/Counted.h"
#include "engine/FreeList.h"
#include "engine/ScratchArena.h"

namespace engine {

class Object;

struct Handle {
    Object* target = nullptr;
    uint32_t refs = 0;
    static void* operator new(size_t bytes) { return FreeList<Handle>::Allocate(bytes); }
    static void operator delete(void* p, size_t bytes) { FreeList<Handle>::Free(p, bytes); }
};
using HandleRef = Counted<Handle>;

class Object {
public:
    Object() : handle_(HandleRef::Make(this)) {}
    // A copy is a new object with a handle of its own (during an Instantiate, the handle that
    // the Refs copied into the new subtree already point to).
    Object(const Object& o);
    Object& operator=(const Object&) { return *this; }
    virtual ~Object() { handle_->target = nullptr; }

    const HandleRef& GetHandle() const { return handle_; }
    bool Alive() const { return handle_->target != nullptr; }

private:
    friend class NodeCache;
    // A new identity: every Ref and every piece of work bound to the old handle finds the object gone.
    void Renew() {
        handle_->target = nullptr;
        handle_ = HandleRef::Make(this);
    }
    HandleRef handle_;
};

// The remap table of the Instantiate in progress (old handle -> handle of the copy).
class Instantiation {
public:
    // Sorted by the old handle; a subtree's few entries are found by halving.
    using Map = ScratchVector<std::pair<const Handle*, HandleRef>>;
    static const Map* active;
    static const HandleRef* Find(const Handle* h) {
        auto it = std::lower_bound(active->begin(), active->end(), h, [](const auto& e, const Handle* k) { return e.first < k; });
        return it != active->end() && it->first == h ? &it->second : nullptr;
    }
    static HandleRef Remap(const HandleRef& h) {
        if (active && h)
            if (const HandleRef* copy = Find(h.get())) return *copy;
        return h;
    }
};

inline Object::Object(const Object& o) {
    const HandleRef* reserved = Instantiation::active ? Instantiation::Find(o.handle_.get()) : nullptr;
    handle_ = reserved ? *reserved : HandleRef::Make();
    handle_->target = this;
}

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
    const HandleRef& RawHandle() const { return h_; }

private:
    HandleRef h_;
};

}  // namespace engine
