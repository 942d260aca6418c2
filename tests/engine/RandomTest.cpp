// The game's generator: a seed must replay the same deal everywhere, so its sequence is
// pinned, and a bounded draw must not favour small results.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <vector>

#include "engine/Random.h"

using engine::Pcg32;
using engine::Random;

namespace {

TEST(Pcg32, MatchesThePublishedReferenceOutput) {
    // The first outputs of the reference pcg32 demo, seeded with 42 on stream 54.
    Pcg32 g(42, 54);
    for (uint32_t expected : {0xa15c02b7u, 0x7b47f409u, 0xba1d3330u, 0x83d2f293u, 0xbfa4784bu, 0xcbed606eu})
        EXPECT_EQ(g.Next(), expected);
}

TEST(RandomRange, ASeedReplaysThePinnedSequence) {
    const std::vector<int> pinned = {9, 8, 5, 17, 9, 12, 1, 19, 13, 33};
    for (int round = 0; round < 2; ++round) {
        Random::InitState(12345);
        std::vector<int> drawn;
        for (size_t i = 0; i < pinned.size(); ++i) drawn.push_back(Random::Range(0, 40));
        EXPECT_EQ(drawn, pinned) << "round " << round;
    }
}

TEST(RandomRange, EmptyOrReversedRangeGivesItsStart) {
    struct Case {
        int a, b;
    };
    const Case cases[] = {{5, 5}, {5, 3}, {-1, -10}, {0, 0}, {INT_MAX, INT_MIN}};
    Random::InitState(1);
    for (const Case& c : cases) EXPECT_EQ(Random::Range(c.a, c.b), c.a) << c.a << ", " << c.b;
}

TEST(RandomRange, StaysInsideItsBoundsAndReachesEveryValue) {
    struct Case {
        int a, b;
    };
    const Case cases[] = {{0, 3}, {-3, 2}, {0, 1}, {7, 8}, {-40, 0}};
    Random::InitState(99);
    for (const Case& c : cases) {
        std::vector<int> seen(static_cast<size_t>(c.b - c.a), 0);
        for (int i = 0; i < 100 * (c.b - c.a); ++i) {
            int v = Random::Range(c.a, c.b);
            ASSERT_GE(v, c.a);
            ASSERT_LT(v, c.b);
            ++seen[static_cast<size_t>(v - c.a)];
        }
        for (size_t i = 0; i < seen.size(); ++i) EXPECT_GT(seen[i], 0) << "value " << c.a + static_cast<int>(i);
    }
    // The whole int range: the span does not fit an int.
    for (int i = 0; i < 1000; ++i) {
        int v = Random::Range(INT_MIN, INT_MAX);
        EXPECT_LT(v, INT_MAX);
    }
}

TEST(RandomRange, ALargeSpanIsNotSkewedTowardsSmallResults) {
    // With a span of 3 * 2^30, plain modulo would put half of the draws in the first third.
    const int a = -1610612736, b = 1610612736;
    const int64_t third = (int64_t{b} - a) / 3;
    Random::InitState(7);
    const int draws = 6000;
    int low = 0;
    for (int i = 0; i < draws; ++i)
        if (Random::Range(a, b) < a + third) ++low;
    EXPECT_NEAR(static_cast<double>(low) / draws, 1.0 / 3.0, 0.03);
}

TEST(RandomRange, EffectsDoNotDisturbTheGameSequence) {
    Random::InitState(12345);
    int first = Random::Range(0, 40);
    Random::InitState(12345);
    for (int i = 0; i < 50; ++i) Random::Effects().Next();
    EXPECT_EQ(Random::Range(0, 40), first);
}

}  // namespace
