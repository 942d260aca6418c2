#pragma once
// Card names: a suit letter, a hyphen and a value 1–10 ("d-7"). Pure parsing, no logging:
// names may come from a saved match, which is outside input.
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
int DeckIndex(std::string_view name);

}  // namespace scopa
