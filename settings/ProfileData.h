#pragma once
// ProfileData: the human's record at one table size ("2Player", "3Player", "4Player"), kept
// under twelve keys "<mode>_<Field>", and the profile totals across all table sizes (the
// experience, the standard matches won and the finished matches), kept only in the store.
// HistoryData owns the three records and updates them; the results panel and the match
// flow call those updates.
#include <string>

namespace scopa {

struct ProfileData {
    int gamesStart = 0;        // matches started
    int gamesWon = 0;          // matches won
    int roundsCompleted = 0;   // rounds played to the end
    int totalPoint = 0;        // the player's round points over all completed rounds
    int maxPointOfRounds = 0;  // best points in a single round
    int scopa = 0;             // scopas made
    int stebello = 0;          // settebellos taken
    int rebello = 0;           // re bello points taken
    int napola = 0;            // best napola value in a single round
    int lastWin = -1;          // the last finished match: -1 none yet, 0 lost, 1 won
    int lastWinCount = 0;      // current run of won matches
    int maxWinCount = 0;       // longest run of won matches

    // Stores the default of every absent key of `mode`, then loads all twelve fields.
    void InitProfileInfo(const std::string& mode);
    void SaveProfile(const std::string& mode) const;
    void SetLastWin(int i);
    std::string GetLastWin() const;  // "-", "lose" or "win"
    float avePoint() const;          // points per completed round; 0 before the first

    // The store key of a field for a table size: Key("GamesWon", "3Player") is "3Player_GamesWon".
    static std::string Key(const std::string& field, const std::string& mode);

    // ----- profile totals -----
    static int exp();                // "Player_EXP"
    static int gameWon_standMode();  // "GameWon_Standard"
    static int gameEndCount();       // "GameEnd_Count"
    static void AddExp(int e);
    static void AddStandardWon(int won = 1);
    static void AddGameEnd(int end = 1);
};

}  // namespace scopa
