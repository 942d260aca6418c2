#pragma once
// PublicView: what one seat of a match can know — its own hand, the table, every seat's
// captured pile and scopas (each capture is made in the open), the match scores, how many
// cards each hand and the stock hold and who captured last. It has no place for another
// seat's hand nor for the order of the stock, and it is made only from a match and a seat:
// a search that is given a PublicView cannot read a hidden card. The expert's search and
// the hint start from one.
#include <string>
#include <vector>

#include "rules/MatchRules.h"
#include "rules/MatchState.h"

namespace scopa {

class PublicView {
public:
    struct Seat {
        std::vector<CardId> PointCard;  // captured cards
        std::vector<CardId> scopaCards;
        int scopa = 0;
        int winPoint = 0;
        int handSize = 0;
        bool operator==(const Seat&) const = default;
    };

    // The view of `seat` (its hand shown, every other hand and the stock only counted).
    static PublicView Of(const MatchState& m, int seat);

    int seat() const { return seat_; }
    const std::vector<CardId>& hand() const { return hand_; }
    const std::vector<CardId>& table() const { return table_; }  // slots, none a hole
    const std::vector<Seat>& seats() const { return seats_; }
    int stockSize() const { return stockSize_; }
    int lastPointPlayer() const { return lastPointPlayer_; }
    const std::string& Mode() const { return mode_; }
    const MatchVariants& variants() const { return variants_; }
    bool fourPlayers() const { return seats_.size() == 4; }
    // The seat's side: its own index, or its partnership (seat % 2) in the four-player game.
    int side() const { return fourPlayers() ? seat_ % 2 : seat_; }

    // The cards of the deck this seat has not seen: not in its hand, on the table or in a pile.
    std::vector<CardId> Unseen() const;
    // A match this seat cannot tell from the real one, with this seat to play: the unseen
    // cards dealt at random to the other hands (as many as each holds) and to the stock.
    MatchState Imagine(const RandomRange& range) const;

    bool operator==(const PublicView&) const = default;

private:
    PublicView() = default;
    int seat_ = 0;
    std::string mode_;
    std::string playerMode_;
    MatchVariants variants_;
    std::vector<CardId> hand_;
    std::vector<CardId> table_;
    std::vector<Seat> seats_;
    int stockSize_ = 0;
    int lastPointPlayer_ = -1;
};

}  // namespace scopa
