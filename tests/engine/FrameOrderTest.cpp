// The frame order and timing semantics everything else is timed by: each case schedules
// work at a known moment and names the frame (at 60 frames per second) in which an event
// must happen. Frame n ends at time n / 60.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>

#include "WorldFixture.h"
#include "engine/Routine.h"
#include "engine/Tween.h"

using namespace engine;

namespace {

class Probe : public Component<Probe> {
public:
    // Lets a case run work inside the Update phase; cases that only schedule before the first
    // frame leave it empty, and calling an empty std::function would throw.
    std::function<void()> onUpdate;
    void Update() override {
        if (onUpdate) onUpdate();
    }
};

struct Recorder {
    std::map<std::string, int64_t> at;  // event -> frame of its first occurrence
    void Mark(const std::string& e) { at.emplace(e, Time::frameCount); }
};

struct TimingCase {
    const char* name;
    std::function<void(enginetest::WorldFixture&, Probe&, Recorder&)> setup;
    const char* event;
    int64_t frame;  // -1: must never happen
};

// The coroutine holds r as a reference, so the Recorder must still exist when the wait ends.
Routine WaitSeconds(Recorder& r, double s) {
    co_await WaitForSeconds(s);
    r.Mark("resumed");
}

Routine WaitNext(Recorder& r) {
    co_await NextFrame();
    r.Mark("resumed");
}

// The child's 0.1 s end in frame 6, and the parent must go on in that same frame. The child marks
// "resumed" on the way, so the parent marks a name of its own.
Routine Nested(Recorder& r) {
    co_await WaitSeconds(r, 0.1);
    r.Mark("after-child");
}

// Setups run at time 0, so an event falls in the first frame n with n / 60 at or past its due
// time: 0.3 s is exactly frame 18, while 0.31 s gives 18.6 and so frame 19. A tween's delay and
// length add up: 0.2 + 0.5 s ends in frame 42.
const TimingCase kCases[] = {
    {"InvokeDueAtExactFrame", [](auto&, Probe& p, Recorder& r) { p.Invoke("X", 0.3f, [&r] { r.Mark("ran"); }); }, "ran", 18},
    {"InvokeDueBetweenFrames", [](auto&, Probe& p, Recorder& r) { p.Invoke("X", 0.31f, [&r] { r.Mark("ran"); }); }, "ran", 19},
    {"InvokeZeroFromUpdateRunsSameFrame",
     [](auto&, Probe& p, Recorder& r) {
         p.onUpdate = [&p, &r] {
             // Frame 3 is expected for both the call and the callback, which holds only if due
             // invokes run after Update within a frame.
             if (Time::frameCount == 3) p.Invoke("X", 0, [&r] { r.Mark("ran"); });
         };
     },
     "ran", 3},
    {"InvokeZeroFromTweenCallbackRunsNextFrame",
     [](auto&, Probe& p, Recorder& r) {
         // The fade's 0.05 s end in frame 3. The invoke made there has to wait for frame 4,
         // because tweens complete after that frame's invokes have run.
         Tween::Fade(p.node(), 0, 0.05f).OnComplete([&p, &r] { p.Invoke("X", 0, [&r] { r.Mark("ran"); }); });
     },
     "ran", 4},
    {"InvokeZeroFromInvokeRunsNextFrame",
     [](auto&, Probe& p, Recorder& r) {
         // A runs in frame 1 and B in frame 2: an invoke added while invokes are running is left
         // for the next frame, so a chain of zero delays cannot loop within one frame.
         p.Invoke("A", 0, [&p, &r] { p.Invoke("B", 0, [&r] { r.Mark("ran"); }); });
     },
     "ran", 2},
    {"WaitForSecondsFromOutsideAFrame", [](auto&, Probe& p, Recorder& r) { p.StartCoroutine(WaitSeconds(r, 0.5)); }, "resumed", 30},
    {"WaitForZeroInUpdateResumesSameFrame",
     [](auto&, Probe& p, Recorder& r) {
         p.onUpdate = [&p, &r] {
             if (Time::frameCount == 5) p.StartCoroutine(WaitSeconds(r, 0));
         };
     },
     "resumed", 5},
    {"NextFrameFromUpdate",
     [](auto&, Probe& p, Recorder& r) {
         p.onUpdate = [&p, &r] {
             // Unlike a wait of zero seconds, which resumes in the frame it began, NextFrame must
             // skip the rest of frame 5.
             if (Time::frameCount == 5) p.StartCoroutine(WaitNext(r));
         };
     },
     "resumed", 6},
    {"WaitUntilTestedEveryFrame",
     [](auto&, Probe& p, Recorder& r) {
         // The recorder is passed as a parameter and not captured: captures live in the lambda
         // object, a temporary that is gone before the first resume, while parameters are kept in
         // the coroutine's own frame.
         p.StartCoroutine([](Recorder& rec) -> Routine {
             co_await WaitUntil([] { return Time::frameCount >= 7; });
             rec.Mark("resumed");
         }(r));
     },
     "resumed", 7},
    {"NestedRoutineContinuesInTheChildsFrame", [](auto&, Probe& p, Recorder& r) { p.StartCoroutine(Nested(r)); }, "after-child", 6},
    {"TweenWithDelayStarts",
     [](auto&, Probe& p, Recorder& r) { Tween::MoveLocalX(p.node(), 100, 0.5f).Delay(0.2f).OnStart([&r] { r.Mark("start"); }); },
     "start", 12},
    {"TweenWithDelayEnds",
     [](auto&, Probe& p, Recorder& r) { Tween::MoveLocalX(p.node(), 100, 0.5f).Delay(0.2f).OnComplete([&r] { r.Mark("end"); }); },
     "end", 42},
    {"ZeroLengthTweenCompletesAtItsStart",
     [](auto&, Probe& p, Recorder& r) { Tween::Scale(p.node(), 2.0f, 0).Delay(0.1f).OnComplete([&r] { r.Mark("end"); }); },
     "end", 6},
    {"TweenFromCompletionAdvancesNextFrame",
     [](auto&, Probe& p, Recorder& r) {
         // The first fade completes in frame 1. The one created in its callback does not join the
         // pass in progress, so even with no length it starts in frame 2.
         Tween::Fade(p.node(), 0.5f, 0).OnComplete([&p, &r] { Tween::Fade(p.node(), 0, 0).OnStart([&r] { r.Mark("second"); }); });
     },
     "second", 2},
    {"DestroyedOwnerDropsInvoke",
     [](auto&, Probe& p, Recorder& r) {
         p.Invoke("X", 0.2f, [&r] { r.Mark("ran"); });
         p.onUpdate = [&p] {
             // The invoke would be due in frame 12, so destroying the node in frame 2 leaves it
             // well within the 60 frames tested. The coroutine and tween cases below use the same
             // margin.
             if (Time::frameCount == 2) Destroy(p.node());
         };
     },
     "ran", -1},
    {"DestroyedOwnerDropsCoroutine",
     [](auto&, Probe& p, Recorder& r) {
         p.StartCoroutine(WaitSeconds(r, 0.2));
         p.onUpdate = [&p] {
             if (Time::frameCount == 2) Destroy(p.node());
         };
     },
     "resumed", -1},
    {"DestroyedNodeDropsTween",
     [](auto&, Probe& p, Recorder& r) {
         Tween::MoveLocalY(p.node(), 5, 0.2f).OnComplete([&r] { r.Mark("end"); });
         p.onUpdate = [&p] {
             if (Time::frameCount == 2) Destroy(p.node());
         };
     },
     "end", -1},
};

class FrameOrder : public ::testing::TestWithParam<TimingCase> {};

TEST_P(FrameOrder, EventHappensInItsFrame) {
    enginetest::WorldFixture w;
    Recorder rec;
    Node* n = w.root()->AddChild("probe");
    Probe* p = n->AddComponent<Probe>();
    GetParam().setup(w, *p, rec);
    w.Step(60);
    auto it = rec.at.find(GetParam().event);
    if (GetParam().frame < 0) {
        EXPECT_EQ(it, rec.at.end()) << "happened in frame " << (it == rec.at.end() ? 0 : it->second);
    } else {
        // Must be an ASSERT: it leaves the test before the next line dereferences an end iterator.
        ASSERT_NE(it, rec.at.end());
        EXPECT_EQ(it->second, GetParam().frame);
    }
}

INSTANTIATE_TEST_SUITE_P(Timing, FrameOrder, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Tween, EasedMiddleAndExactEnd) {
    enginetest::WorldFixture w;
    Node* n = w.root()->AddChild("n");
    Tween::MoveLocalX(n, 100, 0.5f).Delay(0.2f);  // OutQuad by default
    w.RunUntil(0.45);                               // half-way: OutQuad(0.5) = 0.75
    EXPECT_NEAR(n->localPosition.x, 75.0f, 0.01f);
    w.RunUntil(0.7);
    EXPECT_FLOAT_EQ(n->localPosition.x, 100.0f);
}

TEST(Tween, RotationTakesTheShortWay) {
    enginetest::WorldFixture w;
    Node* n = w.root()->AddChild("n");
    n->localEulerAngles = {0, 0, 170};
    Tween::Rotate(n, {0, 0, -170}, 1).Ease(Ease::Linear);
    w.RunUntil(0.5);
    // From 170 to -170 the short way is +20 degrees, so half-way is 180; the long way would pass
    // through 0 there. The absolute value accepts 180 written with either sign.
    EXPECT_NEAR(std::fabs(n->localEulerAngles.z), 180.0f, 0.01f);
    w.RunUntil(1.0);
    EXPECT_FLOAT_EQ(n->localEulerAngles.z, -170.0f);
}

TEST(Tween, RestartPutsTheStartValueBackAndWaitsItsDelayAgain) {
    enginetest::WorldFixture w;
    Node* n = w.root()->AddChild("n");
    Tween t = Tween::Fade(n, 0, 0.5f).Delay(1.0f);
    w.RunUntil(1.25);
    EXPECT_LT(n->alpha, 1.0f);
    t.Restart();
    // Checked without a step in between: Restart itself writes the start value, not the next
    // frame.
    EXPECT_FLOAT_EQ(n->alpha, 1.0f);
    w.RunUntil(2.25);  // restarted at 1.25: its delay runs to 2.25
    EXPECT_FLOAT_EQ(n->alpha, 1.0f);
    w.RunUntil(2.75);
    EXPECT_FLOAT_EQ(n->alpha, 0.0f);
}

// A tween of no length completes where it starts; held by a handle, it still knows where it
// started, so that a restart puts the node back there.
TEST(Tween, AHeldZeroLengthTweenRestartsFromItsStartValue) {
    enginetest::WorldFixture w;
    Node* parent = w.root()->AddChild("parent");
    parent->localPosition = {50, 0};
    Node* n = parent->AddChild("n");
    n->localPosition = {10, 20};
    Tween t = Tween::MoveX(n, 200, 0);
    Tween::MoveY(n, 300, 0);  // not held
    w.Step();
    EXPECT_FALSE(t.IsActive());
    EXPECT_FLOAT_EQ(n->position().x, 200.0f);
    EXPECT_FLOAT_EQ(n->position().y, 300.0f);
    t.Restart();
    // World x was 50 from the parent plus 10 local, so the restart gives back 60 and not the local
    // 10. Only x returns; y stays where the other tween left it.
    EXPECT_FLOAT_EQ(n->position().x, 60.0f);
    EXPECT_FLOAT_EQ(n->position().y, 300.0f);
    w.Step();
    EXPECT_FLOAT_EQ(n->position().x, 200.0f);
}

TEST(Ease, CurvesAtTheirEdgesAndOvershoot) {
    for (Ease e : {Ease::Linear, Ease::InQuad, Ease::OutQuad, Ease::InOutQuad, Ease::OutBack, Ease::OutBounce}) {
        EXPECT_FLOAT_EQ(EaseEvaluate(e, 0), 0) << static_cast<int>(e);
        EXPECT_FLOAT_EQ(EaseEvaluate(e, 1), 1) << static_cast<int>(e);
    }
    EXPECT_FLOAT_EQ(EaseEvaluate(Ease::InQuad, 0.5f), 0.25f);
    EXPECT_FLOAT_EQ(EaseEvaluate(Ease::OutQuad, 0.5f), 0.75f);
    EXPECT_FLOAT_EQ(EaseEvaluate(Ease::InOutQuad, 0.5f), 0.5f);
    EXPECT_GT(EaseEvaluate(Ease::OutBack, 0.7f), 1.0f);  // overshoots before settling
    // The first arc of the bounce is 7.5625 * t * t, and 7.5625 is 2.75 squared, so it touches 1
    // at t = 1 / 2.75.
    EXPECT_NEAR(EaseEvaluate(Ease::OutBounce, 1 / 2.75f), 1.0f, 1e-5f);
}

}  // namespace
