#pragma once
// HistoryData: the human's statistics. Its statics own the three table-size records and
// the operations that update them (called by the results panel at every round and match
// end and by the match flow at every new match); the component is the statistics page of
// the profile panel, with one tab per table size.
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Object.h"
#include "settings/ProfileData.h"

namespace scopa {

class HistoryData : public engine::Component<HistoryData> {
public:
    static inline ProfileData info_2P, info_3P, info_4P;

    engine::Ref<engine::Node> title;
    engine::Ref<engine::Node> B2P, B3P, B4P;  // the tabs; each picture's tint marks the selected one
    std::vector<engine::Ref<engine::Node>> tabTexts;  // their captions, light on the selected tab
    engine::Ref<engine::Node> gamesWon_text, roundsComplete_text, avePoint_text, maxPoint_text, scopa_text,
        stebello_text, rebello_text, napopa_text, lastWin, lastWinCount, maxWinCount;
    int listNum = 0;  // the tab shown last: 0 two players, 1 three, 2 four

    void OnEnable() override;

    // ----- the page -----
    void Init();  // loads the records if needed, then opens the tab of the chosen table size
    void OpenInfo_2P();
    void OpenInfo_3P();
    void OpenInfo_4P();
    void OnClick2P();
    void OnClick3P();
    void OnClick4P();

    // ----- the records -----
    // Loads the three records from the store unless they are loaded already.
    static void LoadRecords();
    // The record of a table size, or null for any other mode.
    static ProfileData* RecordFor(const std::string& mode);
    // The record the computer player's leniency reads: the two-player one for any other mode.
    static const ProfileData& Record(const std::string& mode);
    static int TotalWon();
    static int TotalRounds();
    static int TotalScopa();
    static int TotalStebello();

    // ----- updates; each saves the changed record at once -----
    static void AddGameStart(const std::string& mode);
    static void AddGameWon(const std::string& playermode, bool isStand);
    static void AddRoundComplete(const std::string& mode);
    static void AddMaxPoint(int point, const std::string& mode);
    static void AddScopa(const std::string& mode, int s = 1);
    static void AddStebello(const std::string& mode, int s = 1);
    static void AddRebello(const std::string& mode, int r = 1);
    static void AddNapola(const std::string& mode, int napola);
    static void AddLastWin(int i, const std::string& mode);

    static void ResetStatics();

private:
    void OpenTab(int tab);
    static inline bool loaded_ = false;
};

}  // namespace scopa
