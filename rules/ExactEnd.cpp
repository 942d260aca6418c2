#include "rules/ExactEnd.h"

#include <algorithm>

#include "rules/MatchEquity.h"

namespace scopa {

namespace {

long Factorial(int n) {
    long f = 1;
    for (int i = 2; i <= n; ++i) f *= i;
    return f;
}

int Sides(const MatchState& m) { return m.fourPlayers() ? 2 : static_cast<int>(m.seats.size()); }

// Every way to split `cards` into hands of `sizes`, in a fixed order: each hand takes a set
// of the cards left, in the order of the cards.
void Split(const std::vector<CardId>& cards, const std::vector<int>& sizes, size_t hand, uint64_t used,
           std::vector<std::vector<CardId>>& hands, std::vector<std::vector<std::vector<CardId>>>& out) {
    if (hand == sizes.size()) {
        out.push_back(hands);
        return;
    }
    int want = sizes[hand];
    std::vector<CardId>& into = hands[hand];
    // Choose `want` of the cards not yet used, by rising index.
    auto choose = [&](auto& self, size_t from) -> void {
        if (static_cast<int>(into.size()) == want) {
            uint64_t mask = used;
            for (CardId c : into) mask |= c.bit();
            Split(cards, sizes, hand + 1, mask, hands, out);
            return;
        }
        for (size_t i = from; i < cards.size(); ++i) {
            if (used & cards[i].bit()) continue;
            into.push_back(cards[i]);
            self(self, i + 1);
            into.pop_back();
        }
    };
    choose(choose, 0);
}

}  // namespace

std::vector<MatchState> ExactEnd::Worlds(const PublicView& view, long maxLines) {
    if (view.stockSize() != 0 || view.hand().empty()) return {};
    std::vector<int> others, sizes;
    long lines = 1, worlds = Factorial(static_cast<int>(view.Unseen().size()));
    for (int s = 0; s < static_cast<int>(view.seats().size()); ++s) {
        int n = view.seats()[static_cast<size_t>(s)].handSize;
        lines *= Factorial(n);
        if (s == view.seat()) continue;
        others.push_back(s);
        sizes.push_back(n);
        worlds /= Factorial(n);
    }
    if (worlds * lines > maxLines) return {};
    std::vector<CardId> unseen = view.Unseen();
    // A world with the unseen cards in order, whose other hands are then dealt each split.
    MatchState base = view.Imagine([](int, int b) { return b - 1; });
    std::vector<std::vector<std::vector<CardId>>> splits;
    std::vector<std::vector<CardId>> hands(sizes.size());
    Split(unseen, sizes, 0, 0, hands, splits);
    std::vector<MatchState> out;
    out.reserve(splits.size());
    for (auto& split : splits) {
        MatchState w = base;
        for (size_t i = 0; i < others.size(); ++i) w.seats[static_cast<size_t>(others[i])].cardlist = split[i];
        out.push_back(std::move(w));
    }
    return out;
}

namespace {

// The round played on from `r` to the phase where a seat must choose, or to its end.
void Advance(Round& r) {
    for (;;) {
        switch (r.phase()) {
            case Round::Phase::Passing: r.Pass(); break;
            case Round::Phase::Dealing: r.Deal(); break;
            case Round::Phase::Sweeping: r.Sweep(); break;
            default: return;
        }
    }
}

// Minimax with alpha-beta on side 0's worth, for two sides (whose worths add up to one).
double AlphaBeta(Round r, double alpha, double beta) {
    Advance(r);
    if (r.phase() != Round::Phase::Turn && r.phase() != Round::Phase::Choosing)
        return MatchEquity::OfRoundEnd(r.state(), 0);
    const bool maximise = ExactEnd::SideOf(r.state(), r.seat()) == 0;
    double best = maximise ? -1e9 : 1e9;
    bool any = false;
    auto consider = [&](const Round& child) {
        double v = AlphaBeta(child, alpha, beta);
        any = true;
        if (maximise) {
            best = std::max(best, v);
            alpha = std::max(alpha, v);
        } else {
            best = std::min(best, v);
            beta = std::min(beta, v);
        }
        return alpha < beta;
    };
    if (r.phase() == Round::Phase::Choosing) {
        for (const CaptureSet& set : r.choices()) {
            Round child = r;
            child.Choose(set);
            if (!consider(child)) break;
        }
        return best;
    }
    for (const Round::Play& play : r.LegalPlays()) {
        Round child = r;
        child.Apply(play);
        if (!consider(child)) break;
    }
    if (!any) {  // a seat with no card passes
        r.Pass();
        return AlphaBeta(std::move(r), alpha, beta);
    }
    return best;
}

}  // namespace

std::array<double, 3> ExactEnd::Solve(const Round& start) {
    if (Sides(start.state()) == 2) {
        double v = AlphaBeta(start, -1e9, 1e9);
        return {v, 1 - v, 0};
    }
    Round r = start;
    for (;;) {
        switch (r.phase()) {
            case Round::Phase::Passing: r.Pass(); continue;
            case Round::Phase::Dealing: r.Deal(); continue;
            case Round::Phase::Sweeping: r.Sweep(); continue;
            case Round::Phase::Turn:
            case Round::Phase::Choosing: break;
            default: {
                std::array<double, 3> worth{};
                for (int side = 0; side < Sides(r.state()); ++side)
                    worth[static_cast<size_t>(side)] = MatchEquity::OfRoundEnd(r.state(), side);
                return worth;
            }
        }
        break;
    }
    const size_t mover = static_cast<size_t>(SideOf(r.state(), r.seat()));
    std::array<double, 3> best{};
    bool any = false;
    auto consider = [&](const Round& child) {
        std::array<double, 3> w = Solve(child);
        // The first of equals, in the order of the plays: the same position, the same line.
        if (!any || w[mover] > best[mover]) best = w;
        any = true;
    };
    if (r.phase() == Round::Phase::Choosing) {
        for (const CaptureSet& set : r.choices()) {
            Round child = r;
            child.Choose(set);
            consider(child);
        }
    } else {
        for (const Round::Play& play : r.LegalPlays()) {
            Round child = r;
            child.Apply(play);
            consider(child);
        }
        if (!any) {  // a seat with no card passes
            Round child = r;
            child.Pass();
            return Solve(child);
        }
    }
    return best;
}

}  // namespace scopa
