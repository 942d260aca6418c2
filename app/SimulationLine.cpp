/*
 * Turns simulation results into JSON text, one object a line, added to the end of the caller's
 * string. Append writes a finished round and AppendSummary the closing totals, which take their
 * wins and draws from the tally that Add has built up match by match.
 */
#include "app/SimulationLine.h"

#include <nlohmann/json.hpp>

namespace scopa {

// Built by hand in a fixed key order, with no spaces. Seats keep their order in m.seats, so a seat
// is known only by its place in the array.
void SimulationLine::Append(std::string& out, int match, int round, const MatchState& m) {
    out += "{\"match\":";
    out += std::to_string(match);
    out += ",\"round\":";
    out += std::to_string(round);
    out += ",\"seats\":[";
    for (size_t i = 0; i < m.seats.size(); ++i) {
        const SeatState& seat = m.seats[i];
        if (i) out += ',';
        out += "{\"captured\":[";
        for (size_t k = 0; k < seat.PointCard.size(); ++k) {
            if (k) out += ',';
            out += '"';
            out += seat.PointCard[k].name();  // a card's name needs no escaping
            out += '"';
        }
        out += "],\"scopa\":";
        out += std::to_string(seat.scopa);
        out += ",\"score\":";
        out += std::to_string(seat.winPoint);
        out += '}';
    }
    out += "]}\n";
}

// crown is an index into wins, which has two entries for four players and one per player
// otherwise. A value outside that range, such as -1, counts as a draw.
void SimulationTally::Add(const Decision& ended) {
    if (ended.crown >= 0 && ended.crown < static_cast<int>(wins.size())) ++wins[static_cast<size_t>(ended.crown)];
    else ++draws;
}

void SimulationLine::AppendSummary(std::string& out, int matches, long rounds, int players, const std::string& mode,
                                   const std::string& bottom, const std::string& top, const SimulationTally& tally,
                                   double seconds) {
    // The ordered type keeps the keys as inserted; plain json would sort them by name.
    nlohmann::ordered_json summary;
    // Without --bottom or --top every seat plays the rules, which may go easy on the bottom's record.
    summary["summary"] = {{"matches", matches},
                          {"rounds", rounds},
                          {"players", players},
                          {"mode", mode},
                          {"bottom", bottom.empty() ? "rules" : bottom},
                          {"top", top.empty() ? "rules" : top},
                          {"leniency", bottom.empty() && top.empty()},
                          {"wins", tally.wins},
                          {"draws", tally.draws},
                          {"seconds", seconds},
                          {"roundsPerSecond", seconds > 0 ? static_cast<double>(rounds) / seconds : 0.0}};
    // dump without an indent stays on one line, as the round lines do.
    out += summary.dump();
    out += '\n';
}

}  // namespace scopa
