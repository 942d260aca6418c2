#pragma once
// Pcg32: the generator of the verifiable deal — PCG32 (M. O'Neill, pcg-random.org: a 64-bit
// LCG state, XSH-RR output) with an unbiased bounded draw by rejection. It is the algorithm of
// the engine's game generator, written out again because the rules see nothing outside their
// folder; docs/FAIRNESS.md spells it out for anyone who re-checks a deal.
#include <cstdint>

namespace scopa {

class Pcg32 {
public:
    Pcg32(uint64_t seed, uint64_t stream);
    uint32_t Next();
    // Uniform in [0, bound); 0 when bound is 0.
    uint32_t Bounded(uint32_t bound);

private:
    uint64_t state_ = 0;
    uint64_t inc_ = 1;
};

}  // namespace scopa
