#pragma once
// HistoryData: the statistics of the human player per table size. The statistics are not
// built yet: the updates do nothing and the records keep their defaults.
#include <string>

#include "progression/ProfileData.h"

namespace scopa {

class HistoryData {
public:
    static inline ProfileData info_2P, info_3P, info_4P;

    // The record of a table size ("3Player", "4Player"; the two-player record otherwise).
    static const ProfileData& Record(const std::string& mode) {
        if (mode == "3Player") return info_3P;
        if (mode == "4Player") return info_4P;
        return info_2P;
    }
    static void AddGameStart(const std::string&) {}
    static void AddGameWon(const std::string&, bool) {}
    static void AddRoundComplete(const std::string&) {}
    static void AddMaxPoint(int, const std::string&) {}
    static void AddScopa(const std::string&, int = 1) {}
    static void AddStebello(const std::string&, int = 1) {}
    static void AddRebello(const std::string&, int = 1) {}
    static void AddNapola(const std::string&, int) {}
    static void AddLastWin(int, const std::string&) {}
    static void ResetStatics() { info_2P = info_3P = info_4P = ProfileData{}; }
};

}  // namespace scopa
