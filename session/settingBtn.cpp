/*
 * Fades and shakes its node through OptionBtn's static helpers, but with its own lock: the guide
 * alone blocks it, so the settings can be opened while cards are dealt.
 */
#include "session/settingBtn.h"

#include "engine/Node.h"
#include "match/Dealer.h"
#include "presentation/AudioManager.h"
#include "session/OptionBtn.h"
#include "session/SettingPanel.h"

namespace scopa {

bool settingBtn::Locked() { return Dealer::state_guide; }

void settingBtn::Awake() { restX_ = node()->localPosition.x; }

void settingBtn::Update() { OptionBtn::Dim(node(), Locked()); }

void settingBtn::OnClick() {
    if (Locked()) {
        OptionBtn::Shake(node(), restX_);
        return;
    }
    AudioManager::PlayClick();
    if (SettingPanel::single) SettingPanel::single->Open();
}

}  // namespace scopa
