#pragma once
// TakenCards: the table cards one capture took, in slot order. Kept inline (a capture takes at
// most the whole table, never more than the deck), so that a play allocates nothing.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "rules/CardId.h"
#include "rules/GameConstants.h"

namespace scopa {

class TakenCards {
public:
    using value_type = CardId;
    using iterator = const CardId*;
    using const_iterator = const CardId*;

    void push_back(CardId c) {
        if (n_ < cards_.size()) cards_[n_++] = c;
    }
    const CardId* data() const { return cards_.data(); }
    const CardId* begin() const { return cards_.data(); }
    const CardId* end() const { return cards_.data() + n_; }
    size_t size() const { return n_; }
    bool empty() const { return n_ == 0; }
    CardId operator[](size_t i) const { return cards_[i]; }

    friend bool operator==(const TakenCards& a, const std::vector<CardId>& b) {
        return std::equal(a.begin(), a.end(), b.begin(), b.end());
    }

private:
    std::array<CardId, kDeckSize> cards_{};
    uint8_t n_ = 0;
};

}  // namespace scopa
