#pragma once
// ScratchArena: a buffer in the caller's frame that a few short-lived lists allocate from,
// so that the usual small case allocates nothing; what the buffer cannot hold goes to the
// heap. Space is never handed back to the buffer before the arena ends, which suits lists
// that only grow. ScratchVector<T> is a vector drawing on one:
//   alignas(std::max_align_t) std::byte scratch[512];
//   ScratchArena arena(scratch, sizeof scratch);
//   ScratchVector<Node*> stack(arena);
// (std::pmr's monotonic buffer does the same, but not every standard library has it.)
#include <cstddef>
#include <memory>
#include <new>
#include <vector>

namespace engine {

class ScratchArena {
public:
    ScratchArena(std::byte* buffer, size_t size) : buffer_(buffer), size_(size) {}
    ScratchArena(const ScratchArena&) = delete;
    ScratchArena& operator=(const ScratchArena&) = delete;

    void* Allocate(size_t bytes, size_t align) {
        void* at = buffer_ + used_;
        size_t room = size_ - used_;
        if (std::align(align, bytes, at, room)) {
            used_ = static_cast<size_t>(static_cast<std::byte*>(at) - buffer_) + bytes;
            return at;
        }
        return ::operator new(bytes, std::align_val_t(align));
    }
    void Deallocate(void* p, size_t align) {
        auto* b = static_cast<std::byte*>(p);
        if (b >= buffer_ && b < buffer_ + size_) return;
        ::operator delete(p, std::align_val_t(align));
    }

private:
    std::byte* buffer_;
    size_t size_;
    size_t used_ = 0;
};

template <class T>
struct ScratchAllocator {
    using value_type = T;
    ScratchAllocator(ScratchArena& a) : arena(&a) {}  // implicit, as a vector's argument
    template <class U>
    ScratchAllocator(const ScratchAllocator<U>& o) : arena(o.arena) {}
    T* allocate(size_t n) { return static_cast<T*>(arena->Allocate(n * sizeof(T), alignof(T))); }
    void deallocate(T* p, size_t) { arena->Deallocate(p, alignof(T)); }
    template <class U>
    bool operator==(const ScratchAllocator<U>& o) const { return arena == o.arena; }
    ScratchArena* arena;
};

template <class T>
using ScratchVector = std::vector<T, ScratchAllocator<T>>;

}  // namespace engine
