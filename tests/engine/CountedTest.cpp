// Counted: the shared pointer behind Ref handles and tween entries. The object lives while
// any pointer holds it and is deleted with the last one, whatever mix of copies, moves and
// assignments got it there.
#include <gtest/gtest.h>

#include <utility>

#include "engine/Counted.h"

using engine::Counted;

namespace {

struct Tracked {
    int* alive = nullptr;
    uint32_t refs = 0;
    ~Tracked() { --*alive; }
};

Counted<Tracked> MakeTracked(int& alive) {
    ++alive;
    return Counted<Tracked>::Make(&alive);
}

TEST(Counted, TheLastHolderDeletesTheObject) {
    int alive = 0;
    {
        auto a = MakeTracked(alive);
        Counted<Tracked> b = a;           // copy
        Counted<Tracked> c = std::move(b);  // move: b lets go, the count stays
        EXPECT_FALSE(b);
        EXPECT_EQ(a.use_count(), 2u);
        EXPECT_EQ(a, c);
        Counted<Tracked>& same = a;
        a = same;  // self-assignment keeps it
        a = std::move(same);
        EXPECT_EQ(c.use_count(), 2u);
        a.reset();
        EXPECT_EQ(alive, 1);
        c = MakeTracked(alive);  // assigning over the last holder deletes the first object
        EXPECT_EQ(alive, 1);
        Counted<Tracked> d;
        d = c;
        c = nullptr;
        EXPECT_EQ(alive, 1);
        EXPECT_EQ(d.use_count(), 1u);
    }
    EXPECT_EQ(alive, 0);
}

}  // namespace
