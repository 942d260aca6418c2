#include "rules/OracleSearch.h"

#include "rules/ExactEnd.h"
#include "rules/MatchEquity.h"
#include "rules/PublicView.h"
#include "rules/Round.h"

namespace scopa {

namespace {

// The worth to `side` of the match just after its play: the next seat, when it plays for the
// other side, answers with the play worth most to it, and the round goes on by the rules.
double AnsweredWorth(Round r, int side) {
    while (r.phase() == Round::Phase::Passing || r.phase() == Round::Phase::Dealing) {
        if (r.phase() == Round::Phase::Passing) r.Pass();
        else r.Deal();
    }
    if (r.phase() == Round::Phase::Turn && ExactEnd::SideOf(r.state(), r.seat()) != side) {
        int other = ExactEnd::SideOf(r.state(), r.seat());
        double best = -1, worth = 0;
        for (const Round::Play& reply : r.LegalPlays()) {
            Round answered = r;
            answered.Apply(reply);
            answered.PlayOut();
            if (double theirs = MatchEquity::OfRoundEnd(answered.state(), other); theirs > best) {
                best = theirs;
                worth = MatchEquity::OfRoundEnd(answered.state(), side);
            }
        }
        if (best >= 0) return worth;
    }
    r.PlayOut();
    return MatchEquity::OfRoundEnd(r.state(), side);
}

}  // namespace

ExpertChoice OracleSearch::Choose(const MatchState& match, int seat) {
    std::vector<ExpertChoice> plays = ExpertPlayer::Plays(PublicView::Of(match, seat));
    if (plays.size() <= 1) return plays.empty() ? ExpertChoice{} : plays.front();
    const int side = ExactEnd::SideOf(match, seat);
    const Round start = Round::Resume(match, Round::Phase::Turn);
    const bool exact = match.baseCard.empty();
    const ExpertChoice* best = nullptr;
    double bestWorth = -1;
    for (const ExpertChoice& c : plays) {
        Round r = start;
        r.Apply({c.id, c.capture});
        double worth = exact ? ExactEnd::Solve(r)[static_cast<size_t>(side)] : AnsweredWorth(r, side);
        if (worth > bestWorth) {
            bestWorth = worth;
            best = &c;
        }
    }
    return *best;
}

}  // namespace scopa
