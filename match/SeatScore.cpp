/*
 * Polls the match and writes the seat's score and the target as "score/target", touching the label
 * only when either number changes.
 */
#include "match/SeatScore.h"

#include "engine/Node.h"
#include "match/Dealer.h"
#include "match/PlayerInfo.h"
#include "rules/GameConstants.h"
#include "rules/ScoreRules.h"

namespace scopa {

void SeatScore::Update() {
    Dealer* d = Dealer::single;
    if (!chip || !label || !seat || !d) return;
    // A single round has no running score to show, so the chip is hidden then, and also outside
    // play.
    bool points = d->match().Mode != GameMode::OneRound && Dealer::state_gaming;
    if (chip->activeSelf() != points) chip->SetActive(points);
    if (!points) return;
    // A seat shows its side's score: the one the rules credit its captures to.
    int i = d->SeatIndex(seat.get());
    // A seat outside the match has no holder and shows 0.
    int holder = i >= 0 ? MatchRules::CreditedSeat(d->match(), i) : -1;
    int score = holder >= 0 ? d->match().seats[static_cast<size_t>(holder)].winPoint : 0;
    int target = ScoreRules::ScoreToWin(d->match().Mode, d->match().fourPlayers());
    if (score == shown_ && target == target_) return;
    shown_ = score;
    target_ = target;
    label->SetText(std::to_string(score) + "/" + std::to_string(target));
}

}  // namespace scopa
