#include "session/settingBtn.h"

#include "presentation/AudioManager.h"
#include "session/SettingPanel.h"

namespace scopa {

void settingBtn::OnClick() {
    AudioManager::PlayClick();
    if (SettingPanel::single) SettingPanel::single->Open();
}

}  // namespace scopa
