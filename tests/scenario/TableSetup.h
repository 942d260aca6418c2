#pragma once
// Exact positions on the real table scene: a game is dealt with every seat holding back, then
// the table, the hands and the deck are replaced by named cards and one seat is given the turn.
// Every card of the deck stays accounted for: what is neither on the table, in a hand nor in
// the deck lies in the last seat's captured pile.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "GameFixture.h"
#include "match/CardCatcher.h"
#include "match/Dealer.h"
#include "match/PlayerInfo.h"
#include "match/TableCards.h"
#include "presentation/CardBase.h"
#include "rules/CardName.h"

namespace scenario {

using Names = std::vector<scopa::CardId>;

inline std::vector<scopa::PlayerInfo*> AllSeats(scopa::Dealer* d) {
    return {d->player_main.get(), d->playerAI_right.get(), d->playerAI_up.get(), d->playerAI_left.get()};
}

// A new game of `players` seats, dealt to the end with no seat playing: the seat drawn to open
// is left without the turn.
inline scopa::Dealer* DealWithoutPlay(GameFixture& g, int players, const std::string& mode = "OneRound") {
    g.Step();  // the start-up deals a classical match; the new game replaces it
    scopa::Dealer* d = scopa::Dealer::single;
    auto seats = AllSeats(d);
    for (auto* s : seats) s->isAi = false;  // a seat that is not the computer's waits for a tap
    d->NewGame(players, mode);
    g.RunUntil([&] { return !d->sendingcard; });
    for (auto* s : seats) {
        s->myTurn = false;
        s->isAi = s->toward != 0;
    }
    return d;
}

struct Position {
    Names table;               // slots in order; "" (none) is a hole
    std::vector<Names> hands;  // by index into Dealer::players
    int deck = -1;             // cards left in the deck; -1: all the others
};

// Replaces the dealt table, hands and deck by the position.
inline void SetPosition(scopa::Dealer* d, const Position& p) {
    Names placed;
    for (scopa::CardId n : p.table)
        if (!n.none()) placed.push_back(n);
    for (auto& h : p.hands) placed.insert(placed.end(), h.begin(), h.end());

    d->TableCard->InitTable();
    d->round.Edit().tableCards = p.table;
    d->TableCard->SetTableCard(d->match().tableCards);
    d->TableCard->UpdatePosition(0, -1);  // as a restored table is re-laid
    for (size_t i = 0; i < d->players.size(); ++i) {
        scopa::PlayerInfo* seat = d->players[i].get();
        seat->InitPlayer();
        seat->myTurn = false;
        seat->state().cardlist = i < p.hands.size() ? p.hands[i] : Names{};
        seat->SetHandCard(seat->state().cardlist);
    }
    d->round.Edit().baseCard.clear();
    d->round.Edit().usedCards = placed;
    Names rest;
    for (auto& n : d->match().Cardbase)
        if (std::find(placed.begin(), placed.end(), n) == placed.end()) rest.push_back(n);
    size_t deck = p.deck < 0 ? rest.size() : std::min(rest.size(), static_cast<size_t>(p.deck));
    d->round.Edit().baseCard.assign(rest.begin(), rest.begin() + static_cast<long>(deck));
    auto& pile = d->players.back()->state().PointCard;
    pile.insert(pile.end(), rest.begin() + static_cast<long>(deck), rest.end());
    d->round.Edit().usedCards.insert(d->round.Edit().usedCards.end(), rest.begin() + static_cast<long>(deck), rest.end());
    d->CardBase->Init(static_cast<int>(d->match().baseCard.size()));
    d->catcher->animDt = 0;
}

// Gives seat `index` the turn as the match flow does: a computer seat plays at once.
inline void GiveTurn(scopa::Dealer* d, int index) {
    d->round.Edit().turn = index;
    d->players[static_cast<size_t>(index)]->SetMyTurn(true);
    d->players[static_cast<size_t>(index)]->AutoPlay();
}

// The node of a hand card, by the card's name ("d-7" → ".../handTrans/d7").
inline std::string HandCardPath(const std::string& seat, scopa::CardId card) {
    return "Canvas/" + seat + "/handTrans/" + card.suitLetter() + std::to_string(card.value());
}

inline void TapHandCard(GameFixture& g, const std::string& seat, scopa::CardId card) {
    engine::Node* n = g.Find(HandCardPath(seat, card));
    ASSERT_NE(n, nullptr) << card << " is not in the hand of " << seat;
    g.Tap(n);
}

// The live names of the table, in slot order.
inline Names LiveTable(scopa::Dealer* d) {
    Names out;
    for (auto& n : d->TableCard->Names())
        if (!n.empty()) out.push_back(scopa::CardId(n));
    return out;
}

}  // namespace scenario
