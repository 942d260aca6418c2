// The services of both scenes: the process-long owners of the advertising client and the
// analytics reporter; and, on the table scene, the local reward card and the rating prompt.
#include <string>

#include "engine/Node.h"
#include "presentation/FocusScope.h"
#include "presentation/Panel.h"
#include "scenes/MainScene.h"
#include "scenes/SceneKit.h"
#include "services/ADController.h"
#include "services/AdManager.h"
#include "services/FireBaseInit.h"
#include "services/FlurryMsg.h"
#include "services/RatePanel.h"
#include "services/RewardCard.h"
#include "tutorial/GuideCharTest.h"

namespace scopa {

using namespace engine;


// Puts all the services on one node. AdManager is given the ADController as its adm, so the
// controller has to be added first.
void BuildServices(Node* root) {
    Node* n = kit::Make(root, "Services");
    auto* controller = n->AddComponent<ADController>();
    n->AddComponent<AdManager>()->adm = controller;
    n->AddComponent<FlurryMsg>();
    n->AddComponent<FireBaseInit>();
    // The guide-variant test counts the adverts watched to their end (once: both scenes build
    // the services, and the table's copy gives way to the loading screen's).
    if (AdManager::onWatchedToEnd().empty()) AdManager::onWatchedToEnd().Subscribe(GuideCharTest::Report_VideoAds);
}

// Builds the card hidden and hands RewardCard the nodes it changes: the tip, the countdown, the
// bar, the done mark and the note.
RewardCard* BuildRewardCard(Node* canvas) {
    Node* n = kit::Make(canvas, "RewardCard", {0, 0}, {720, 1260});
    kit::Mask(n, "mask", {0, 0, 0, 0.85f});
    auto* card = n->AddComponent<RewardCard>();
    Node* body = kit::Picture(n, "body", "UI/panel_dark", {0, 0}, {620, 900});
    kit::KeyLabel(body, "title", "AdTitle", 40, {0, 370}, {480, 60}, kit::kGoldText, true);
    Ref<RewardCard> self = card;
    // Shared by the round button and the labelled one, so both ways out go through OnClickClose.
    auto close = [self] {
        if (self) self->OnClickClose();
    };
    Node* x = kit::Button(body, "close", "UI/btn_round", {250, 370}, {64, 64}, close);
    kit::Picture(x, "icon", "UI/icon_close", {0, 0}, {34, 34});
    kit::DeckPicture(body, "emblem", "UI/logo", {0, 210}, {300, 173});
    card->tip = kit::Label(body, "tip", "", 28, {0, 10}, {520, 200}, kit::kCream);
    card->tip->text->wrap = true;
    Node* clock = kit::Picture(body, "clock", "UI/badge_circle", {0, -170}, {110, 110});
    clock->color = {0.18f, 0.22f, 0.3f, 1};
    card->countdown = kit::Label(clock, "countdown", "5", 56, {0, 0}, {100, 80}, Color::White(), true);
    // The done mark is a child of the clock and nearly fills it, 100 units in 110, so it covers
    // the countdown once shown.
    card->done = kit::Picture(clock, "done", "UI/check_badge", {0, 0}, {100, 100});
    card->done->SetActive(false);
    kit::Picture(body, "barFrame", "UI/bar_frame", {0, -250}, {420, 26});
    // The field is called ring, but what it receives is a straight bar that fills horizontally
    // inside its frame.
    Node* bar = kit::Picture(body, "ring", "UI/bar_fill", {0, -250}, {412, 18});
    bar->fillMethod = FillMethod::Horizontal;
    card->ring = bar;
    card->note = kit::Label(body, "note", "", 24, {0, -305}, {540, 40}, kit::kCream);
    // This card is not made by kit::ModalPanel, so it has no ready key scope and adds its own
    // FocusScope, with the Close button as its primary.
    n->AddComponent<FocusScope>()->primary = {kit::LabelledButton(body, "closeButton", "UI/btn_green", {0, -385}, {240, 80}, "Close", close)};
    // These are text keys, not texts; the tip label stays empty until one is put into it.
    card->tipKeys = {"AdTip1", "AdTip2", "AdTip3", "AdTip4", "AdTip5", "AdTip6"};
    n->SetActive(false);
    return card;
}

// Adds RatePanel to the modal's root and gives it both the panel and the body. It is returned
// hidden.
RatePanel* BuildRatePanel(Node* canvas) {
    kit::Modal m = kit::ModalPanel(canvas, "RatePanel",
                                   {.size = {600, 560}, .titleKey = "RateTitle", .titleY = 210, .titleBox = {500, 60}});
    Node* n = m.root;
    Node* body = m.body;
    auto* rate = n->AddComponent<RatePanel>();
    rate->panelBehaviour = m.panel;
    rate->panel = body;
    Node* text = kit::KeyLabel(body, "text", "RateText", 24, {0, 135}, {520, 80}, kit::kSoftInk);
    text->text->wrap = true;
    Ref<RatePanel> self = rate;
    for (int i = 0; i < 5; ++i) {
        // Names and clicks count from one, the list from zero. The third star has i 2: it stands
        // at x 0, is named star_3, calls OnClickStar(3) and its lit picture is stars[2].
        Node* star = kit::Button(body, "star_" + std::to_string(i + 1), "UI/star_off", {-180.0f + 90.0f * i, 20}, {84, 84},
                                 [self, i] {
                                     if (self) self->OnClickStar(i + 1);
                                 });
        Node* lit = kit::Picture(star, "stars_" + std::to_string(i), "UI/star_on", {0, 0}, {84, 84});
        // The lit star lies exactly over the unlit one and is made invisible by its alpha, not
        // deactivated, so it can be shown by changing the alpha alone.
        lit->alpha = 0;
        rate->stars.emplace_back(lit);
    }
    // Later and the round close button do the same thing: both call CloseRatePanel.
    rate->laterBtn = kit::LabelledButton(body, "laterBtn", "UI/btn_orange", {-135, -170}, {240, 84}, "RateLater", [self] {
        if (self) self->CloseRatePanel();
    });
    rate->rateBtn = kit::LabelledButton(body, "rateBtn", "UI/btn_green", {135, -170}, {240, 84}, "RateNow", [self] {
        if (self) self->OnRateBtnClick();
    });
    // Set here because rateBtn must exist first.
    m.keys->primary = {rate->rateBtn};
    Node* close = kit::Button(body, "close", "UI/btn_round", {248, 228}, {60, 60}, [self] {
        if (self) self->CloseRatePanel();
    });
    kit::Picture(close, "icon", "UI/icon_close", {0, 0}, {32, 32});
    n->SetActive(false);
    return rate;
}

}  // namespace scopa
