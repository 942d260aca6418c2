#include "tutorial/GuideManager.h"

#include <algorithm>

#include "engine/Input.h"
#include "engine/Node.h"
#include "match/CardCatcher.h"
#include "match/Dealer.h"
#include "match/PlayerInfo.h"
#include "match/TableCards.h"
#include "presentation/AudioManager.h"
#include "presentation/Card.h"
#include "presentation/CardCopy.h"
#include "presentation/CardViewCtrl.h"
#include "presentation/Localization.h"
#include "presentation/Panel.h"
#include "progression/HistoryData.h"
#include "progression/StartTheme.h"
#include "rules/GameConstants.h"
#include "services/FlurryMsg.h"
#include "settings/GameSettings.h"
#include "settings/KeptOptions.h"
#include "settings/OptionsPanel.h"
#include "settings/PlayState.h"
#include "settings/StoredOptions.h"
#include "tutorial/Dealer_Guide.h"
#include "tutorial/GuideBanner.h"
#include "tutorial/GuideCharTest.h"

namespace scopa {

using engine::NextFrame;
using engine::Node;
using engine::WaitForSeconds;

namespace {
constexpr int kSteps = 8;
constexpr float kBeforeCaptureEnds = 0.05f;  // step 7 appears just before the scopa lands

std::string Text(const std::string& key) { return Localization::instance().GetStringByKey(key); }
}  // namespace

// ----------------------------------------------------------------------------- lifecycle

void GuideManager::Awake() {
    single = this;
    GuideSteps::current = this;
    GuideText.clear();
}

void GuideManager::OnEnable() { SetGuideBanner(); }

void GuideManager::Start() {
    GuideText.assign(kSteps, "");
    OnLanguageChange();
    languageToken_ = GameSettings::onLanguageChange().Subscribe([this] { OnLanguageChange(); });
    viewToken_ = CardViewCtrl::AddViewChangeCallback([this] { OnViewChange(); });
    // A card the player taps takes the step's highlight away.
    tapToken_ = PlayerInfo::onCardTapped().Subscribe([this] { HideHighLight(true); });
    deckToken_ = StartTheme::onConfirmed().Subscribe([this] { CheckGuide(); });
}

void GuideManager::Update() {
    // A copy follows its card, which may still be settling into place.
    for (size_t i = 0; i < highlightTarget.size() && i < originals_.size(); ++i)
        if (highlightTarget[i] && highlightTarget[i]->activeSelf() && originals_[i])
            PlaceOver(highlightTarget[i].get(), originals_[i].get());
}

void GuideManager::OnDestroy() {
    if (languageToken_) GameSettings::onLanguageChange().Unsubscribe(languageToken_);
    if (viewToken_) CardViewCtrl::RemoveCallback(viewToken_);
    if (tapToken_) PlayerInfo::onCardTapped().Unsubscribe(tapToken_);
    if (deckToken_) StartTheme::onConfirmed().Unsubscribe(deckToken_);
    deckToken_ = 0;
    languageToken_ = 0;
    viewToken_ = 0;
    tapToken_ = 0;
    if (GuideSteps::current == this) GuideSteps::current = nullptr;
    if (single == this) single = nullptr;
}

void GuideManager::SetGuideBanner() {
    // The default goes in first, so an installation without a stored group, or with group 0, keeps
    // it.
    guideBanner = guideBanner_def;
    if (!GuideCharTest::hasTest()) return;
    std::string type = GuideCharTest::GetType();
    if (type == GuideCharTest::Girl3D) guideBanner = guideBanner_3d;
    else if (type == GuideCharTest::Girl3D_Head) guideBanner = guideBanner_head;
}

// ----------------------------------------------------------------------------- texts

void GuideManager::OnLanguageChange() { OnViewChange(); }

// A step that names cards has texts of its own for the decks that show them otherwise: the
// French deck (diamonds for coins, J Q K for the figures), and the regional decks, whose
// players call the figures by name (fante, cavallo, re), the Siciliane's fante being a woman,
// the donna. The first variant the language has is taken, else the step's own text.
std::vector<std::string> GuideManager::TextVariants(int deck) {
    switch (deck) {
    case 1: return {"_Diamond"};
    case 2:
    case 3:
    case 5: return {"_Regional"};
    case 4: return {"_Siciliane", "_Regional"};
    default: return {};
    }
}

void GuideManager::OnViewChange() {
    const Localization& words = Localization::instance();
    const std::vector<std::string> variants = TextVariants(CardViewCtrl::cardview_id());
    GuideText.resize(kSteps);
    for (int n = 1; n <= kSteps; ++n) {
        const std::string step = "Guide_Step" + std::to_string(n);
        std::string key = step;
        for (const std::string& variant : variants)
            if (words.Has(step + variant)) {
                key = step + variant;
                break;
            }
        GuideText[static_cast<size_t>(n - 1)] = Text(key);
    }
}

std::string GuideManager::GetGuideText(int n) const {
    if (n < 1 || n > static_cast<int>(GuideText.size())) return "";
    return GuideText[static_cast<size_t>(n - 1)];
}

void GuideManager::SetGuideText(const std::string& str) {
    // All three variants get the words, so the text is right whichever of them SetGuideBanner
    // picks.
    for (auto* b : {&guideBanner_def, &guideBanner_3d, &guideBanner_head})
        if (*b) (*b)->SetText(str);
}

// ----------------------------------------------------------------------------- the offer

void GuideManager::CheckGuide() {
    if (checkPanel && checkPanel->isOpen()) CloseCheckPanel();
    Show();
    SetGuideText(Text("Guide_Request"));
    if (guideBanner) guideBanner->ShowButton();
}

void GuideManager::OpenCheckPanel() {
    if (checkPanel) checkPanel->Open();
}

void GuideManager::CloseCheckPanel() {
    if (checkPanel) checkPanel->Close();
}

void GuideManager::OnClickYes() {
    if (checkPanel && checkPanel->isOpen()) CloseCheckPanel();
    StartGuide();
    if (!prepared) {
        PrepareGuide();
        prepared = false;
    }
    PlayState::SetPause(false);
    if (guideBanner) guideBanner->HideButton();
    PlayState::waitSelect = false;
    AudioManager::PlayClick();
    FlurryMsg::Report_GuidePlay("yes");
}

void GuideManager::OnClickNo() {
    Dealer* d = Dealer::single;
    if (firstGuide) {
        // The match already dealt goes on as a classical one: two players, to 11, no variants.
        StoredOptions::SetMode(GameMode::Point11);
        if (d) {
            d->round.SetMode(GameMode::Point11);
            d->isStandardMode = true;
        }
        if (OptionsPanel* o = OptionsPanel::current) {
            o->StandardMode();
            o->ComfirmOption();
        }
        HistoryData::AddGameStart(d && !d->match().playerMode.empty() ? d->match().playerMode : GameMode::Player2);
    }
    firstGuide = false;
    AudioManager::PlayClick();
    if (guideBanner) guideBanner->HideButton();
    PlayState::SetPause(false);
    PlayState::waitSelect = false;
    EndGuide();
    Hide();
    if (Dealer::state_gaming) PlayState::SetPause(false);
    else if (OptionsPanel::current) OptionsPanel::current->Open();
    if (checkPanel && checkPanel->isOpen()) CloseCheckPanel();
    FlurryMsg::Report_GuidePlay("no");
}

// ----------------------------------------------------------------------------- running the guide

void GuideManager::StartGuide() {
    Dealer::state_guide = true;
    if (OptionsPanel::current) OptionsPanel::current->LeaveStandardPreset();
    step = 0;
    StopSteps();
    ClearHighLights();
}

void GuideManager::PrepareGuide() {
    prepared = true;
    // The guide's single round with no variants is not the player's choice: it comes back after.
    if (!firstGuide) KeptOptions::Keep();
    StoredOptions::SetAsso(false);
    StoredOptions::SetRebello(false);
    StoredOptions::SetNapola(false);
    StoredOptions::SetMode(GameMode::OneRound);
    if (Dealer* d = Dealer::single) {
        d->NewGame(2, GameMode::OneRound);
        if (d->Dealer_Guide) d->Dealer_Guide->NewGame();
    }
    PlayState::SetPause(true);
}

void GuideManager::SetFirstGuide(bool b) {
    firstGuide = b;
    if (b) FlurryMsg::Report_GuideStep("Start");
}

void GuideManager::EndGuide() {
    Dealer::state_guide = false;
    prepared = false;
    KeptOptions::PutBack();
    // A step cut short must not leave its mask over the next game.
    if (running_) Hide();
    StopSteps();
    ClearHighLights();
    if (firstGuide) {
        if (OptionsPanel* o = OptionsPanel::current) {
            o->StandardMode();
            o->ComfirmOption();
        }
        firstGuide = false;
    }
}

void GuideManager::StopSteps() {
    StopAllCoroutines();
    running_ = 0;
    if (holdingPause_) PlayState::SetPause(false);
    holdingPause_ = false;
}

bool GuideManager::Enter(int n) {
    // Steps run strictly in order and never overlap. With step at 3, only Enter(4) succeeds:
    // Enter(5) fails because 3 is not 4, and a repeated Enter(4) fails while running_ is 4.
    if (step != n - 1 || running_ != 0) return false;
    running_ = n;
    SetGuideText(GetGuideText(n));
    return true;
}

void GuideManager::Run(engine::Routine routine) { StartCoroutine(std::move(routine)); }

void GuideManager::Done(int n) {
    step = n;
    running_ = 0;
}

void GuideManager::HumansTurn(const std::vector<CardId>& hand) {
    auto holds = [&hand](CardId c) { return std::find(hand.begin(), hand.end(), c) != hand.end(); };
    if (holds("c-4")) Step2();
    else if (holds("d-9")) Step3();
    else if (holds("d-7")) Step5();
    else if (holds("s-5")) Step6();
}

bool GuideManager::HoldsDeal() {
    if (step != 3) return false;
    Step4();
    return true;
}

bool GuideManager::HoldsSweep() {
    if (step != 7) return false;
    Step8();
    return true;
}

// 1: a capture by equal value, the 6 in hand takes the 6 on the table.
void GuideManager::Step1() {
    if (!Enter(1)) return;
    HighLightHand(2);
    HighLightTable(4);
    // The hand starts with three cards, so a size of 2 means one has been played. Steps 2 and 3
    // wait for 1 and 0 in the same way.
    Run(UntilHandAtMost(1, 2));
}

// 2: a capture by a sum, the 4 takes the ace and the 3.
void GuideManager::Step2() {
    if (!Enter(2)) return;
    HighLightHand(1);
    HighLightTable(2);
    HighLightTable(3);
    Run(UntilHandAtMost(2, 1));
}

// 3: the 9 takes the single 9 rather than the 7 and the 2.
void GuideManager::Step3() {
    if (!Enter(3)) return;
    HighLightHand(1);
    HighLightTable(1);
    HighLightTable(2);
    HighLightTable(3);
    Run(UntilHandAtMost(3, 0));
}

// 4: the hands are empty and three more cards each are dealt.
void GuideManager::Step4() {
    if (!Enter(4)) return;
    Show();
    Run(UntilPressed(4, [] {
        if (Dealer::single) Dealer::single->NextDeal();
    }));
}

// 5: the settebello takes the 7 on the table.
void GuideManager::Step5() {
    if (!Enter(5)) return;
    HighLightHand(2);
    HighLightTable(1);
    Run(UntilHandAtMost(5, 2));
}

// 6: the 5 takes the last card on the table, a scopa; step 7 follows its capture.
void GuideManager::Step6() {
    if (!Enter(6)) return;
    Show();
    HighLightHand(1);
    Run(SweepStep());
}

// 7: what a scopa is worth. The computer waits until the player has read it.
void GuideManager::Step7() {
    if (!Enter(7)) return;
    Show();
    if (!PlayState::pause) {
        PlayState::SetPause(true);
        holdingPause_ = true;
    }
    Run(UntilPressed(7, [this] {
        if (holdingPause_) PlayState::SetPause(false);
        holdingPause_ = false;
    }));
}

// 8: the deck is finished; the last capturer takes what lies on the table.
void GuideManager::Step8() {
    if (!Enter(8)) return;
    Show();
    Run(UntilPressed(8, [] {
        if (Dealer::single) Dealer::single->NextDeal();
    }));
}

// Checks the hand once per frame and ends at once if it is already small enough or if mainPlayer
// is not set.
engine::Routine GuideManager::UntilHandAtMost(int n, size_t cards) {
    while (mainPlayer && mainPlayer->HandCard.size() > cards) co_await NextFrame();
    HideHighLight(true);
    Done(n);
}

engine::Routine GuideManager::UntilPressed(int n, std::function<void()> then) {
    while (!PressedOrDragged()) co_await NextFrame();
    // Marks the step complete before the follow-up runs, so a step that the next deal triggers
    // finds step already at n and can enter.
    Done(n);
    if (then) then();
    Hide();
}

engine::Routine GuideManager::SweepStep() {
    auto first = [this] {
        return mainPlayer && !mainPlayer->HandCard.empty() && mainPlayer->HandCard.front()
                   ? mainPlayer->HandCard.front()->card_name
                   : std::string();
    };
    // Watches the front card, the one highlighted, rather than the hand size: in the scripted hand
    // the 5 stands before the 6, so the name changes when the 5 is played.
    const std::string played = first();
    while (first() == played) co_await NextFrame();
    Hide();
    Dealer* d = Dealer::single;
    float capture = d && d->catcher ? d->catcher->animDt : 0;
    // Waits out the capture animation less 0.05, scaled by the game speed: 0.30 with a factor of 2
    // gives 0.50 seconds. A capture shorter than 0.05 would give a negative wait, which is raised
    // to 0.
    co_await WaitForSeconds(std::max(0.0f, (capture - kBeforeCaptureEnds) * GameSettings::sec()));
    // Must precede Step7, whose Enter asks for step 6 completed and no step running.
    Done(6);
    Step7();
}

bool GuideManager::PressedOrDragged() {
    return engine::Input::AnyKeyDown() ||
           (engine::Input::touchCount() > 0 && engine::Input::GetTouch(0).phase == engine::TouchPhase::Moved);
}

// ----------------------------------------------------------------------------- what the steps show

void GuideManager::Show() {
    if (mask) mask->SetActive(true);
    if (guideBanner) guideBanner->node()->SetActive(true);
}

void GuideManager::Hide() {
    if (mask) mask->SetActive(false);
    if (guideBanner) guideBanner->node()->SetActive(false);
}

void GuideManager::HighLightCard(Card* card) {
    if (!card || !mask) return;
    Show();
    Node* copy = CopyCardInto(card, mask.get(), true);
    highlightTarget.emplace_back(copy);
    originals_.emplace_back(card->node());
}

void GuideManager::HighLightHand(int position) {
    if (!mainPlayer) return;
    auto& hand = mainPlayer->HandCard;
    // A position outside the hand, as when a card has already been played, highlights nothing.
    if (position >= 1 && position <= static_cast<int>(hand.size())) HighLightCard(hand[static_cast<size_t>(position - 1)].get());
}

void GuideManager::HighLightTable(int position) {
    if (!tableCards) return;
    auto& slots = tableCards->tableCards;
    if (position < 1 || position > static_cast<int>(slots.size())) return;
    Card* card = slots[static_cast<size_t>(position - 1)].get();
    // A slot can hold a card that is not enabled; such a card is passed over.
    if (card && card->cardenable) HighLightCard(card);
}

void GuideManager::HideHighLight(bool b) {
    if (b) Hide();
    // The copies are only switched off and stay in the list, where Update skips them.
    // ClearHighLights destroys them when the guide starts or ends.
    for (auto& copy : highlightTarget)
        if (copy) copy->SetActive(false);
}

void GuideManager::ClearHighLights() {
    for (auto& copy : highlightTarget)
        if (copy) engine::Destroy(copy.get());
    highlightTarget.clear();
    originals_.clear();
}

}  // namespace scopa
