#pragma once
// ComputerPlayer: the computer's choice of card, by a short list of greedy rules on its own
// hand and the table, with a random card now and then against a beginner or a weak player.
// Pure: the random generator is passed in, and draws happen in a fixed order.
#include <functional>
#include <span>

#include "rules/CardId.h"

namespace scopa {

class ComputerPlayer {
public:
    static constexpr int kBeginnerGames = 20;       // games started at this table size
    static constexpr double kWeakWinRatio = 0.4;    // games won / started
    static constexpr int kRandomPlayPercent = 26;   // chance of a random card when lenient
    static constexpr int kDiscardLimit = 16;        // primiera points a discard may have
    static constexpr int kDiscardLimitAceTakesAll = 15;  // keeps the ace when it sweeps

    struct View {
        std::span<const CardId> hand;   // the seat's hand, in hand order
        std::span<const CardId> table;  // the table's slots, none a hole
        bool asso = false;              // ace takes all
        bool lenient = false;
    };

    static bool IsLenient(int gamesStart, int gamesWon);
    // The index into the hand of the card to play; `range(a, b)` draws uniformly from [a, b).
    static int ChooseCard(const View& v, const std::function<int(int, int)>& range);
    // The card the greedy rules pick, as ChooseCard does when it plays no random card: with
    // no draw, for the playouts that play whole rounds by the rules.
    static int RulesCard(const View& v);
};

}  // namespace scopa
