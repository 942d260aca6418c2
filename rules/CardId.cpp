/*
 * Converts cards to their names and back, singly or as lists in the same order. The names sit in a
 * table built on the first call of name(), which hands out references into it instead of new
 * strings.
 */
#include "rules/CardId.h"

#include <array>
#include <ostream>

namespace scopa {

const std::string& CardId::name() const {
    static const std::array<std::string, kDeckSize + 1> kNames = [] {
        std::array<std::string, kDeckSize + 1> names;  // the last one, "", for none
        for (int i = 0; i < kDeckSize; ++i) {
            CardId c = FromIndex(i);
            names[static_cast<size_t>(i)] = MakeCardName(std::string(1, c.suitLetter()), c.value());
        }
        return names;
    }();
    return kNames[none() ? kDeckSize : index_];
}

std::vector<std::string> NamesOf(std::span<const CardId> cards) {
    std::vector<std::string> names;
    names.reserve(cards.size());
    for (CardId c : cards) names.push_back(c.name());
    return names;
}

// The names {"d-7", "", "x"} become three ids with `holes`, the last two none, and a single id
// without it.
std::vector<CardId> CardsOf(const std::vector<std::string>& names, bool holes) {
    std::vector<CardId> cards;
    cards.reserve(names.size());
    for (auto& n : names)
        if (CardId c(n); holes || !c.none()) cards.push_back(c);
    return cards;
}

std::ostream& operator<<(std::ostream& os, CardId c) { return os << (c.none() ? "(none)" : c.name()); }

}  // namespace scopa
