#include "settings/GameSettings.h"

#include <cmath>
#include <vector>

#include "engine/Log.h"
#include "platform/CachedPref.h"
#include "platform/DeviceLanguage.h"
#include "settings/MPlayerPrefs.h"
#include "settings/PlayState.h"

namespace scopa {

namespace {
constexpr float kTripleSpeedFactor = 0.33f;
constexpr float kInstantSpeed = -1.0f;  // the speed that turns every play delay off
// Each unusable speed warns once: sec() is read several times for every card movement.
std::vector<float> warnedSpeeds;
bool warnedLanguage = false;
bool AlreadyWarned(float speed) {
    for (float w : warnedSpeeds)
        if (w == speed || (std::isnan(w) && std::isnan(speed))) return true;
    return false;
}
}  // namespace

engine::Event<>& GameSettings::onLanguageChange() {
    static engine::Event<> e;
    return e;
}

bool GameSettings::sound() {
    static CachedPref<bool> cached;
    return cached.Get([] {
        if (!MPlayerPrefs::HasKey(kSoundKey)) MPlayerPrefs::SetBool(kSoundKey, true);
        return MPlayerPrefs::GetBool(kSoundKey);
    });
}
void GameSettings::SetSoundSwitch(bool state) { MPlayerPrefs::SetBool(kSoundKey, state); }

bool GameSettings::music() {
    static CachedPref<bool> cached;
    return cached.Get([] {
        if (!MPlayerPrefs::HasKey(kMusicKey)) MPlayerPrefs::SetBool(kMusicKey, true);
        return MPlayerPrefs::GetBool(kMusicKey);
    });
}
void GameSettings::SetMusicSwitch(bool state) { MPlayerPrefs::SetBool(kMusicKey, state); }

float GameSettings::animSpeed() {
    // Read for every card that moves.
    static CachedPref<float> cached;
    return cached.Get([] {
        if (!MPlayerPrefs::HasKey(kAnimSpeedKey)) MPlayerPrefs::SetFloat(kAnimSpeedKey, 1.0f);
        return MPlayerPrefs::GetFloat(kAnimSpeedKey);
    });
}
void GameSettings::SetAnimSpeed(float s) { MPlayerPrefs::SetFloat(kAnimSpeedKey, s); }

float GameSettings::sec() {
    if (PlayState::TestMode && PlayState::tripleSpeed) return kTripleSpeedFactor;
    float speed = animSpeed();
    if (speed == kInstantSpeed) return 0;
    if (!(speed > 0)) {
        // 1 / 0 would stall every delay and a negative factor would run time backwards.
        if (!AlreadyWarned(speed)) {
            engine::Log::Warning("animation speed " + std::to_string(speed) + " is not usable; playing at normal speed");
            warnedSpeeds.push_back(speed);
        }
        return 1.0f;
    }
    return 1.0f / speed;
}

bool GameSettings::largeCards() {
    // Read every frame by the table's layout.
    static CachedPref<bool> cached;
    return cached.Get([] { return MPlayerPrefs::GetBool(kLargeCardsKey); });
}
void GameSettings::SetLargeCards(bool large) { MPlayerPrefs::SetBool(kLargeCardsKey, large); }

void GameSettings::ChooseFirstLanguage() {
    if (MPlayerPrefs::HasKey(kInstallLanguageKey)) return;
    // The first of the device's languages that the game has, as gettext picks a catalogue.
    std::string chosen, device;
    for (const std::string& preferred : DeviceLanguage::Preferred()) {
        device += (device.empty() ? "" : ", ") + preferred;
        for (auto& l : LanguageList::all)
            if (chosen.empty() && l == preferred) chosen = preferred;
    }
    engine::Log::Info("device languages: " + (device.empty() ? std::string("none") : device));
    if (chosen.empty()) chosen = LanguageList::EN;
    MPlayerPrefs::SetLanguage(chosen);
    MPlayerPrefs::SetString(kInstallLanguageKey, chosen);
}

std::string GameSettings::language() {
    // Read by every text lookup, which follows the language.
    static CachedPref<std::string> cached;
    return cached.Get([] {
        if (!MPlayerPrefs::HasKey(MPlayerPrefs::kLanguageKey)) ChooseFirstLanguage();
        std::string stored = MPlayerPrefs::GetLanguage();
        for (auto& l : LanguageList::all)
            if (l == stored) return stored;
        // The name becomes part of resource paths: anything else could reach any folder.
        if (!warnedLanguage) {
            engine::Log::Warning("stored language \"" + stored + "\" is not one of the game's; showing English");
            warnedLanguage = true;
        }
        return LanguageList::EN;
    });
}

void GameSettings::ChangeLanguage() {
    language();  // makes the first-run choice if none was made yet
    // Decided on the stored name: anything but English switches to English.
    MPlayerPrefs::SetLanguage(MPlayerPrefs::GetLanguage() == LanguageList::EN ? LanguageList::IT : LanguageList::EN);
    onLanguageChange().Raise();
}

void GameSettings::ResetStatics() {
    onLanguageChange().Clear();
    warnedSpeeds.clear();
    warnedLanguage = false;
}

}  // namespace scopa
