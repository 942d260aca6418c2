/*
 * Taps and the enabling of the component both go through OnClickView, which stores the deck and
 * moves the highlight. Confirm stores the same deck again, closes the panel and raises onConfirmed
 * only while PlayState::waitSelect is set.
 */
#include "progression/StartTheme.h"

#include "presentation/AudioManager.h"
#include "presentation/CardViewCtrl.h"
#include "presentation/Panel.h"
#include "progression/ViewSelection.h"
#include "settings/PlayState.h"

namespace scopa {

void StartTheme::OnDestroy() {
    // Another instance may have taken over single in its Awake, and its pointer must survive.
    if (single == this) single = nullptr;
}

void StartTheme::OnEnable() { OnClickView(CardViewCtrl::cardview_id()); }

void StartTheme::Open() {
    if (panelBehaviour) panelBehaviour->Open();
}

void StartTheme::OnClickView(int deck) {
    // The range test comes first, so DeckIsFree is asked only about decks 0 to 3; a deck that
    // fails either test becomes deck 0.
    if (deck < 0 || deck >= kOffered || !CardViewCtrl::DeckIsFree(deck)) deck = 0;
    id = deck;
    CardViewCtrl::SetViewID(deck);
    for (size_t i = 0; i < selections.size(); ++i) {
        if (!selections[i]) continue;
        if (static_cast<int>(i) == deck) selections[i]->OnSelect();
        else selections[i]->Unselect();
    }
}

void StartTheme::Confirm() {
    AudioManager::PlayClick();
    CardViewCtrl::SetViewID(id);
    Close();
    if (PlayState::waitSelect) onConfirmed().Raise();
}

engine::Event<>& StartTheme::onConfirmed() {
    static engine::Event<> e;
    return e;
}

void StartTheme::Close() {
    if (panelBehaviour) panelBehaviour->Close();
}

}  // namespace scopa
