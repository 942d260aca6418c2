#pragma once
// LastOpponent: the level the last finished match at each table size was played against,
// kept under "<mode>_LastOpponent" (ProfileData's naming) by the level's name. The results
// record it with the match's result, in the round's one transaction, so that the profile can
// say beside the result whom it was against.
#include <optional>
#include <string>

#include "rules/OpponentLevel.h"

namespace scopa {

class LastOpponent {
public:
    static void Store(const std::string& mode, OpponentLevel level);
    // None before the first match that stored one, and for a value no match leaves.
    static std::optional<OpponentLevel> Of(const std::string& mode);
    static std::string Key(const std::string& mode);
};

}  // namespace scopa
