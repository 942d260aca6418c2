/*
 * Copies a seat's cards and scores into the saved form, so that later play leaves the snapshot
 * unchanged.
 */
#include "session/PlayerSaveData.h"

#include "match/PlayerInfo.h"

namespace scopa {

PlayerSaveData::PlayerSaveData(const PlayerInfo& seat)
    : headID(seat.headid), handCards(seat.cardlist), PointCards(seat.PointCard), scopaCards(seat.scopaCards),
      scopa(seat.scopa), stebello(seat.stebello), rebello(seat.rebello), winPoint(seat.winPoint) {}

}  // namespace scopa
