/*
 * Plays the click sound, then opens the settings panel if there is one.
 */
#include "presentation/settingBtn.h"

#include "presentation/AudioManager.h"
#include "services/SettingPanel.h"

namespace scopa {

void settingBtn::OnClick() {
    AudioManager::PlayClick();
    if (SettingPanel::single) SettingPanel::single->Open();
}

}  // namespace scopa
