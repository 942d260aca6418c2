#pragma once
// Option: the options panel and the stored game options — table size, match length and
// the three rule variants. Three presets shape the choice: quick (always a single round),
// classical (2 players, to 11, no variants, locked) and custom (free, remembered under its
// own keys, and the only one that offers a choice of opponent). The static getters read the
// store on every call (through StoredOptions, where the panel says which preset is in force).
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Object.h"
#include "settings/OptionsPanel.h"
#include "settings/StoredOptions.h"

namespace scopa {

class Panel;
class StepSelector;
class SwitchBtn;

class Option : public engine::Component<Option>, public OptionsPanel {
public:
    static constexpr int kClassicalPlayers = 2;  // the classical preset: two players to 11, no variants
    static inline Option* single = nullptr;

    engine::Ref<SwitchBtn> assoBtn, rebelloBtn, napolaBtn;
    engine::Ref<SwitchBtn> playerSwitch, winModeSwitch, presetBtn;
    engine::Ref<StepSelector> opponentChoice;  // the levels weakest first (OpponentLevels::kAll)
    engine::Ref<engine::Node> preset1, preset2;
    engine::Ref<engine::Node> presetCustom;  // the custom preset's note, shown in their place
    bool isCustomMode = false;
    bool isStandardMode = false;
    int option_playerCount = 2;
    bool option_AcetakeAll = false, option_rebello = false, option_napola = false;
    std::string option_mode = "OneRound";
    OpponentLevel option_opponent = OpponentLevel::Classic;  // pending; only the custom preset keeps another
    bool option_standmode = false, option_customMode = false;
    int playerCount_custom = 2;
    bool Asso_Pigliatutto_custom = false, Rebello_custom = false, Napola_custom = false;
    std::string Mode_custom = "OneRound";
    OpponentLevel Opponent_custom = OpponentLevel::Classic;
    engine::Ref<engine::Node> mask;
    std::vector<engine::Ref<engine::Node>> msgObj;
    engine::Ref<Panel> panelBehaviour;

    // ----- stored options (StoredOptions, which the layers below read) -----
    static int playerCount() { return StoredOptions::playerCount(); }
    static bool Asso_Pigliatutto() { return StoredOptions::Asso_Pigliatutto(); }
    static bool Rebello() { return StoredOptions::Rebello(); }
    static bool Napola() { return StoredOptions::Napola(); }
    static std::string Mode() { return StoredOptions::Mode(); }
    // The level the computer seats play: the custom preset's choice while it is in force.
    static OpponentLevel Opponent() { return StoredOptions::Opponent(); }
    static constexpr const char* kCustomOpponentKey = StoredOptions::kCustomOpponentKey;
    static void SetMode(const std::string& mode) { StoredOptions::SetMode(mode); }
    static void SetAsso(bool b) { StoredOptions::SetAsso(b); }
    static void SetRebello(bool b) { StoredOptions::SetRebello(b); }
    static void SetNapola(bool b) { StoredOptions::SetNapola(b); }
    void SetPlayerCount(int i);
    // The stored table size and match length are ones a match can be played with.
    static bool StoredOptionsValid();
    // Sets the preset flags to the one that gives the stored options: classical when they are
    // its own, custom when they are the remembered custom ones or not a single round, else quick.
    void TakeStoredPreset();

    // ----- OptionsPanel -----
    bool StandardPresetInForce() const override { return isStandardMode; }
    bool CustomPresetInForce() const override { return isCustomMode; }
    void LeaveStandardPreset() override { isStandardMode = false; }
    void TakePreset(bool standard, bool custom) override {
        isStandardMode = standard;
        isCustomMode = custom;
    }

    // ----- the panel -----
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDestroy() override;
    void Init();
    void StandardMode() override;
    void CustomMode();
    void QuickMode();
    void GetCustomOption();
    void ComfirmOption() override;
    void StartGame() override;
    void Open() override;
    void Close();
    void InitBtn();
    void UpdateBtn();

    void OnClickQuick();
    void OnClickClassical();
    void OnClickCustom();
    void OnClickPlayerCount(int i);
    void OnClickGameMode(int i);
    void OnClickAsso();
    void OnClickRebello();
    void OnClickNapola();
    // The opponent's level by its place among the five, and a step up (+1) or down (-1).
    void OnClickOpponent(int i);
    void OnClickOpponentStep(int step);
    void OnClickDone();
    void OnClickBack();
    void OnClickQuestMark(int i);
    void OnClickMask();
    std::string QuestMarkText(int i) const;

private:
    void UnlockAll();
    void ShowPresetNotes(bool custom);
    void ShowOnSwitches(int players, const std::string& mode, bool asso, bool rebello, bool napola, OpponentLevel opponent);
    // The opponent's selector: free in the custom preset, Classic locked in the others.
    void ShowOpponent(bool custom);
};

}  // namespace scopa
