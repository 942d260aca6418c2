#pragma once
// `scopa --decide LEVEL`: the door for other engines. One position on standard input (see
// DecidePosition), the play the level makes there on standard output as one line of JSON,
// {"card":"d-7","takes":["c-3","s-4"]} ("takes" empty when the card is laid). It is the play
// the table would make: the same view of the same match, searched with the same seed, so the
// same position always gives the same play.
#include <iosfwd>
#include <string>

#include "app/DecidePosition.h"
#include "rules/OpponentLevel.h"

namespace scopa {

class DecideCommand {
public:
    // The answer line, without its newline.
    static std::string Answer(OpponentLevel level, const DecidePosition& position);
    // Reads `in` to its end and answers on `out`; a position refused is named in one line on
    // `err`. The exit status: 0, or 2 for a position refused.
    static int Run(OpponentLevel level, std::istream& in, std::ostream& out, std::ostream& err);
};

}  // namespace scopa
