/*
 * Runs the avatar choice: a tap on an unlocked avatar stores and broadcasts it, while a tap on a
 * locked one notes its index in watchID and asks for an advert. The reward arrives later as an
 * event and unlocks the noted avatar without choosing it, so a further tap is needed to wear it.
 */
#include "progression/HeadPanel.h"

#include <algorithm>

#include "engine/Node.h"
#include "presentation/Panel.h"
#include "progression/HeadBtn.h"
#include "services/AdManager.h"
#include "services/FlurryMsg.h"
#include "settings/MPlayerPrefs.h"

namespace scopa {

namespace {
std::string UnlockKey(int i) { return std::string(HeadPanel::kUnlockPrefix) + std::to_string(i); }
}  // namespace

engine::Event<>& HeadPanel::onHeadIconChange() {
    static engine::Event<> e;
    return e;
}

void HeadPanel::Awake() {
    single = this;
    rewardToken_ = AdManager::onReward().Subscribe([this](int id) {
        // Rewards are announced to every subscriber with an id, so other kinds must be passed over
        // here.
        if (id == AdManager::kHeadIcon) UnlockHeadIcon_Callback();
    });
}

void HeadPanel::OnDestroy() {
    if (rewardToken_) AdManager::onReward().Unsubscribe(rewardToken_);
    rewardToken_ = 0;
    if (single == this) single = nullptr;
}

void HeadPanel::InitHeadData() {
    for (int i = 0; i < iconCount; ++i)
        if (!MPlayerPrefs::HasKey(UnlockKey(i))) MPlayerPrefs::SetBool(UnlockKey(i), i == 0);
    // Unlike the unlock flags, the choice is overwritten on every call.
    MPlayerPrefs::SetInt(kChoiceKey, 0);
}

int HeadPanel::selectIndex() {
    int id = MPlayerPrefs::GetInt(kChoiceKey);
    return id >= 0 && id < iconCount ? id : 0;
}

bool HeadPanel::IsUnlocked(int i) { return i >= 0 && i < iconCount && MPlayerPrefs::GetBool(UnlockKey(i)); }

// Pictures count from 1 and the index is clamped: 0 gives picture 1, and 20 gives picture 12.
std::string HeadPanel::AvatarPicture(int i) { return "Head/头像" + std::to_string(std::clamp(i, 0, iconCount - 1) + 1); }

std::string HeadPanel::AnalyticsName(int i) {
    int n = i + 1;
    return (n % 2 == 1 ? "Male_" : "Female_") + std::to_string(n);
}

void HeadPanel::InitPanel() {
    for (size_t i = 0; i < HeadBtns.size(); ++i)
        if (HeadBtns[i]) HeadBtns[i]->SetHeadIcon(static_cast<int>(i));
}

void HeadPanel::OnClickHeadIcon(int i) {
    if (IsUnlocked(i)) {
        SetHeadID(i);
    } else {
        // Must be set before the request, since the reward event carries no avatar index.
        watchID = i;
        AdManager::UserChoseToWatchAd(AdManager::kHeadIcon);
    }
    // Repaints the whole row, because a new choice also changes the look of the button chosen
    // before.
    InitPanel();
}

void HeadPanel::SetHeadID(int i) {
    // Choosing the current avatar again raises no event and sends no report. With no stored key,
    // index 0 still goes through, so that the default gets written.
    if (i < 0 || i >= iconCount || (i == selectIndex() && MPlayerPrefs::HasKey(kChoiceKey))) return;
    MPlayerPrefs::SetInt(kChoiceKey, i);
    onHeadIconChange().Raise();
    FlurryMsg::Report_HeadChange(AnalyticsName(i));
}

void HeadPanel::UnlockHeadIcon_Callback() {
    if (watchID < 0 || watchID >= iconCount) return;
    MPlayerPrefs::SetBool(UnlockKey(watchID), true);
    if (static_cast<size_t>(watchID) < HeadBtns.size() && HeadBtns[static_cast<size_t>(watchID)])
        HeadBtns[static_cast<size_t>(watchID)]->SetHeadIcon(watchID);
}

void HeadPanel::Open() {
    InitPanel();
    if (panelBehaviour) panelBehaviour->Open();
}

void HeadPanel::Close() {
    if (panelBehaviour) panelBehaviour->Close();
}

bool HeadPanel::isOpen() const { return node()->activeSelf(); }

}  // namespace scopa
