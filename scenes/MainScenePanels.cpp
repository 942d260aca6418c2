// The panels of the table scene: the results panel with its explanation and victory
// animation, the options panel, the end-of-round banner and the top bar.
#include <string>
#include <vector>

#include "engine/Button.h"
#include "engine/Node.h"
#include "engine/ParticleEmitter.h"
#include "engine/Resources.h"
#include "match/FinishAnim.h"
#include "presentation/ButtonAnim.h"
#include "presentation/FocusScope.h"
#include "presentation/HintObject.h"
#include "presentation/LanguageSprite.h"
#include "presentation/Panel.h"
#include "presentation/StackLayout.h"
#include "presentation/StepSelector.h"
#include "presentation/SwitchBtn.h"
#include "presentation/Toast.h"
#include "presentation/ToastManager.h"
#include "progression/ExpBar.h"
#include "scenes/MainScene.h"
#include "scenes/SceneKit.h"
#include "scoring/EndPanel.h"
#include "scoring/EndScoreTitle.h"
#include "scoring/JiesuanShuoming.h"
#include "scoring/PlayerScoreUI.h"
#include "scoring/WinAnim.h"
#include "session/Option.h"
#include "session/OptionBtn.h"
#include "session/SettingPanel.h"
#include "session/TopUI.h"
#include "session/settingBtn.h"

