#pragma once
// DecidePosition: the position `scopa --decide` is given, read from JSON and checked — what
// one seat sees of a match (its hand, the table, every pile with its scopas and match points,
// how many cards the other hands and the stock hold, who captured last, the variants and the
// match length), made into a match that seat cannot tell from the real one. Anything that no
// match of these rules can reach is refused with the fault named in one line: the position
// comes from another program, and a search on an impossible match would answer nonsense.
#include <optional>
#include <string>

#include "rules/MatchState.h"

namespace scopa {

struct DecidePosition {
    MatchState match;  // the seat to decide has the turn
    int seat = 0;

    // The position, or nullopt with `error` saying what is wrong with it.
    static std::optional<DecidePosition> Read(const std::string& json, std::string& error);
    // The JSON of what `seat` sees of `m` (the other hands and the stock only counted): what
    // Read takes, so that a table's position can be handed to --decide as it stands.
    static std::string Write(const MatchState& m, int seat);

    static constexpr size_t kMaxBytes = 64 * 1024;  // a position is some hundreds of bytes
};

}  // namespace scopa
