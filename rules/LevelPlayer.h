#pragma once
// LevelPlayer: the play an opponent level makes from a seat's public view, for the
// simulation and for `scopa --decide`. The rules levels play the computer's rules on the
// seat's own hand and the table (Beginner with its random card drawn from `range`, Classic
// with none: its leniency is the table's, judged from the player's record), a choice of
// captures taking the rules' pick; the search levels search the view with their settings.
#include "rules/ExpertPlayer.h"
#include "rules/OpponentLevel.h"
#include "rules/PublicView.h"

namespace scopa {

class LevelPlayer {
public:
    static ExpertChoice Choose(OpponentLevel level, const PublicView& view, const RandomRange& range);
    // The rules' play from a view: lenient, a random card now and then.
    static ExpertChoice RulesChoice(const PublicView& view, bool lenient, const RandomRange& range);
};

}  // namespace scopa
