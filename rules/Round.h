#pragma once
// Round: a match and the state of its round as one value, in the manner of a game state of
// a game-playing library: phase() says what comes next, LegalPlays() what the seat to act
// may play, and each step changes the match by MatchRules and returns what happened as an
// event. The table times and shows the steps one at a time; the rules-only simulation and
// the expert's playouts run them flat out. The round's flow is written here, once:
//
//   Opening   Open(seat)    the round is dealt; the first seat to play is drawn by the caller
//   Turn      Apply(play)   seat() plays a card; a choice of captures it leaves open is
//   Choosing  Choose(set)   made next
//   Passing   Pass()        the turn passes on (after a play or a deal): to the next seat
//                           holding cards, or, when every hand is empty, to a deal or the sweep
//   Dealing   Deal()        three more cards to each seat from the stock
//   Sweeping  Sweep()       the stock cannot make another deal: the last capturer takes the table
//   Scoring   Score()       the round is scored, its points added and the match judged
//   Over                    until the next StartRound (StartMatch begins a match)
//
// The random source is passed in where it is drawn (the round's seed, the first seat), so a
// seed replays the same round on the table and on the rules alone.
#include <cstdint>
#include <string>
#include <vector>

#include "rules/CaptureSet.h"
#include "rules/CardId.h"
#include "rules/MatchRules.h"
#include "rules/MatchState.h"
#include "rules/ScoreRules.h"

namespace scopa {

struct RoundEvent {
    enum class Kind {
        Refused,        // not a step of this phase, or a card the seat does not hold: nothing changed
        Opened,         // seat: the first to play
        Laid,           // seat laid card on the table
        ChoiceOffered,  // seat's card takes one of several sets (Round::choices)
        Captured,       // seat's card took capture.taken (aceTakesAll: the whole table, no scopa)
        Passed,         // seat is to play
        Dealt,          // count cards to each seat
        Swept,          // seat, the last capturer, took capture.taken (empty: nobody had captured, or nothing was left)
        Scored,         // the round's score and the match's judgement (Round::score, Round::decision)
    };
    Kind kind = Kind::Refused;
    int seat = -1;
    CardId card;
    CaptureResult capture;
    bool aceTakesAll = false;
    int count = 0;
};

class Round {
public:
    enum class Phase { Opening, Turn, Choosing, Passing, Dealing, Sweeping, Scoring, Over };

    // A card from the hand of the seat to act, and the set it takes when it offers a choice;
    // a set that is none of the choices leaves the choice open.
    struct Play {
        CardId card;
        CaptureSet set;
        bool operator==(const Play&) const = default;
    };

    // How a deal goes round the seats: all of one seat's cards before the next seat's (the
    // dealt game), or one card to each seat at a time (the guide's scripted deck).
    enum class DealOrder { SeatBySeat, OneAtATime };

    Round() = default;  // no match: Over, with no seats
    // A new match of `players` seats with its length and variants, the scores at zero and
    // the lists emptied in place (a simulation starts thousands); no round is dealt yet.
    void StartMatch(int players, const std::string& mode, const MatchVariants& variants);
    // A match in the middle of a round, as a saved record holds it, in `phase`: the table's
    // cards close up before its holes.
    static Round Resume(MatchState match, Phase phase);

    // A new round of the match: every pile and hand emptied, the cards of `roundSeed`'s deal
    // in the hands and on the table, the stock in the order the later deals take it.
    void StartRound(uint64_t roundSeed);
    // The same from a fixed order of the whole deck (the guide): three cards to each seat one
    // at a time, four on the table, and the rest dealt in this order, one card at a time too.
    void StartScripted(const std::vector<CardId>& order);

    Phase phase() const { return phase_; }
    bool IsOver() const { return phase_ == Phase::Over; }
    int seat() const { return m_.turn; }  // the seat to act, in Turn and Choosing
    int seatCount() const { return static_cast<int>(m_.seats.size()); }
    const MatchState& state() const { return m_; }
    // The sets the card in play offers, in Choosing.
    const std::vector<CaptureSet>& choices() const { return choices_; }
    // The last round scored and its judgement, from Score on.
    const RoundScore& score() const { return score_; }
    const Decision& decision() const { return decision_; }

    // Every play of the seat to act: each card once, a card with a choice once per set, in
    // hand order. And the same for any hand on the table of `m`.
    std::vector<Play> LegalPlays() const;
    static std::vector<Play> LegalPlays(const MatchState& m, const std::vector<CardId>& hand);

    // ----- the steps, each in its phase (any other step is refused) -----
    RoundEvent Open(int seat);
    RoundEvent Apply(const Play& play);
    RoundEvent Choose(const CaptureSet& set);
    // Also in Turn: a seat that cannot play passes.
    RoundEvent Pass();
    RoundEvent Deal();
    RoundEvent Sweep();
    RoundEvent Score();

    // From a play just made (Passing or Choosing) to the sweep, every seat playing by the
    // computer's rules (no random card, the rules' pick of a choice): the round as the
    // expert imagines it going on. Stops at Scoring, or with `toLastDeal` as soon as a seat is
    // to play with the stock empty (every card then known to both of two seats).
    void PlayOut(bool toLastDeal = false);
    // The card the computer's rules play for the seat to act (no random card), with the
    // rules' pick left open; an empty play when the hand is empty.
    Play RulesPlay() const;

    // ----- what the table's set-up changes about the match, outside the flow -----
    // The stock in a fresh order (a restored round whose seed is not the one it was dealt from).
    void ShuffleStock(const RandomRange& range) { MatchRules::ShuffleStock(m_, range); }
    // The match length: a declined first guide goes on as a match to 11.
    void SetMode(const std::string& mode) { m_.Mode = mode; }
    // The round ends where it stands, to be scored (the debug panel's forced result).
    void EndHere() {
        if (phase_ != Phase::Over) phase_ = Phase::Scoring;
    }
    // The match itself, for a test that lays out a position; the phase stays as it is.
    MatchState& Edit() { return m_; }

private:
    MatchState m_;
    Phase phase_ = Phase::Over;
    DealOrder order_ = DealOrder::SeatBySeat;
    CardId pending_;                      // the card played, in Choosing
    std::vector<CaptureSet> choices_;     // its sets, in Choosing
    RoundScore score_;
    Decision decision_;
};

}  // namespace scopa
