#pragma once
// FreeList<T>: the freed blocks of a small class that the game makes and drops by the hundred
// (the handles behind Ref: two or three for every card dealt), kept for its next objects
// instead of going back to malloc. T declares operator new and delete through it. Game thread
// only, like the objects themselves. Under a sanitizer every block goes back to the allocator,
// so that a use after free is still caught.
#include <cstddef>
#include <new>
#include <vector>

namespace engine {

template <class T, size_t Limit = 1024>
class FreeList {
public:
    static void* Allocate(size_t bytes) {
        auto& spare = Spare();
        if (kCaches && bytes == sizeof(T) && !spare.empty()) {
            void* p = spare.back();
            spare.pop_back();
            return p;
        }
        return ::operator new(bytes);
    }
    static void Free(void* p, size_t bytes) {
        auto& spare = Spare();
        if (kCaches && bytes == sizeof(T) && spare.size() < Limit) {
            spare.push_back(p);
            return;
        }
        ::operator delete(p);
    }

private:
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    static constexpr bool kCaches = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
    static constexpr bool kCaches = false;
#else
    static constexpr bool kCaches = true;
#endif
#else
    static constexpr bool kCaches = true;
#endif
    // Never destroyed: objects may still be freed while the program exits.
    static std::vector<void*>& Spare() {
        static auto* spare = new std::vector<void*>();
        return *spare;
    }
};

}  // namespace engine
