// Action: the callable a tween runs at its start and end. Small captures sit in place, large
// ones on the heap; either way a capture is destroyed exactly once, moves carry it along, and
// an empty std::function or a null makes an empty action.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <utility>

#include "engine/Action.h"

using engine::Action;

namespace {

template <size_t Padding>
Action Counting(int& calls, std::shared_ptr<int> life) {
    std::array<char, Padding> pad{};
    return [&calls, life, pad] { calls += 1 + pad[0]; };
}

template <size_t Padding>
void RunsAndFreesOnce() {
    int calls = 0;
    auto life = std::make_shared<int>(0);
    {
        Action a = Counting<Padding>(calls, life);
        EXPECT_EQ(life.use_count(), 2);
        Action b = std::move(a);
        EXPECT_FALSE(a);
        b();
        Action c;
        c = std::move(b);
        c();
        EXPECT_EQ(life.use_count(), 2);
    }
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(life.use_count(), 1);
}

TEST(Action, SmallAndLargeCapturesRunAndAreFreedOnce) {
    RunsAndFreesOnce<8>();    // in place
    RunsAndFreesOnce<200>();  // on the heap
}

TEST(Action, EmptyCallablesMakeAnEmptyAction) {
    EXPECT_FALSE(Action(std::function<void()>()));
    EXPECT_FALSE(Action(nullptr));
    EXPECT_FALSE(Action(static_cast<void (*)()>(nullptr)));
    EXPECT_TRUE(Action(std::function<void()>([] {})));
    Action a = [] {};
    a = nullptr;
    EXPECT_FALSE(a);
}

}  // namespace
