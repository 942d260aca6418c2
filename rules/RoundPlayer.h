#pragma once
// RoundPlayer: whole matches on the rules alone, every seat played by the computer's rules
// (or the bottom seat by the expert), with no scene and no clock. It drives the table's
// Round step for step, with nothing between the steps, and makes every random draw the
// table makes, in the same order — the seats' avatars at a new match, the round's seed, the
// first player, the computer's cards — so that a seed plays the same rounds on both. The computer plays gently against a beginner or a weak player, judged by the bottom
// seat's statistics for the table size, which it keeps as the profile does. Used by the
// simulation's --rules-only.
#include <array>
#include <functional>
#include <string>

#include "rules/MatchRules.h"
#include "rules/MatchState.h"
#include "rules/OpponentLevel.h"
#include "rules/Round.h"
#include "rules/ScoreRules.h"

namespace scopa {

class RoundPlayer {
public:
    // The two statistics of a table size that the computer's leniency reads.
    struct TableStats {
        int gamesStart = 0;
        int gamesWon = 0;
    };

    explicit RoundPlayer(RandomRange range, int humanAvatar = 0);

    // A new match: the seats (avatars drawn for the computer's), the first round dealt. With
    // `humanAtBottom` the bottom seat draws no avatar, as when a player sits there.
    void NewGame(int players, const std::string& mode, const MatchVariants& variants, bool humanAtBottom = false);
    // The next round of a points match, dealt.
    void NewRound();
    // What closing the results of a round does here: the bottom seat takes its avatar again,
    // which the computer playing it draws anew.
    void CloseResults();
    // Who plays the seats, for --bottom and --top: the bottom seat a level or the all-seeing
    // oracle, the other seats a level (each searching level from its own view, as at the
    // table). Once set, no Classic seat goes easy on the bottom's record: a measurement.
    void SetBottom(OpponentLevel level, bool oracle = false);
    void SetOthers(OpponentLevel level);
    // Plays the dealt round to its end, scores and judges it; `afterPlay` runs after every
    // play and may stop the round by returning false. False when the round was stopped.
    bool PlayRound(const std::function<bool()>& afterPlay);

    const MatchState& match() const { return round_.state(); }
    // The judgement of the last round played.
    const Decision& decision() const { return decision_; }
    TableStats& stats(int players) { return stats_[static_cast<size_t>(players - 2)]; }

    // Where each seat sits (0 bottom, 1 right, 2 top, 3 left) for a table size.
    static int Toward(int players, int seat);

private:
    void Deal();
    bool Lenient(int seat) const;
    bool Play(int seat);  // false when the seat has no card to play
    void Apply(const Round::Play& play);  // a choice it leaves open takes the rules' pick

    RandomRange range_;
    int humanAvatar_;
    Round round_;
    Decision decision_;
    std::array<TableStats, 3> stats_{};  // 2, 3 and 4 players
    std::array<bool, 4> lenient_{};  // each seat's, judged as a round starts: the statistics change only between rounds
    std::array<OpponentLevel, 4> levels_{OpponentLevel::Classic, OpponentLevel::Classic, OpponentLevel::Classic,
                                         OpponentLevel::Classic};
    bool oracle_ = false;  // the bottom seat reads every card
    bool leniency_ = true;
};

}  // namespace scopa
