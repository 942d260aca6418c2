// The table scene "Main": the table, the four seats, the deck pile, the capture animation
// and choice, and the panels over them. Every scene reference is set here.
#include "scenes/MainScene.h"

#include "engine/Node.h"
#include "engine/Resources.h"
#include "match/CardCatcher.h"
#include "match/CardGroup.h"
#include "match/ChoseBanner.h"
#include "match/Dealer.h"
#include "match/ExpertHint.h"
#include "match/ExpertTurn.h"
#include "match/FinishAnim.h"
#include "match/HandDrag.h"
#include "match/LargeCards.h"
#include "match/PartnerMark.h"
#include "match/PlayerInfo.h"
#include "match/SeatScore.h"
#include "match/TableCards.h"
#include "match/TimeScript.h"
#include "match/scopatext.h"
#include "presentation/AudioManager.h"
#include "presentation/BonusAnim.h"
#include "presentation/CanvasScale.h"
#include "presentation/Card.h"
#include "presentation/CardBase.h"
#include "presentation/FocusScope.h"
#include "presentation/KeyboardFocus.h"
#include "presentation/LanguageSprite.h"
#include "progression/Background.h"
#include "progression/HeadIcon.h"
#include "progression/RankUpAnim.h"
#include "scenes/SceneKit.h"
#include "scenes/Scenes.h"
#include "scoring/EndPanel.h"
#include "session/GameControl.h"
#include "session/GameData.h"
#include "session/Option.h"
#include "tutorial/Dealer_Guide.h"

