// The guided first game on the table scene: the mask over the table, the teacher's three
// banners, the check panel that offers the guide again, and the debug panel of the test mode.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/Node.h"
#include "match/PlayerInfo.h"
#include "match/TableCards.h"
#include "presentation/Card.h"
#include "presentation/FocusScope.h"
#include "presentation/Panel.h"
#include "scenes/MainScene.h"
#include "scenes/SceneKit.h"
#include "tutorial/GuideBanner.h"
#include "tutorial/GuideManager.h"
#include "tutorial/TestObj.h"

namespace scopa {

using namespace engine;

namespace {

// Goes on the two speech bubbles, while kInk goes on the parchment of the plain banner and the
// check panel.
constexpr Color kSpeechInk{0.16f, 0.16f, 0.2f, 1};
// Over the top seat: clear of the table's cards and of the human's hand, which the steps lift.
constexpr float kBannerY = 350;
constexpr float kWordsSize = 25;

// The offer's answers, under the words; the banner places them inside its backing.
Node* Answers(Node* parent, float x, Ref<GuideManager> guide) {
    Node* row = kit::Make(parent, "buttons", {x, 0});
    kit::LabelledButton(row, "no", "UI/btn_orange", {-112, 0}, {200, 76}, "No", [guide] {
        if (guide) guide->OnClickNo();
    });
    kit::LabelledButton(row, "yes", "UI/btn_green", {112, 0}, {200, 76}, "Yes", [guide] {
        if (guide) guide->OnClickYes();
    });
    row->SetActive(false);
    return row;
}

// Starts empty and wraps inside the given size; the banner's text field is how the words get in
// later.
Node* Words(Node* parent, Vec2 at, Vec2 size, Color color) {
    Node* t = kit::Label(parent, "text", "", kWordsSize, at, size, color, true);
    t->text->wrap = true;
    t->text->align = TextAlign::Left;
    t->text->lineSpacing = 1.05f;
    return t;
}

// The three banners share this place and size, so one can replace another without a jump. Their
// contents are placed relative to the banner's centre.
GuideBanner* Banner(Node* parent, const std::string& name) {
    Node* n = kit::Make(parent, name, {0, kBannerY}, {700, 440});
    n->SetActive(false);
    return n->AddComponent<GuideBanner>();
}

// A speech bubble whose tail points left, at the teacher.
Node* Bubble(Node* parent, Vec2 at, Vec2 size, float tailY) {
    // Both pictures hang from the parent, so tailY is measured from the banner's centre and not
    // from the bubble's.
    Node* bubble = kit::Picture(parent, "bubble", "UI/bubble", at, size);
    Node* tail = kit::Picture(parent, "tail", "UI/bubble_tail", {at.x - size.x / 2 - 12, tailY}, {40, 32});
    // The sprite points down, and a quarter turn clockwise points it left. Turned, it is 32 wide:
    // in FigureBanner the bubble's left edge is 100 - 234 = -134 and the tail spans -162 to -130,
    // so it overlaps the edge by 4 and shows no seam.
    tail->localEulerAngles.z = -90;
    return bubble;
}

// The plain banner: the words on a parchment with the guide's emblem.
GuideBanner* PlainBanner(Node* parent, Ref<GuideManager> guide) {
    GuideBanner* b = Banner(parent, "guideBanner_def");
    Node* n = b->node();
    Node* frame = kit::Picture(n, "frame", "UI/panel", {0, 0}, {664, 224});
    kit::DeckPicture(n, "emblem", "Guide/emblem", {-248, 6}, {124, 124});
    b->text = Words(n, {66, 4}, {456, 180}, kit::kInk);
    b->buttons = Answers(n, 66, guide);
    b->SetBacking(frame);
    return b;
}

// The teacher in full, beside her speech bubble.
GuideBanner* FigureBanner(Node* parent, Ref<GuideManager> guide) {
    GuideBanner* b = Banner(parent, "guideBanner_3d");
    Node* n = b->node();
    kit::DeckPicture(n, "teacher", "Guide/teacher", {-238, 0}, {210, 420});
    Node* bubble = Bubble(n, {100, 84}, {468, 224}, 126);
    b->text = Words(n, {100, 88}, {424, 188}, kSpeechInk);
    b->buttons = Answers(n, 100, guide);
    b->SetBacking(bubble);
    return b;
}

// The teacher's portrait beside her speech bubble.
GuideBanner* HeadBanner(Node* parent, Ref<GuideManager> guide) {
    GuideBanner* b = Banner(parent, "guideBanner_head");
    Node* n = b->node();
    kit::Picture(n, "head", "Guide/teacher_head", {-262, 40}, {150, 150});
    Node* bubble = Bubble(n, {86, 20}, {492, 224}, 40);
    b->text = Words(n, {86, 24}, {448, 188}, kSpeechInk);
    b->buttons = Answers(n, 86, guide);
    b->SetBacking(bubble);
    return b;
}

}  // namespace

GuideManager* BuildGuide(Node* canvas, PlayerInfo* human, TableCards* table) {
    Node* n = kit::Make(canvas, "Guide");
    auto* guide = n->AddComponent<GuideManager>();
    guide->mainPlayer = human;
    guide->tableCards = table;
    Node* mask = kit::Mask(n, "mask", {0.02f, 0.03f, 0.03f, 0.62f});
    mask->SetActive(false);
    guide->mask = mask;
    Ref<GuideManager> self = guide;
    guide->guideBanner_def = PlainBanner(n, self);
    guide->guideBanner_3d = FigureBanner(n, self);
    guide->guideBanner_head = HeadBanner(n, self);
    guide->guideBanner = guide->guideBanner_def;
    // The keys in the guide: its answers, the copy of the card a step names, and the digits
    // at the hand's places (the mask refuses those it does not name).
    auto* keys = n->AddComponent<FocusScope>();
    std::vector<Ref<Node>> shown = {mask, guide->guideBanner_def->node(), guide->guideBanner_3d->node(),
                                    guide->guideBanner_head->node()};
    keys->open = [shown] {
        return std::any_of(shown.begin(), shown.end(), [](const Ref<Node>& s) { return s && s->activeSelf(); });
    };
    for (GuideBanner* b : {guide->guideBanner_def.get(), guide->guideBanner_3d.get(), guide->guideBanner_head.get()})
        keys->primary.emplace_back(b->buttons->Find("yes"));
    Ref<PlayerInfo> seat = human;
    keys->numbered = [seat] { return seat ? seat->HandNodes() : std::vector<Node*>{}; };
    return guide;
}

void BuildGuideCheckPanel(Node* canvas, GuideManager* guide) {
    kit::Modal m = kit::ModalPanel(canvas, "GuideCheckPanel",
                                   {.size = {600, 640}, .titleKey = "Guide_CheckTitle", .titleY = 70});
    Node* body = m.body;
    Panel* panel = m.panel;
    kit::Picture(body, "head", "Guide/teacher_head", {0, 200}, {170, 170});
    Node* text = kit::KeyLabel(body, "text", "Guide_CheckText", 25, {0, -45}, {520, 150}, kit::kInk);
    text->text->wrap = true;
    Ref<GuideManager> self = guide;
    kit::LabelledButton(body, "no", "UI/btn_orange", {-130, -225}, {220, 80}, "No", [self] {
        if (self) self->OnClickNo();
    });
    m.keys->primary = {kit::LabelledButton(body, "yes", "UI/btn_green", {130, -225}, {220, 80}, "Yes", [self] {
        if (self) self->OnClickYes();
    })};
    m.root->SetActive(false);
    guide->checkPanel = panel;
}

void BuildTestPanel(Node* canvas) {
    Node* n = kit::Make(canvas, "TestObj", {0, 604}, {560, 46});
    auto* test = n->AddComponent<TestObj>();
    Ref<TestObj> self = test;
    struct Item {
        const char* name;
        const char* sprite;
        const char* key;  // empty: the label is set by the panel
        void (TestObj::*click)();
    };
    const Item items[] = {{"time3", "UI/btn_blue", "", &TestObj::Time3},
                          {"win", "UI/btn_green", "TestWin", &TestObj::Win},
                          {"lose", "UI/btn_red", "TestLose", &TestObj::Lose},
                          {"showCard", "UI/btn_orange", "TestShowCards", &TestObj::ShowCard}};
    for (int i = 0; i < 4; ++i) {
        const Item& it = items[i];
        // Centres fall at -210, -70, 70 and 210, leaving 10 units between buttons. The member
        // pointer is copied into the handler because the items array is gone once this function
        // returns.
        Node* b = kit::Button(n, it.name, it.sprite, {-210.0f + 140.0f * static_cast<float>(i), 0}, {130, 46},
                              [self, click = it.click] {
                                  if (self) (self.get()->*click)();
                              });
        Node* label = *it.key ? kit::KeyLabel(b, "label", it.key, 20, {0, 1}, {120, 40}, Color::White(), true)
                              : kit::Label(b, "label", "3X:OFF", 20, {0, 1}, {120, 40}, Color::White(), true);
        label->text->shadow = true;
        // Only the speed button has an empty key; its label is kept so that TestObj can rewrite
        // it.
        if (!*it.key) test->text = label;
    }
}

}  // namespace scopa
