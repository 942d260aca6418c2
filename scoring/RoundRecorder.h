#pragma once
// RoundRecorder: what a scored round leaves behind outside the table — the statistics of the
// human's side, the experience, the ranking points and their animation, the saved match at a
// match's end, and the analytics of the result. Nothing of it happens in the guided game.
#include "rules/MatchState.h"

namespace scopa {

class PlayerScore;
class RankUpAnim;

class RoundRecorder {
public:
    // `side` is the human's side as the results panel shows it (round points, category values,
    // match score); `playerWin` the result code (1, -1, 0, or 100 for another round).
    static void UpdatePlayerHistory(const PlayerScore& side, int playerWin, const MatchState& match, bool isStandardMode,
                                    RankUpAnim* rankupAnim);

    static constexpr float kRankUpDelay = 4.5f;  // not scaled by the game speed
};

}  // namespace scopa
