#pragma once
// RoundSeed: the seed of a verifiable deal. Each round's deck order follows from a 64-bit
// seed drawn from the game's generator when the round is dealt (MatchRules); the
// game shows its commitment while the round is played and reveals the seed at the round's
// end, so that anyone can check the deal from outside the game (docs/FAIRNESS.md). The seed
// of the round in play is kept under its own preference key, beside the saved match, so
// that a resumed round keeps its commitment.
#include <cstdint>
#include <optional>
#include <string>

namespace scopa {

class RoundSeed {
public:
    static constexpr const char* kKey = "Dealer_RoundSeed";
    static constexpr int kSeedDigits = 16;        // the seed in hexadecimal, most significant digit first
    static constexpr int kCommitmentDigits = 12;  // 48 bits of the digest: enough to bind, short enough to read

    // The first 12 hexadecimal digits of the SHA-256 of the seed's 8 bytes, big-endian.
    static std::string Commitment(uint64_t seed);
    static std::string Hex(uint64_t seed);  // 16 lower-case digits
    // 1 to 16 hexadecimal digits, with or without "0x"; nothing for anything else.
    static std::optional<uint64_t> Parse(const std::string& text);

    static void Store(uint64_t seed);
    // The stored seed; nothing when there is none or it is not one.
    static std::optional<uint64_t> Stored();
    static void Clear();
};

}  // namespace scopa
