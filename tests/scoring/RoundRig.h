#pragma once
// Helpers for scenario tests that need a round to end with chosen captured piles: start a
// match from stored options, wait for the human's turn, then empty hands, table and stock,
// give every seat its pile and let the dealer's turn pass on, so that the real end-of-round
// sequence (EndGame, Finish, ShowEndPanel) runs on the scene. Also: playing a match by taps
// until the human's turn finds a wanted position.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/Node.h"
#include "engine/Time.h"
#include "match/ChoseBanner.h"
#include "match/Dealer.h"
#include "match/PlayerInfo.h"
#include "match/TableCards.h"
#include "presentation/Card.h"
#include "scenario/GameFixture.h"
#include "scoring/EndPanel.h"
#include "services/RatePanel.h"
#include "session/Option.h"
#include "settings/MPlayerPrefs.h"

namespace scenario {

struct SeatPile {
    std::vector<std::string> cards;
    std::vector<std::string> scopas;  // the cards that made a scopa, each also in `cards`
};
using Piles = std::vector<SeatPile>;  // in seat order

struct MatchOptions {
    int players = 2;
    std::string mode = "OneRound";
    bool asso = false, rebello = false, napola = false;
};

inline void StoreOptions(const MatchOptions& o) {
    scopa::MPlayerPrefs::SetInt("GameMode_PlayerCount", o.players);
    scopa::MPlayerPrefs::SetString("GameMode_Mode", o.mode);
    scopa::Option::SetAsso(o.asso);
    scopa::Option::SetRebello(o.rebello);
    scopa::Option::SetNapola(o.napola);
}

// A new match from the stored options, as the results panel's new-game button starts one.
inline void StartMatch(const MatchOptions& o) {
    StoreOptions(o);
    scopa::Option::single->StartGame();
}

inline bool HumansTurn() {
    scopa::Dealer* d = scopa::Dealer::single;
    return d && d->player_main->myTurn && !d->sendingcard && !d->IsInvoking(scopa::Dealer::kNextPlayer);
}

inline bool WaitForHumansTurn(GameFixture& g) { return g.RunUntil(HumansTurn, 120); }

// The human plays whatever card lies under the finger; a capture choice takes its first group.
inline void PlayHumanCard(GameFixture& g) {
    scopa::Dealer* d = scopa::Dealer::single;
    g.Tap(d->player_main->HandCard.back()->node());
    if (d->choseBanner->node()->activeSelf()) g.Tap(g.Find("Canvas/choseBanner/layout/group_0"));
}

// Plays the match by taps, round after round and match after match, until the human's turn
// finds `wanted` true; false when `limit` seconds of play did not get there.
inline bool PlayUntil(GameFixture& g, const std::function<bool()>& wanted, double limit = 3000) {
    scopa::Dealer* d = scopa::Dealer::single;
    scopa::EndPanel* panel = scopa::EndPanel::single;
    double end = engine::Time::time + limit;
    while (engine::Time::time < end) {
        if (scopa::RatePanel::single && scopa::RatePanel::single->node()->activeSelf()) {
            // The rating prompt after a finished match lies over the new-game button.
            scopa::RatePanel::single->CloseRatePanel();
            g.RunFor(0.5);  // its fade out
        } else if (panel->node()->activeSelf()) {
            if (panel->nextRound->activeSelf()) g.Tap(panel->nextRound.get());
            else if (panel->nextGame->activeSelf() && panel->nextGame->alpha >= 1) g.Tap(panel->nextGame.get());
            else g.Step();
        } else if (d->choseBanner->node()->activeSelf()) {
            g.Tap(g.Find("Canvas/choseBanner/layout/group_0"));
        } else if (HumansTurn() && !d->player_main->HandCard.empty()) {
            if (wanted()) return true;
            PlayHumanCard(g);
        } else {
            g.Step();
        }
    }
    return false;
}

// The test's piles must be a deal of the whole deck, or the saved round-end record is refused.
inline ::testing::AssertionResult WholeDeck(const Piles& piles) {
    std::vector<std::string> all;
    for (auto& p : piles) {
        all.insert(all.end(), p.cards.begin(), p.cards.end());
        for (auto& s : p.scopas)
            if (std::find(p.cards.begin(), p.cards.end(), s) == p.cards.end())
                return ::testing::AssertionFailure() << "scopa card " << s << " is not in its pile";
    }
    std::sort(all.begin(), all.end());
    if (all.size() != 40 || std::adjacent_find(all.begin(), all.end()) != all.end())
        return ::testing::AssertionFailure() << all.size() << " cards, or one twice";
    return ::testing::AssertionSuccess();
}

// Called at the human's turn: the round is over with these piles once the turn passes on.
inline void EndRoundWith(const Piles& piles) {
    using namespace scopa;
    Dealer* d = Dealer::single;
    ASSERT_EQ(piles.size(), d->players.size());
    ASSERT_TRUE(WholeDeck(piles));
    for (size_t i = 0; i < piles.size(); ++i) {
        PlayerInfo* seat = d->players[i].get();
        seat->StopAllCoroutines();
        seat->SetMyTurn(false);
        for (auto& c : seat->HandCard)
            if (c) engine::Destroy(c->node());
        for (auto& c : seat->PointCardList)
            if (c) engine::Destroy(c->node());
        seat->HandCard.clear();
        seat->state().cardlist.clear();
        seat->PointCardList.clear();
        seat->state().PointCard = scopa::CardsOf(piles[i].cards);
        seat->state().scopaCards = scopa::CardsOf(piles[i].scopas);
        seat->state().scopa = static_cast<int>(piles[i].scopas.size());
        seat->InitPointCard(seat->state().PointCard, seat->state().scopaCards);
        seat->RefreshCardCount();
    }
    d->TableCard->InitTable();
    d->round.Edit().tableCards.clear();
    d->round.Edit().baseCard.clear();
    d->round.Edit().lastPointPlayer = 0;
    d->NextPlayer();  // no card left anywhere: the round ends
}

// ----------------------------------------------------------------------------- deals
// Whole-deck piles used by several suites, with the values they score by hand.

// Two seats, 20 cards and 5 coins each. Bottom: settebello, primiera 14+21+14+10 = 59.
// Top: primiera 21+18+21+21 = 81. Without scopas the round is 1–1.
inline Piles TwoSeatsEven(std::vector<std::string> bottomScopas = {}, std::vector<std::string> topScopas = {}) {
    return {{{"d-5", "d-7", "d-8", "d-9", "d-10", "c-2", "c-3", "c-4", "c-8", "c-9", "c-10", "h-2", "h-3", "h-4", "h-8",
              "h-9", "h-10", "s-8", "s-9", "s-10"},
             std::move(bottomScopas)},
            {{"d-1", "d-2", "d-3", "d-4", "d-6", "c-1", "c-5", "c-6", "c-7", "h-1", "h-5", "h-6", "h-7", "s-1", "s-2",
              "s-3", "s-4", "s-5", "s-6", "s-7"},
             std::move(topScopas)}};
}

// Three seats.                 coins  primiera          cards  settebello  scopas  re bello  napola
//   bottom (14 cards)            4    16+21+16+16 = 69    14       yes        0        -        3
//   right  (13 cards)            4    21+18+21+21 = 81    13        -         1       yes       0
//   left   (13 cards)            2    10+10+10+14 = 44    13        -         2        -        0
// Coins tie at the top. With both variants: 5, 3 and 2 points; without them 2, 2 and 2.
inline Piles ThreeSeats() {
    return {{{"d-1", "d-2", "d-3", "d-7", "c-1", "c-2", "c-3", "c-4", "h-1", "h-2", "h-3", "h-4", "s-1", "s-2"}, {}},
            {{"d-4", "d-5", "d-6", "d-10", "c-7", "h-7", "s-7", "c-5", "h-5", "s-5", "c-6", "h-6", "s-6"}, {"c-7"}},
            {{"d-8", "d-9", "c-8", "c-9", "c-10", "h-8", "h-9", "h-10", "s-3", "s-4", "s-8", "s-9", "s-10"},
             {"s-10", "h-10"}}};
}

// Four seats: TwoSeatsEven's bottom pile split between bottom and top, the other between
// right and left; the top seat made a scopa with h-10. Per side (seat values added):
//   side A: coins 5, primiera 41 + 38 = 79, cards 20, settebello, 1 scopa, re bello, napola 0
//   side B: coins 5, primiera 55 + 42 = 97, cards 20, napola 4 (A,2,3,4 of coins at the right)
inline Piles FourSeats() {
    return {{{"d-5", "d-7", "d-8", "d-9", "d-10", "c-8", "c-9", "c-10", "h-8", "h-9"}, {}},
            {{"d-1", "d-2", "d-3", "d-4", "d-6", "c-1", "c-5", "c-6", "c-7", "h-1"}, {}},
            {{"h-10", "s-8", "s-9", "s-10", "c-2", "c-3", "c-4", "h-2", "h-3", "h-4"}, {"h-10"}},
            {{"h-5", "h-6", "h-7", "s-1", "s-2", "s-3", "s-4", "s-5", "s-6", "s-7"}, {}}};
}

// One seat takes everything: coins, primiera, cards, settebello, one point per scopa (made
// with c-1, c-2, …), and re bello and napola 10 when they are on.
inline Piles Sweep(int seats, int taker, int scopas) {
    Piles p(static_cast<size_t>(seats));
    SeatPile& pile = p[static_cast<size_t>(taker)];
    for (const char* suit : {"c", "d", "h", "s"})
        for (int v = 1; v <= 10; ++v) pile.cards.push_back(std::string(suit) + "-" + std::to_string(v));
    for (int v = 1; v <= scopas; ++v) pile.scopas.push_back("c-" + std::to_string(v));
    return p;
}

}  // namespace scenario
