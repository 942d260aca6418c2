#pragma once
// GameSettings: the player's settings, read from the preference store on every access
// (no caching): sound, music, animation speed with the game-speed factor `sec`, large cards,
// language.
#include <array>
#include <string>

#include "engine/Event.h"

namespace scopa {

struct LanguageList {
    static inline const std::string EN = "English";
    static inline const std::string IT = "Italian";
    static inline const std::array<std::string, 2> all = {EN, IT};
};

class GameSettings {
public:
    static engine::Event<>& onLanguageChange();

    static bool sound();  // "Sound On", true when absent (and then stored)
    static void SetSoundSwitch(bool state);
    static bool music();  // "Music On", true when absent (and then stored)
    static void SetMusicSwitch(bool state);
    static float animSpeed();  // "AnimationSpeed", 1 when absent (and then stored)
    static void SetAnimSpeed(float s);
    // The factor every play delay is multiplied by: 1 / animSpeed; 0 for an animation
    // speed of exactly −1; 0.33 under the debug triple speed.
    static float sec();
    // "LargeCards": the hand and the table drawn larger; false when absent.
    static bool largeCards();
    static void SetLargeCards(bool large);
    // One of LanguageList: a stored name that is not falls back to English. None stored yet,
    // reading it makes the first-run choice.
    static std::string language();
    // The first-run choice, made once: the first of the device's languages that the game has,
    // else English, stored as the language and as the installation's.
    static void ChooseFirstLanguage();
    // Switches English <-> Italian and raises onLanguageChange (the text tables follow the
    // stored language at their next lookup).
    static void ChangeLanguage();

    static void ResetStatics();

    static constexpr const char* kSoundKey = "Sound On";
    static constexpr const char* kMusicKey = "Music On";
    static constexpr const char* kAnimSpeedKey = "AnimationSpeed";
    static constexpr const char* kLargeCardsKey = "LargeCards";
    static constexpr const char* kInstallLanguageKey = "Install_Language";
};

}  // namespace scopa
