/*
 * Seats two players, resets the table and card view, then deals the opening cards from the fixed
 * list.
 */
#include "tutorial/Dealer_Guide.h"

#include "engine/Node.h"
#include "match/Dealer.h"
#include "match/PlayerInfo.h"
#include "match/TableCards.h"
#include "presentation/CardBase.h"

namespace scopa {

void Dealer_Guide::NewGame() {
    ::scopa::Dealer* d = Dealer.get();
    if (!d) return;
    InitPlayer(2);
    d->TableCard->InitTable();
    d->CardBase->Init();
    d->CardBase->node()->SetActive(true);
    for (auto& seat : d->players) seat->SetMyTurn(false);
    // The round gets the fixed list before Deal, so the first deal already follows it.
    d->round.StartScripted(guidecardList);
    d->Deal();
}

void Dealer_Guide::InitPlayer(int) {
    // The match flow's own two-player seating, which counts nothing.
    if (Dealer) Dealer->InitPlayer(2);
}

}  // namespace scopa
