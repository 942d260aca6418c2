// A timed sequence dies with its owner even while it is inside a nested sequence: nothing of
// it runs again (it would touch a freed owner, which the sanitizer reports) and every frame
// of the chain is freed (the guards count live frames).
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "WorldFixture.h"
#include "engine/Routine.h"

using namespace engine;

namespace {

// Each coroutine body below holds one of these guards as a local, so the counter it refers to
// equals the number of frames not yet destroyed. Outer awaits Owner::Inner, which in one variant
// awaits Innermost, and each logs a mark as it passes a stage. The tests start that chain, cut it
// short or let it finish, then compare the counter and the marks. Both pointers of the owner must
// be set before StartCoroutine, because the bodies use them before their first wait.
struct Guard {
    explicit Guard(int& n) : live(n) { ++live; }
    ~Guard() { --live; }
    int& live;
};

enum class InnerWait { Seconds, NextFrames, Until, ThreeLevels, DestroysItsOwner, StopsItself };

class Owner : public Component<Owner> {
public:
    int* live = nullptr;
    std::vector<std::string>* marks = nullptr;
    int steps = 0;

    Routine Innermost() {
        Guard g(*live);
        // Stays false in these tests: steps is raised by Inner only after this wait returns, so
        // the chain remains three frames deep until something destroys it.
        co_await WaitUntil([this] { return steps > 1000; });
        marks->push_back("innermost-done");
    }
    Routine Inner(InnerWait how) {
        Guard g(*live);
        marks->push_back("inner-begun");
        switch (how) {
            case InnerWait::Seconds: co_await WaitForSeconds(0.5); break;
            case InnerWait::NextFrames:
                // Sixty rounds outlast the ten frames stepped before the owner is destroyed, yet
                // would finish within the 120 that follow, so a surviving loop would log
                // "inner-done".
                for (int i = 0; i < 60; ++i) {
                    ++steps;  // touches the owner on every resumption
                    co_await NextFrame();
                }
                break;
            // True at the 31st evaluation, since steps starts at 0 and each evaluation writes to
            // the owner.
            case InnerWait::Until: co_await WaitUntil([this] { return ++steps > 30; }); break;
            case InnerWait::ThreeLevels: co_await Innermost(); break;
            case InnerWait::DestroysItsOwner:
                co_await WaitForSeconds(0.1);
                // Called from a frame of the very sequence that dies with the node; the wait after
                // it is where the chain must stay suspended for good.
                Destroy(node());
                co_await NextFrame();
                break;
            case InnerWait::StopsItself:
                co_await WaitForSeconds(0.1);
                // Here the owner lives on, so only the marks and the frame count can show a wrong
                // resumption.
                StopAllCoroutines();
                co_await NextFrame();
                break;
        }
        ++steps;
        marks->push_back("inner-done");
    }
};

Routine Outer(Owner* o, InnerWait how) {
    Guard g(*o->live);
    co_await o->Inner(how);
    o->marks->push_back("outer-done");
    co_await WaitForSeconds(0.1);
    o->marks->push_back("outer-end");
}

struct LifetimeCase {
    const char* name;
    InnerWait how;
    bool destroyFromOutside;  // destroy the owner's node after frame 10
};

void PrintTo(const LifetimeCase& c, std::ostream* os) { *os << c.name; }

const LifetimeCase kLifetimeCases[] = {
    {"WaitingSeconds", InnerWait::Seconds, true},
    {"WaitingFrameByFrame", InnerWait::NextFrames, true},
    {"WaitingForAPredicate", InnerWait::Until, true},
    {"ThreeLevelsDeep", InnerWait::ThreeLevels, true},
    {"NestedStepDestroysItsOwner", InnerWait::DestroysItsOwner, false},
    {"NestedStepStopsItsSequence", InnerWait::StopsItself, false},
};

class CoroutineLifetime : public ::testing::TestWithParam<LifetimeCase> {};

TEST_P(CoroutineLifetime, NothingResumesAndEveryFrameIsFreed) {
    // Declared outside the world's block because guards still write to it while the world is torn
    // down.
    int live = 0;
    std::vector<std::string> marks;
    {
        enginetest::WorldFixture w;
        Node* n = w.root()->AddChild("owner");
        Owner* o = n->AddComponent<Owner>();
        o->live = &live;
        o->marks = &marks;
        o->StartCoroutine(Outer(o, GetParam().how));
        EXPECT_EQ(marks, std::vector<std::string>{"inner-begun"}) << "runs at once up to its first wait";
        // Outer and Inner are both suspended by now; the three-level case adds Innermost and gives
        // 3.
        EXPECT_GE(live, 2);
        w.Step(10);
        if (GetParam().destroyFromOutside) Destroy(n);
        w.Step(120);
        EXPECT_EQ(live, 0) << "a frame of the dead sequence is still alive";
        // Asked before the block ends, so the sequence must already be gone without help from the
        // world's teardown.
        EXPECT_EQ(w.world->scheduler().CoroutineCount(), 0u);
    }
    EXPECT_EQ(marks, std::vector<std::string>{"inner-begun"});
}

INSTANTIATE_TEST_SUITE_P(Owners, CoroutineLifetime, ::testing::ValuesIn(kLifetimeCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CoroutineLifetimeTeardown, AWorldTornDownMidWaitFreesTheWholeChain) {
    int live = 0;
    std::vector<std::string> marks;
    {
        enginetest::WorldFixture w;
        Owner* o = w.root()->AddChild("owner")->AddComponent<Owner>();
        o->live = &live;
        o->marks = &marks;
        o->StartCoroutine(Outer(o, InnerWait::ThreeLevels));
        w.Step(5);
        // One guard each for Outer, Inner and Innermost.
        EXPECT_EQ(live, 3);
    }
    EXPECT_EQ(live, 0);
    EXPECT_EQ(marks, std::vector<std::string>{"inner-begun"});
}

TEST(CoroutineLifetimeTeardown, ASurvivingOwnerRunsTheChainToItsEnd) {
    int live = 0;
    std::vector<std::string> marks;
    enginetest::WorldFixture w;
    Owner* o = w.root()->AddChild("owner")->AddComponent<Owner>();
    o->live = &live;
    o->marks = &marks;
    o->StartCoroutine(Outer(o, InnerWait::Seconds));
    // Must cover both waits, 0.5 s in Inner and then 0.1 s in Outer.
    w.Step(60);
    EXPECT_EQ(marks, (std::vector<std::string>{"inner-begun", "inner-done", "outer-done", "outer-end"}));
    // The world still exists here, so the frames were freed by finishing.
    EXPECT_EQ(live, 0);
}

}  // namespace
