#pragma once
// OpponentLevel: the five computer opponents a player can choose, weakest first. Beginner and
// Classic play the computer's rules (Beginner with the random card always on, Classic with
// the leniency the player's record earns); Strong, Expert and Master search the seat's
// public view (ExpertSearch) with budgets and methods of their own. The name of a level is
// the value stored under "GameModeCustom_Opponent"; the simulation and --decide take it in
// lower case too.
#include <array>
#include <optional>
#include <string_view>

namespace scopa {

enum class OpponentLevel { Beginner, Classic, Strong, Expert, Master };

// How a search level thinks: a budget of playouts, fixed so a seed replays a decision, and
// how much of the end of a round it solves exactly.
struct SearchSettings {
    int playouts = 1200;
    // Once the position can be enumerated (ExactEnd: from the empty stock on, at three and
    // four players once few cards are left), the rest of the round is solved exactly in
    // place of the playouts.
    bool exactEnd = false;
    // What the exact worth weighs against the computer's rules played out in the same world:
    // the rest is worth hearing against a player who is not perfect.
    double exactWeight = 1.0;
    // At two players, with this many cards or fewer in the stock (the last deal but one),
    // each playout follows the rules to the last deal and solves that deal exactly, as both
    // seats will then see every card.
    int solvedLastDeal = 0;
    // The budget of those playouts, each of which solves a deal.
    int solvedPlayouts = 0;
    bool operator==(const SearchSettings&) const = default;
};

class OpponentLevels {
public:
    static constexpr std::array<OpponentLevel, 5> kAll = {OpponentLevel::Beginner, OpponentLevel::Classic,
                                                          OpponentLevel::Strong, OpponentLevel::Expert,
                                                          OpponentLevel::Master};
    // "Beginner", "Classic", "Strong", "Expert", "Master": the stored values.
    static const char* Name(OpponentLevel level);
    // A stored value or its lower-case form; nullopt for anything else.
    static std::optional<OpponentLevel> FromName(std::string_view name);
    // The localisation key of the level's name ("OpponentBeginner"...).
    static const char* TextKey(OpponentLevel level);
    // Strong, Expert and Master search; the others play the rules.
    static bool Searches(OpponentLevel level) { return level >= OpponentLevel::Strong; }
    // The search of a searching level (Expert's for the others: the hint's adviser).
    static SearchSettings Search(OpponentLevel level);
};

}  // namespace scopa
