/*
 * Turns a seed into its commitment and its text, and keeps that text in the preferences. Store and
 * Stored use the full-width form only, while Parse also takes shorter, upper-case or prefixed
 * text.
 */
#include "match/RoundSeed.h"

#include <charconv>

#include "platform/Sha256.h"
#include "settings/MPlayerPrefs.h"

namespace scopa {

std::string RoundSeed::Commitment(uint64_t seed) {
    std::string bytes(8, '\0');
    // The top byte goes first: i = 0 shifts by 56, i = 7 by 0.
    for (int i = 0; i < 8; ++i) bytes[static_cast<size_t>(i)] = static_cast<char>(seed >> (56 - 8 * i) & 0xff);
    return Sha256::Hex(bytes).substr(0, kCommitmentDigits);
}

std::string RoundSeed::Hex(uint64_t seed) {
    char text[kSeedDigits + 1];
    auto r = std::to_chars(text, text + kSeedDigits, seed, 16);
    std::string digits(text, r.ptr);
    // to_chars writes no leading zeros, so 255 comes out as "ff" and gets fourteen zeros in front.
    return std::string(static_cast<size_t>(kSeedDigits) - digits.size(), '0') + digits;
}

std::optional<uint64_t> RoundSeed::Parse(const std::string& text) {
    std::string_view digits = text;
    if (digits.size() > 2 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')) digits.remove_prefix(2);
    if (digits.empty() || digits.size() > static_cast<size_t>(kSeedDigits)) return std::nullopt;
    uint64_t seed = 0;
    auto r = std::from_chars(digits.data(), digits.data() + digits.size(), seed, 16);
    // from_chars stops at a bad digit without an error, so "12g" is caught only by checking the
    // end.
    if (r.ec != std::errc() || r.ptr != digits.data() + digits.size()) return std::nullopt;
    return seed;
}

void RoundSeed::Store(uint64_t seed) { MPlayerPrefs::SetString(kKey, Hex(seed)); }

std::optional<uint64_t> RoundSeed::Stored() {
    std::string text = MPlayerPrefs::GetString(kKey);
    // As Store writes it, or not at all.
    if (text.size() != static_cast<size_t>(kSeedDigits) || text.find_first_not_of("0123456789abcdef") != std::string::npos)
        return std::nullopt;
    return Parse(text);
}

void RoundSeed::Clear() { MPlayerPrefs::DeleteKey(kKey); }

}  // namespace scopa
