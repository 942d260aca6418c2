#pragma once
// --verify-deal SEED: what anyone can check a finished round against — the commitment the
// game showed while the round was played, and the deal that follows from the seed the results
// revealed: the order of all forty cards, and who received which.
#include <cstdint>
#include <optional>
#include <string>

namespace scopa {

class VerifyDeal {
public:
    // At one table size, or at each of the three.
    static std::string Text(uint64_t seed, std::optional<int> players);
};

}  // namespace scopa
