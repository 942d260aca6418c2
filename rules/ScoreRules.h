#pragma once
// ScoreRules: the arithmetic of round scoring and of the match judgement — pure functions on
// captured cards and side values, tested on their own.
#include <string>
#include <vector>

#include "rules/CardId.h"

namespace scopa {

// The seven categories of a side, in the order they are always listed.
struct SideValues {
    int coin = 0, point = 0, cardcount = 0, stebello = 0, scopa = 0, rebello = 0, napola = 0;
};

enum class Outcome { Won, Tied, Lost };

// What a side earned in one round, and how each single-point category went for it.
struct SideAward {
    int points = 0;
    Outcome coin = Outcome::Tied, point = Outcome::Tied, cardcount = Outcome::Tied, stebello = Outcome::Tied,
            rebello = Outcome::Tied;
};

// The result code of the results panel, from the human's side.
struct Decision {
    int playerWin = 0;  // 1 win, -1 loss, 0 draw, 100 another round
    int crown = -1;     // the side view that wears the crown, or -1
};

class ScoreRules {
public:
    static constexpr int kPointsTarget11 = 11;
    static constexpr int kPointsTarget21 = 21;
    static constexpr int kAnotherRound = 100;

    static int CoinCount(const std::vector<CardId>& captured);
    // The unbroken run of coins from the ace, when it reaches at least ace-2-3; else 0.
    static int NapolaValue(const std::vector<CardId>& captured);

    // Side indices by descending value; equal values keep the lower index first.
    static std::vector<int> RankIndex(const std::vector<int>& values);
    // Points of the round per side: a point for being first and alone in coins, primiera,
    // cards, settebello and re bello; one per scopa; the napola value.
    static std::vector<SideAward> Award(const std::vector<SideValues>& sides);

    // The seats sharing the highest match score (a single-round match).
    static std::vector<int> WinJudgeOneRound(const std::vector<int>& seatScores);
    // The winning seat (2, 3 players) or side (4 players: 0 = seats 0 and 2, 1 = seats 1 and 3),
    // or -1 when the match goes on. Four players must exceed the target; fewer must reach it.
    static int WinJudgePointMode(const std::vector<int>& seatScores, bool fourPlayers, int target);
    static int TargetOf(const std::string& mode);
    // The match score that wins a points match when it is the only one so high: the target,
    // or one more in the four-player game, where a side must exceed it.
    static int ScoreToWin(const std::string& mode, bool fourPlayers);
    static Decision Decide(const std::string& mode, const std::vector<int>& seatScores, bool fourPlayers);
};

}  // namespace scopa
