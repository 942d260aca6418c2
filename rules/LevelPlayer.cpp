/*
 * Turns an opponent level into a play, either by the computer's card rules matched to an entry of
 * the expert's play list, or by the expert search with that level's settings.
 */
#include "rules/LevelPlayer.h"

#include "rules/ComputerPlayer.h"

namespace scopa {

ExpertChoice LevelPlayer::RulesChoice(const PublicView& view, bool lenient, const RandomRange& range) {
    const auto& hand = view.hand();
    ComputerPlayer::View v;
    v.hand = hand;
    v.table = view.table();
    v.asso = view.variants().Asso_Pigliatutto;
    v.lenient = lenient;
    int chosen = ComputerPlayer::ChooseCard(v, range);
    if (chosen < 0 || chosen >= static_cast<int>(hand.size())) return {};
    // A bare state is enough: ResolvePlay and BestCapture read only the table and the variants.
    MatchState table;
    table.tableCards = view.table();
    table.variants = view.variants();
    CardId card = hand[static_cast<size_t>(chosen)];
    CaptureSet pick;
    PlayOutcome out = MatchRules::ResolvePlay(table, card);
    // The pick stays empty unless there is a choice, since the lookup below compares it with each
    // entry's capture, which is empty for a play without one.
    if (out.kind == PlayOutcome::Kind::Choose) pick = MatchRules::BestCapture(table, out.choices);
    // The play as the search levels give it: the same entry of Plays().
    for (ExpertChoice& c : ExpertPlayer::Plays(view))
        if (c.id == card && c.capture == pick) return c;
    return {};
}

ExpertChoice LevelPlayer::Choose(OpponentLevel level, const PublicView& view, const RandomRange& range) {
    switch (level) {
        case OpponentLevel::Beginner: return RulesChoice(view, true, range);
        case OpponentLevel::Classic: return RulesChoice(view, false, range);
        default: return ExpertPlayer::Choose(view, range, OpponentLevels::Search(level));
    }
}

}  // namespace scopa
