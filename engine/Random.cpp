/*
 * Keeps two generators apart, one for the game and one for effects, each with a state that every
 * draw advances. InitState reseeds both from one seed, after which the same sequence of calls
 * gives the same numbers.
 */
#include "engine/Random.h"

namespace engine {

void Pcg32::Seed(uint64_t seed, uint64_t stream) {
    state_ = 0;
    // The increment must be odd for the state to run through its full period.
    inc_ = (stream << 1u) | 1u;
    Next();
    state_ += seed;
    Next();
}

uint32_t Pcg32::Next() {
    uint64_t old = state_;
    state_ = old * 6364136223846793005ULL + inc_;
    auto xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
    auto rot = static_cast<uint32_t>(old >> 59u);
    return (xorshifted >> rot) | (xorshifted << ((~rot + 1u) & 31u));
}

uint32_t Pcg32::Bounded(uint32_t bound) {
    if (bound == 0) return 0;
    // Values below the threshold would make r % bound favour small results.
    uint32_t threshold = (~bound + 1u) % bound;
    // For bound 10 the threshold is 6: draws 0 to 5 are retried, and the 4294967290 values left
    // divide evenly by 10.
    for (;;) {
        uint32_t r = Next();
        if (r >= threshold) return r % bound;
    }
}

namespace {
constexpr uint64_t kGameStream = 54;
constexpr uint64_t kEffectsStream = 1442695040888963407ULL;
}  // namespace

Pcg32& Random::Game() {
    static Pcg32 gen(42, kGameStream);
    return gen;
}

Pcg32& Random::Effects() {
    static Pcg32 gen(7, kEffectsStream);
    return gen;
}

void Random::InitState(uint64_t seed) {
    Game().Seed(seed, kGameStream);
    Effects().Seed(seed ^ 0x9e3779b97f4a7c15ULL, kEffectsStream);
}

int Random::Range(int a, int b) {
    if (b <= a) return a;
    // The 64-bit difference cannot overflow, even from INT_MIN to INT_MAX.
    auto span = static_cast<uint32_t>(static_cast<int64_t>(b) - a);
    return static_cast<int>(a + static_cast<int64_t>(Game().Bounded(span)));
}

float Random::Range(float a, float b) { return a + (b - a) * Game().NextFloat(); }
float Random::value() { return Game().NextFloat(); }

}  // namespace engine
