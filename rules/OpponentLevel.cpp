#include "rules/OpponentLevel.h"

#include <cctype>
#include <string>

namespace scopa {

const char* OpponentLevels::Name(OpponentLevel level) {
    switch (level) {
        case OpponentLevel::Beginner: return "Beginner";
        case OpponentLevel::Classic: return "Classic";
        case OpponentLevel::Strong: return "Strong";
        case OpponentLevel::Expert: return "Expert";
        case OpponentLevel::Master: return "Master";
    }
    return "Classic";
}

const char* OpponentLevels::TextKey(OpponentLevel level) {
    switch (level) {
        case OpponentLevel::Beginner: return "OpponentBeginner";
        case OpponentLevel::Classic: return "OpponentClassic";
        case OpponentLevel::Strong: return "OpponentStrong";
        case OpponentLevel::Expert: return "OpponentExpert";
        case OpponentLevel::Master: return "OpponentMaster";
    }
    return "OpponentClassic";
}

std::optional<OpponentLevel> OpponentLevels::FromName(std::string_view name) {
    for (OpponentLevel level : kAll) {
        std::string stored = Name(level);
        if (name == stored) return level;
        stored[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(stored[0])));
        if (name == stored) return level;
    }
    return std::nullopt;
}

SearchSettings OpponentLevels::Search(OpponentLevel level) {
    switch (level) {
        case OpponentLevel::Strong: return {.playouts = 150};
        // Four times the expert's playouts, the round's end solved, and from the last deal but
        // one half as many playouts, each solving the last deal (some 25 times the cost of a
        // playout): the README's ladder has its figures against Expert and Classic.
        case OpponentLevel::Master:
            return {.playouts = 4800, .exactEnd = true, .exactWeight = 0.8, .solvedLastDeal = 6, .solvedPlayouts = 2400};
        default: return {};
    }
}

}  // namespace scopa
