#pragma once
// The project's random generator: PCG32 (M. O'Neill, pcg-random.org; 64-bit LCG state,
// XSH-RR output) with an unbiased bounded draw by rejection, so that a seed replays the same
// deal on every platform and standard library.
#include <cstdint>

namespace engine {

class Pcg32 {
public:
    Pcg32() { Seed(0x853c49e6748fea9bULL, 0xda3e39cb94b95bdbULL); }
    Pcg32(uint64_t seed, uint64_t stream) { Seed(seed, stream); }
    void Seed(uint64_t seed, uint64_t stream);
    uint32_t Next();
    // Uniform in [0, bound); 0 when bound is 0.
    uint32_t Bounded(uint32_t bound);
    // Uniform float in [0, 1).
    float NextFloat() { return static_cast<float>(Next() >> 8) * (1.0f / 16777216.0f); }

private:
    uint64_t state_ = 0;
    uint64_t inc_ = 1;
};

// The game's generator (deals, seats, computer choices). Visual effects use Random::Effects()
// so that drawing never changes a seeded deal.
class Random {
public:
    static void InitState(uint64_t seed);
    // A uniform integer in [a, b); a when b <= a.
    static int Range(int a, int b);
    // A uniform float in [a, b].
    static float Range(float a, float b);
    static float value();
    static Pcg32& Effects();
    static Pcg32& Game();
};

}  // namespace engine
