#pragma once
// ThemePanel: the choice of card deck and table background, opened from the settings panel.
// Both decks and the first background are free; the other backgrounds open with a rewarded
// advert and show its badge until then. A choice applies at once to the whole table.
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/Object.h"

namespace scopa {

class Panel;

class ThemePanel : public engine::Component<ThemePanel> {
public:
    static inline ThemePanel* single = nullptr;
    std::vector<engine::Ref<engine::Node>> adSfx;      // per background: the advert badge of a locked one
    std::vector<engine::Ref<engine::Node>> lockSfx;    // per background: the padlock and shade of a locked one
    std::vector<engine::Ref<engine::Node>> selectSfx;  // per background: the selection marker
    std::vector<engine::Ref<engine::Node>> viewSfx;    // per deck: the selection marker
    std::vector<engine::Ref<engine::Node>> BGs;        // previews of the current background
    int watchID = 0;                                   // the background waiting for an advert's reward
    engine::Ref<Panel> panelBehaviour;
    engine::Ref<Panel> settingsPanel;  // underneath; its back key waits while this one is open

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void Update() override;
    void OnDestroy() override;

    void Open();
    void Close();
    void InitBG();
    void OnClickBG(int id);
    void OnClickView(int id);
    void UnlockBG_Callback();
    void OnBackgroundChange();

    static const char* BackgroundName(int id);  // "Green", "Blue", "Red"
    static const char* DeckName(int id);        // "Italian", "English"

private:
    void MarkBG(int id);
    engine::HeldToken token_;
    engine::HeldToken rewardToken_;
};

}  // namespace scopa