namespace scopa {

using namespace engine;

namespace {

// A card: the node carries the behaviour and takes taps; its child shows the picture.
Card* MakeCardTemplate(Node* parent, const std::string& name, Vec2 size) {
    Node* n = kit::Make(parent, name, {0, 0}, size);
    n->raycastTarget = true;
    Node* img = kit::Make(n, "cardImg", {0, 0}, size);
    img->sprite = Resources::LoadSprite("CardTexture/卡牌1/卡背");
    auto* card = n->AddComponent<Card>();
    card->cardImg = img;
    return card;
}

struct SeatPlace {
    const char* field;
    int toward;
    Vec2 hand;
    float handScale;
    Vec2 head;
    Vec2 pile;
    Vec2 badge;
};

// Where each seat sits on the 720 × 1260 canvas, laid out so that a full table of twelve
// cards in three rows, the side hands and every pile stay clear of each other.
const SeatPlace kSeats[] = {
    {"player_main", 0, {0, -468}, 1.12f, {-292, -548}, {255, -520}, {200, -455}},
    {"playerAI_right", 1, {302, 92}, 0.55f, {302, 286}, {302, -302}, {250, -248}},
    {"playerAI_up", 2, {0, 500}, 0.55f, {-150, 520}, {200, 505}, {252, 560}},
    {"playerAI_left", 3, {-302, 92}, 0.55f, {-302, 286}, {-302, -302}, {-250, -248}},
};

PlayerInfo* BuildSeat(Node* canvas, const SeatPlace& place, Node* cardPref, Vec2 pileCardSize) {
    Node* seatNode = kit::Make(canvas, place.field);
    auto* seat = seatNode->AddComponent<PlayerInfo>();
    seat->toward = place.toward;
    seat->isAi = place.toward != 0;
    seat->cardPref = cardPref;

    Node* glow = kit::Picture(seatNode, "turnGlow", "UI/glow", place.head, {170, 170});
    glow->color = {1.0f, 0.86f, 0.35f, 0.95f};
    glow->SetActive(false);
    seat->turnGlow = glow;
    Node* headFrame = kit::Picture(seatNode, "headFrame", "UI/glow", place.head, {128, 128});
    headFrame->color = {0, 0, 0, 0.35f};
    // Under the avatar, so that the human's rank badge stays on top of it.
    auto* partner = kit::Make(seatNode, "partnerMark")->AddComponent<PartnerMark>();
    partner->seat = seat;
    partner->ring = kit::Picture(partner->node(), "ring", "UI/ring", place.head, {108, 108});
    partner->ring->SetActive(false);
    seat->head = kit::Picture(seatNode, "head", "Head/头像1", place.head, {92, 92});
    auto* score = kit::Make(seatNode, "seatScore")->AddComponent<SeatScore>();
    Node* chip = kit::Picture(score->node(), "chip", "UI/rounded", place.head + Vec2{0, -60}, {100, 34});
    chip->color = {0, 0, 0, 0.55f};
    score->seat = seat;
    score->chip = chip;
    score->label = kit::Label(chip, "score", "", 24, {0, 0}, {94, 32}, {1, 0.86f, 0.35f, 1}, true);
    if (!seat->isAi) {
        seat->headIcon = seat->head->AddComponent<HeadIcon>();
        BuildSeatHeadIcon(seat->head.get(), seat->headIcon.get());
    }

    Node* hand = kit::Make(seatNode, "handTrans", place.hand);
    hand->localScale = {place.handScale, place.handScale, 1};
    seat->handTrans = hand;

    Node* pile = kit::Make(seatNode, "pointTrans", place.pile);
    seat->pointTrans = pile;
    // The pile's reference card gives the size at which captured cards are shown.
    Card* reference = MakeCardTemplate(pile, "reference", pileCardSize);
    reference->node()->raycastTarget = false;
    reference->cardImg->SetActive(false);

    Node* badge = kit::Picture(seatNode, "scopaBadge", "UI/badge_circle", place.badge, {46, 46});
    badge->color = {0.93f, 0.72f, 0.22f, 1};
    seat->pointCardCount = kit::Label(badge, "pointCardCount", "0", 26, {0, 0}, {46, 46}, {0.2f, 0.12f, 0.02f, 1}, true);
    badge->SetActive(false);

    if (!seat->isAi) {
        Node* tips = kit::Picture(seatNode, "leaveTips", "UI/speech", {-120, -338}, {300, 70});
        kit::KeyLabel(tips, "text", "YourTurn", 28, {0, 6}, {280, 56}, {0.16f, 0.1f, 0.04f, 1}, true);
        tips->SetActive(false);
        seat->leaveTips = tips;
    }
    return seat;
}

// The keyboard: the table's scope (its buttons and, in the human's turn, the hand), the
// capture choice's, and the focus that moves through whichever is on top, with its ring.
void BuildKeyboard(Node* canvas, Node* keysNode, PlayerInfo* human, ChoseBanner* banner) {
    auto* table = keysNode->AddComponent<FocusScope>();
    std::vector<Ref<Node>> buttons;
    for (const char* path : {"TopUI/OptionBtn", "dealCode/chip", "TopUI/settingBtn", "hint_expert/hintBtn"})
        if (Node* n = canvas->Find(path)) buttons.emplace_back(n);
    buttons.emplace_back(human->head.get());
    Ref<PlayerInfo> seat = human;
    auto hand = [seat] { return seat ? seat->HandNodes() : std::vector<Node*>{}; };
    table->items = [buttons, hand, seat] {
        std::vector<Node*> out = seat && seat->myTurn ? hand() : std::vector<Node*>{};
        for (auto& b : buttons)
            if (b) out.push_back(b.get());
        return out;
    };
    table->numbered = hand;
    table->rowsApart = true;
    table->parkWhenLost = true;
    if (Node* hint = canvas->Find("hint_expert/hintBtn")) table->shortcuts.push_back({Key::H, hint});
    // The human's turn brings the focus to the hand.
    table->claim = [seat, hand, was = false]() mutable -> Node* {
        bool turn = seat && seat->myTurn && !seat->isAi;
        bool began = turn && !was;
        was = turn;
        std::vector<Node*> cards = began ? hand() : std::vector<Node*>{};
        return cards.empty() ? nullptr : cards.front();
    };

    auto* choice = banner->node()->AddComponent<FocusScope>();
    Ref<ChoseBanner> chose = banner;
    choice->numbered = [chose] {
        std::vector<Node*> out;
        if (chose)
            for (auto& g : chose->groupList)
                if (g) out.push_back(g->node());
        return out;
    };
    choice->items = choice->numbered;

    Node* ring = kit::Picture(canvas, "focusRing", "UI/focus_ring", {0, 0}, {100, 100});
    ring->SetActive(false);
    auto* focus = kit::Make(canvas, "keyboard")->AddComponent<KeyboardFocus>();
    focus->ring = ring;
}

}  // namespace

void BuildMainScene(Node* root) {
    Node* canvas = kit::Make(root, "Canvas", {0, 0}, {720, 1260});
    BuildRankTemplates(canvas);
    canvas->AddComponent<GameData>();
    canvas->AddComponent<CanvasScale>();
    Node* audio = kit::Make(root, "AudioManager");
    audio->AddComponent<AudioManager>();
    kit::Make(root, "TimeScript")->AddComponent<TimeScript>();
    BuildServices(root);

    Node* bg = kit::Make(canvas, "Background", {0, 0}, {720, 1260});
    bg->coverWindow = true;
    bg->AddComponent<Background>();

    // Templates are inactive; every card and choice group is a copy of them.
    Node* templates = kit::Make(canvas, "templates");
    templates->SetActive(false);
    Card* cardPref = MakeCardTemplate(templates, "cardPref", kCardSize);
    // A group sits on its own plate, so that two offered sets never read as one row of cards.
    Node* groupPref = kit::Picture(templates, "cardGroupPref", "UI/rounded", {0, 0}, {222, 236});
    groupPref->color = {0.35f, 0.04f, 0.06f, 0.55f};
    groupPref->raycastTarget = true;
    groupPref->AddComponent<CardGroup>()->cardPref = cardPref->node();

    // The deck pile.
    Node* base = kit::Make(canvas, "BaseTrans", kDeckPilePosition);
    auto* cardBase = base->AddComponent<CardBase>();
    Node* pile = kit::Make(base, "pile");
    kit::Picture(pile, "stack", "UI/deck_stack", {0, -6}, {kDeckCardSize.x * 1.05f, kDeckCardSize.y * 1.08f});
    cardBase->underImg = kit::Picture(pile, "underImg", "CardTexture/卡牌1/卡背", {0, 0}, kDeckCardSize);
    Node* backImg = kit::Picture(pile, "backImg", "CardTexture/卡牌1/卡背", {0, 0}, kDeckCardSize);
    Node* countBg = kit::Picture(pile, "restNumBg", "UI/badge_circle", {0, -kDeckCardSize.y / 2 - 4}, {50, 50});
    countBg->color = {0.1f, 0.1f, 0.1f, 0.85f};
    Node* restNum = kit::Label(countBg, "restNum", "40", 24, {0, 0}, {50, 50}, Color::White(), true);
    cardBase->restNum = restNum;
    cardBase->backImg = backImg;
    cardBase->pile = pile;

    // The hint's glows lie under the table and the hands.
    Node* hintGlows = BuildHintGlows(canvas);

    // The table and its gathering points.
    Node* tableNode = kit::Make(canvas, "TableCard", kTablePosition);
    auto* table = tableNode->AddComponent<TableCards>();
    table->cardPref = cardPref->node();
    table->sizex = kCardSize.x;
    table->up_checkPoint = kit::Make(tableNode, "up_checkPoint", {0, 120});
    table->down_checkPoint = kit::Make(tableNode, "down_checkPoint", {0, -120});

    // Seats after the table: cards in hands and piles are drawn over it.
    PlayerInfo* seats[4];
    for (int i = 0; i < 4; ++i) seats[i] = BuildSeat(canvas, kSeats[i], cardPref->node(), kPileCardSize);
    // The table's keys, under the capture choice, the guide and the panels.
    Node* keysNode = kit::Make(canvas, "tableKeys");

    // With large cards the scopa counts step clear of the larger hand and table.
    auto* large = kit::Make(canvas, "largeCards")->AddComponent<LargeCards>();
    large->human = seats[0];
    large->table = tableNode;
    const Vec2 kLargeBadges[] = {{300, -430}, {302, -228}, {0, 0}, {-302, -228}};  // by seat; the top one stays
    for (int i : {0, 1, 3}) large->badges.push_back({seats[i]->node()->Find("scopaBadge"), kLargeBadges[i]});

    Node* catcherNode = kit::Make(canvas, "catcher");
    auto* catcher = catcherNode->AddComponent<CardCatcher>();
    catcher->sizex = kPileCardSize.x;

    // The capture choice.
    Node* bannerNode = kit::Make(canvas, "choseBanner", kTablePosition, {720, 1260});
    kit::Mask(bannerNode, "mask", {0, 0, 0, 0.45f});
    Node* ribbon = kit::Picture(bannerNode, "ribbon", "UI/banner", {0, 0}, {700, ChoseBanner::kRibbonHeight});
    kit::KeyLabel(bannerNode, "title", "ChooseCapture", 30, {0, 130}, {640, 50}, Color::White(), true);
    Node* layout = kit::Make(bannerNode, "layout", {0, -20});
    auto* banner = bannerNode->AddComponent<ChoseBanner>();
    banner->cardGroupPref = groupPref;
    banner->layout = layout;
    banner->ribbon = ribbon;
    bannerNode->SetActive(false);

    // Bonus pop-ups over the table.
    Node* bonus = kit::Make(canvas, "bonus", kTablePosition);
    auto makeBonus = [&](const char* name, const char* key) {
        Node* n = kit::Make(bonus, name);
        n->AddComponent<LanguageSprite>()->key = key;
        auto* b = n->AddComponent<BonusAnim>();
        n->SetActive(false);
        return b;
    };
    BonusAnim* scopaAnim = makeBonus("scopa", "SCOPA");
    BonusAnim* stebelloAnim = makeBonus("stebello", "SETTEBELLO");

    // The game's name where the top seat would sit, when nobody sits there.
    Node* caption = kit::Make(canvas, "scopatext", {0, 502});
    auto* captionText = caption->AddComponent<scopatext>();
    captionText->image = kit::DeckPicture(caption, "image", "UI/logo", {0, 0}, {260, 150});
    captionText->playerup = seats[2];

    ExpertHint* hint = BuildHint(canvas, hintGlows, seats[0], table);
    GuideManager* guide = BuildGuide(canvas, seats[0], table);
    BuildTopBar(canvas);
    FinishAnim* finish = BuildFinishBanner(canvas);
    EndPanel* results = BuildResultsPanel(canvas);
    results->rankupAnim = BuildRankUpAnim(results->node(), canvas);
    BuildFairDeal(canvas, results);
    BuildOptionsPanel(canvas);
    SettingPanel* settings = BuildSettingsPanel(canvas);
    BuildThemePanel(canvas, settings);
    BuildProfilePanel(canvas);
    BuildStartTheme(canvas);
    BuildRatePanel(canvas);
    BuildGuideCheckPanel(canvas, guide);
    BuildToasts(canvas);
    BuildRewardCard(canvas);
    BuildTestPanel(canvas);

    // The logic, after the panels: the options panel is awake before the game control.
    Node* logic = kit::Make(canvas, "logic");
    Node* dealerNode = kit::Make(logic, "Dealer");
    auto* dealer = dealerNode->AddComponent<Dealer>();
    dealer->Dealer_Guide = dealerNode->AddComponent<Dealer_Guide>();
    dealer->Dealer_Guide->Dealer = dealer;
    dealer->TableCard = table;
    dealer->catcher = catcher;
    dealer->choseBanner = banner;
    dealer->BaseTrans = base;
    dealer->CardBase = cardBase;
    dealer->player_main = seats[0];
    dealer->playerAI_right = seats[1];
    dealer->playerAI_up = seats[2];
    dealer->playerAI_left = seats[3];
    dealer->finishAnim = finish;
    dealer->scopaBanner = scopaAnim;
    dealer->stebelloBanner = stebelloAnim;
    auto* expert = dealerNode->AddComponent<ExpertTurn>();
    expert->dealer = dealer;
    hint->adviser = expert;

    auto* control = kit::Make(logic, "GameControl")->AddComponent<GameControl>();
    control->scopa = scopaAnim;
    control->stebello = stebelloAnim;

    BuildKeyboard(canvas, keysNode, seats[0], banner);
    auto* drag = kit::Make(logic, "HandDrag")->AddComponent<HandDrag>();
    drag->human = seats[0];
    drag->layer = canvas;
}

}  // namespace scopa
