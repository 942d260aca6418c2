// The verifiable deal on the table scene: the deal code (the commitment of the round in play)
// small at the top, between the top bar's buttons; the seed at the foot of the results panel;
// and the pop-up that explains both, over the results panel.
#include "engine/Button.h"
#include "engine/Node.h"
#include "match/FairDealBadge.h"
#include "match/FairDealPanel.h"
#include "presentation/FocusScope.h"
#include "presentation/Panel.h"
#include "scenes/MainScene.h"
#include "scenes/SceneKit.h"
#include "scoring/EndPanel.h"

namespace scopa {

using namespace engine;

namespace {

constexpr Color kGold{1.0f, 0.86f, 0.35f, 1};
constexpr float kChipHeight = 46;  // a tap target, with text of 24 units

FairDealPanel* BuildPanel(Node* canvas) {
    kit::Modal m = kit::ModalPanel(canvas, "FairDealPanel",
                                   {.size = {600, 820}, .titleKey = "FairDealTitle", .titleSize = 38, .titleY = 282,
                                    .titleBox = {520, 56}});
    Node* body = m.body;
    auto* p = m.root->AddComponent<FairDealPanel>();
    p->panelBehaviour = m.panel;
    kit::Picture(body, "icon", "UI/icon_lock", {0, 340}, {56, 56})->color = kit::kInk;
    Node* text = kit::KeyLabel(body, "text", "FairDealText", 25, {0, 70}, {520, 360}, kit::kInk);
    text->text->wrap = true;
    text->text->align = TextAlign::Left;
    // The code and the seed on a recess, as the results panel shows them.
    Node* plate = kit::Picture(body, "plate", "UI/rounded", {0, -190}, {520, 130});
    plate->color = {0.45f, 0.33f, 0.22f, 0.18f};
    kit::KeyLabel(plate, "codeTitle", "DealCode", 26, {-120, 30}, {240, 40}, kit::kInk, true)->text->align = TextAlign::Left;
    p->code = kit::Label(plate, "code", "", 30, {120, 30}, {250, 40}, kit::kInk, true);
    p->code->text->align = TextAlign::Right;
    kit::KeyLabel(plate, "seedTitle", "DealSeed", 26, {-120, -30}, {240, 40}, kit::kInk, true)->text->align = TextAlign::Left;
    p->seed = kit::Label(plate, "seed", "", 26, {95, -30}, {300, 40}, kit::kInk);
    p->seed->text->align = TextAlign::Right;
    Ref<FairDealPanel> self = p;
    m.keys->primary = {kit::LabelledButton(body, "close", "UI/btn_green", {0, -330}, {240, 80}, "Close", [self] {
        if (self) self->Close();
    })};
    m.root->SetActive(false);
    return p;
}

// A dark pill with the padlock and one line of text; tapping it opens the explanation.
FairDealBadge* BuildBadge(Node* parent, const std::string& name, Vec2 at, float width, FairDealPanel* panel) {
    Node* holder = kit::Make(parent, name, at);
    auto* badge = holder->AddComponent<FairDealBadge>();
    Ref<FairDealBadge> self = badge;
    Node* chip = kit::Button(holder, "chip", "UI/rounded", {0, 0}, {width, kChipHeight}, [self] {
        if (self) self->OnClick();
    });
    chip->color = {0, 0, 0, 0.45f};
    kit::Picture(chip, "icon", "UI/icon_lock", {-width / 2 + 26, 0}, {28, 28})->color = kGold;
    badge->label = kit::Label(chip, "label", "", 24, {16, 1}, {width - 66, kChipHeight - 6}, kGold, true);
    badge->chip = chip;
    badge->panel = panel;
    chip->SetActive(false);
    return badge;
}

}  // namespace

void BuildFairDeal(Node* canvas, EndPanel* results) {
    FairDealPanel* panel = BuildPanel(canvas);
    // Between the options and the settings buttons, above the top seat, shown with them.
    BuildBadge(canvas, "dealCode", {0, 604}, 236, panel)->barButton = canvas->Find("TopUI/OptionBtn");
    FairDealBadge* seed = BuildBadge(results->node(), "dealSeed", {0, -553}, 560, panel);
    seed->reveal = true;
    seed->titleKey = "DealSeedOfRound";
}

}  // namespace scopa
