/*
 * Copies out of a match what one seat may know, and builds from that copy matches whose hidden
 * cards are filled in at random. Of keeps just the size of the other hands and of the stock, so
 * Unseen has to find the hidden cards by taking the known ones from the whole deck. Imagine
 * shuffles that list and deals it back by the kept sizes, leaving the seat's own hand, the table
 * and the piles as they were.
 */
#include "rules/PublicView.h"

#include <algorithm>
#include <cstdint>

#include "rules/GameConstants.h"

namespace scopa {

PublicView PublicView::Of(const MatchState& m, int seat) {
    PublicView v;
    // A seat out of range becomes the nearest one; with no seats both bounds are 0 and the hand
    // stays empty.
    v.seat_ = std::clamp(seat, 0, std::max(0, static_cast<int>(m.seats.size()) - 1));
    v.mode_ = m.Mode;
    v.playerMode_ = m.playerMode;
    v.variants_ = m.variants;
    if (!m.seats.empty()) v.hand_ = m.seats[static_cast<size_t>(v.seat_)].cardlist;
    // After the final sweep the table still names the cards it gave to the last capturer.
    // The holes a capture leaves stay behind the cards: without them the slots are the same,
    // and a position read from outside, which has none, is the same view.
    if (!m.swept)
        for (CardId c : m.tableCards)
            if (!c.none()) v.table_.push_back(c);
    for (auto& s : m.seats)
        v.seats_.push_back({s.PointCard, s.scopaCards, s.scopa, s.winPoint, static_cast<int>(s.cardlist.size())});
    v.stockSize_ = static_cast<int>(m.baseCard.size());
    v.lastPointPlayer_ = m.lastPointPlayer;
    return v;
}

std::vector<CardId> PublicView::Unseen() const {
    uint64_t seen = 0;
    auto mark = [&](const std::vector<CardId>& cards) {
        for (CardId c : cards) seen |= c.bit();
    };
    mark(hand_);
    mark(table_);
    for (auto& s : seats_) mark(s.PointCard);
    std::vector<CardId> out;
    for (int i = 0; i < kDeckSize; ++i)
        if (!(seen >> i & 1)) out.push_back(CardId::FromIndex(i));
    return out;
}

MatchState PublicView::Imagine(const RandomRange& range) const {
    MatchState m;
    m.Mode = mode_;
    m.playerMode = playerMode_;
    m.variants = variants_;
    m.tableCards = table_;
    m.turn = seat_;
    m.lastPointPlayer = lastPointPlayer_;
    std::vector<CardId> hidden = Unseen();
    // Step i swaps the card at i - 1 with one at 0 to i - 1, so three hidden cards take two draws,
    // range(0, 3) and range(0, 2).
    for (size_t i = hidden.size(); i > 1; --i)
        std::swap(hidden[i - 1], hidden[static_cast<size_t>(range(0, static_cast<int>(i)))]);
    // One cursor serves the hands and then the stock, so no entry is dealt twice; if the list runs
    // out, the rest is left short.
    size_t next = 0;
    auto take = [&](int count, std::vector<CardId>& into) {
        into.reserve(into.size() + static_cast<size_t>(std::max(count, 0)));
        for (int k = 0; k < count && next < hidden.size(); ++k) into.push_back(hidden[next++]);
    };
    m.seats.reserve(seats_.size());
    for (size_t i = 0; i < seats_.size(); ++i) {
        const Seat& s = seats_[i];
        SeatState seat;
        seat.PointCard = s.PointCard;
        seat.scopaCards = s.scopaCards;
        seat.scopa = s.scopa;
        seat.winPoint = s.winPoint;
        if (static_cast<int>(i) == seat_) seat.cardlist = hand_;
        else take(s.handSize, seat.cardlist);
        m.seats.push_back(std::move(seat));
    }
    take(stockSize_, m.baseCard);
    return m;
}

}  // namespace scopa
