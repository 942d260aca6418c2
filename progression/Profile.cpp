/*
 * Drives the profile panel: opening it pauses play, and the panel's close callback lifts the
 * pause. Init refreshes the contents each time the object is enabled, and disabling it closes the
 * sub-panels. Rank, target and avatar buttons share Toggle, and OnClickMask is the common way to
 * close all three along with the mask.
 */
#include "progression/Profile.h"

#include "engine/Input.h"
#include "engine/Node.h"
#include "presentation/AudioManager.h"
#include "presentation/Panel.h"
#include "progression/ExpBar.h"
#include "progression/HeadPanel.h"
#include "progression/HistoryData.h"
#include "progression/RankMenu.h"
#include "progression/TargetPanel.h"
#include "settings/PlayState.h"
#include "settings/ProfileData.h"
#include "settings/StoredCount.h"

namespace scopa {

void Profile::AddExp(int score, bool win) {
    // A score of 11 earns 21 for a win and 16 otherwise.
    ProfileData::AddExp(stored::SaturatingAdd(score, win ? kWinBonus : kOtherBonus));
}

void Profile::Awake() { single = this; }

void Profile::OnDestroy() {
    if (single == this) single = nullptr;
}

void Profile::Start() {
    if (expBar) expBar->UpdateExp();
    // The back key closes the topmost of the panel and its sub-panels, one at a time.
    if (panelBehaviour) {
        panelBehaviour->quickClose = false;
        // Counterpart of the SetPause(true) in Open; without it play would stay paused after
        // closing.
        panelBehaviour->callback_normal = [] { PlayState::SetPause(false); };
    }
}

void Profile::Update() {
    if (!engine::Input::BackKeyDown()) return;
    // A missing sub-panel counts as closed. If one is open, this key press goes to the sub-panels
    // and the profile itself stays until the next press.
    bool subPanel = (rankMenu && rankMenu->isOpen()) || (targetPanel && targetPanel->isOpen()) ||
                    (headPanel && headPanel->isOpen());
    if (subPanel) OnClickMask();
    else Close();
}

void Profile::OnEnable() { Init(); }

// Leaves no sub-panel or mask behind for the next time the profile is shown.
void Profile::OnDisable() { OnClickMask(); }

void Profile::Init() {
    if (expBar) expBar->UpdateExp();
    // The page's own Init loads the records, so the direct load is needed only when there is no
    // page.
    if (history) history->Init();
    else HistoryData::LoadRecords();
    if (targetPanel) targetPanel->Init();
    if (rankName) rankName->SetText(RankMenu::RankName(RankMenu::maxPoint()));
}

void Profile::Open() {
    if (!panelBehaviour) return;
    panelBehaviour->Open();
    // The table waits while the player reads.
    PlayState::SetPause(true);
}

void Profile::Close() {
    if (panelBehaviour) panelBehaviour->Close();
}

bool Profile::isOpen() const { return node()->activeSelf(); }

void Profile::ShowMask() {
    if (intermask) intermask->SetActive(true);
}

// A null sub-panel is allowed: nothing opens, but the click still sounds.
template <class SubPanel>
void Profile::Toggle(SubPanel* sub) {
    if (sub) {
        if (sub->isOpen()) {
            sub->Close();
        } else {
            sub->Open();
            ShowMask();
        }
    }
    AudioManager::PlayClick();
}

void Profile::OnClickRank() { Toggle(rankMenu.get()); }
void Profile::OnClickTarget() { Toggle(targetPanel.get()); }
void Profile::OnClickHead() { Toggle(headPanel.get()); }

void Profile::OnClickMask() {
    if (rankMenu) rankMenu->Close();
    if (targetPanel) targetPanel->Close();
    if (headPanel) headPanel->Close();
    if (intermask) intermask->SetActive(false);
}

}  // namespace scopa
