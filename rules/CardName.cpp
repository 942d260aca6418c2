/*
 * Splits a card name at its first hyphen and checks the value. The suit may be any text for
 * ParseCardName; IsDeckCardName builds on it and also checks suit and length, so a name can parse
 * and still be no deck card.
 */
#include "rules/CardName.h"

namespace scopa {

std::optional<ParsedCard> ParseCardName(std::string_view name) {
    size_t dash = name.find('-');
    if (dash == std::string_view::npos || dash == 0) return std::nullopt;
    std::string_view digits = name.substr(dash + 1);
    if (digits.empty() || digits.size() > 2) return std::nullopt;
    int v = 0;
    for (char ch : digits) {
        if (ch < '0' || ch > '9') return std::nullopt;
        v = v * 10 + (ch - '0');
    }
    if (v < 1 || v > 10) return std::nullopt;
    return ParsedCard{std::string(name.substr(0, dash)), v};
}

bool IsDeckCardName(std::string_view name) {
    auto p = ParseCardName(name);
    if (!p) return false;
    if (p->suit != "c" && p->suit != "d" && p->suit != "h" && p->suit != "s") return false;
    // "d-07" parses as 7 but has four characters instead of three.
    return name.size() == 2 + (p->value == 10 ? 2u : 1u);  // no leading zeros
}

std::string MakeCardName(const std::string& suit, int value) { return suit + "-" + std::to_string(value); }

}  // namespace scopa
