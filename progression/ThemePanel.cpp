/*
 * Lets the player pick a background and a deck, and sends locked ones through a rewarded advert. A
 * tap on a locked item records it in watchID or watchView and asks for the advert; the reward
 * handler set up in Awake later unlocks the recorded item, and InitBG redraws the badges. A tap on
 * an unlocked item moves the marker, then stores and reports the choice if it is new. Both kinds
 * share one reward id, so watchView decides which of them a reward is for.
 */
#include "progression/ThemePanel.h"

#include <iterator>

#include "engine/Input.h"
#include "engine/Node.h"
#include "engine/Resources.h"
#include "presentation/AudioManager.h"
#include "presentation/CardViewCtrl.h"
#include "presentation/Panel.h"
#include "services/AdManager.h"
#include "services/FlurryMsg.h"

namespace scopa {

namespace {
// An id that matches no index turns every marker off.
void ShowOnly(std::vector<engine::Ref<engine::Node>>& markers, int id) {
    for (size_t i = 0; i < markers.size(); ++i)
        if (markers[i]) markers[i]->SetActive(static_cast<int>(i) == id);
}
}  // namespace

const char* ThemePanel::BackgroundName(int id) {
    static const char* const names[] = {"Green", "Blue", "Red"};
    // The index is bounded by kBackgroundCount, so the list needs a name for each background.
    // Other ids read as the first name.
    return id >= 0 && id < CardViewCtrl::kBackgroundCount ? names[id] : names[0];
}

const char* ThemePanel::DeckName(int id) {
    static const char* const names[] = {"Italian", "English", "Napoletane", "Piacentine", "Siciliane", "Trevigiane"};
    // Stops the build when a deck is added without a name here.
    static_assert(std::size(names) == CardViewCtrl::kDeckCount);
    return id >= 0 && id < CardViewCtrl::kDeckCount ? names[id] : names[0];
}

void ThemePanel::Awake() {
    single = this;
    // From creation, closed or open: the reward may come while the panel is closed.
    rewardToken_ = AdManager::onReward().Subscribe([this](int id) {
        if (id != AdManager::kBackground) return;
        // A deck request leaves watchView at 0 or more, while a background request resets it to
        // -1.
        if (watchView >= 0) UnlockView_Callback();
        else UnlockBG_Callback();
    });
}

void ThemePanel::Start() {
    // The previews follow the table whenever its background changes.
    token_ = CardViewCtrl::onBackgroundChange().Subscribe([this] { OnBackgroundChange(); });
    OnBackgroundChange();
}

void ThemePanel::OnDestroy() {
    // Both handlers capture this, so they must be gone before the component is. A token of 0 means
    // there is no subscription, as when Start has not run.
    if (token_) CardViewCtrl::onBackgroundChange().Unsubscribe(token_);
    if (rewardToken_) AdManager::onReward().Unsubscribe(rewardToken_);
    token_ = 0;
    rewardToken_ = 0;
    if (single == this) single = nullptr;
}

void ThemePanel::OnEnable() {
    InitBG();
    int bg = CardViewCtrl::background_id();
    // A chosen background that reads as locked (only a hand-edited store has one) is shown as
    // chosen, without asking for an advert each time the panel opens.
    if (CardViewCtrl::GetBGUnlock(bg)) OnClickBG(bg);
    else MarkBG(bg);
    // As with the background, a deck chosen while it reads as locked is shown as chosen.
    int deck = CardViewCtrl::cardview_id();
    ShowOnly(viewSfx, deck);
    // Deck 5 opens page 2, so the chosen deck is in view from the start.
    ShowPage(deck / kDecksAPage);
    OnBackgroundChange();
}

void ThemePanel::Update() {
    if (engine::Input::BackKeyDown()) Close();
}

void ThemePanel::Open() {
    if (panelBehaviour) panelBehaviour->Open();
    // Close turns this back on; until then the settings panel underneath must not react to the
    // back key.
    if (settingsPanel) settingsPanel->quickClose = false;
}

void ThemePanel::Close() {
    // Update calls this on each back key press, so without the check the click would sound with
    // the panel already closed.
    if (!panelBehaviour || !panelBehaviour->isOpen()) return;
    AudioManager::PlayClick();
    // The callback holds its own reference to the settings panel and so does not need this
    // component when it runs.
    engine::Ref<Panel> settings = settingsPanel;
    panelBehaviour->Close([settings] {
        if (settings) settings->quickClose = true;
    });
}

void ThemePanel::InitBG() {
    for (int i = 0; i < CardViewCtrl::kBackgroundCount; ++i) {
        bool locked = !CardViewCtrl::GetBGUnlock(i);
        size_t k = static_cast<size_t>(i);
        // The marker lists may be shorter than the number of backgrounds or decks, or have empty
        // slots; those entries are skipped.
        if (k < adSfx.size() && adSfx[k]) adSfx[k]->SetActive(locked);
        if (k < lockSfx.size() && lockSfx[k]) lockSfx[k]->SetActive(locked);
    }
    for (int deck = 0; deck < CardViewCtrl::kDeckCount; ++deck) {
        bool locked = !CardViewCtrl::GetViewUnlock(deck);
        size_t k = static_cast<size_t>(deck);
        if (k < viewAdSfx.size() && viewAdSfx[k]) viewAdSfx[k]->SetActive(locked);
        if (k < viewLockSfx.size() && viewLockSfx[k]) viewLockSfx[k]->SetActive(locked);
    }
}

void ThemePanel::ShowPage(int p) {
    // The remainder of a negative number is negative in C++, hence the added kPageCount: with
    // three pages, -1 becomes 2 and 3 becomes 0.
    page = ((p % kPageCount) + kPageCount) % kPageCount;
    for (size_t i = 0; i < viewBtns.size(); ++i)
        if (viewBtns[i]) viewBtns[i]->SetActive(static_cast<int>(i) / kDecksAPage == page);
    for (size_t i = 0; i < pageDots.size(); ++i)
        if (pageDots[i]) pageDots[i]->sprite = engine::Resources::LoadSprite(static_cast<int>(i) == page ? "UI/page_dot_on" : "UI/page_dot");
}

void ThemePanel::MarkBG(int id) { ShowOnly(selectSfx, id); }

void ThemePanel::OnClickBG(int id) {
    if (id < 0 || id >= CardViewCtrl::kBackgroundCount) return;
    if (!CardViewCtrl::GetBGUnlock(id)) {
        watchID = id;
        // Drops an earlier deck request; otherwise the reward for this background would unlock
        // that deck.
        watchView = -1;
        AdManager::UserChoseToWatchAd(AdManager::kBackground);
        // Leaves before MarkBG, so the marker stays on the background in use.
        return;
    }
    MarkBG(id);
    if (id != CardViewCtrl::background_id()) {
        CardViewCtrl::SetBackgoundID(id);
        FlurryMsg::Report_Background(BackgroundName(id));
    }
}

void ThemePanel::OnClickView(int id) {
    if (id < 0 || id >= CardViewCtrl::kDeckCount) return;
    if (!CardViewCtrl::GetViewUnlock(id)) {
        // watchID can keep its old value, because the reward handler looks at watchView first.
        watchView = id;
        AdManager::UserChoseToWatchAd(AdManager::kBackground);
        return;
    }
    ShowOnly(viewSfx, id);
    if (id != CardViewCtrl::cardview_id()) {
        CardViewCtrl::SetViewID(id);
        FlurryMsg::Report_CardDeck(DeckName(id));
    }
}

void ThemePanel::UnlockBG_Callback() {
    if (watchID < 0 || watchID >= CardViewCtrl::kBackgroundCount) return;
    CardViewCtrl::UnlockBG(watchID);
    InitBG();
}

// Unlocked, not chosen: the player taps the deck again, as with a background.
void ThemePanel::UnlockView_Callback() {
    if (watchView < 0 || watchView >= CardViewCtrl::kDeckCount) return;
    CardViewCtrl::UnlockView(watchView);
    // Cleared once used, so that a later reward goes to the background branch again.
    watchView = -1;
    InitBG();
}

void ThemePanel::OnBackgroundChange() {
    engine::Sprite current = engine::Resources::LoadSprite(CardViewCtrl::BackgroundPath(CardViewCtrl::background_id()));
    for (auto& preview : BGs)
        if (preview) preview->sprite = current;
}

}  // namespace scopa
