/*
 * Sets up a two-seat match whose cards come from a fixed list in a fixed order. NewGame seats the
 * players, readies the table and the deck, loads the list into the match and deals from its front
 * before handing on to the match flow's Deal. Each dealt card moves from match.baseCard to
 * match.usedCards, so InitCardBase has to run before either dealing step.
 */
#include "tutorial/Dealer_Guide.h"

#include "engine/Node.h"
#include "match/Dealer.h"
#include "rules/MatchRules.h"
#include "rules/GameConstants.h"
#include "match/PlayerInfo.h"
#include "match/TableCards.h"
#include "presentation/CardBase.h"

namespace scopa {

void Dealer_Guide::NewGame() {
    ::scopa::Dealer* d = Dealer.get();
    if (!d) return;
    d->match.playerMode = GameMode::Player2;
    InitPlayer(2);
    d->TableCard->InitTable();
    d->CardBase->Init();
    d->CardBase->node()->SetActive(true);
    InitCardBase();
    InitPlayerCard(kCardsPerDeal);
    InitTableCards(kTableCardsAtDeal);
    d->Deal();
}

void Dealer_Guide::InitPlayer(int) {
    // The match flow's own two-player seating, which counts nothing.
    if (Dealer) Dealer->InitPlayer(2);
}

void Dealer_Guide::InitCardBase() {
    if (!Dealer) return;
    Dealer->InitCardBase();  // empties the lists and forgets any earlier sweep
    Dealer->match.Cardbase = guidecardList;
    Dealer->match.baseCard = guidecardList;
}

void Dealer_Guide::InitPlayerCard(int count) {
    ::scopa::Dealer* d = Dealer.get();
    if (!d) return;
    MatchState& m = d->match;
    // One card per seat in each pass: with a count of 3 the first seat gets c-4, d-6, d-9, the
    // second h-9, h-2, d-5, and the table starts at h-7.
    for (int k = 0; k < count; ++k)
        for (auto& seat : d->players) {
            seat->SetMyTurn(false);
            if (m.baseCard.empty()) return;
            seat->state().cardlist.push_back(m.baseCard.front());
            m.usedCards.push_back(m.baseCard.front());
            m.baseCard.erase(m.baseCard.begin());
        }
}

void Dealer_Guide::InitTableCards(int count) {
    ::scopa::Dealer* d = Dealer.get();
    if (!d) return;
    MatchState& m = d->match;
    for (int k = 0; k < count && !m.baseCard.empty(); ++k) {
        MatchRules::AddTableCard(m, m.baseCard.front());
        m.usedCards.push_back(m.baseCard.front());
        m.baseCard.erase(m.baseCard.begin());
    }
}

}  // namespace scopa
