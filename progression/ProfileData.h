#pragma once
// ProfileData: the human's record at one table size. The statistics that fill it are not
// built yet; the record stays at its defaults.
#include <string>

namespace scopa {

struct ProfileData {
    int gamesStart = 0;
    int gamesWon = 0;
    int roundsCompleted = 0;
    int totalPoint = 0;
    int maxPointOfRounds = 0;
    int scopa = 0;
    int stebello = 0;
    int rebello = 0;
    int napola = 0;
    int lastWin = -1;
    int lastWinCount = 0;
    int maxWinCount = 0;

    static int exp() { return 0; }
    static void AddExp(int) {}
    static void AddGameEnd(int = 1) {}
    static void AddStandardWon(int = 1) {}
};

}  // namespace scopa
