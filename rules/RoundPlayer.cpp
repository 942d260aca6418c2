/*
 * Drives whole matches: NewGame seats the players and deals, PlayRound loops over turns and fresh
 * deals until the cards run out, then scores and judges, and NewRound clears the seats for the
 * next deal. Avatars, deal seeds, the first turn and the computer's choices share the one range_,
 * so moving, adding or dropping a draw shifts all later ones. The win counts that PlayRound
 * updates feed the leniency of later rounds.
 */
#include "rules/RoundPlayer.h"

#include <utility>

#include "rules/AvatarDraw.h"
#include "rules/ComputerPlayer.h"
#include "rules/ExpertPlayer.h"
#include "rules/RoundPlayout.h"

namespace scopa {

RoundPlayer::RoundPlayer(RandomRange range, int humanAvatar) : range_(std::move(range)), humanAvatar_(humanAvatar) {}

int RoundPlayer::Toward(int players, int seat) {
    // The row is players - 2, so only 2 to 4 players are valid. Seat 1 maps to 2 (top) at a table
    // of two, but to 1 (right) at three or four.
    static constexpr int kTowards[3][4] = {{0, 2}, {0, 1, 3}, {0, 1, 2, 3}};
    return kTowards[players - 2][seat];
}

void RoundPlayer::NewGame(int players, const std::string& mode, const MatchVariants& variants, bool humanAtBottom) {
    match_.lastPointPlayer = -1;
    match_.Mode = mode;
    match_.variants = variants;
    MatchRules::SeatPlayers(match_, players);
    ++stats(players).gamesStart;
    for (int seat = humanAtBottom ? 1 : 0; seat < players; ++seat)
        AvatarDraw::Draw(Toward(players, seat), humanAvatar_, range_);
    Deal();
}

// winPoint is left out of the clearing on purpose: it carries the match score from round to round.
void RoundPlayer::NewRound() {
    for (auto& seat : match_.seats) {
        seat.PointCard.clear();
        seat.cardlist.clear();
        seat.scopaCards.clear();
        seat.scopa = 0;
    }
    Deal();
}

void RoundPlayer::CloseResults() { AvatarDraw::Draw(Toward(static_cast<int>(match_.seats.size()), 0), humanAvatar_, range_); }

void RoundPlayer::Deal() { MatchRules::DealRound(match_, MatchRules::DrawRoundSeed(range_)); }

void RoundPlayer::SetBottom(bool expert, bool leniency) {
    bottomExpert_ = expert;
    leniency_ = leniency;
}

bool RoundPlayer::Lenient(int seat) const {
    if (!leniency_) return false;
    int players = static_cast<int>(match_.seats.size());
    if (players == 4 && Toward(players, seat) == 2) return false;  // the human's partner plays its best
    const TableStats& s = stats_[static_cast<size_t>(players - 2)];
    return ComputerPlayer::IsLenient(s.gamesStart, s.gamesWon);
}

bool RoundPlayer::Play(int seat) {
    const auto& hand = match_.seats[static_cast<size_t>(seat)].cardlist;
    // The play is made for match_.turn, not for the seat argument, so the two must agree;
    // PlayRound passes the turn itself.
    if (seat == 0 && bottomExpert_) {
        // The expert draws from a source of its own: the table's draws stay in their places.
        PublicView view = PublicView::Of(match_, seat);
        ExpertChoice c = ExpertPlayer::Choose(view, ExpertPlayer::SourceFor(view));
        if (c.card < 0) return false;
        RoundPlayout::Play(match_, c.id, c.capture);
        return true;
    }
    int chosen = MatchRules::ChooseComputerCard(match_, seat, lenient_[static_cast<size_t>(seat)], range_);
    if (chosen < 0 || chosen >= static_cast<int>(hand.size())) return false;
    RoundPlayout::Play(match_, hand[static_cast<size_t>(chosen)]);
    return true;
}

bool RoundPlayer::PlayRound(const std::function<bool()>& afterPlay) {
    int players = static_cast<int>(match_.seats.size());
    // Leniency is fixed before the first card, so one round is played with one setting per seat
    // even though gamesWon may rise at its end.
    for (int seat = 0; seat < players && seat < static_cast<int>(lenient_.size()); ++seat)
        lenient_[static_cast<size_t>(seat)] = Lenient(seat);
    int& turn = match_.turn;
    turn = range_(0, players);
    for (;;) {
        if (!Play(turn) || (afterPlay && !afterPlay())) return false;
        if (match_.HandCount() == 0) {
            // A stock of one or two cards ends the round instead of being dealt, as it could not
            // fill even one hand of three.
            if (match_.baseCard.size() <= 2) break;
            MatchRules::DealLater(match_, MatchRules::kCardsPerDeal);
        }
        // A seat with an empty hand passes the turn on, as at the table.
        int lap = 0;
        // The lap count stops the search after one full circle, so it cannot spin forever if no
        // seat holds a card. With three players the turn goes 2, 0, 1.
        do turn = (turn + 1) % players;
        while (match_.seats[static_cast<size_t>(turn)].cardlist.empty() && ++lap < players);
    }
    if (match_.TableCount() > 0) MatchRules::FinalSweep(match_);
    // The round's points go into the match before Judge sees it, so the decision rests on the new
    // totals.
    MatchRules::AddRoundPoints(match_, MatchRules::ScoreRound(match_));
    decision_ = MatchRules::Judge(match_);
    // Only a clear win of the bottom seat's side counts; a draw (0), a loss (-1) and another round
    // (100) leave the statistic alone.
    if (decision_.playerWin == 1) ++stats(players).gamesWon;
    return true;
}

}  // namespace scopa
