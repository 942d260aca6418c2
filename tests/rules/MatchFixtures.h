#pragma once
// Matches laid out by hand for the tests of the rules: a full stock, named cards moved out of
// it, the live table.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "rules/MatchRules.h"

namespace matchfixtures {

using scopa::CardId;
using scopa::MatchState;
using Names = std::vector<CardId>;

// Walks the range from its start, one place further each call.
inline scopa::RandomRange Walking() {
    return [next = 0](int a, int b) mutable { return a + next++ % (b - a); };
}

// A match of `players` seats with every card in the stock.
inline MatchState Fresh(int players) {
    MatchState m;
    scopa::MatchRules::SeatPlayers(m, players);
    scopa::MatchRules::NewDeck(m);
    return m;
}

// Moves the named cards out of the stock into `to`.
inline void Take(MatchState& m, const Names& names, Names& to) {
    for (auto& n : names) {
        auto it = std::find(m.baseCard.begin(), m.baseCard.end(), n);
        ASSERT_NE(it, m.baseCard.end()) << n;
        m.baseCard.erase(it);
        m.usedCards.push_back(n);
        to.push_back(n);
    }
}

// Lays `table` and gives each hand its cards; `stock` cards stay in the stock and the rest go
// to the pile of `restTo`, so that every card is accounted for.
inline MatchState Position(int players, const Names& table, const std::vector<Names>& hands, int stock, int restTo) {
    MatchState m = Fresh(players);
    Take(m, table, m.tableCards);
    for (size_t i = 0; i < hands.size(); ++i) Take(m, hands[i], m.seats[i].cardlist);
    size_t away = m.baseCard.size() - static_cast<size_t>(stock);
    Names rest(m.baseCard.begin(), m.baseCard.begin() + static_cast<long>(away));
    Take(m, rest, m.seats[static_cast<size_t>(restTo)].PointCard);
    return m;
}

inline Names Live(const MatchState& m) {
    Names out;
    for (CardId n : m.tableCards)
        if (!n.none()) out.push_back(n);
    return out;
}

}  // namespace matchfixtures
