#pragma once
// ExpertPlayer: the expert opponent, and the hint's adviser. It decides from a PublicView
// only, by determinised Monte Carlo: it imagines the hidden cards (the other hands and the
// stock) dealt at random from the cards it has not seen, tries each of its plays — a card,
// and the set it takes when the card offers a choice — in the same imagined matches, plays
// every round out by the computer's rules (Round::PlayOut) and keeps the play with the best
// average worth for its side (MatchEquity: the real scoring categories, and in a points
// match the match situation). The budget of playouts is fixed and the random source is
// passed in, so a seed replays the same decision. ExpertSearch spreads one decision over as
// many calls as the caller likes; the result does not depend on how it was spread. The
// levels search with settings of their own (OpponentLevels::Search): Strong with fewer
// playouts, Master with more and, once the rest of the round can be enumerated, every world
// of it solved exactly (ExactEnd) in place of the playouts.
#include <cstdint>
#include <string>
#include <vector>

#include "rules/CaptureSet.h"
#include "rules/MatchRules.h"
#include "rules/OpponentLevel.h"
#include "rules/PublicView.h"
#include "rules/Round.h"

namespace scopa {

struct ExpertChoice {
    int card = -1;               // index into the hand; -1 with an empty hand
    CardId id;                   // the card
    CaptureSet capture;          // the set to take when the card offers a choice, else empty
    std::vector<int> taken;      // every table slot the play takes; empty when the card is laid
    bool operator==(const ExpertChoice&) const = default;
};

class ExpertSearch {
public:
    // Enough for a clear choice in the plain positions of the tests and for a strong player,
    // at some 4 ms at the 99th percentile on one core of the development machine, well inside
    // the 150 ms a decision may take (bench/ExpertBench.cpp).
    static constexpr int kPlayouts = 1200;

    ExpertSearch(PublicView view, RandomRange range, int playouts = kPlayouts);
    ExpertSearch(PublicView view, RandomRange range, const SearchSettings& settings);
    // Plays up to `count` more playouts of the budget; true once the budget is spent.
    bool Run(int count);
    bool Done() const { return next_ >= budget_; }
    // The decision once Done (before that, the best so far).
    ExpertChoice Result() const;
    const PublicView& view() const { return view_; }
    const SearchSettings& settings() const { return settings_; }

private:
    struct Play {
        ExpertChoice choice;
        double worth = 0;  // summed over the imagined matches
    };
    PublicView view_;
    RandomRange range_;
    SearchSettings settings_;
    std::vector<Play> plays_;
    // The worth to `side` of play `c` in the imagined match `r`, which it plays on.
    double Worth(Round& r, const ExpertChoice& c, int side) const;
    int budget_ = 0;  // playouts: a whole number of imagined matches, each tried with every play
    int next_ = 0;
    Round imagined_;
    Round playout_;  // the imagined match played on, reused from one playout to the next
    std::vector<MatchState> worlds_;  // every world of the position, when it is solved exactly
    bool lookAhead_ = false;          // each playout solves the last deal (SearchSettings::solvedLastDeal)
};

class ExpertPlayer {
public:
    // The whole decision at once.
    static ExpertChoice Choose(const PublicView& view, const RandomRange& range, int playouts = ExpertSearch::kPlayouts);
    static ExpertChoice Choose(const PublicView& view, const RandomRange& range, const SearchSettings& settings);
    // Every play of the hand: each card once, a card with a choice of captures once per set.
    static std::vector<ExpertChoice> Plays(const PublicView& view);
    // A seed that only this view gives: a search seeded with it decides the same whenever
    // the same position comes back (after a saved match is resumed, or for the hint).
    static uint64_t SeedOf(const PublicView& view);
    // The random source the table gives the search of a view: SplitMix64 from SeedOf, with an
    // unbiased bounded draw, so that the table, the rules-only simulation and the tests make
    // the same decision of the same position.
    static RandomRange SourceFor(const PublicView& view);
};

}  // namespace scopa
