/*
 * Keeps one statistics record per table size and shows them on a tabbed page. Updates reach their
 * record through RecordFor, which loads the store on first use, then change it in memory and save
 * it; some go on to notify the targets, the rank or the reporting services. Totals are summed
 * afresh from the three records, so a record must be updated before its total is read. On the
 * page, the tab clicks, OnEnable and Init all end in OpenTab, which remembers the tab in listNum.
 */
#include "progression/HistoryData.h"

#include "engine/Node.h"
#include "presentation/AudioManager.h"
#include "presentation/Localization.h"
#include "presentation/SwitchBtn.h"
#include "progression/RankMenu.h"
#include "progression/StatsPage.h"
#include "progression/TargetPanel.h"
#include "rules/GameConstants.h"
#include "services/AdjustEventReport.h"
#include "services/FlurryMsg.h"
#include "settings/LastOpponent.h"
#include "settings/PlayState.h"
#include "settings/StoredCount.h"
#include "settings/StoredOptions.h"

namespace scopa {

namespace {

// Ties a tab to its record's mode, its title key and its button. The button is a pointer to
// member, so one static table serves every HistoryData instance.
struct Tab {
    const std::string& mode;
    const char* titleKey;
    engine::Ref<engine::Node> HistoryData::*button;
};

// The order of the rows is the tab numbering used by listNum and OpenTab. An index outside 0 to 2
// gets the two-player row.
const Tab& TabOf(int i) {
    static const Tab tabs[] = {{GameMode::Player2, "2Players", &HistoryData::B2P},
                               {GameMode::Player3, "3Players", &HistoryData::B3P},
                               {GameMode::Player4, "4Players", &HistoryData::B4P}};
    return tabs[i < 0 || i > 2 ? 0 : i];
}

// Adds one field, picked by pointer to member, over the three records. Loading comes first because
// a total may be asked for before any record has been touched.
int Sum(int ProfileData::*field) {
    HistoryData::LoadRecords();
    int s = 0;
    for (const ProfileData* r : {&HistoryData::info_2P, &HistoryData::info_3P, &HistoryData::info_4P})
        s = stored::SaturatingAdd(s, r->*field);
    return s;
}

// Applies `change` to the record of `mode` and saves it; any other mode changes nothing.
template <class F>
void Change(const std::string& mode, F&& change) {
    ProfileData* r = HistoryData::RecordFor(mode);
    if (!r) return;
    change(*r);
    r->SaveProfile(mode);
}

void SetLabel(const engine::Ref<engine::Node>& label, const std::string& s) {
    if (label) label->SetText(s);
}

}  // namespace

// ----------------------------------------------------------------------------- records

void HistoryData::LoadRecords() {
    if (loaded_) return;
    // Set before the loading, so a nested call would return at once instead of starting over.
    loaded_ = true;
    info_2P.InitProfileInfo(GameMode::Player2);
    info_3P.InitProfileInfo(GameMode::Player3);
    info_4P.InitProfileInfo(GameMode::Player4);
}

ProfileData* HistoryData::RecordFor(const std::string& mode) {
    LoadRecords();
    if (mode == GameMode::Player2) return &info_2P;
    if (mode == GameMode::Player3) return &info_3P;
    if (mode == GameMode::Player4) return &info_4P;
    return nullptr;
}

const ProfileData& HistoryData::Record(const std::string& mode) {
    const ProfileData* r = RecordFor(mode);
    // Falls back to a real record, so callers get a valid reference for any mode.
    return r ? *r : info_2P;
}

int HistoryData::TotalWon() { return Sum(&ProfileData::gamesWon); }
int HistoryData::TotalRounds() { return Sum(&ProfileData::roundsCompleted); }
int HistoryData::TotalScopa() { return Sum(&ProfileData::scopa); }
int HistoryData::TotalStebello() { return Sum(&ProfileData::stebello); }

void HistoryData::AddGameStart(const std::string& mode) {
    Change(mode, [](ProfileData& r) { r.gamesStart = stored::SaturatingAdd(r.gamesStart, 1); });
}

// Only the record depends on the mode: with an unknown one it stays unchanged, yet the steps below
// still run.
void HistoryData::AddGameWon(const std::string& playermode, bool isStand) {
    Change(playermode, [](ProfileData& r) { r.gamesWon = stored::SaturatingAdd(r.gamesWon, 1); });
    // Read after the change above, so the total already includes this win.
    AdjustEventReport::AdjustCheck(TotalWon());
    if (isStand) ProfileData::AddStandardWon(1);
    RankMenu::Win();
    if (TargetPanel::single) TargetPanel::single->UpdateData_Win();
}

void HistoryData::AddRoundComplete(const std::string& mode) {
    Change(mode, [](ProfileData& r) { r.roundsCompleted = stored::SaturatingAdd(r.roundsCompleted, 1); });
    // The target panel is optional; the record is saved whether or not one exists.
    if (TargetPanel::single) TargetPanel::single->UpdateData_Round();
    FlurryMsg::Report_RoundPlayed(std::to_string(TotalRounds()));
}

// Adds the points to the running total and keeps the best single value. With a total of 20 and a
// best of 8, 11 points give 31 and 11; 6 more give 37 and leave the best at 11.
void HistoryData::AddMaxPoint(int point, const std::string& mode) {
    Change(mode, [point](ProfileData& r) {
        r.totalPoint = stored::SaturatingAdd(r.totalPoint, point);
        if (point > r.maxPointOfRounds) r.maxPointOfRounds = point;
    });
}

void HistoryData::AddScopa(const std::string& mode, int s) {
    Change(mode, [s](ProfileData& r) { r.scopa = stored::SaturatingAdd(r.scopa, s); });
    if (TargetPanel::single) TargetPanel::single->UpdateData_Scopa();
}

void HistoryData::AddStebello(const std::string& mode, int s) {
    Change(mode, [s](ProfileData& r) { r.stebello = stored::SaturatingAdd(r.stebello, s); });
    if (TargetPanel::single) TargetPanel::single->UpdateData_Settebello();
}

void HistoryData::AddRebello(const std::string& mode, int r) {
    Change(mode, [r](ProfileData& rec) { rec.rebello = stored::SaturatingAdd(rec.rebello, r); });
}

void HistoryData::AddNapola(const std::string& mode, int napola) {
    ProfileData* r = RecordFor(mode);
    // Napola is a maximum, not a sum: with 4 stored, another 4 returns here without a save and 5
    // replaces it. This early exit is why the method does not use Change, which saves every time.
    if (!r || napola <= r->napola) return;
    r->napola = napola;
    r->SaveProfile(mode);
}

void HistoryData::AddLastWin(int i, const std::string& mode) {
    Change(mode, [i](ProfileData& r) { r.SetLastWin(i); });
}

// Clears memory only and leaves the store alone. Dropping the flag makes the next RecordFor or
// total read the records from the store again.
void HistoryData::ResetStatics() {
    info_2P = info_3P = info_4P = ProfileData{};
    loaded_ = false;
}

// ----------------------------------------------------------------------------- page

void HistoryData::OnEnable() { OpenTab(listNum); }

void HistoryData::Init() {
    LoadRecords();
    // The table being played, else the one the options hold for the next match.
    std::string chosen = PlayState::tableInPlay ? PlayState::tableInPlay() : "";
    // Only three and four players are named; any other count leaves the text empty, which opens
    // the two-player tab below.
    if (chosen.empty()) chosen = StoredOptions::playerCount() == 3 ? GameMode::Player3 : StoredOptions::playerCount() == 4 ? GameMode::Player4 : "";
    OpenTab(chosen == GameMode::Player3 ? 1 : chosen == GameMode::Player4 ? 2 : 0);
}

void HistoryData::OpenInfo_2P() { OpenTab(0); }
void HistoryData::OpenInfo_3P() { OpenTab(1); }
void HistoryData::OpenInfo_4P() { OpenTab(2); }

void HistoryData::OnClick2P() {
    AudioManager::sound_switch();
    OpenInfo_2P();
}
void HistoryData::OnClick3P() {
    AudioManager::sound_switch();
    OpenInfo_3P();
}
void HistoryData::OnClick4P() {
    AudioManager::sound_switch();
    OpenInfo_4P();
}

void HistoryData::OpenTab(int tab) {
    const Tab& t = TabOf(tab);
    // The dereference holds because TabOf yields only modes that RecordFor knows. RecordFor also
    // loads the records, so OnEnable may come here before Init has run.
    const ProfileData& record = *RecordFor(t.mode);
    auto& loc = Localization::instance();
    SetLabel(title, loc.GetStringByKey(t.titleKey));
    for (int i = 0; i < 3; ++i)
        if (const auto& b = this->*TabOf(i).button) b->color = i == tab ? engine::Color::White() : engine::Color{1, 1, 1, 0};
    for (size_t i = 0; i < tabTexts.size(); ++i)
        if (tabTexts[i] && tabTexts[i]->text)
            tabTexts[i]->text->color = static_cast<int>(i) == tab ? engine::Color::White() : SwitchBtn::kIdle;
    // Tells the page whether the record on show belongs to the table now being played.
    bool playingHere = PlayState::TableInPlay() == t.mode;
    StatsPage::ResultWords words{loc.GetStringByKey("StatLastWon"), loc.GetStringByKey("StatLastLost")};
    // With no known opponent for this mode, both opponent words keep their initial values.
    if (std::optional<OpponentLevel> against = LastOpponent::Of(t.mode)) {
        words.against = loc.GetStringByKey("StatLastAgainst");
        words.opponent = loc.GetStringByKey(OpponentLevels::TextKey(*against));
    }
    StatsPage p = StatsPage::Of(record, playingHere, words);
    SetLabel(gamesWon_text, p.gamesWon);
    SetLabel(roundsComplete_text, p.roundsComplete);
    SetLabel(avePoint_text, p.avePoint);
    SetLabel(maxPoint_text, p.maxPoint);
    SetLabel(scopa_text, p.scopa);
    SetLabel(stebello_text, p.stebello);
    SetLabel(rebello_text, p.rebello);
    SetLabel(napopa_text, p.napola);
    SetLabel(lastWin, p.lastWin);
    SetLabel(lastWinCount, p.lastWinCount);
    SetLabel(maxWinCount, p.maxWinCount);
    // Stored so that OnEnable reopens the same tab; an index out of range is stored as 0.
    listNum = tab < 0 || tab > 2 ? 0 : tab;
}

}  // namespace scopa
