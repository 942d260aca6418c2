/*
 * Plays matches without a scene by stepping a Round until it is Over, choosing a card for each
 * seat by search or by the computer's rules. NewGame draws the avatars and deals, and PlayRound
 * then settles each seat's leniency, draws the first seat and runs the phases. The table's draws
 * all come from range_, so their order decides which round a seed gives, and adding or moving one
 * changes all that follows. The win counted at the end of a match feeds the leniency of later
 * rounds.
 */
#include "rules/RoundPlayer.h"

#include <utility>

#include "rules/AvatarDraw.h"
#include "rules/ComputerPlayer.h"
#include "rules/ExpertPlayer.h"
#include "rules/OracleSearch.h"

namespace scopa {

RoundPlayer::RoundPlayer(RandomRange range, int humanAvatar) : range_(std::move(range)), humanAvatar_(humanAvatar) {}

int RoundPlayer::Toward(int players, int seat) {
    // The row is players - 2, so players must be 2 to 4; short rows are padded with zeros. Seat 1
    // of two sits at 2, the top, and seat 2 of three at 3, the left.
    static constexpr int kTowards[3][4] = {{0, 2}, {0, 1, 3}, {0, 1, 2, 3}};
    return kTowards[players - 2][seat];
}

void RoundPlayer::NewGame(int players, const std::string& mode, const MatchVariants& variants, bool humanAtBottom) {
    round_.StartMatch(players, mode, variants);
    ++stats(players).gamesStart;
    for (int seat = humanAtBottom ? 1 : 0; seat < players; ++seat)
        AvatarDraw::Draw(Toward(players, seat), humanAvatar_, range_);
    Deal();
}

void RoundPlayer::NewRound() { Deal(); }

void RoundPlayer::CloseResults() { AvatarDraw::Draw(Toward(round_.seatCount(), 0), humanAvatar_, range_); }

void RoundPlayer::Deal() { round_.StartRound(MatchRules::DrawRoundSeed(range_)); }

void RoundPlayer::SetBottom(OpponentLevel level, bool oracle) {
    levels_[0] = level;
    oracle_ = oracle;
    leniency_ = false;
}

void RoundPlayer::SetOthers(OpponentLevel level) {
    for (size_t seat = 1; seat < levels_.size(); ++seat) levels_[seat] = level;
    leniency_ = false;
}

bool RoundPlayer::Lenient(int seat) const {
    if (!leniency_) return false;
    int players = round_.seatCount();
    // The player count is tested too because seat 1 of a two-player game also sits at 2, and that
    // one is an opponent.
    if (players == 4 && Toward(players, seat) == 2) return false;  // the human's partner plays its best
    const TableStats& s = stats_[static_cast<size_t>(players - 2)];
    return ComputerPlayer::IsLenient(s.gamesStart, s.gamesWon);
}

// Settles an open choice at once, since PlayRound gives up on a round it finds in Choosing.
void RoundPlayer::Apply(const Round::Play& play) {
    if (round_.Apply(play).kind == RoundEvent::Kind::ChoiceOffered)
        round_.Choose(MatchRules::BestCapture(round_.state(), round_.choices()));
}

bool RoundPlayer::Play(int seat) {
    const auto& hand = round_.state().seats[static_cast<size_t>(seat)].cardlist;
    OpponentLevel level = levels_[static_cast<size_t>(seat)];
    bool oracle = seat == 0 && oracle_;
    if (oracle || OpponentLevels::Searches(level)) {
        // A search draws from a source of its own: the table's draws stay in their places.
        PublicView view = PublicView::Of(round_.state(), seat);
        ExpertChoice c = oracle ? OracleSearch::Choose(round_.state(), seat)
                                : ExpertPlayer::Choose(view, ExpertPlayer::SourceFor(view), OpponentLevels::Search(level));
        if (c.card < 0) return false;
        Apply({c.id, c.capture});
        return true;
    }
    // A Beginner seat is lenient even after SetBottom or SetOthers has switched leniency_ off.
    bool lenient = level == OpponentLevel::Beginner || lenient_[static_cast<size_t>(seat)];
    int chosen = MatchRules::ChooseComputerCard(round_.state(), seat, lenient, range_);
    if (chosen < 0 || chosen >= static_cast<int>(hand.size())) return false;
    // `hand` refers to the live hand, so the card is copied into the play before the round changes
    // it.
    Apply({hand[static_cast<size_t>(chosen)], {}});
    return true;
}

bool RoundPlayer::PlayRound(const std::function<bool()>& afterPlay) {
    int players = round_.seatCount();
    for (int seat = 0; seat < players && seat < static_cast<int>(lenient_.size()); ++seat)
        lenient_[static_cast<size_t>(seat)] = Lenient(seat);
    // The upper bound is not drawn: with four players the first seat is 0 to 3.
    round_.Open(range_(0, players));
    for (;;) {
        switch (round_.phase()) {
            case Round::Phase::Turn:
                // Stops with the round left where it stands, unscored and with no win counted; an
                // empty afterPlay is simply skipped.
                if (!Play(round_.seat()) || (afterPlay && !afterPlay())) return false;
                break;
            case Round::Phase::Passing: round_.Pass(); break;
            case Round::Phase::Dealing: round_.Deal(); break;
            case Round::Phase::Sweeping: round_.Sweep(); break;
            case Round::Phase::Scoring: round_.Score(); break;
            case Round::Phase::Over:
                decision_ = round_.decision();
                if (decision_.playerWin == 1) ++stats(players).gamesWon;
                return true;
            case Round::Phase::Opening:
            case Round::Phase::Choosing: return false;  // a round that cannot go on
        }
    }
}

}  // namespace scopa
