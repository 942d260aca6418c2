// A scratch arena serves small lists from the caller's buffer and the rest from the heap,
// aligned either way; what it hands out stays valid until the arena ends.
#include <gtest/gtest.h>

#include <cstdint>
#include <numeric>

#include "engine/ScratchArena.h"

namespace engine {
namespace {

bool Inside(const void* p, const std::byte* buffer, size_t size) {
    auto* b = static_cast<const std::byte*>(p);
    return b >= buffer && b < buffer + size;
}

TEST(ScratchArena, SmallListsStayInTheBufferLargerOnesGoToTheHeap) {
    alignas(std::max_align_t) std::byte scratch[256];
    ScratchArena arena(scratch, sizeof scratch);
    ScratchVector<int> small(arena);
    small.reserve(8);
    for (int i = 0; i < 8; ++i) small.push_back(i);
    EXPECT_TRUE(Inside(small.data(), scratch, sizeof scratch));

    // Growing past the buffer moves the list to the heap, contents and all.
    ScratchVector<int> large(arena);
    for (int i = 0; i < 1000; ++i) large.push_back(i);
    EXPECT_FALSE(Inside(large.data(), scratch, sizeof scratch));
    EXPECT_EQ(std::accumulate(large.begin(), large.end(), 0), 999 * 1000 / 2);
    EXPECT_EQ(small.back(), 7) << "the first list is untouched";
}

TEST(ScratchArena, EveryPieceIsAlignedForItsType) {
    struct alignas(32) Wide {
        double v[4];
    };
    alignas(std::max_align_t) std::byte scratch[512];
    ScratchArena arena(scratch, sizeof scratch);
    ScratchVector<char> bytes(arena);
    bytes.push_back('x');  // leaves the next free byte unaligned
    ScratchVector<Wide> wide(arena);
    wide.resize(3);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(wide.data()) % alignof(Wide), 0u);
    EXPECT_TRUE(Inside(wide.data(), scratch, sizeof scratch));
    wide.resize(40);  // on the heap now
    EXPECT_EQ(reinterpret_cast<uintptr_t>(wide.data()) % alignof(Wide), 0u);
}

}  // namespace
}  // namespace engine
