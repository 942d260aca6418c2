/*
 * Runs a round as a state machine: phase_ says which step may come next, and each step checks it,
 * changes m_ and sets the phase that follows. A play leads from Turn to Passing, by way of
 * Choosing if its capture is still open, and Pass then picks the next seat, a deal or the sweep.
 * Deal returns to Passing, while Sweep leads to Scoring and Score to Over. PlayOut loops over the
 * same steps with the cards RulesPlay picks.
 */
#include "rules/Round.h"

#include <algorithm>

#include "rules/ComputerPlayer.h"
#include "rules/GameConstants.h"

namespace scopa {

namespace {

bool Holds(const SeatState& seat, CardId card) {
    return std::find(seat.cardlist.begin(), seat.cardlist.end(), card) != seat.cardlist.end();
}

// The seat after `seat` at a table of n, with no division on the way round (only a seat
// beyond the table, from a damaged record, is wrapped by one).
int NextSeat(int seat, int n) {
    // At a table of 4, seat 2 gives 3, seat 3 gives 0, and a stray seat 6 gives 7 % 4 = 3.
    int next = seat + 1;
    return next < n ? next : next == n ? 0 : next % n;
}

RoundEvent Event(RoundEvent::Kind kind, int seat) {
    RoundEvent e;
    e.kind = kind;
    e.seat = seat;
    return e;
}

}  // namespace

void Round::StartMatch(int players, const std::string& mode, const MatchVariants& variants) {
    MatchRules::SeatPlayers(m_, players);
    m_.Mode = mode;
    m_.variants = variants;
    choices_.clear();
    phase_ = Phase::Over;
}

Round Round::Resume(MatchState match, Phase phase) {
    Round r;
    r.m_ = std::move(match);
    // With this flag set, PublicView::Of would leave the table out of a seat's view.
    r.m_.swept = false;
    MatchRules::RerankTableCard(r.m_);
    r.phase_ = phase;
    return r;
}

// ----------------------------------------------------------------------------- the deal

namespace {
// A round starts with empty hands and piles; the match scores stay.
void EmptySeats(MatchState& m) {
    for (auto& seat : m.seats) {
        seat.cardlist.clear();
        seat.PointCard.clear();
        seat.scopaCards.clear();
        seat.scopa = 0;
    }
}
}  // namespace

void Round::StartRound(uint64_t roundSeed) {
    EmptySeats(m_);
    MatchRules::DealRound(m_, roundSeed);
    // Deal reads this for the later deals of the round, so it must match the way the first hands
    // were dealt.
    order_ = DealOrder::SeatBySeat;
    choices_.clear();
    phase_ = Phase::Opening;
}

void Round::StartScripted(const std::vector<CardId>& order) {
    EmptySeats(m_);
    MatchRules::NewDeck(m_);
    m_.Cardbase = order;
    m_.baseCard = order;
    // The hands are dealt before the table; with the order fixed, swapping these two calls would
    // put different cards in both.
    MatchRules::DealInTurn(m_, kCardsPerDeal);
    MatchRules::DealTableFromTop(m_, kTableCardsAtDeal);
    order_ = DealOrder::OneAtATime;
    choices_.clear();
    phase_ = Phase::Opening;
}

// ----------------------------------------------------------------------------- plays

std::vector<Round::Play> Round::LegalPlays(const MatchState& m, const std::vector<CardId>& hand) {
    std::vector<Play> plays;
    for (CardId card : hand) {
        PlayOutcome out = MatchRules::ResolvePlay(m, card);
        // The set stays empty here because Apply reads it just for a card that offers a choice. A
        // hand of three cards, one of them offering two sets, gives four plays.
        if (out.kind != PlayOutcome::Kind::Choose) {
            plays.push_back({card, {}});
            continue;
        }
        for (auto& set : out.choices) plays.push_back({card, set});
    }
    return plays;
}

std::vector<Round::Play> Round::LegalPlays() const {
    if (phase_ != Phase::Turn || seat() < 0 || seat() >= seatCount()) return {};
    return LegalPlays(m_, m_.seats[static_cast<size_t>(seat())].cardlist);
}

// Needs seat() to be a real seat, which is not checked here. An index outside the hand falls back
// to the first card.
Round::Play Round::RulesPlay() const {
    const auto& hand = m_.seats[static_cast<size_t>(seat())].cardlist;
    if (hand.empty()) return {};
    // Not lenient, the rules' draws choose nothing: the rules' card alone.
    int i = ComputerPlayer::RulesCard({hand, m_.tableCards, m_.variants.Asso_Pigliatutto, false});
    return {hand[static_cast<size_t>(i >= 0 && i < static_cast<int>(hand.size()) ? i : 0)], {}};
}

// ----------------------------------------------------------------------------- the steps

RoundEvent Round::Open(int seat) {
    // A default RoundEvent has the kind Refused, so the steps return {} before they write anything
    // when they are called out of their phase.
    if (phase_ != Phase::Opening || seat < 0 || seat >= seatCount()) return {};
    m_.turn = seat;
    phase_ = Phase::Turn;
    return Event(RoundEvent::Kind::Opened, seat);
}

// Resolves the card against the table first, then captures, lays it or stops for a choice. Just
// the Lay case leaves the switch by break and reaches the call at the end; the others return from
// inside it.
RoundEvent Round::Apply(const Play& play) {
    int s = seat();
    if (phase_ != Phase::Turn || s < 0 || s >= seatCount() || !Holds(m_.seats[static_cast<size_t>(s)], play.card)) return {};
    PlayOutcome out = MatchRules::ResolvePlay(m_, play.card);
    // The capture's result is made in the event it is returned in, never copied there.
    auto captured = [&](std::span<const int> slots, bool aceTakesAll = false) {
        phase_ = Phase::Passing;
        return RoundEvent{.kind = RoundEvent::Kind::Captured,
                          .seat = s,
                          .card = play.card,
                          .capture = MatchRules::Capture(m_, s, play.card, slots, aceTakesAll),
                          .aceTakesAll = aceTakesAll};
    };
    switch (out.kind) {
        case PlayOutcome::Kind::Lay: break;
        case PlayOutcome::Kind::Take: return captured(out.slots);
        case PlayOutcome::Kind::AceTakesAll: return captured(out.allSlots, true);
        // A set named in advance and found among the choices is captured at once, without passing
        // through Choosing. An empty or unknown set opens the choice instead.
        case PlayOutcome::Kind::Choose:
            if (std::find(out.choices.begin(), out.choices.end(), play.set) != out.choices.end())
                return captured(play.set);
            // Nothing moves until the set is chosen; the chooser is the last capturer already.
            m_.lastPointPlayer = s;
            // The card is still in the hand, so it is kept here for Choose, which is given just
            // the set.
            pending_ = play.card;
            choices_ = std::move(out.choices);
            phase_ = Phase::Choosing;
            return {.kind = RoundEvent::Kind::ChoiceOffered, .seat = s, .card = play.card};
    }
    MatchRules::Lay(m_, s, play.card);
    phase_ = Phase::Passing;
    return {.kind = RoundEvent::Kind::Laid, .seat = s, .card = play.card};
}

RoundEvent Round::Choose(const CaptureSet& set) {
    // A set that was not offered is refused with the phase still Choosing, so the caller can try
    // again.
    if (phase_ != Phase::Choosing || std::find(choices_.begin(), choices_.end(), set) == choices_.end()) return {};
    RoundEvent e{.kind = RoundEvent::Kind::Captured,
                 .seat = seat(),
                 .card = pending_,
                 .capture = MatchRules::Capture(m_, seat(), pending_, set)};
    choices_.clear();  // `set` may be one of them
    phase_ = Phase::Passing;
    return e;
}

RoundEvent Round::Pass() {
    if (phase_ != Phase::Passing && phase_ != Phase::Turn) return {};
    int n = seatCount();
    // The turn is not moved when all hands are empty: after the deal the next Pass goes on from
    // the seat that played last.
    if (m_.HandCount() == 0) {
        // A deal gives every seat a whole hand; a stock that cannot ends the round.
        phase_ = static_cast<int>(m_.baseCard.size()) < kCardsPerDeal ? Phase::Sweeping : Phase::Dealing;
        return Event(RoundEvent::Kind::Passed, -1);
    }
    // A seat with an empty hand passes the turn on.
    int lap = 0;
    // Moves at least once and at most n times, so it ends even if no hand holds a card. With three
    // seats, if seat 1 has played and seat 2 is empty, the turn goes to 2 and then to 0.
    do m_.turn = NextSeat(m_.turn, n);
    while (m_.seats[static_cast<size_t>(m_.turn)].cardlist.empty() && ++lap < n);
    phase_ = Phase::Turn;
    return Event(RoundEvent::Kind::Passed, m_.turn);
}

RoundEvent Round::Deal() {
    if (phase_ != Phase::Dealing) return {};
    if (order_ == DealOrder::SeatBySeat) MatchRules::DealLater(m_, kCardsPerDeal);
    else MatchRules::DealInTurn(m_, kCardsPerDeal);
    // Passing rather than Turn, so that Pass chooses who plays first from the new hands.
    phase_ = Phase::Passing;
    RoundEvent e = Event(RoundEvent::Kind::Dealt, -1);
    e.count = kCardsPerDeal;
    return e;
}

RoundEvent Round::Sweep() {
    if (phase_ != Phase::Sweeping) return {};
    RoundEvent e = Event(RoundEvent::Kind::Swept, m_.lastPointPlayer);
    for (CardId c : MatchRules::FinalSweep(m_)) e.capture.taken.push_back(c);
    e.capture.credited = m_.lastPointPlayer;
    phase_ = Phase::Scoring;
    return e;
}

RoundEvent Round::Score() {
    if (phase_ != Phase::Scoring) return {};
    score_ = MatchRules::ScoreRound(m_);
    // The points go into the match before Judge reads it, so the judgement counts the round just
    // scored.
    MatchRules::AddRoundPoints(m_, score_);
    decision_ = MatchRules::Judge(m_);
    phase_ = Phase::Over;
    return Event(RoundEvent::Kind::Scored, -1);
}

void Round::PlayOut(bool toLastDeal) {
    for (;;) {
        switch (phase_) {
            case Phase::Passing: Pass(); break;
            case Phase::Dealing: Deal(); break;
            case Phase::Turn:
                // Tested when a seat is about to play, not at the deal, so the last cards are
                // already in the hands when the loop stops, and the phase is left at Turn.
                if (toLastDeal && m_.baseCard.empty()) return;
                // With an empty hand RulesPlay gives an empty play, which Apply refuses because
                // the seat does not hold it; without the Pass the loop would repeat this forever.
                if (Apply(RulesPlay()).kind == RoundEvent::Kind::Refused) Pass();  // nothing to play
                break;
            // The pick has to be one of choices_: a refused Choose would leave the phase as it is
            // and the loop would not move on.
            case Phase::Choosing: Choose(MatchRules::BestCapture(m_, choices_)); break;
            case Phase::Sweeping: Sweep(); break;
            case Phase::Opening:
            case Phase::Scoring:
            case Phase::Over: return;
        }
    }
}

}  // namespace scopa
