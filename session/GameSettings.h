#pragma once
// GameSettings: the player's settings, read from the preference store on every access
// (no caching): sound, music, animation speed with the game-speed factor `sec`, large cards,
// language.
#include <string>

#include "engine/Event.h"

namespace scopa {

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
    // One of GameData::languageList: a stored name that is not falls back to English.
    static std::string language();
    // Switches English <-> Italian, reloads the text tables and raises onLanguageChange.
    static void ChangeLanguage();

    static void ResetStatics();

    static constexpr const char* kSoundKey = "Sound On";
    static constexpr const char* kMusicKey = "Music On";
    static constexpr const char* kAnimSpeedKey = "AnimationSpeed";
    static constexpr const char* kLargeCardsKey = "LargeCards";
};

}  // namespace scopa
