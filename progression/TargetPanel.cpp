/*
 * Draws four lifetime totals as target tracks and announces progress. Init loads and draws all
 * totals silently; each UpdateData method later recounts one total and goes through Refresh, which
 * compares it with the static count from the last draw. Those statics are therefore the baseline
 * for toasts and outlive a single panel instance.
 */
#include "progression/TargetPanel.h"

#include <algorithm>

#include "engine/Node.h"
#include "presentation/Panel.h"
#include "progression/HistoryData.h"
#include "progression/TargetJindu.h"

namespace scopa {

void TargetPanel::OnDestroy() {
    if (single == this) single = nullptr;
}

void TargetPanel::Draw(TargetJindu* view, int count, const TargetTrack& track) {
    if (!view) return;
    int level = TargetRules::GetRankLevel(count, track.goal);
    // Level 4 means all goals are done, and it has to be caught here because it would index past
    // the four goals.
    if (level >= TargetRules::kLevels) {
        // A finished track stays on its last level, full.
        int last = track.goal[TargetRules::kLevels - 1];
        view->SetProgress(last, last);
        view->SetLevel(TargetRules::kLevels - 1, track.type);
        return;
    }
    // A count of 150 rounds is on level 2, which starts at 20 + 100 = 120, so the bar shows 30 of
    // 500.
    view->SetProgress(count - TargetRules::GetMinPoint(count, track.goal), track.goal[static_cast<size_t>(level)]);
    view->SetLevel(level, track.type);
}

void TargetPanel::Refresh(TargetJindu* view, int& lastCount, int count, const TargetTrack& track) {
    // lastCount refers to the shared static, so the old value is saved before the new one replaces
    // it.
    int before = lastCount;
    lastCount = count;
    Draw(view, count, track);
    // The toast comes after Draw because it copies the texts and badge just drawn. Without a view
    // the count still moves on, and that step is not announced later.
    if (view && TargetRules::Earned(before, count, track.goal)) view->ShowToast();
}

void TargetPanel::Init() {
    round = HistoryData::TotalRounds();
    win = HistoryData::TotalWon();
    settebello = HistoryData::TotalStebello();
    scopa = HistoryData::TotalScopa();
    Draw(jindu_Round.get(), round, TargetRules::Round);
    Draw(jindu_Win.get(), win, TargetRules::Win);
    Draw(jindu_Settebello.get(), settebello, TargetRules::Settebello);
    Draw(jindu_Scopa.get(), scopa, TargetRules::Scopa);
}

void TargetPanel::UpdateData_Round() { Refresh(jindu_Round.get(), round, HistoryData::TotalRounds(), TargetRules::Round); }
void TargetPanel::UpdateData_Win() { Refresh(jindu_Win.get(), win, HistoryData::TotalWon(), TargetRules::Win); }
void TargetPanel::UpdateData_Settebello() {
    Refresh(jindu_Settebello.get(), settebello, HistoryData::TotalStebello(), TargetRules::Settebello);
}
void TargetPanel::UpdateData_Scopa() { Refresh(jindu_Scopa.get(), scopa, HistoryData::TotalScopa(), TargetRules::Scopa); }

void TargetPanel::Open() {
    if (panelBehaviour) panelBehaviour->Open();
}

void TargetPanel::Close() {
    if (panelBehaviour) panelBehaviour->Close();
}

bool TargetPanel::isOpen() const { return node()->activeSelf(); }

}  // namespace scopa
