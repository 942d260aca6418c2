#pragma once
// MatchRules: what happens to a match, as pure operations on MatchState — the deal with the
// redraw of a table of high cards, what a played card does (lay, take, or a choice of
// captures), the capture itself with its scopa and settebello, the final sweep, the round's
// score and the judgement. The random source is passed in; draws happen in a fixed order, so
// a seed replays the same match.
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "rules/CaptureSet.h"
#include "rules/CardId.h"
#include "rules/MatchState.h"
#include "rules/ScoreRules.h"
#include "rules/TakenCards.h"

namespace scopa {

// A uniform integer in [a, b).
using RandomRange = std::function<int(int a, int b)>;

// What a played card does, decided before anything moves.
struct PlayOutcome {
    enum class Kind { Lay, Take, AceTakesAll, Choose };
    Kind kind = Kind::Lay;
    CaptureSet slots;                 // Take: the set taken
    std::vector<int> allSlots;        // AceTakesAll: every live slot
    std::vector<CaptureSet> choices;  // Choose: the sets the player picks from
};

// What a capture did.
struct CaptureResult {
    TakenCards taken;                // the table cards taken, in slot order
    int credited = 0;                // the seat whose pile receives them (a partner in the four-player game)
    bool scopa = false;
    bool settebello = false;         // the seven of coins was played or taken
};

// A round's score, side by side, and what it makes of the match.
struct RoundScore {
    std::vector<SideValues> sides;
    std::vector<SideAward> awards;
};

class MatchRules {
public:
    static constexpr int kLowestTableCard = 6;   // a first table of only 7s and above is redrawn
    static constexpr int kTablePicksLimit = 1000;
    static constexpr uint64_t kDealStream = 54;  // the stream of a round seed's generator (PCG32's reference stream)
    static constexpr CardId kSettebello{"d-7"};
    static constexpr CardId kReBello{"d-10"};

    // ----- set-up and deals -----
    // Seats for a table size, each with an empty hand and pile and no score.
    static void SeatPlayers(MatchState& m, int playerCount);
    // The ordered deck of forty, everything else of the round emptied.
    static void NewDeck(MatchState& m);
    // `count` cards from random places of the stock to each seat in turn, all of one seat's first.
    static void DealHands(MatchState& m, int count, const RandomRange& range);
    // `count` different cards of the stock on the table, drawn again (up to a limit) while
    // the stock holds a card of 6 or less and the table would hold none.
    static void DealTable(MatchState& m, int count, const RandomRange& range);
    // A fresh round: a new deck, three cards to each seat, four on the table, and the rest of
    // the stock put in the order the later deals take it, each card from a random place of
    // what is left.
    static void DealRound(MatchState& m, const RandomRange& range);
    // The same on the generator of a round seed: the seed alone fixes the round's deck order.
    static void DealRound(MatchState& m, uint64_t roundSeed);
    // A round seed drawn from `range` (the game's generator): four draws of 16 bits, the first the highest.
    static uint64_t DrawRoundSeed(const RandomRange& range);
    // A uniform integer in [a, b) from Pcg32 seeded by `roundSeed` on kDealStream.
    static RandomRange SeededRange(uint64_t roundSeed);
    // The stock in a new order, each card from a random place of what is left.
    static void ShuffleStock(MatchState& m, const RandomRange& range);
    // A later deal: `count` cards from the top of the stock to each seat in turn, all of one seat's first.
    static void DealLater(MatchState& m, int count);
    // `count` rounds of one card from the top of the stock to each seat in turn (a scripted deck).
    static void DealInTurn(MatchState& m, int count);
    // `count` cards from the top of the stock onto the table, in order.
    static void DealTableFromTop(MatchState& m, int count);
    // Whether the cards dealt so far and the stock, in their order, are the deal of `roundSeed`.
    static bool DealtFrom(const MatchState& m, uint64_t roundSeed);

    // ----- the table -----
    static void AddTableCard(MatchState& m, CardId card);               // into the first hole, else a new slot
    static void RerankTableCard(MatchState& m);                         // holes behind the cards

    // ----- a play -----
    // The seat credited with a capture of `seat`: its partner's pile in the four-player game.
    static int CreditedSeat(const MatchState& m, int seat);
    static PlayOutcome ResolvePlay(const MatchState& m, CardId card);
    // The computer's card: the index into the hand of `seat` (ComputerPlayer's rules on the match).
    static int ChooseComputerCard(const MatchState& m, int seat, bool lenient, const RandomRange& range);
    // The computer's pick among offered sets: the settebello first, then coins, then primiera.
    static CaptureSet BestCapture(const MatchState& m, const std::vector<CaptureSet>& choices);
    // Takes `slots` with `card` from the hand of `seat`; `aceTakesAll` never makes a scopa.
    static CaptureResult Capture(MatchState& m, int seat, CardId card, std::span<const int> slots,
                                 bool aceTakesAll = false);
    // Lays `card` from the hand of `seat` on the table.
    static void Lay(MatchState& m, int seat, CardId card);
    // The last capturer takes the cards left on the table; returns them (none when nobody captured).
    static std::vector<CardId> FinalSweep(MatchState& m);

    // ----- the round and the match -----
    static SideValues ValuesOf(const MatchState& m, int seat);
    static RoundScore ScoreRound(const MatchState& m);
    // Adds the round's points to the match scores (the sides of four on seats 0 and 1).
    static void AddRoundPoints(MatchState& m, const RoundScore& score);
    static std::vector<int> SeatScores(const MatchState& m);
    static Decision Judge(const MatchState& m);

    // Every card of the deck exactly once among stock, hands, table and piles; the reason when not.
    static bool CardsAccountedFor(const MatchState& m, std::string& problem);
};

}  // namespace scopa
