// The profile panel of the table scene and what hangs off it: the level and the statistics
// page, the rank list, the targets and the avatar choice; and the rank badges that the
// results panel's rank animation and the human seat's avatar show.
#include <string>
#include <vector>

#include "engine/Backend.h"
#include "engine/Button.h"
#include "engine/Node.h"
#include "engine/Resources.h"
#include "presentation/Panel.h"
#include "presentation/SliderControl.h"
#include "progression/ExpBar.h"
#include "progression/HeadBtn.h"
#include "progression/HeadIcon.h"
#include "progression/HeadPanel.h"
#include "progression/HistoryData.h"
#include "progression/Profile.h"
#include "progression/RankIcon.h"
#include "progression/RankMenu.h"
#include "progression/RankUpAnim.h"
#include "progression/TargetJindu.h"
#include "progression/TargetPanel.h"
#include "progression/lightSpot.h"
#include "scenes/MainScene.h"
#include "scenes/SceneKit.h"

namespace scopa {

using namespace engine;

namespace {

// Sizes the badge pictures, the pages of the rank list and their dots alike, so index t means the
// same tier in all of them. Raising it needs further numbered pictures, since the spot_ and rank_
// lists are loaded for 0 to kTiers - 1.
constexpr int kTiers = RankRules::kTiers;
constexpr float kRankPage = 230;   // canvas units between two badges of the rank list
constexpr float kListBadge = 0.7f; // a badge of the rank list at rest; the one in view grows

// The number is appended to the prefix as it stands, without padding: "UI/Target/target_1_" with
// first 1 and count 4 loads target_1_1 to target_1_4. The vector itself counts from zero, so
// target_1_1 is entry 0.
std::vector<Sprite> Sprites(const std::string& prefix, int first, int count) {
    std::vector<Sprite> out;
    for (int i = first; i < first + count; ++i) out.push_back(Resources::LoadSprite(prefix + std::to_string(i)));
    return out;
}

// The spot and gem templates every rank badge copies.
struct RankTemplates {
    // Two lightSpot components of the same build, told apart by the size of their gem: 20 units in
    // spot and 26 in gem.
    Ref<lightSpot> spot, gem;
};

// The component sits on the 28-unit spot picture, and its fields name the two layers: type is that
// outer picture and spot is the gem inside it, not the other way round.
lightSpot* MakeSpotTemplate(Node* parent, const std::string& name, float gemSize) {
    Node* n = kit::Picture(parent, name, "UI/Rank/spot_0", {0, 0}, {28, 28});
    Node* gem = kit::Picture(n, "gem", "UI/Rank/gem_normal", {0, 0}, {gemSize, gemSize});
    // The gem starts hidden, so a fresh template shows a bare spot until something activates the
    // gem.
    gem->SetActive(false);
    auto* s = n->AddComponent<lightSpot>();
    s->type = n;
    s->spot = gem;
    s->rankType = Sprites("UI/Rank/spot_", 0, kTiers);
    s->normalGem = Resources::LoadSprite("UI/Rank/gem_normal");
    s->specialGem = Resources::LoadSprite("UI/Rank/gem_special");
    return s;
}

// Finds the templates by path and uses the results at once, without a null test.
// BuildRankTemplates must therefore have run on the same canvas first, and the names
// "rankTemplates", "spot" and "gem" must agree in both places.
RankTemplates FindRankTemplates(Node* canvas) {
    return {canvas->Find("rankTemplates/spot")->GetComponent<lightSpot>(),
            canvas->Find("rankTemplates/gem")->GetComponent<lightSpot>()};
}

// The rank list and the rank animation share this builder and differ in scale. The scale is set on
// the badge's own node, so the padlock shrinks or grows with it: a 160-unit badge is 112 units
// wide at 0.7 and 208 at 1.3.
RankIcon* MakeRankIcon(Node* parent, const std::string& name, Vec2 at, float scale, const RankTemplates& templates) {
    Node* n = kit::Picture(parent, name, "UI/Rank/rank_0", at, {160, 160});
    n->localScale = {scale, scale, 1};
    auto* icon = n->AddComponent<RankIcon>();
    icon->icon = n;
    icon->levelIcons = Sprites("UI/Rank/rank_", 0, kTiers);
    // The component is handed the shared templates, not spots of its own; changing a template here
    // would change it for all the badges.
    icon->lightSpot = templates.spot;
    icon->iconSpPref = templates.gem;
    Node* lock = kit::Picture(n, "lock", "UI/icon_lock", {0, -6}, {64, 64});
    lock->SetActive(false);
    icon->lockMark = lock;
    return icon;
}

// A sub-panel of the profile: a parchment card that slides in over the intermask, with its
// title and a close button. The profile's back-key handling closes it, not the panel itself.
Node* SubPanel(Node* root, const std::string& name, const std::string& titleKey, Vec2 size, Profile* profile,
               Panel** panelOut) {
    // The title and the close button are placed from the card's size: at 640 by 860 the title is
    // at y 372 and the button at (268, 378). The shade is 0 because the profile's intermask
    // already dims what lies behind.
    kit::Modal m = kit::ModalPanel(root, name,
                                   {.size = size, .titleKey = titleKey, .titleY = size.y / 2 - 58,
                                    .titleBox = {size.x - 160, 60}, .shade = 0, .bodyAt = {0, -10}});
    Node* n = m.root;
    Node* body = m.body;
    Panel* panel = m.panel;
    panel->quickClose = false;
    Ref<Profile> p = profile;
    // The close button takes the same path as a click on the intermask, Profile::OnClickMask, so
    // the profile can put away the sub-panel and the intermask together.
    Node* close = kit::Button(body, "close", "UI/btn_round", {size.x / 2 - 52, size.y / 2 - 52}, {64, 64}, [p] {
        if (p) p->OnClickMask();
    });
    kit::Picture(close, "icon", "UI/icon_close", {0, 0}, {34, 34});
    // The card is built hidden. The caller gets two things back: the body, to fill with content,
    // and through panelOut the panel, whose node takes the caller's own component.
    n->SetActive(false);
    *panelOut = panel;
    return body;
}

// Builds the page with empty values and hands the nodes to HistoryData, which the tabs call to
// choose between two, three and four players.
HistoryData* BuildStatsPage(Node* body) {
    Node* page = kit::Make(body, "history", {0, 0}, {600, 700});
    auto* h = page->AddComponent<HistoryData>();
    kit::Picture(page, "well", "UI/rounded", {0, -40}, {610, 690})->color = {0.45f, 0.3f, 0.15f, 0.12f};

    Node* players = kit::KeyLabel(page, "playersTitle", "Players", 29, {-200, 250}, {180, 60}, kit::kInk, true);
    players->text->align = TextAlign::Left;
    Ref<HistoryData> self = h;
    // Turns a HistoryData method into a click handler. The inner lambda copies the Ref and the
    // method pointer, so it stays valid after this builder returns; ->* needs a plain pointer,
    // hence self.get().
    auto tab = [self](void (HistoryData::*f)()) {
        return [self, f] {
            if (self) (self.get()->*f)();
        };
    };
    kit::ChoiceRow tabs = kit::Choices(page, "tabs", {110, 250}, {"Players2", "Players3", "Players4"}, 112,
                                       {tab(&HistoryData::OnClick2P), tab(&HistoryData::OnClick3P),
                                        tab(&HistoryData::OnClick4P)},
                                       "B", "tabText");
    h->B2P = tabs.buttons[0];
    h->B3P = tabs.buttons[1];
    h->B4P = tabs.buttons[2];
    // The captions are stored in the order of the buttons: entry 0 belongs to B2P, 1 to B3P and 2
    // to B4P.
    for (Node* caption : tabs.captions) h->tabTexts.emplace_back(caption);
    h->title = kit::Label(page, "title", "", 32, {0, 180}, {560, 50}, kit::kInk, true);

    // Pairs a caption's text key with the HistoryData field that receives the value node, so a
    // statistic is wired up by one table entry.
    struct Line {
        const char* key;
        Ref<Node> HistoryData::*field;
    };
    // The order here is the order on the page. The loop below has its bound of 11 written out, so
    // adding or removing an entry means changing that number too.
    const Line lines[] = {{"StatGamesWon", &HistoryData::gamesWon_text},   {"StatRounds", &HistoryData::roundsComplete_text},
                          {"StatAverage", &HistoryData::avePoint_text},    {"StatBestRound", &HistoryData::maxPoint_text},
                          {"StatScopa", &HistoryData::scopa_text},         {"StatSettebello", &HistoryData::stebello_text},
                          {"StatRebello", &HistoryData::rebello_text},     {"StatNapola", &HistoryData::napopa_text},
                          {"StatLastResult", &HistoryData::lastWin},       {"StatRun", &HistoryData::lastWinCount},
                          {"StatBestRun", &HistoryData::maxWinCount}};
    for (int i = 0; i < 11; ++i) {
        // Rows are 44 high at a pitch of 48, which leaves gaps of 4. Row 0 is at 125 and row 10 at
        // -355, whose lower edge of -377 is just inside the well's at -385; a twelfth row would
        // fall outside.
        float y = 125 - 48.0f * static_cast<float>(i);
        Node* row = kit::Make(page, std::string("row_") + lines[i].key, {0, y}, {580, 44});
        // Even rows get a pale band, so the eye can follow a line from its caption to its value.
        if (i % 2 == 0) kit::Picture(row, "band", "UI/row", {0, 0}, {580, 44})->color = {1, 1, 1, 0.55f};
        Node* caption = kit::KeyLabel(row, "caption", lines[i].key, 25, {-60, 0}, {440, 40}, kit::kSoftInk, false);
        caption->text->align = TextAlign::Left;
        // The last result names its opponent too ("Lost against Beginner"): a wider value.
        float valueWidth = lines[i].field == &HistoryData::lastWin ? 340.0f : 180.0f;
        // The centre is derived from the width so that the right edge stays at 280: width 180
        // gives x 190, width 340 gives x 110. The wide box reaches into the caption's box, and the
        // opposite alignments are what keep the two texts apart.
        Node* value = kit::Label(row, "value", "-", 27, {280 - valueWidth / 2, 0}, {valueWidth, 40}, kit::kInk, true);
        value->text->align = TextAlign::Right;
        // Writes through the member pointer: for row 0 this sets h->gamesWon_text.
        h->*(lines[i].field) = value;
    }
    return h;
}

// Fills rankName and expBar of the profile as it builds, so it needs the Profile component to
// exist already. The avatar picture is a button as well, and opens the avatar choice through the
// profile rather than through its HeadIcon.
void BuildHeader(Node* body, Profile* profile) {
    Node* header = kit::Make(body, "header", {0, 415});
    kit::Picture(header, "ring", "UI/glow", {-205, 0}, {176, 176})->color = {0.3f, 0.2f, 0.1f, 0.45f};
    Ref<Profile> p = profile;
    Node* avatar = kit::Button(header, "avatar", "Head/头像1", {-205, 0}, {132, 132}, [p] {
        if (p) p->OnClickHead();
    });
    auto* icon = avatar->AddComponent<HeadIcon>();
    icon->head = avatar;
    icon->iconLev = kit::Picture(avatar, "rankBadge", "UI/Rank/rank_0", {54, -46}, {74, 74});
    icon->levelIcons = Sprites("UI/Rank/rank_", 0, kTiers);

    Node* bar = kit::Make(header, "expBar", {60, 0}, {340, 140});
    auto* expBar = bar->AddComponent<ExpBar>();
    expBar->levelText = kit::Label(bar, "levelText", "", 44, {0, 38}, {340, 56}, kit::kInk, true);
    expBar->levelText->text->align = TextAlign::Left;
    profile->rankName = kit::Label(bar, "rankName", "", 26, {0, -2}, {340, 36}, kit::kSoftInk, true);
    profile->rankName->text->align = TextAlign::Left;
    kit::Picture(bar, "frame", "UI/bar_frame", {0, -44}, {340, 32});
    // The fill is 8 units smaller than its frame both ways, which leaves a rim of 4 around it. It
    // is made after the frame and before the text, so that it lies between them.
    Node* fill = kit::Picture(bar, "expProgress", "UI/bar_fill", {0, -44}, {332, 24});
    fill->fillMethod = FillMethod::Horizontal;
    expBar->expProgress = fill;
    expBar->expbarText = kit::Label(bar, "expbarText", "", 20, {0, -44}, {320, 28}, Color::White(), true);
    expBar->expbarText->text->shadow = true;
    profile->expBar = expBar;
}

// RankMenu sits on the panel's node and drives the SliderControl below. Its icons, tierNames and
// tierDetails are filled in the same loop as the slider's objs, so one index reaches all the parts
// of a tier.
RankMenu* BuildRankList(Node* root, Profile* profile, const RankTemplates& templates) {
    Panel* panel = nullptr;
    Node* body = SubPanel(root, "rankMenu", "Ranks", {640, 860}, profile, &panel);
    auto* menu = panel->node()->AddComponent<RankMenu>();
    menu->panelBehaviour = panel;
    menu->pointsText = kit::Label(body, "pointsText", "", 26, {0, 320}, {560, 40}, kit::kSoftInk, true);

    Node* sliderNode = kit::Make(body, "slider", {0, 60}, {600, 420});
    // kit::Make gives a node without a picture, so it is marked as a raycast target here to let
    // the whole 600 by 420 area take a drag.
    sliderNode->raycastTarget = true;
    auto* slider = sliderNode->AddComponent<SliderControl>();
    menu->slider = slider;
    slider->count = kTiers;
    slider->pageWidth = kRankPage;
    slider->fadeSides = true;
    Node* content = kit::Make(sliderNode, "content");
    slider->content = content;
    for (int t = 0; t < kTiers; ++t) {
        // Pages stand at x 0, 230, 460 and so on. Their pitch must equal slider->pageWidth, which
        // is why both use kRankPage. With tier 0 centred, the badge of tier 1 spans 174 to 286 and
        // still fits in the slider's half width of 300.
        Node* page = kit::Make(content, "objs_" + std::to_string(t), {kRankPage * static_cast<float>(t), 20});
        slider->objs.emplace_back(page);
        menu->icons.emplace_back(MakeRankIcon(page, "icon", {0, 10}, kListBadge, templates));
        menu->tierNames.emplace_back(kit::Label(page, "name", "", 18, {0, -68}, {190, 28}, kit::kInk, true));
        menu->tierDetails.emplace_back(kit::Label(page, "detail", "", 14, {0, -88}, {190, 24}, kit::kSoftInk, false));
    }

    // Page dots between two arrows.
    Node* dots = kit::Make(body, "pages", {0, -200});
    slider->button_normal = Resources::LoadSprite("UI/page_dot");
    slider->button_nowPage = Resources::LoadSprite("UI/page_dot_on");
    Ref<SliderControl> s = slider;
    for (int t = 0; t < kTiers; ++t) {
        // A small dot on a tap target of a finger's size.
        float x = (static_cast<float>(t) - (kTiers - 1) / 2.0f) * 46;
        // The button has no picture of its own; the small dot inside it is what shows. Subtracting
        // half of kTiers - 1 centres the row for an odd or even number of tiers.
        Node* page = kit::Button(dots, "page_" + std::to_string(t), "", {x, 0}, {44, 44}, [s, t] {
            // OnButtonClick counts pages from one while the loop counts from zero, so the first
            // dot sends 1.
            if (s) s->OnButtonClick(t + 1);
        });
        // The slider keeps the dot pictures, not the buttons around them, because it is the
        // picture that changes between button_normal and button_nowPage.
        slider->buttonImgs.emplace_back(kit::Picture(page, "buttonImgs_" + std::to_string(t), "UI/page_dot", {0, 0}, {16, 16}));
    }
    Node* left = kit::Button(dots, "left", "UI/btn_round", {-170, 0}, {60, 60}, [s] {
        if (s) s->OnLeftClick();
    });
    Node* leftArrow = kit::Picture(left, "icon", "UI/icon_arrow", {0, 0}, {32, 32});
    // One arrow picture serves both directions. The mirroring is on the arrow alone, so the round
    // button under it is unaffected.
    leftArrow->localScale = {-1, 1, 1};
    Node* right = kit::Button(dots, "right", "UI/btn_round", {170, 0}, {60, 60}, [s] {
        if (s) s->OnRightClick();
    });
    kit::Picture(right, "icon", "UI/icon_arrow", {0, 0}, {32, 32});

    Node* howTo = kit::KeyLabel(body, "howTo", "RankHowTo", 22, {0, -310}, {540, 110}, kit::kSoftInk);
    howTo->text->wrap = true;
    return menu;
}

// Gives TargetPanel four rows of the same layout, each a TargetJindu with its own pictures, texts
// and bar. The texts start empty.
TargetPanel* BuildTargets(Node* root, Profile* profile) {
    Panel* panel = nullptr;
    Node* body = SubPanel(root, "targetPanel", "Targets", {640, 860}, profile, &panel);
    auto* targets = panel->node()->AddComponent<TargetPanel>();
    targets->panelBehaviour = panel;
    // The type is the number in the picture names, and the field is where TargetPanel finds the
    // row.
    struct Track {
        const char* name;
        int type;
        Ref<TargetJindu> TargetPanel::*field;
    };
    const Track tracks[] = {{"jindu_Round", 1, &TargetPanel::jindu_Round},
                            {"jindu_Win", 2, &TargetPanel::jindu_Win},
                            {"jindu_Settebello", 3, &TargetPanel::jindu_Settebello},
                            {"jindu_Scopa", 4, &TargetPanel::jindu_Scopa}};
    for (int i = 0; i < 4; ++i) {
        // Rows are 156 high at a pitch of 172, so they stand at 215, 43, -129 and -301 with gaps
        // of 16.
        float y = 215 - 172.0f * static_cast<float>(i);
        Node* row = kit::Picture(body, tracks[i].name, "UI/row", {0, y}, {580, 156});
        row->color = {1, 1, 1, 0.55f};
        auto* view = row->AddComponent<TargetJindu>();
        targets->*(tracks[i].field) = view;
        // For type 2 this loads target_2_1 to target_2_4. The icon made next starts on the first
        // of them, the picture at iconList[0].
        view->iconList = Sprites("UI/Target/target_" + std::to_string(tracks[i].type) + "_", 1, 4);
        view->icon = kit::Picture(row, "icon", "UI/Target/target_" + std::to_string(tracks[i].type) + "_1", {-212, 0},
                                  {132, 132});
        view->title = kit::Label(row, "title", "", 28, {70, 42}, {400, 40}, kit::kInk, true);
        view->title->text->align = TextAlign::Left;
        view->shuoming = kit::Label(row, "shuoming", "", 21, {70, 4}, {400, 34}, kit::kSoftInk);
        view->shuoming->text->align = TextAlign::Left;
        kit::Picture(row, "barFrame", "UI/bar_frame", {15, -40}, {290, 28});
        Node* fill = kit::Picture(row, "progressImg", "UI/bar_fill", {15, -40}, {282, 20});
        fill->fillMethod = FillMethod::Horizontal;
        view->progressImg = fill;
        view->jindu = kit::Label(row, "jindu", "", 22, {230, -40}, {110, 30}, kit::kInk, true);
    }
    return targets;
}

// Builds one HeadBtn for each avatar. The buttons report to the shared HeadPanel through their
// headPanel field.
HeadPanel* BuildAvatars(Node* root, Profile* profile) {
    Panel* panel = nullptr;
    Node* body = SubPanel(root, "headPanel", "ChooseAvatar", {640, 860}, profile, &panel);
    auto* heads = panel->node()->AddComponent<HeadPanel>();
    heads->panelBehaviour = panel;
    // Both frames are loaded once before the loop and handed to all the buttons, which can then
    // switch colour without a lookup.
    Sprite green = Resources::LoadSprite("UI/frame_green"), orange = Resources::LoadSprite("UI/frame_orange");
    for (int i = 0; i < HeadPanel::iconCount; ++i) {
        // Four columns, filled row by row: i % 4 is the column and the integer division i / 4 the
        // row. Avatar 5 is column 1 of row 1, at x -74 and y 35.
        float x = -222 + 148.0f * static_cast<float>(i % 4), y = 190 - 155.0f * static_cast<float>(i / 4);
        Node* btnNode = kit::Make(body, "HeadBtns_" + std::to_string(i), {x, y}, {136, 136});
        // The button is a bare node with its pictures stacked on it as children, so it must be
        // made a raycast target by hand.
        btnNode->raycastTarget = true;
        auto* btn = btnNode->AddComponent<HeadBtn>();
        Ref<HeadBtn> b = btn;
        btnNode->AddComponent<engine::Button>()->onClick.Subscribe([b] {
            if (b) b->OnClick();
        });
        btn->headPanel = heads;
        btn->bg = kit::Picture(btnNode, "bg", "UI/glow", {0, 0}, {150, 150});
        btn->bg->color = {0.3f, 0.2f, 0.1f, 0.45f};
        btn->headicon = kit::Picture(btnNode, "headicon", HeadPanel::AvatarPicture(i), {0, 0}, {112, 112});
        btn->frame = kit::Picture(btnNode, "frame", "UI/frame_orange", {0, 0}, {128, 128});
        btn->frame_green = green;
        btn->frame_orange = orange;
        btn->adbtn = kit::Picture(btnNode, "adbtn", "UI/ad_badge", {40, -40}, {52, 52});
        // Added in loop order, so HeadBtns[i] is the button that shows AvatarPicture(i).
        heads->HeadBtns.emplace_back(btn);
    }
    Node* hint = kit::KeyLabel(body, "hint", "AvatarHint", 22, {0, -270}, {540, 90}, kit::kSoftInk);
    hint->text->wrap = true;
    return heads;
}

}  // namespace

// Must run before BuildProfilePanel and BuildRankUpAnim on the same canvas, since both look the
// templates up. The inactive parent keeps the templates themselves off the screen.
void BuildRankTemplates(Node* canvas) {
    Node* t = kit::Make(canvas, "rankTemplates");
    t->SetActive(false);
    MakeSpotTemplate(t, "spot", 20);
    MakeSpotTemplate(t, "gem", 26);
}

// Adds the Profile component before any content, because the header, the sub-panels and the click
// handlers all need it. The panel is hidden again at the end and returned for its owner to open.
Profile* BuildProfilePanel(Node* canvas) {
    RankTemplates templates = FindRankTemplates(canvas);
    kit::Modal m = kit::ModalPanel(canvas, "ProfilePanel",
                                   {.size = {660, 1170}, .titleKey = "Profile", .titleSize = 44, .titleY = 530,
                                    .titleBox = {500, 64}, .bodyAt = {0, -10}});
    Node* n = m.root;
    Node* body = m.body;
    Panel* panel = m.panel;
    auto* profile = n->AddComponent<Profile>();
    profile->panelBehaviour = panel;
    Ref<Profile> self = profile;
    // The same pattern as the tabs of the statistics page: a Profile method becomes a handler that
    // does nothing when the Ref is empty.
    auto call = [self](void (Profile::*f)()) {
        return [self, f] {
            if (self) (self.get()->*f)();
        };
    };
    Node* close = kit::Button(body, "close", "UI/btn_round", {270, 530}, {68, 68}, call(&Profile::Close));
    kit::Picture(close, "icon", "UI/icon_close", {0, 0}, {36, 36});

    BuildHeader(body, profile);
    profile->history = BuildStatsPage(body);
    kit::LabelledButton(body, "rankBtn", "UI/btn_blue", {-205, -495}, {196, 84}, "ProfileRanks", call(&Profile::OnClickRank));
    kit::LabelledButton(body, "targetBtn", "UI/btn_orange", {0, -495}, {196, 84}, "ProfileTargets",
                        call(&Profile::OnClickTarget));
    kit::LabelledButton(body, "headBtn", "UI/btn_green", {205, -495}, {196, 84}, "ProfileAvatar", call(&Profile::OnClickHead));

    // Made after the profile's body and before the sub-panels, so it covers the page and its
    // buttons while an open sub-panel lies above it. Building it later would put it over the
    // sub-panels.
    Node* intermask = kit::Mask(n, "intermask", {0, 0, 0, 0.45f});
    intermask->AddComponent<engine::Button>()->onClick.Subscribe(call(&Profile::OnClickMask));
    intermask->SetActive(false);
    profile->intermask = intermask;
    profile->rankMenu = BuildRankList(n, profile, templates);
    profile->targetPanel = BuildTargets(n, profile);
    profile->headPanel = BuildAvatars(n, profile);
    n->SetActive(false);
    return profile;
}

// Needs the canvas as well as the parent, because the badge templates hang from the canvas.
RankUpAnim* BuildRankUpAnim(Node* parent, Node* canvas) {
    RankTemplates templates = FindRankTemplates(canvas);
    // The node stands 40 above its parent's centre. The veil's offset of -40 cancels that, so the
    // veil is centred on the parent, and its double canvas size leaves no edge in view.
    Node* n = kit::Make(parent, "rankupAnim", {0, 40}, {460, 560});
    auto* anim = n->AddComponent<RankUpAnim>();
    // The results go on under it: a veil dims them and the panel hides what it covers.
    kit::Picture(n, "veil", "UI/white", {0, -40}, {engine::kCanvasWidth * 2.0f, engine::kCanvasHeight * 2.0f})->color = {0, 0, 0, 0.55f};
    kit::Picture(n, "backdrop", "UI/panel_solid", {0, 0}, {460, 560});
    kit::Picture(n, "light", "UI/back_light", {0, 20}, {440, 440})->color = {1, 0.9f, 0.5f, 0.55f};
    // Both badges have the same scale; icon_up starts 250 units above icon_temp, which is in the
    // middle of the backdrop.
    anim->icon_temp = MakeRankIcon(n, "icon_temp", {0, 0}, 1.3f, templates);
    anim->icon_up = MakeRankIcon(n, "icon_up", {0, 250}, 1.3f, templates);
    anim->caption = kit::Label(n, "caption", "", 32, {0, -200}, {420, 50}, kit::kGoldText, true);
    anim->caption->text->shadow = true;
    n->SetActive(false);
    return anim;
}

// Dresses an avatar node and a HeadIcon that already exist, rather than making them. Unlike the
// profile's header, a click here goes to the HeadIcon's own OnClick.
void BuildSeatHeadIcon(Node* head, HeadIcon* icon) {
    head->raycastTarget = true;
    Ref<HeadIcon> self = icon;
    head->AddComponent<engine::Button>()->onClick.Subscribe([self] {
        if (self) self->OnClick();
    });
    icon->head = head;
    icon->iconLev = kit::Picture(head, "rankBadge", "UI/Rank/rank_0", {36, 30}, {54, 54});
    icon->levelIcons = Sprites("UI/Rank/rank_", 0, kTiers);
}

}  // namespace scopa
