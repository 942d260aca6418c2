#pragma once
// GameData: the one component of the table scene that prepares the process: it asks for
// 60 frames per second and makes sure the localisation service exists before anything
// reads a text; at start it prepares a new installation. Its statics hold the debug test mode, the supported languages and the
// first language choice.
#include <array>
#include <string>

#include "engine/Behaviour.h"
#include "settings/GameSettings.h"
#include "settings/PlayState.h"

namespace scopa {

class GameData : public engine::Component<GameData> {
public:
    // The flags live in PlayState, the languages in LanguageList, where the layers below read them.
    static inline bool& TestMode = PlayState::TestMode;
    static inline const std::array<std::string, 2>& languageList = LanguageList::all;
    static inline bool& firstPlay = PlayState::firstPlay;  // this process ran the first-run set-up

    void Awake() override;
    void Start() override { InitPlayerData(); }

    // A new player is one whose store holds no "Install Version".
    static bool isNewPlayer();
    // The first-run set-up; the version is stored last, so a cut-short first run repeats.
    void InitPlayerData();
    static void InitTest();

    // The first-run language choice: the device language if supported, else English (the
    // settings make it, reading the language before any was chosen).
    static void InitLanguage() { GameSettings::ChooseFirstLanguage(); }
    static std::string GetSystemLanguage();
    static void ResetStatics();

    static constexpr const char* kInstallLanguageKey = GameSettings::kInstallLanguageKey;
    static constexpr const char* kInstallVersionKey = "Install Version";
    static constexpr float kInitTestDelay = 0.1f;
};

}  // namespace scopa
