#pragma once
// RoundResults: the results of the table as the dealer uses them — the panel takes a new
// match's seats, then at a round's end its score and judgement (or the debug panel's forced
// result), records the round in the player's profile, and opens. The results panel
// (scoring/EndPanel) implements it and is `current` while it exists.
#include <vector>

#include "engine/Object.h"
#include "rules/MatchRules.h"
#include "rules/MatchState.h"
#include "rules/ScoreRules.h"

namespace scopa {

class PlayerInfo;

class RoundResults {
public:
    virtual ~RoundResults() = default;
    virtual void InitPlayerScore(const std::vector<engine::Ref<PlayerInfo>>& players) = 0;
    virtual void GameResult(const RoundScore& score, const Decision& decision, const std::vector<int>& sideTotals) = 0;
    // The result code the panel shows: 1 won, -1 lost, 0 a draw, 100 another round.
    virtual int Result() const = 0;
    virtual void ShowResult(int code) = 0;
    // The round's statistics, experience and ranking points (only the human's side is recorded).
    virtual void Record(int playerWin, const MatchState& match, bool standardMode) = 0;
    // The panel appears with the seats' avatars and the result's animations.
    virtual void Open(const std::vector<engine::Ref<PlayerInfo>>& players) = 0;
    virtual bool Showing() const = 0;

    static inline RoundResults* current = nullptr;
};

}  // namespace scopa
