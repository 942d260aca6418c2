#pragma once
// SettingPanel: the settings pop-up — sound effects, music, game speed, language and the size
// of the cards, each a two-way switch that writes its setting at once — and the ways to the
// theme panel, the guided game and the privacy page. The game is paused while it is open.
#include "engine/Behaviour.h"
#include "engine/Object.h"

namespace scopa {

class Panel;
class SwitchBtn;

class SettingPanel : public engine::Component<SettingPanel> {
public:
    static inline SettingPanel* single = nullptr;
    engine::Ref<SwitchBtn> soundSwitch, animeSwitch, langSwitch, musicSwitch, cardSizeSwitch;
    engine::Ref<Panel> panelBehaviour;

    void Awake() override { single = this; }
    void OnDestroy() override {
        if (single == this) single = nullptr;
    }
    void Start() override;
    void OnEnable() override;
    void Open();
    void Close();
    void SoundEffect();
    void MusicEffect();
    void AnimeEffect();
    void Language();
    void CardSize();  // normal or large cards
    void ChangeInterface();
    void RuleIntroduce();
    void Policy();
    void OnClickDone();
};

}  // namespace scopa
