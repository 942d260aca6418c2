#pragma once
// Card names: a suit letter, a hyphen and a value 1–10 ("d-7"). Pure parsing, no logging:
// names may come from a saved match, which is outside input.
#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace scopa {

struct ParsedCard {
    std::string suit;  // text before the first "-"
    int value = 0;     // 1–10
};

// The suit and value of a well-formed name; nullopt for "" and for anything malformed
// (no "-", a value that is not a decimal 1–10, an empty suit).
std::optional<ParsedCard> ParseCardName(std::string_view name);
// True for exactly the 40 names of the deck: suits c, d, h, s and values 1–10, no leading zeros.
bool IsDeckCardName(std::string_view name);
std::string MakeCardName(const std::string& suit, int value);
// The card's place in the deck order (c-1 = 0 … s-10 = 39), or -1 for anything else.
constexpr int DeckIndex(std::string_view name);

namespace detail {
// The suit's place in the deck order by its letter, -1 for any other byte.
inline constexpr std::array<signed char, 256> kSuitOf = [] {
    std::array<signed char, 256> t{};
    t.fill(-1);
    t['c'] = 0, t['d'] = 1, t['h'] = 2, t['s'] = 3;
    return t;
}();
}  // namespace detail

constexpr int DeckIndex(std::string_view name) {
    // Read for all forty cards after every simulated play: few branches to guess wrong.
    size_t n = name.size();
    if (n < 3 || n > 4 || name[1] != '-') return -1;
    int suit = detail::kSuitOf[static_cast<unsigned char>(name[0])];
    int digit = name[2] - '0';
    int value = n == 3 ? (digit >= 1 && digit <= 9 ? digit : -1) : (digit == 1 && name[3] == '0' ? 10 : -1);
    return (suit | value) < 0 ? -1 : suit * 10 + value - 1;
}

}  // namespace scopa
