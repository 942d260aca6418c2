#pragma once
// ThemePanel: the choice of card deck and table background, opened from the settings panel.
// The decks show two at a time, on pages the arrows and dots turn. The first four decks and
// the first background are free; the other two decks and backgrounds open with a rewarded
// advert and show its badge until then. A choice applies at once to the whole table.
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/Object.h"
#include "presentation/CardViewCtrl.h"

namespace scopa {

class Panel;

class ThemePanel : public engine::Component<ThemePanel> {
public:
    static inline ThemePanel* single = nullptr;
    std::vector<engine::Ref<engine::Node>> adSfx;      // per background: the advert badge of a locked one
    std::vector<engine::Ref<engine::Node>> lockSfx;    // per background: the padlock and shade of a locked one
    std::vector<engine::Ref<engine::Node>> selectSfx;  // per background: the selection marker
    std::vector<engine::Ref<engine::Node>> viewSfx;    // per deck: the selection marker
    std::vector<engine::Ref<engine::Node>> viewAdSfx;  // per deck: the advert badge of a locked one
    std::vector<engine::Ref<engine::Node>> viewLockSfx;  // per deck: the padlock and shade of a locked one
    std::vector<engine::Ref<engine::Node>> viewBtns;   // per deck: its button, shown on its page
    std::vector<engine::Ref<engine::Node>> pageDots;   // per page: the dot, lit on the page shown
    std::vector<engine::Ref<engine::Node>> BGs;        // previews of the current background
    int watchID = 0;                                   // the background waiting for an advert's reward
    int watchView = -1;                                // the deck waiting for it, when a deck asked last
    int page = 0;                                      // the page of decks shown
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
    void UnlockView_Callback();
    void OnBackgroundChange();
    void ShowPage(int p);  // any number: the pages go round
    void NextPage() { ShowPage(page + 1); }
    void PrevPage() { ShowPage(page - 1); }

    static constexpr int kDecksAPage = 2;
    static constexpr int kPageCount = (CardViewCtrl::kDeckCount + kDecksAPage - 1) / kDecksAPage;
    static const char* BackgroundName(int id);  // "Green", "Blue", "Red"
    static const char* DeckName(int id);        // "Italian", "English", "Napoletane", …

private:
    void MarkBG(int id);
    engine::HeldToken token_;
    engine::HeldToken rewardToken_;
};

}  // namespace scopa