namespace scopa {

using namespace engine;

namespace {

// The category cells, the two wrapped totals and the titles beside them are all made this high,
// because separate stacks in separate columns have to stay level line by line. Change it here, not
// in one column.
constexpr float kLine = 50;                            // one line of the results table
// In row coordinates the tag's foot is at -52 - 13 = -65, exactly the row's lower edge, while the
// crown's top at 55 + 26.5 = 81.5 stands 16.5 above the upper edge. What lies above this row must
// leave room for that.
constexpr float kAvatarRow = 130;  // the avatars, the crown above them and the "You" tag below
// Low enough for the result picture above the crowns, high enough that with two lines hidden
// the totals still end above the buttons.
const Vec2 kListPos1{0, -130};  // bottom of the category block, panel-local
// The gap to the category block is 50, the height of one line.
const Vec2 kListPos2{0, -180};  // top of the totals block
// The result picture's place: its foot just clears the crown of the avatar row.
constexpr float kHeadingY = 428;
// The options panel's question marks, and how far above its row a help bubble's centre sits:
// its tail's tip then just clears the top of the "?".
constexpr float kQuestMarkX = -40;
// Worked through: the tail's centre is 92 below the bubble's centre and half its height is 16, so
// its tip is 108 below. 135 - 108 = 27 above the row, and the 46-unit question mark reaches 23,
// which leaves 4 units free. Changing the bubble's height or the tail's size means working this
// out again.
constexpr float kBubbleLift = 135;

// Makes an empty label one line high. It is placed at zero because its parent decides where it
// goes: a stacked list, or a wrapper row in which it sits at the centre.
Node* Row(Node* parent, const std::string& name, float width, float fontSize, Color color, bool bold = true) {
    Node* n = kit::Label(parent, name, "", fontSize, {0, 0}, {width, kLine}, color, bold);
    return n;
}

// Builds one side's column. Its lines are added in the same order and with the same heights as
// those of BuildTitleBlock, and both use the same two list positions; a line added, moved or
// resized in one must be changed likewise in the other, or numbers end up beside the wrong titles.
// Every column is made at the panel's centre, and nothing here spreads them out.
PlayerScoreUI* BuildSideView(Node* panel, int index) {
    Node* view = kit::Make(panel, "dataInterfaces_" + std::to_string(index), {0, 0}, {120, 600});
    auto* ui = view->AddComponent<PlayerScoreUI>();
    Node* list1 = kit::Make(view, "list1", kListPos1);
    // Stacks upward from a fixed foot, so hiding a category lowers the top of the block and leaves
    // the foot where the totals begin.
    list1->AddComponent<StackLayout>()->upward = true;
    Node* list2 = kit::Make(view, "list2", kListPos2);
    list2->AddComponent<StackLayout>();
    ui->list1 = list1;
    ui->list2 = list2;

    Node* avatars = kit::Make(list1, "avatars", {0, 0}, {120, kAvatarRow});
    // The row holds two arrangements at once, a single large avatar and a pair of smaller ones.
    // Both are left active here, so whoever fills the column has to pick one.
    Node* one = kit::Make(avatars, "one");
    kit::Picture(one, "ring", "UI/glow", {0, 0}, {118, 118})->color = {0, 0, 0, 0.3f};
    ui->icon1_1 = kit::Picture(one, "icon1_1", "Head/头像1", {0, 0}, {88, 88});
    Node* two1 = kit::Make(avatars, "two1");
    // The pair's centres are 44 apart across and 24 apart in height, so the two 64-unit pictures
    // overlap by 20 by 40 units and still fit the width meant for one.
    ui->icon2_1 = kit::Picture(two1, "icon2_1", "Head/头像1", {-22, 10}, {64, 64});
    Node* two2 = kit::Make(avatars, "two2");
    ui->icon2_2 = kit::Picture(two2, "icon2_2", "Head/头像1", {22, -14}, {64, 64});
    Node* crown = kit::Picture(avatars, "crown", "UI/crown", {0, 55}, {64, 53});
    crown->SetActive(false);
    // Only the first column gets a tag; in the others ui->you is left unset, so code that uses it
    // must allow for that.
    ui->crown = {crown};
    if (index == 0) {
        // The human's column, named under its avatars.
        Node* tag = kit::Picture(avatars, "you", "UI/rounded", {0, -52}, {112, 26});
        tag->color = {0.93f, 0.72f, 0.22f, 1};
        kit::KeyLabel(tag, "label", "You", 19, {0, 0}, {106, 26}, {0.2f, 0.12f, 0.02f, 1}, true);
        // Kept for index 0 alone, which is why the human's side has to be the first entry of the
        // panel's column list.
        ui->you = tag;
    }

    // A category's cell carries a plate behind its number when the side earned the point.
    auto cell = [&](const std::string& name) {
        Node* n = Row(list1, name, 100, 32, Color::White());
        n->sprite = Resources::LoadSprite("UI/rounded");
        // The plate starts fully transparent, so just the number shows until this node is given a
        // colour. The number has its own colour and is not affected.
        n->color = Color::Clear();
        return n;
    };
    ui->text_coin = cell("text_coin");
    ui->text_point = cell("text_point");
    ui->text_cardcount = cell("text_cardcount");
    ui->text_stebello = cell("text_stebello");
    // This line and the napola line are plain rows without a sprite, so they have no plate to tint
    // as the cells do.
    ui->text_scopa = Row(list1, "text_scopa", 110, 32, Color::White());
    ui->text_rebello = cell("text_rebello");
    ui->text_napola = Row(list1, "text_napola", 110, 32, Color::White());
    // The round and previous totals are wrapped: the list stacks the wrapper, and the label inside
    // can be moved or scaled without disturbing the stack. The final total below is stacked
    // directly.
    Node* roundRow = kit::Make(list2, "roundPointRow", {0, 0}, {110, kLine});
    ui->text_roundPoint = Row(roundRow, "text_roundPoint", 110, 32, kit::kCream);
    Node* lastRow = kit::Make(list2, "lastPointRow", {0, 0}, {110, kLine});
    ui->text_lastPoint = Row(lastRow, "text_lastPoint", 110, 32, kit::kCream);
    ui->winPoint = Row(list2, "winPoint", 110, 38, {1, 0.85f, 0.35f, 1});
    return ui;
}

// Builds the column of line titles. The lists start at the same positions as in the side columns,
// and the positions are also handed to the component so that it has them as reference values.
EndScoreTitle* BuildTitleBlock(Node* panel, EndPanel* endPanel) {
    Node* block = kit::Make(panel, "dataTitle", {-190, 0}, {240, 600});
    auto* t = block->AddComponent<EndScoreTitle>();
    t->listPos1 = kListPos1;
    t->listPos2 = kListPos2;
    Node* list1 = kit::Make(block, "list1", kListPos1);
    list1->AddComponent<StackLayout>()->upward = true;
    Node* list2 = kit::Make(block, "list2", kListPos2);
    list2->AddComponent<StackLayout>();
    t->list1 = list1;
    t->list2 = list2;

    // As high as the avatar row of the side columns, so that the first category starts at the same
    // height in both.
    Node* head = kit::Make(list1, "head", {0, 0}, {240, kAvatarRow});
    // The click handler holds a Ref and tests it before the call, so a click does nothing once the
    // Ref is empty. The other handlers in these builders follow the same pattern.
    Ref<EndPanel> panelRef = endPanel;
    kit::Button(head, "explain", "UI/icon_question", {-70, 0}, {60, 60}, [panelRef] {
        if (panelRef) panelRef->OpenShuoming();
    });
    auto titled = [&](Node* list, const std::string& name, const std::string& key, Node** bg) {
        // The title is the line itself: hiding it takes the line out of the stack. A faint band
        // across the whole panel marks every line, so the columns read as a table.
        Node* label = kit::KeyLabel(list, name, key, 28, {0, 0}, {240, kLine}, kit::kCream, true);
        // The band is a child of the title, so it disappears with its line. The block stands at x
        // -190, so the band's centre is at -190 + 182 = -8 and it runs from -326 to 310, inside
        // the 680-unit frame that ends at -340 and 340. Being 6 lower than the line, it leaves a
        // thin gap to the next band.
        Node* stripe = kit::Picture(label, "stripe", "UI/row", {182, 0}, {636, kLine - 6});
        stripe->color = {1, 1, 1, 0.06f};
        // The band is handed back only when the caller asks for it; passing nullptr means it needs
        // no separate handle.
        if (bg) *bg = stripe;
        label->text->align = TextAlign::Left;
        return label;
    };
    t->text_coin = titled(list1, "text_coin", "Coins", nullptr);
    t->text_point = titled(list1, "text_point", "Primiera", nullptr);
    t->text_cardcount = titled(list1, "text_cardcount", "Cards", nullptr);
    t->text_stebello = titled(list1, "text_stebello", "Settebello", nullptr);
    t->text_scopa = titled(list1, "text_scopa", "Scopa", nullptr);
    // One variable serves several calls, each of which overwrites it. The band must therefore be
    // copied into its field before the next titled call.
    Node* bg = nullptr;
    t->text_rebello = titled(list1, "text_rebello", "ReBello", &bg);
    t->bg_rebello = bg;
    t->text_napola = titled(list1, "text_napola", "Napola", &bg);
    t->bg_napola = bg;
    t->text_roundPoint = titled(list2, "text_roundPoint", "RoundPoints", &bg);
    t->bg_roundPoint = bg;
    t->text_lastPoint = titled(list2, "text_lastPoint", "PreviousTotal", nullptr);
    t->winPoint = titled(list2, "winPoint", "Total", nullptr);
    t->winPoint->text->fontSize = 32;
    return t;
}

// Builds the scoring explanation as a modal inside the results panel, hidden until it is opened.
// Its frame is 800 high around y -120 and so ends at -520, just under the foot of the results
// buttons at -470 - 42 = -512.
void BuildExplanation(Node* panel, EndPanel* endPanel) {
    // The frame reaches below the results panel's buttons, so that none shows under it.
    kit::Modal m = kit::ModalPanel(panel, "shuoming",
                                   {.size = {640, 800}, .titleKey = "ScoringTitle", .titleY = 335, .titleBox = {560, 60},
                                    .shade = 0.6f, .bodyAt = {0, -120}, .shadeName = "mask"});
    Node* box = m.root;
    Node* body = m.body;
    // One flowing text, so that the paragraphs are spaced alike whatever their length.
    Node* text = kit::Label(body, "text", "", 25, {0, 10}, {560, 560}, kit::kInk);
    text->text->wrap = true;
    text->text->align = TextAlign::Left;
    // The component goes on the root, the node that is switched on and off, while the label it
    // fills lies in the body.
    box->AddComponent<JiesuanShuoming>()->text = text;
    Ref<EndPanel> panelRef = endPanel;
    Node* close = kit::LabelledButton(body, "close", "UI/btn_orange", {0, -330}, {220, 72}, "Close", [panelRef] {
        if (panelRef) panelRef->CloseShuoming();
    });
    m.keys->primary = {close};
    box->SetActive(false);
}

ParticleEmitter* Particles(Node* parent, const std::string& name, Vec2 at, const ParticleSettings& s) {
    Node* n = kit::Make(parent, name, at);
    auto* e = n->AddComponent<ParticleEmitter>();
    e->settings = s;
    return e;
}

// Builds the victory animation around the heading's place, so child positions are relative to that
// height. Children are made from back to front: light, stars, sparkles and confetti, then the
// title, and last the burst, which thus lies over the title.
WinAnim* BuildVictory(Node* panel) {
    // Narrow enough to leave the explanation's "?" at the left of the avatars uncovered.
    Node* n = kit::Make(panel, "winAnim", {0, kHeadingY});
    auto* w = n->AddComponent<WinAnim>();
    // At 400 wide the light reaches x -200. The question mark is centred at -190 - 70 = -260 and
    // ends at -230, so 30 units stay free between them.
    w->backLight = kit::Picture(n, "backLight", "UI/back_light", {0, 0}, {400, 400});
    w->backLight->color = {1, 0.9f, 0.5f, 0.8f};
    w->burstStars = kit::Picture(n, "burstStars", "UI/burst_stars", {0, 0}, {360, 360});

    // Sparkles behind the title, confetti from both sides and a star burst when it lands.
    const std::vector<Color> confetti = {{1, 0.82f, 0.3f, 1}, {0.9f, 0.3f, 0.3f, 1}, {0.35f, 0.75f, 1, 1},
                                         {0.55f, 0.95f, 0.5f, 1}, {1, 1, 1, 1}};
    ParticleSettings sparkle;
    sparkle.sprite = Resources::LoadSprite("UI/particle_star");
    sparkle.rate = 14, sparkle.lifeMin = 0.6f, sparkle.lifeMax = 1.2f, sparkle.speedMin = 10, sparkle.speedMax = 40;
    sparkle.area = {320, 110}, sparkle.sizeStart = 26, sparkle.sizeEnd = 6, sparkle.alphaEnd = 0;
    sparkle.colorStart = {1, 0.95f, 0.7f, 1}, sparkle.colorEnd = {1, 0.8f, 0.3f, 1};
    ParticleSettings side;
    side.sprite = Resources::LoadSprite("UI/confetti");
    side.burst = 24, side.rate = 18, side.duration = 2.5f, side.lifeMin = 1.6f, side.lifeMax = 2.4f;
    side.speedMin = 260, side.speedMax = 420, side.spread = 40, side.gravity = {0, -420};
    side.sizeStart = side.sizeEnd = 12, side.aspect = 1.6f, side.spinMin = -360, side.spinMax = 360;
    side.alphaStart = 1, side.alphaEnd = 0.2f, side.palette = confetti;
    // Both sides are copies of one setting, which therefore has to be complete by now: a later
    // change to side would reach neither. The angles 60 and 120 mirror each other about straight
    // up, so with the emitters at x -330 and 330 both throw upward and towards the middle.
    ParticleSettings left = side, right = side;
    left.angle = 60, right.angle = 120;
    ParticleSettings burst;
    burst.sprite = Resources::LoadSprite("UI/particle_dot");
    burst.burst = 40, burst.lifeMin = 0.5f, burst.lifeMax = 0.9f, burst.speedMin = 160, burst.speedMax = 360;
    burst.sizeStart = 18, burst.sizeEnd = 4, burst.colorStart = {1, 0.9f, 0.5f, 1}, burst.colorEnd = {1, 0.6f, 0.2f, 1};
    w->p1 = Particles(n, "p1", {0, 0}, sparkle);
    w->p2 = Particles(n, "p2", {-330, -420}, left);
    w->p3 = Particles(n, "p3", {330, -420}, right);
    Node* win = kit::Make(n, "win");
    win->AddComponent<LanguageSprite>()->key = "VICTORY";
    w->win = win;
    w->p0 = Particles(n, "p0", {0, 0}, burst);
    n->SetActive(false);
    return w;
}

// Builds a row of choices and ties it to a SwitchBtn. Keys and clicks are matched by position, so
// both lists must have the same order and length.
SwitchBtn* BuildSwitch(Node* parent, const std::string& name, Vec2 at, const std::vector<std::string>& keys,
                       float choiceWidth, const std::vector<std::function<void()>>& clicks) {
    kit::ChoiceRow row = kit::Choices(parent, name, at, keys, choiceWidth, clicks);
    auto* sw = row.row->AddComponent<SwitchBtn>();
    // Button i and caption i belong to the same choice. They are appended together so that one
    // index serves both lists.
    for (size_t i = 0; i < row.buttons.size(); ++i) {
        sw->btns.emplace_back(row.buttons[i]);
        sw->texts.emplace_back(row.captions[i]);
    }
    return sw;
}

// The opponent's levels, one at a time between a previous and a next arrow on a switch's track.
StepSelector* BuildStepSelector(Node* parent, const std::string& name, float y, std::function<void()> previous,
                                std::function<void()> next) {
    constexpr float kWidth = 284, kArrow = 48, kRight = 288;  // as wide as a two-way switch of 134-unit choices
    // Placed by its right edge: 288 - 284 / 2 = 146 is the centre. The width equals 2 * 134 + 16,
    // the two choices and the track's margin.
    Node* row = kit::Make(parent, name, {kRight - kWidth / 2, y}, {kWidth, 66});
    kit::Picture(row, "track", "UI/switch_track", {0, 0}, {kWidth, 66})->color = {0.45f, 0.33f, 0.22f, 0.5f};
    auto* selector = row->AddComponent<StepSelector>();
    // The numbers fill the track exactly. The arrows' centres are at 142 - 8 - 24 = 110, so they
    // cover 86 to 134 on each side, and the 172 left between them reaches to 86. The pill is drawn
    // 6 narrower, which leaves 3 units before each arrow.
    float arrowX = kWidth / 2 - 8 - kArrow / 2, pillWidth = kWidth - 16 - 2 * kArrow;
    selector->pill = kit::Picture(row, "pill", "UI/switch_on", {0, 0}, {pillWidth - 6, 54});
    selector->caption = kit::KeyLabel(row, "caption", "OpponentClassic", 26, {0, 1}, {pillWidth - 24, 50}, Color::White(), true);
    // Finger-sized targets around small chevrons; the previous one points left.
    selector->previous = kit::Button(row, "previous", "", {-arrowX, 0}, {kArrow, 58}, std::move(previous));
    kit::Picture(selector->previous.get(), "icon", "UI/icon_arrow", {0, 0}, {30, 30})->localScale = {-1, 1, 1};
    selector->next = kit::Button(row, "next", "", {arrowX, 0}, {kArrow, 58}, std::move(next));
    kit::Picture(selector->next.get(), "icon", "UI/icon_arrow", {0, 0}, {30, 30});
    // The keys follow the order of OpponentLevels::kAll, so a position in one list is the same
    // position in the other. The starting choice is set after the loop, when the keys are in
    // place.
    for (OpponentLevel level : OpponentLevels::kAll) selector->keys.emplace_back(OpponentLevels::TextKey(level));
    selector->SetChoice(1);
    return selector;
}

}  // namespace

// Builds the whole results panel and leaves it hidden. The order of the steps is also the drawing
// order: the dimming mask and the frame first, the contents over them, and the explanation last so
// that it covers everything, the buttons included.
EndPanel* BuildResultsPanel(Node* canvas) {
    Node* n = kit::Make(canvas, "EndPanel", {0, 0}, {720, 1260});
    auto* panel = n->AddComponent<EndPanel>();
    kit::Mask(n, "mask", {0, 0, 0, 0.55f});
    // Down to below the buttons, where the round's seed is revealed.
    panel->frame = kit::Picture(n, "frame", "UI/panel_dark", {0, -45}, {680, 1110});
    panel->winAnim = BuildVictory(n);
    Node* anchor = kit::Make(n, "resultAnchor", {0, kHeadingY + EndPanel::kResultY});
    panel->resultText = kit::Picture(anchor, "resultText", "Sprite/English/A DRAW!", {0, EndPanel::kResultY});
    panel->resultText->SetActive(false);
    panel->heading = kit::KeyLabel(n, "heading", "RoundOver", 54, {0, kHeadingY}, {600, 80}, {1, 0.86f, 0.35f, 1}, true);
    panel->heading->text->shadow = true;
    panel->heading->SetActive(false);
    // The nodes placed from the heading's height, gathered so that the panel can handle them as
    // one group whichever of them is showing.
    panel->followTitle = {anchor, panel->heading, panel->winAnim->node()};
    panel->dataTitle = BuildTitleBlock(n, panel);
    // Four columns are always made, as many as the largest table has players. The index is the
    // position in the list, and 0 is the human's side.
    for (int i = 0; i < 4; ++i) panel->dataInterfaces.emplace_back(BuildSideView(n, i));
    Ref<EndPanel> self = panel;
    panel->nextRound = kit::LabelledButton(n, "nextRound", "UI/btn_green", {0, -470}, {300, 84}, "NextRound", [self] {
        if (self) self->NextRound();
    });
    // It has the same place and size as the next-round button, so only one of the two should be
    // visible at a time.
    panel->nextGame = kit::LabelledButton(n, "nextGame", "UI/btn_green", {0, -470}, {300, 84}, "NewGame", [self] {
        if (self) self->NewGame();
    });
    // Between the totals and the buttons, whom the match is against.
    panel->opponentText = kit::Label(n, "opponentText", "", 26, {0, -372}, {560, 40}, kit::kCream);
    n->AddComponent<FocusScope>()->primary = {panel->nextGame, panel->nextRound};
    BuildExplanation(n, panel);
    // Looked up by name because BuildExplanation returns nothing. The call above must come first,
    // and the name must stay the same as the one given to the modal.
    panel->shuoming = n->Find("shuoming");
    n->SetActive(false);
    return panel;
}

// Builds the options panel and leaves it hidden. The controls only forward clicks to the Option
// component and are handed to it as fields, so the rules for what a click changes are not found
// here.
Option* BuildOptionsPanel(Node* canvas) {
    kit::Modal m = kit::ModalPanel(canvas, "OptionPanel",
                                   {.size = {640, 1040}, .titleKey = "GameOptions", .titleSize = 44, .titleY = 455,
                                    .titleBox = {560, 64}});
    Node* n = m.root;
    Node* body = m.body;
    auto* o = n->AddComponent<Option>();
    o->panelBehaviour = m.panel;

    Ref<Option> opt = o;
    // Turns a member function without arguments into a click handler. The Ref and the member
    // pointer are captured by value, so the handler remains usable after this builder has
    // returned.
    auto call = [opt](void (Option::*f)()) {
        return [opt, f] {
            if (opt) (opt.get()->*f)();
        };
    };
    // The same with a fixed number. It is copied when the handler is made, so each button built in
    // a loop keeps its own value of i.
    auto callInt = [opt](void (Option::*f)(int), int i) {
        return [opt, f, i] {
            if (opt) (opt.get()->*f)(i);
        };
    };
    o->presetBtn = BuildSwitch(body, "presetBtn", {0, 365}, {"PresetQuick", "PresetClassical", "PresetCustom"}, 184,
                               {call(&Option::OnClickQuick), call(&Option::OnClickClassical), call(&Option::OnClickCustom)});
    // This note covers y 287 to 323 and the next one 254 to 290, while the custom note fills 253
    // to 323. They share the space, so the custom note starts hidden and must not be shown
    // together with these two.
    o->preset1 = kit::KeyLabel(body, "preset1", "PresetQuickNote", 22, {0, 305}, {580, 36}, kit::kInk);
    o->preset2 = kit::KeyLabel(body, "preset2", "PresetClassicalNote", 22, {0, 272}, {580, 36}, kit::kInk);
    // The custom preset's own note, where the other two stand.
    o->presetCustom = kit::KeyLabel(body, "presetCustom", "PresetCustomNote", 22, {0, 288}, {560, 70}, kit::kInk);
    o->presetCustom->text->wrap = true;
    o->presetCustom->SetActive(false);

    auto rowTitle = [&](const std::string& name, const std::string& key, float y, float width) {
        // The title stops short of the question mark or the switch; a longer translation is set smaller.
        Node* l = kit::KeyLabel(body, name, key, 29, {-290 + width / 2, y}, {width, 60}, kit::kInk, true);
        l->text->align = TextAlign::Left;
        return l;
    };
    // Three choices of 124 units end where the variant switches end.
    constexpr float kThreeWay = 124, kThreeWayX = 288 - (3 * kThreeWay + 16) / 2;
    rowTitle("playersTitle", "Players", 185, 180);
    // The handlers receive the number of players itself, 2 to 4, unlike the match length below,
    // whose handlers receive the position of the choice, 0 to 2. The switch is 3 * 124 + 16 = 388
    // wide, so its centre at 94 puts its right edge at 288.
    o->playerSwitch = BuildSwitch(body, "playerSwitch", {kThreeWayX, 185}, {"Players2", "Players3", "Players4"}, kThreeWay,
                                  {callInt(&Option::OnClickPlayerCount, 2), callInt(&Option::OnClickPlayerCount, 3),
                                   callInt(&Option::OnClickPlayerCount, 4)});
    rowTitle("lengthTitle", "MatchLength", 90, 180);
    o->winModeSwitch = BuildSwitch(body, "winModeSwitch", {kThreeWayX, 90}, {"OneRound", "Points11", "Points21"}, kThreeWay,
                                   {callInt(&Option::OnClickGameMode, 0), callInt(&Option::OnClickGameMode, 1),
                                    callInt(&Option::OnClickGameMode, 2)});

    // One table line per rule variant. The two member pointers say which handler the switch calls
    // and which Option field receives the finished switch, so the loop needs no case for each
    // variant.
    struct Variant {
        const char* name;
        const char* key;
        void (Option::*click)();
        Ref<SwitchBtn> Option::*field;
    };
    const Variant variants[] = {{"assoBtn", "AceTakesAll", &Option::OnClickAsso, &Option::assoBtn},
                                {"rebelloBtn", "ReBello", &Option::OnClickRebello, &Option::rebelloBtn},
                                {"napolaBtn", "Napola", &Option::OnClickNapola, &Option::napolaBtn}};
    // Gives -30, -125 and -220 for the variants and -315 for the opponent. The help bubbles use it
    // too, so moving a row moves its bubble along.
    auto rowY = [](int row) { return -30.0f - 95.0f * static_cast<float>(row); };  // the variants, then the opponent
    for (int i = 0; i < 3; ++i) {
        float y = rowY(i);
        rowTitle(std::string(variants[i].name) + "Title", variants[i].key, y, 210);
        // The number passed on is the row's index, and the bubbles are stored in the same order
        // further down. A new row must keep both in step.
        kit::Button(body, "questMark_" + std::to_string(i), "UI/icon_question", {kQuestMarkX, y}, {46, 46},
                    callInt(&Option::OnClickQuestMark, i))
            ->color = {0.55f, 0.38f, 0.2f, 1};
        // Choice 0 is on and choice 1 off; both flip the pending flag.
        o->*(variants[i].field) = BuildSwitch(body, variants[i].name, {168, y}, {"On", "Off"}, 112,
                                              {call(variants[i].click), call(variants[i].click)});
    }
    // The opponent, chosen in the custom preset among five levels: too many for a row of
    // choices, so one name at a time between two arrows, ending where the variant switches end.
    constexpr int kOpponentRow = 3;
    rowTitle("opponentTitle", "Opponent", rowY(kOpponentRow), 210);
    kit::Button(body, "questMark_3", "UI/icon_question", {kQuestMarkX, rowY(kOpponentRow)}, {46, 46},
                callInt(&Option::OnClickQuestMark, kOpponentRow))
        ->color = {0.55f, 0.38f, 0.2f, 1};
    // The arrows send a step of -1 or 1, not a level. What happens at either end of the list is up
    // to the handler.
    o->opponentChoice = BuildStepSelector(body, "opponentChoice", rowY(kOpponentRow),
                                          callInt(&Option::OnClickOpponentStep, -1), callInt(&Option::OnClickOpponentStep, 1));

    kit::LabelledButton(body, "back", "UI/btn_orange", {-135, -430}, {220, 80}, "Back", call(&Option::OnClickBack));
    m.keys->primary = {kit::LabelledButton(body, "done", "UI/btn_green", {135, -430}, {220, 80}, "Done", call(&Option::OnClickDone))};

    // Help bubbles over a mask that closes them.
    Node* mask = kit::Mask(body, "mask", {0, 0, 0, 0.25f});
    mask->AddComponent<engine::Button>()->onClick.Subscribe(call(&Option::OnClickMask));
    mask->SetActive(false);
    o->mask = mask;
    // The bound is inclusive because the opponent's row, index 3, has a bubble as well, which
    // makes four.
    for (int i = 0; i <= kOpponentRow; ++i) {
        float y = rowY(i);
        // Above its row, with the tail down at the "?" that opened it.
        Node* bubble = kit::Picture(body, "msgObj_" + std::to_string(i), "UI/bubble", {20, y + kBubbleLift}, {560, 160});
        // Positions are relative to the bubble, whose centre is at x 20. Subtracting that puts the
        // tail at panel x -40, under which the question marks stand. Of its 32 units, 4 overlap
        // the bubble's lower edge so that no seam shows.
        kit::Picture(bubble, "tail", "UI/bubble_tail", {kQuestMarkX - 20, -80 + 4 - 16}, {40, 32});
        Node* text = kit::Label(bubble, "text", "", 23, {0, 0}, {510, 140}, kit::kInk);
        text->text->wrap = true;
        // The bubble lies over the mask, so it needs to catch clicks itself; its button calls the
        // same handler, and a tap on the text closes the help just as a tap beside it does.
        bubble->raycastTarget = true;
        bubble->AddComponent<engine::Button>()->onClick.Subscribe(call(&Option::OnClickMask));
        bubble->SetActive(false);
        o->msgObj.emplace_back(bubble);
    }
    n->SetActive(false);
    return o;
}

// Builds the end-of-round banner with the experience bar and leaves it hidden. The texts for
// level, bar and gained experience start empty, so they have to be filled before the banner is
// shown.
FinishAnim* BuildFinishBanner(Node* canvas) {
    Node* n = kit::Make(canvas, "finishAnim", kTablePosition);
    auto* f = n->AddComponent<FinishAnim>();
    // A bare node that carries nothing but a position, 700 above the banner's own origin.
    f->trans = kit::Make(n, "trans", {0, 700});
    Node* finish = kit::Make(n, "finish");
    finish->AddComponent<LanguageSprite>()->key = "ROUND OVER";
    f->finish = finish;
    Node* bar = kit::Make(n, "expBar", {0, -110}, {420, 90});
    auto* expBar = bar->AddComponent<ExpBar>();
    kit::Picture(bar, "frame", "UI/bar_frame", {0, -10}, {380, 30});
    Node* fill = kit::Picture(bar, "expProgress", "UI/bar_fill", {0, -10}, {372, 22});
    // Progress is shown by filling part of the picture from one side, so its size stays at 372 by
    // 22, which leaves a border of 4 within the 380 by 30 frame.
    fill->fillMethod = FillMethod::Horizontal;
    expBar->expProgress = fill;
    expBar->levelText = kit::Label(bar, "levelText", "", 26, {-130, 24}, {140, 36}, Color::White(), true);
    expBar->expbarText = kit::Label(bar, "expbarText", "", 24, {120, 24}, {160, 36}, kit::kCream);
    f->expBar = expBar;
    Node* expText = kit::Label(n, "expText", "", 44, {0, 40}, {240, 60}, {1, 0.86f, 0.35f, 1}, true);
    expText->text->shadow = true;
    f->expText = expText;
    n->SetActive(false);
    return f;
}

void BuildTopBar(Node* canvas) {
    Node* bar = kit::Make(canvas, "TopUI", {0, 592});
    bar->AddComponent<TopUI>();
    Node* options = kit::Picture(bar, "OptionBtn", "UI/btn_round", {-318, 0}, {72, 72});
    // These two buttons are plain pictures and not kit buttons, so they must be made to receive
    // clicks by hand. The components added next give them their behaviour.
    options->raycastTarget = true;
    options->AddComponent<OptionBtn>();
    options->AddComponent<ButtonAnim>();
    kit::Picture(options, "icon", "UI/icon_options", {0, 0}, {42, 42});
    Node* settings = kit::Picture(bar, "settingBtn", "UI/btn_round", {318, 0}, {72, 72});
    settings->raycastTarget = true;
    settings->AddComponent<settingBtn>();
    settings->AddComponent<ButtonAnim>();
    kit::Picture(settings, "icon", "UI/icon_settings", {0, 0}, {42, 42});
}

// Builds the toast and the short hint line, both hidden. The manager sits on the anchor, which
// stays active while the toast below it is switched off and on.
void BuildToasts(Node* canvas) {
    Node* anchor = kit::Make(canvas, "toasts", {0, 630});
    auto* manager = anchor->AddComponent<ToastManager>();
    Node* n = kit::Make(anchor, "toast", {0, Toast::kTop}, {560, 130});
    auto* toast = n->AddComponent<Toast>();
    Node* bg = kit::Picture(n, "bg", "UI/panel_dark", {0, 0}, {560, 130});
    toast->bg = bg;
    toast->icon = kit::Picture(bg, "icon", "UI/Target/target_1_1", {-215, 0}, {96, 96});
    toast->title = kit::Label(bg, "title", "", 28, {40, 36}, {420, 40}, {1, 0.86f, 0.35f, 1}, true);
    toast->title->text->align = TextAlign::Left;
    toast->shuoming = kit::Label(bg, "shuoming", "", 24, {40, 2}, {420, 34}, kit::kCream);
    toast->shuoming->text->align = TextAlign::Left;
    kit::Picture(bg, "barFrame", "UI/bar_frame", {10, -36}, {320, 22});
    Node* fill = kit::Picture(bg, "progressImg", "UI/bar_fill", {10, -36}, {314, 16});
    fill->fillMethod = FillMethod::Horizontal;
    toast->progressImg = fill;
    toast->jindu = kit::Label(bg, "jindu", "", 24, {215, -36}, {100, 30}, Color::White(), true);
    manager->toast = toast;
    n->SetActive(false);

    // Attached to the canvas itself and not to the toast anchor, so the manager above has no
    // handle on it.
    Node* hint = kit::Picture(canvas, "hint", "UI/panel_dark", {0, -250}, {520, 70});
    auto* h = hint->AddComponent<HintObject>();
    h->hintText = kit::Label(hint, "hintText", "", 26, {0, 0}, {490, 60}, Color::White(), true);
    h->groupCanvas = hint;
    hint->SetActive(false);
}

// Builds the settings panel in the same way as the options panel: a modal, a component on its
// root, and switches handed over through a table of rows. It is left hidden.
SettingPanel* BuildSettingsPanel(Node* canvas) {
    kit::Modal m = kit::ModalPanel(canvas, "SettingPanel",
                                   {.size = {600, 1000}, .titleKey = "Settings", .titleSize = 44, .titleY = 438,
                                    .titleBox = {520, 64}});
    Node* n = m.root;
    Node* body = m.body;
    auto* s = n->AddComponent<SettingPanel>();
    s->panelBehaviour = m.panel;
    Ref<SettingPanel> self = s;
    auto call = [self](void (SettingPanel::*f)()) {
        return [self, f] {
            if (self) (self.get()->*f)();
        };
    };
    // Within this function the name Row means this struct and hides the label helper of the same
    // name above.
    struct Row {
        const char* name;
        const char* key;
        std::vector<std::string> choices;
        void (SettingPanel::*click)();
        Ref<SwitchBtn> SettingPanel::*field;
    };
    // Each row has exactly two choices, and both call the same handler without an argument. The
    // handler is therefore not told which side was pressed.
    const Row rows[] = {{"soundSwitch", "Sound", {"On", "Off"}, &SettingPanel::SoundEffect, &SettingPanel::soundSwitch},
                        {"musicSwitch", "Music", {"On", "Off"}, &SettingPanel::MusicEffect, &SettingPanel::musicSwitch},
                        {"animeSwitch", "Speed", {"SpeedNormal", "SpeedFast"}, &SettingPanel::AnimeEffect, &SettingPanel::animeSwitch},
                        {"langSwitch", "Language", {"LanguageEnglish", "LanguageItalian"}, &SettingPanel::Language, &SettingPanel::langSwitch},
                        {"cardSizeSwitch", "CardSize", {"CardsNormal", "CardsLarge"}, &SettingPanel::CardSize, &SettingPanel::cardSizeSwitch}};
    // The rows stand at 345, 253, 161, 69 and -23. The count is written out, so it must follow the
    // table, and a sixth row would land at -115, on top of the button at -125; the lower part
    // would have to move first.
    for (int i = 0; i < 5; ++i) {
        float y = 345.0f - 92.0f * static_cast<float>(i);
        Node* title = kit::KeyLabel(body, std::string(rows[i].name) + "Title", rows[i].key, 30, {-155, y}, {220, 60}, kit::kInk, true);
        title->text->align = TextAlign::Left;
        // The switch is 2 * 150 + 16 = 316 wide and starts at 120 - 158 = -38, while the title's
        // box ends at -45. Wider choices would run into the title.
        s->*(rows[i].field) = BuildSwitch(body, rows[i].name, {120, y}, rows[i].choices, 150, {call(rows[i].click), call(rows[i].click)});
    }
    kit::LabelledButton(body, "changeLook", "UI/btn_blue", {0, -125}, {400, 84}, "ChangeLook", call(&SettingPanel::ChangeInterface));
    kit::LabelledButton(body, "rules", "UI/btn_blue", {0, -220}, {400, 84}, "RuleIntroduce", call(&SettingPanel::RuleIntroduce));
    // The privacy page is a quiet link, not a call to action.
    Node* privacy = kit::Button(body, "privacy", "", {0, -303}, {400, 56}, call(&SettingPanel::Policy));
    kit::KeyLabel(privacy, "label", "Privacy", 26, {0, 0}, {400, 50}, {0.2f, 0.35f, 0.62f, 1}, true);
    // Made the primary button of the modal's focus scope, as the done button is in the options
    // panel.
    m.keys->primary = {kit::LabelledButton(body, "done", "UI/btn_green", {0, -400}, {240, 80}, "Close", call(&SettingPanel::OnClickDone))};
    n->SetActive(false);
    return s;
}

}  // namespace scopa
