/*
 * Keeps the settings switches in step with GameSettings and ties the panel to the game's pause.
 * OnEnable sets every switch from the store, and each toggle handler writes the opposite value,
 * then moves its switch to match. Open pauses the game; Close resumes it at once, and the callback
 * set in Start resumes it again when the panel has finished closing.
 */
#include "session/SettingPanel.h"

#include "match/Dealer.h"
#include "platform/Platform.h"
#include "presentation/AudioManager.h"
#include "presentation/Panel.h"
#include "presentation/SwitchBtn.h"
#include "progression/ThemePanel.h"
#include "services/FlurryMsg.h"
#include "services/StoreListing.h"
#include "session/GameControl.h"
#include "settings/GameSettings.h"
#include "tutorial/GuideManager.h"

namespace scopa {

namespace {
constexpr float kFast = 1.5f;
constexpr float kNormal = 1.0f;
// The 0.1 margin avoids an exact float comparison: 1.5 - 1 = 0.5 is fast, 1.0 is not. The instant
// speed, -1, also counts as normal here, so the next tap sets 1.5.
bool Fast() { return !(GameSettings::animSpeed() - 1 < 0.1f); }
}  // namespace

void SettingPanel::Start() {
    // Every completed close resumes the game, the back key's included.
    if (panelBehaviour) panelBehaviour->callback_normal = [] { GameControl::SetPause(false); };
}

void SettingPanel::OnEnable() {
    // Choice 0 is "on" for sound and music, but the normal state for speed and card size, so the
    // indices are reversed between the two pairs.
    if (soundSwitch) soundSwitch->SetButtonOn(GameSettings::sound() ? 0 : 1);
    if (musicSwitch) musicSwitch->SetButtonOn(GameSettings::music() ? 0 : 1);
    if (animeSwitch) animeSwitch->SetButtonOn(Fast() ? 1 : 0);
    if (langSwitch) langSwitch->SetButtonOn(GameSettings::language() == "English" ? 0 : 1);
    if (cardSizeSwitch) cardSizeSwitch->SetButtonOn(GameSettings::largeCards() ? 1 : 0);
}

void SettingPanel::Open() {
    if (panelBehaviour) panelBehaviour->Open();
    GameControl::SetPause(true);
}

void SettingPanel::Close() {
    if (panelBehaviour) panelBehaviour->Close();
    GameControl::SetPause(false);
}

void SettingPanel::SoundEffect() {
    // Without an AudioManager the setting is flipped directly, so the switch still works.
    if (AudioManager::single) AudioManager::single->SwitchSound();
    else GameSettings::SetSoundSwitch(!GameSettings::sound());
    AudioManager::PlayClick();
    // Read back after the change, so that the switch and the report show the stored state.
    bool on = GameSettings::sound();
    if (soundSwitch) soundSwitch->SetButtonOn(on ? 0 : 1);
    AudioManager::sound_switch();
    FlurryMsg::Report_GameSound(on ? "ON" : "OFF");
}

void SettingPanel::MusicEffect() {
    GameSettings::SetMusicSwitch(!GameSettings::music());
    if (musicSwitch) musicSwitch->SetButtonOn(GameSettings::music() ? 0 : 1);
    AudioManager::sound_switch();
}

void SettingPanel::AnimeEffect() {
    if (!Fast()) {
        GameSettings::SetAnimSpeed(kFast);
        if (animeSwitch) animeSwitch->SetButtonOn(1);
        FlurryMsg::Report_GameSpeed("1.5");
    } else {
        GameSettings::SetAnimSpeed(kNormal);
        if (animeSwitch) animeSwitch->SetButtonOn(0);
        FlurryMsg::Report_GameSpeed("1");
    }
    AudioManager::sound_switch();
}

void SettingPanel::Language() {
    GameSettings::ChangeLanguage();
    // Any language other than English selects choice 1, which fits a list of two; a third language
    // would need its own index.
    if (langSwitch) langSwitch->SetButtonOn(GameSettings::language() == "English" ? 0 : 1);
    AudioManager::sound_switch();
    FlurryMsg::Report_Language(GameSettings::language());
}

void SettingPanel::CardSize() {
    GameSettings::SetLargeCards(!GameSettings::largeCards());
    if (cardSizeSwitch) cardSizeSwitch->SetButtonOn(GameSettings::largeCards() ? 1 : 0);
    AudioManager::sound_switch();
}

void SettingPanel::ChangeInterface() {
    if (ThemePanel::single) ThemePanel::single->Open();
    AudioManager::PlayClick();
}

void SettingPanel::RuleIntroduce() {
    // While the guide runs, this only closes the panel, without offering the guide again or
    // playing a click.
    if (Dealer::state_guide) {
        GameControl::SetPause(false);
        Close();
        return;
    }
    // The guide's panel is opened before this one closes, and the game is left unpaused behind it.
    if (GuideManager::single) GuideManager::single->OpenCheckPanel();
    Close();
    GameControl::SetPause(false);
    AudioManager::PlayClick();
}

void SettingPanel::Policy() {
    AudioManager::PlayClick();
    Platform::urls().Open(StoreListing::PrivacyUrl());
}

void SettingPanel::OnClickDone() {
    AudioManager::PlayClick();
    Close();
}

}  // namespace scopa
