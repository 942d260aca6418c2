// The runner's list: tweens of one pass apply in the order they were made, a restart keeps or
// regains its place as it should, and an entry used again carries nothing of its last tween.
#include <gtest/gtest.h>

#include <vector>

#include "WorldFixture.h"
#include "engine/Tween.h"

using namespace engine;

namespace {

// Restarted during the pass that finished it, a tween is still in the list: it keeps its place
// ahead of a tween made after that pass, and the later one wins.
TEST(TweenList, RestartedInItsOwnPassKeepsItsPlace) {
    enginetest::WorldFixture w;
    Node* n = w.root()->AddChild("n");
    Tween first = Tween::MoveLocalX(n, 10, 0);
    Tween::MoveLocalX(n, 20, 0).OnComplete([&first] { first.Restart(); });
    w.Step();
    EXPECT_FLOAT_EQ(n->localPosition.x, 0.0f);  // put back where the first one started
    EXPECT_TRUE(first.IsActive());
    Tween::MoveLocalX(n, 30, 0);
    w.Step();
    EXPECT_FLOAT_EQ(n->localPosition.x, 30.0f);
}

// Restarted after it left the list, a tween goes to the back, behind one made before the restart.
TEST(TweenList, RestartedLaterGoesToTheBack) {
    enginetest::WorldFixture w;
    Node* n = w.root()->AddChild("n");
    Tween first = Tween::MoveLocalX(n, 10, 0);
    w.Step();
    EXPECT_FALSE(first.IsActive());
    Tween::MoveLocalX(n, 30, 0);
    first.Restart();
    w.Step();
    EXPECT_FLOAT_EQ(n->localPosition.x, 10.0f);
}

// Killed later in the pass that ran it, a tween leaves the list at the end of that pass.
TEST(TweenList, KilledLaterInThePassLeavesTheList) {
    enginetest::WorldFixture w;
    Node* n = w.root()->AddChild("n");
    Tween slow = Tween::MoveLocalX(n, 100, 1);
    Tween::MoveLocalY(n, 5, 0).OnComplete([&slow] { slow.Kill(); });
    w.Step();
    EXPECT_FALSE(slow.IsActive());
    EXPECT_EQ(w.world->tweens().Count(), 0u);
    float x = n->localPosition.x;
    Tween::MoveLocalX(n, -50, 0);
    slow.Restart();  // back at the end of the list, from where it started
    EXPECT_FLOAT_EQ(n->localPosition.x, 0.0f);
    w.Step();
    EXPECT_GT(x, 0.0f);
    EXPECT_GT(n->localPosition.x, -50.0f);  // it ran after the other one, from -50
    EXPECT_EQ(w.world->tweens().Count(), 1u);
}

// Entries are used again once their tween is over and nobody holds it: a new tween gets none of
// the old one's delay, ease, node or actions, while a held one keeps all of them.
TEST(TweenList, AnEntryUsedAgainStartsClean) {
    enginetest::WorldFixture w;
    Node* a = w.root()->AddChild("a");
    Node* b = w.root()->AddChild("b");
    int oldRuns = 0;
    std::vector<Tween> held;
    for (int i = 0; i < 3; ++i) {
        Tween::MoveLocalX(a, 100, 0)
            .Delay(0.1f)
            .Ease(Ease::Linear)
            .OnStart([&oldRuns] { ++oldRuns; })
            .OnComplete([&oldRuns] { ++oldRuns; });
        held.push_back(Tween::Fade(a, 0.5f, 0).OnComplete([&oldRuns] { ++oldRuns; }));
    }
    w.RunUntil(0.2);
    EXPECT_EQ(oldRuns, 9);
    Tween::MoveLocalX(b, 100, 0.5f);
    w.RunUntil(0.45);  // a quarter-second in: OutQuad(0.5) = 0.75, no delay
    EXPECT_NEAR(b->localPosition.x, 75.0f, 0.01f);
    EXPECT_FLOAT_EQ(a->localPosition.x, 100.0f);
    w.RunUntil(1.0);
    EXPECT_FLOAT_EQ(b->localPosition.x, 100.0f);
    EXPECT_EQ(oldRuns, 9);
    a->alpha = 0.25f;
    held[0].Restart();
    EXPECT_FLOAT_EQ(a->alpha, 1.0f);
    w.Step();
    EXPECT_FLOAT_EQ(a->alpha, 0.5f);
    EXPECT_EQ(oldRuns, 10);
}

// More tweens end at once than the runner keeps for reuse; a handle outlives the world.
TEST(TweenList, ManyAtOnceAndAHandleThatOutlivesTheWorld) {
    Tween kept;
    {
        enginetest::WorldFixture w;
        Node* n = w.root()->AddChild("n");
        for (int round = 0; round < 3; ++round) {
            for (int i = 0; i < 700; ++i) Tween::MoveLocalX(n, static_cast<float>(i), 0);
            kept = Tween::Scale(n, 2.0f, 1);
            w.Step();
            EXPECT_FLOAT_EQ(n->localPosition.x, 699.0f);
            EXPECT_EQ(w.world->tweens().Count(), 1u);
            kept.Kill();
        }
        kept.Restart();
        EXPECT_TRUE(kept.IsActive());
    }
    kept.Kill();
    kept.Restart();  // its node is gone: nothing to do
    EXPECT_FALSE(kept.IsActive());
}

}  // namespace
