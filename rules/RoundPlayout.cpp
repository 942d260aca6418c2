/*
 * Plays single cards and whole remaining rounds on a MatchState without any randomness of its own.
 * Play turns the resolved outcome of a card into a lay or a capture for the seat in m.turn, and
 * Finish repeats RulesCard and Play round the table until hands and stock are empty.
 */
#include "rules/RoundPlayout.h"

#include <algorithm>

#include "rules/MatchRules.h"

namespace scopa {

namespace {
// The rules player's draws only matter when it is lenient.
int First(int a, int) { return a; }
}  // namespace

int RoundPlayout::RulesCard(const MatchState& m) { return MatchRules::ChooseComputerCard(m, m.turn, false, First); }

void RoundPlayout::Play(MatchState& m, CardId card, const CaptureSet& set) {
    int seat = m.turn;
    PlayOutcome out = MatchRules::ResolvePlay(m, card);
    switch (out.kind) {
        case PlayOutcome::Kind::Lay: MatchRules::Lay(m, seat, card); return;
        case PlayOutcome::Kind::Take: MatchRules::Capture(m, seat, card, out.slots); return;
        case PlayOutcome::Kind::AceTakesAll: MatchRules::Capture(m, seat, card, out.allSlots, true); return;
        case PlayOutcome::Kind::Choose: {
            // The default empty set, or any set not among the choices, falls through to
            // BestCapture, so a stale or illegal choice is never captured.
            bool offered = std::find(out.choices.begin(), out.choices.end(), set) != out.choices.end();
            CaptureSet taken = offered ? set : MatchRules::BestCapture(m, out.choices);
            MatchRules::Capture(m, seat, card, taken);
            return;
        }
    }
}

void RoundPlayout::Finish(MatchState& m) {
    int seats = static_cast<int>(m.seats.size());
    if (seats == 0) return;
    for (;;) {
        if (m.HandCount() == 0) {
            if (m.baseCard.empty()) break;
            MatchRules::DealLater(m, MatchRules::kCardsPerDeal);
        }
        // The turn moves before the play, so the caller must already have played for the seat in
        // m.turn; otherwise that seat loses its go.
        m.turn = (m.turn + 1) % seats;
        const auto& hand = m.seats[static_cast<size_t>(m.turn)].cardlist;
        if (hand.empty()) continue;  // a seat with nothing to play passes
        int i = RulesCard(m);
        // A pick outside the hand falls back to the first card, which keeps the index valid.
        Play(m, hand[static_cast<size_t>(i >= 0 && i < static_cast<int>(hand.size()) ? i : 0)]);
    }
    MatchRules::FinalSweep(m);
}

}  // namespace scopa
