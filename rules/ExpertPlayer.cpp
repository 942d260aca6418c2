/*
 * Lists the plays of a hand, derives a repeatable random source from a view, and searches for the
 * play with the highest summed worth. The search's constructor fixes the plays, the worlds and the
 * budget. Run then steps next_ through that budget, trying the plays in turn on one imagined match
 * before going on to the next, and Result picks the largest sum. Sums need no dividing: the budget
 * is a multiple of the number of plays, so a finished search has tried each equally often.
 */
#include "rules/ExpertPlayer.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "rules/ExactEnd.h"
#include "rules/MatchEquity.h"
#include "rules/Round.h"

namespace scopa {

std::vector<ExpertChoice> ExpertPlayer::Plays(const PublicView& view) {
    MatchState table;  // what a card does depends on the table and the variants alone
    table.tableCards = view.table();
    table.variants = view.variants();
    const auto& hand = view.hand();
    std::vector<ExpertChoice> plays;
    for (const Round::Play& p : Round::LegalPlays(table, hand)) {
        ExpertChoice c;
        c.card = static_cast<int>(std::find(hand.begin(), hand.end(), p.card) - hand.begin());
        c.id = p.card;
        c.capture = p.set;
        // A play with a set of its own takes exactly that set. Otherwise the table decides, and a
        // card that takes nothing leaves `taken` empty.
        if (!p.set.empty()) {
            c.taken = p.set;
        } else {
            PlayOutcome out = MatchRules::ResolvePlay(table, p.card);
            if (out.kind == PlayOutcome::Kind::Take) c.taken = out.slots;
            else if (out.kind == PlayOutcome::Kind::AceTakesAll) c.taken = out.allSlots;
        }
        plays.push_back(std::move(c));
    }
    return plays;
}

uint64_t ExpertPlayer::SeedOf(const PublicView& view) {
    // FNV-1a over everything the view holds, with a separator after each name.
    uint64_t h = 1469598103934665603ULL;
    // The separator keeps neighbouring strings apart: without it "1" then "12" would hash like
    // "11" then "2".
    auto mix = [&h](const std::string& s) {
        for (unsigned char c : s) h = (h ^ c) * 1099511628211ULL;
        h = (h ^ 0xff) * 1099511628211ULL;
    };
    // The bar closes each list, so a card that passes from the end of the hand to the start of the
    // table still changes the seed.
    auto mixAll = [&](const std::vector<CardId>& cards) {
        for (CardId c : cards) mix(c.name());
        mix("|");
    };
    // The order of the fields is part of the seed: reordering, adding or dropping one changes the
    // random draws for the same position.
    mix(std::to_string(view.seat()));
    mix(view.Mode());
    mixAll(view.hand());
    mixAll(view.table());
    for (auto& s : view.seats()) {
        mixAll(s.PointCard);
        mix(std::to_string(s.scopa) + "," + std::to_string(s.winPoint) + "," + std::to_string(s.handSize));
    }
    mix(std::to_string(view.stockSize()) + "," + std::to_string(view.lastPointPlayer()));
    return h;
}

namespace {
// SplitMix64 (Steele, Lea and Flood, "Fast splittable pseudorandom number generators", 2014):
// one 64-bit state, a fixed increment and a mix of the result.
class SplitMix64 {
public:
    explicit SplitMix64(uint64_t seed) : state_(seed) {}
    uint64_t Next() {
        uint64_t z = (state_ += 0x9e3779b97f4a7c15ULL);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
        return z ^ (z >> 31);
    }
    // Uniform in [0, bound): the values below the threshold would favour small results.
    uint64_t Bounded(uint64_t bound) {
        // This is 2^64 modulo `bound`, reached by unsigned wrap-around. For a bound of 10 it is 6:
        // draws 0 to 5 are thrown away, and the count of those left divides evenly by 10. The
        // bound must not be 0.
        uint64_t threshold = (0 - bound) % bound;
        for (;;)
            if (uint64_t r = Next(); r >= threshold) return r % bound;
    }

private:
    uint64_t state_;
};
}  // namespace

RandomRange ExpertPlayer::SourceFor(const PublicView& view) {
    // The generator lives in the closure, so successive calls continue one sequence. An empty
    // range returns `a` without a draw, which also keeps a zero bound from Bounded.
    return [gen = SplitMix64(SeedOf(view))](int a, int b) mutable {
        return b <= a ? a : a + static_cast<int>(gen.Bounded(static_cast<uint64_t>(b - a)));
    };
}

ExpertChoice ExpertPlayer::Choose(const PublicView& view, const RandomRange& range, int playouts) {
    return Choose(view, range, SearchSettings{.playouts = playouts});
}

ExpertChoice ExpertPlayer::Choose(const PublicView& view, const RandomRange& range, const SearchSettings& settings) {
    ExpertSearch search(view, range, settings);
    // One call may not spend the budget, which can exceed settings.playouts through rounding or
    // through the number of worlds.
    while (!search.Run(settings.playouts)) {
    }
    return search.Result();
}

// ----------------------------------------------------------------------------- the search

ExpertSearch::ExpertSearch(PublicView view, RandomRange range, int playouts)
    : ExpertSearch(std::move(view), std::move(range), SearchSettings{.playouts = playouts}) {}

ExpertSearch::ExpertSearch(PublicView view, RandomRange range, const SearchSettings& settings)
    : view_(std::move(view)), range_(std::move(range)), settings_(settings) {
    for (auto& c : ExpertPlayer::Plays(view_)) plays_.push_back({std::move(c), 0});
    // A single play needs no search.
    int n = static_cast<int>(plays_.size());
    // The budget stays 0 here, so Done holds at once and Result gives the only play, or an empty
    // choice for an empty hand.
    if (n <= 1) return;
    if (settings_.exactEnd) worlds_ = ExactEnd::Worlds(view_);
    lookAhead_ = settings_.solvedLastDeal > 0 && view_.stockSize() <= settings_.solvedLastDeal && view_.seats().size() == 2;
    int playouts = lookAhead_ ? settings_.solvedPlayouts : settings_.playouts;
    // Solved worlds are each tried once with every play. Otherwise the budget is rounded up to
    // whole imagined matches: 1200 playouts over 7 plays become 172 matches, or 1204 playouts.
    if (!worlds_.empty()) budget_ = static_cast<int>(worlds_.size()) * n;
    else budget_ = (std::max(playouts, n) + n - 1) / n * n;
}

double ExpertSearch::Worth(Round& r, const ExpertChoice& c, int side) const {
    r.Apply({c.id, c.capture});
    if (!worlds_.empty()) {
        double exact = ExactEnd::Solve(r)[static_cast<size_t>(side)];
        // Below full weight the two values are blended: at 0.75, an exact 0.6 and a playout worth
        // 0.4 give 0.45 + 0.1 = 0.55. Solve takes the round as const, so it can still be played
        // out afterwards.
        if (settings_.exactWeight >= 1) return exact;
        r.PlayOut();
        return settings_.exactWeight * exact + (1 - settings_.exactWeight) * MatchEquity::OfRoundEnd(r.state(), side);
    }
    if (lookAhead_) {
        r.PlayOut(true);
        // A round that comes back with a turn still to play is solved from there; any other goes
        // on to the valuation below.
        if (r.phase() == Round::Phase::Turn) return ExactEnd::Solve(r)[static_cast<size_t>(side)];
    }
    r.PlayOut();
    return MatchEquity::OfRoundEnd(r.state(), side);
}

bool ExpertSearch::Run(int count) {
    int n = static_cast<int>(plays_.size());
    int side = view_.side();
    for (; count > 0 && !Done(); --count, ++next_) {
        int k = next_ % n;
        if (k == 0) {
            // A new match is set up only when the first play's turn comes round, so all plays meet
            // the same hidden cards and differ by their own merit. With 3 plays, next_ = 7 means
            // world 2, play 1. imagined_ is a member because Run may stop halfway through a match.
            if (!worlds_.empty()) imagined_ = Round::Resume(worlds_[static_cast<size_t>(next_ / n)], Round::Phase::Turn);
            else imagined_ = Round::Resume(view_.Imagine(range_), Round::Phase::Turn);
        }
        Play& p = plays_[static_cast<size_t>(k)];
        playout_ = imagined_;  // copied into: its lists keep their room from the last playout
        p.worth += Worth(playout_, p.choice, side);
    }
    return Done();
}

ExpertChoice ExpertSearch::Result() const {
    if (plays_.empty()) return {};
    // The first of equals, in hand order: the same worth always gives the same play.
    const Play* best = &plays_.front();
    for (auto& p : plays_)
        if (p.worth > best->worth) best = &p;
    return best->choice;
}

}  // namespace scopa
