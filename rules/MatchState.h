#pragma once
// MatchState: a match as a value — the deck, the table with its holes, every seat's hand,
// captured pile and scopas, whose turn it is, who captured last, and the match's length,
// table size and variants, fixed when the match starts. MatchRules changes it; the scene
// shows it and times what happens to it.
//
// Seats are in play order: [bottom, top] for two players, [bottom, right, left] for three
// and [bottom, right, top, left] for four; seat 0 is the human. In the four-player game
// seats 0 and 2 form one side and seats 1 and 3 the other.
#include <string>
#include <vector>

#include "rules/CardId.h"

namespace scopa {

struct MatchVariants {
    bool Asso_Pigliatutto = false;  // ace takes all
    bool Rebello = false;
    bool Napola = false;
    bool operator==(const MatchVariants&) const = default;
};

struct SeatState {
    std::vector<CardId> cardlist;         // the hand, in the order it was dealt
    std::vector<CardId> PointCard;        // captured cards, in the order they were taken
    std::vector<CardId> scopaCards;       // the card that made each scopa
    int scopa = 0;
    int winPoint = 0;                     // the match score; kept on seats 0 and 1 for the sides of four
    bool operator==(const SeatState&) const = default;
};

struct MatchState {
    std::string Mode = "OneRound";  // "OneRound", "Point11", "Point21"
    std::string playerMode;         // "2Player", "3Player", "4Player"
    MatchVariants variants;
    std::vector<CardId> Cardbase;         // the whole deck of the match
    std::vector<CardId> baseCard;         // the cards still to deal, first dealt first
    std::vector<CardId> usedCards;        // every card dealt so far
    std::vector<CardId> tableCards;       // the table's slots; none is a hole, holes stay behind the cards
    std::vector<SeatState> seats;
    int turn = 0;
    int lastPointPlayer = -1;  // the seat that captured last, -1 before anyone has
    bool swept = false;        // the last capturer has taken the table this round

    bool fourPlayers() const { return seats.size() == 4; }
    int TableCount() const;    // live cards on the table
    int HandCount() const;     // cards in every hand
    bool operator==(const MatchState&) const = default;
};

}  // namespace scopa
