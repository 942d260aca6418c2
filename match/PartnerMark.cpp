/*
 * Polls the match and shows, hides or recolours the ring to fit.
 */
#include "match/PartnerMark.h"

#include "engine/Node.h"
#include "match/Dealer.h"
#include "match/PlayerInfo.h"
#include "rules/GameConstants.h"

namespace scopa {

engine::Color PartnerMark::SideColour(int seatIndex) { return seatIndex % 2 == 0 ? kOurSide : kTheirSide; }

void PartnerMark::Update() {
    Dealer* d = Dealer::single;
    if (!ring) return;
    // A missing dealer or seat gives -1 too, so one test below hides the ring.
    int i = d && seat && d->match().fourPlayers() ? d->SeatIndex(seat.get()) : -1;
    if (ring->activeSelf() != (i >= 0)) ring->SetActive(i >= 0);
    if (i >= 0) ring->color = SideColour(i);
}

}  // namespace scopa
