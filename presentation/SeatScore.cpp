/*
 * Polls the match on each update, shows the chip only during play in modes other than OneRound,
 * and rewrites the label only when the score or the target has changed.
 */
#include "presentation/SeatScore.h"

#include "engine/Node.h"
#include "match/Dealer.h"
#include "rules/GameConstants.h"
#include "match/PlayerInfo.h"
#include "rules/ScoreRules.h"

namespace scopa {

void SeatScore::Update() {
    Dealer* d = Dealer::single;
    if (!chip || !label || !seat || !d) return;
    bool points = d->Mode != GameMode::OneRound && Dealer::state_gaming;
    if (chip->activeSelf() != points) chip->SetActive(points);
    if (!points) return;
    // In the four-player game the side's score is kept on seats 0 and 1.
    int i = d->SeatIndex(seat.get());
    // Seat 2 reads from seat 0 and seat 3 from seat 1; an empty holder counts as zero points.
    PlayerInfo* holder = (d->playerMode == GameMode::Player4 && i >= 2) ? d->players[static_cast<size_t>(i - 2)].get() : seat.get();
    int score = holder ? holder->winPoint : 0;
    int target = ScoreRules::ScoreToWin(d->Mode, d->playerMode == GameMode::Player4);
    if (score == shown_ && target == target_) return;
    shown_ = score;
    target_ = target;
    label->SetText(std::to_string(score) + "/" + std::to_string(target));
}

}  // namespace scopa
