// The look of the table: the theme panel behind the settings panel's change-look button
// (the six card decks, two a page, and the three backgrounds) and the new player's first
// deck choice among the free decks.
#include <iterator>
#include <string>
#include <vector>

#include "engine/Node.h"
#include "engine/Resources.h"
#include "presentation/CardViewCtrl.h"
#include "presentation/FocusScope.h"
#include "presentation/Panel.h"
#include "progression/StartTheme.h"
#include "progression/ThemePanel.h"
#include "progression/ViewSelection.h"
#include "scenes/MainScene.h"
#include "scenes/SceneKit.h"
#include "session/SettingPanel.h"

namespace scopa {

using namespace engine;

namespace {

constexpr Vec2 kPreviewCard{84, 143};

// Three cards of a deck fanned out, the settebello in front.
void DeckPreview(Node* parent, int deck) {
    // The deck number picks the folder, and the card names below are the file names in it. The
    // number is used as an index without a check, so callers must pass a valid deck.
    const std::string folder = "CardTexture/" + CardViewCtrl::cardview[static_cast<size_t>(deck)] + "/";
    struct Fanned {
        const char* card;
        float x, y, angle;
    };
    // The order decides what covers what: the two outer cards come first, tilted 14 degrees in
    // opposite directions, and the upright d7 last, so that it lies on top.
    const Fanned fan[] = {{"h1", -58, 4, 14}, {"s10", 58, 4, -14}, {"d7", 0, 14, 0}};
    for (const Fanned& f : fan) {
        // Made just before its own card, so it falls on the cards already laid but stays under the
        // one it belongs to. It takes the card's angle as well, to keep the outlines parallel.
        Node* shadow = kit::Picture(parent, std::string("shadow_") + f.card, "UI/card_shadow", {f.x, f.y - 4},
                                    {kPreviewCard.x * 1.1f, kPreviewCard.y * 1.06f});
        shadow->localEulerAngles.z = f.angle;
        Node* card = kit::Picture(parent, f.card, folder + f.card, {f.x, f.y}, kPreviewCard);
        card->localEulerAngles.z = f.angle;
    }
}

// The check mark is a child of the frame, so showing or hiding the frame takes both. Its centre is
// 18 units in from the top right corner: for 280 by 250 that is (122, 107).
Node* SelectionFrame(Node* parent, Vec2 size) {
    Node* frame = kit::Picture(parent, "selected", "UI/select_frame", {0, 0}, size);
    kit::Picture(frame, "check", "UI/check_badge", {size.x / 2 - 18, size.y / 2 - 18}, {48, 48});
    return frame;
}

// The node's name is fixed as "caption"; BuildThemePanel relies on it to find the text again.
Node* Caption(Node* parent, const std::string& key, Vec2 at, float width, float size = 26) {
    return kit::KeyLabel(parent, "caption", key, size, at, {width, 40}, kit::kInk, true);
}

// Indexed by deck number, so the order must follow the decks of CardViewCtrl. Both the theme panel
// and the first choice read it.
const char* const kDeckKeys[] = {"ThemeItalian",    "ThemeFrench",    "ThemeNapoletane",
                                 "ThemePiacentine", "ThemeSiciliane", "ThemeTrevigiane"};
// Stops the build when a deck is added without a key. It compares the counts, so two keys in the
// wrong order would still compile.
static_assert(std::size(kDeckKeys) == CardViewCtrl::kDeckCount);

// The shade, padlock and advert badge over a locked choice.
void LockedLook(Node* button, Vec2 size, std::vector<Ref<Node>>& locks, std::vector<Ref<Node>>& ads) {
    // Adds one entry to each list, so the order of the calls sets the index: the third deck's
    // shade is locks[2]. The padlock belongs to the shade and shows with it, while the advert
    // badge hangs from the button and can be switched separately.
    Node* locked = kit::Picture(button, "lockSfx", "UI/rounded", {0, 0}, size);
    locked->color = {0, 0, 0, 0.45f};
    kit::Picture(locked, "lock", "UI/icon_lock", {0, 10}, {70, 70});
    locks.emplace_back(locked);
    ads.emplace_back(kit::Picture(button, "adSfx", "UI/ad_badge", {size.x / 2 - 22, -size.y / 2 + 22}, {60, 60}));
}

// The arrows and dots that turn the theme panel's pages of decks, on the row of its title.
void PageTurner(Node* body, ThemePanel* theme) {
    Ref<ThemePanel> self = theme;
    Node* row = kit::Make(body, "pages", {180, 405});
    Node* prev = kit::Button(row, "prevPage", "UI/btn_round", {-96, 0}, {56, 56}, [self] {
        if (self) self->PrevPage();
    });
    // Mirrored to point left, as the picture itself points right.
    kit::Picture(prev, "icon", "UI/icon_arrow", {0, 0}, {30, 30})->localScale = {-1, 1, 1};
    Node* next = kit::Button(row, "nextPage", "UI/btn_round", {96, 0}, {56, 56}, [self] {
        if (self) self->NextPage();
    });
    kit::Picture(next, "icon", "UI/icon_arrow", {0, 0}, {30, 30});
    for (int p = 0; p < ThemePanel::kPageCount; ++p) {
        // A small dot on a tap target of a finger's size.
        float x = (static_cast<float>(p) - (ThemePanel::kPageCount - 1) / 2.0f) * 44;
        // ShowPage counts from zero, so p is passed as it is, unlike the rank list's dots, which
        // send t + 1.
        Node* dot = kit::Button(row, "page_" + std::to_string(p), "", {x, 0}, {44, 44}, [self, p] {
            if (self) self->ShowPage(p);
        });
        // The inner picture is stored, not its button, so pageDots[p] is the dot to change for
        // page p.
        theme->pageDots.emplace_back(kit::Picture(dot, "dot", "UI/page_dot", {0, 0}, {16, 16}));
    }
}
// Indexed by background number. It needs an entry for each of kBackgroundCount, and no assertion
// checks that here.
const char* const kBackgroundKeys[] = {"BgGreen", "BgBlue", "BgRed"};

}  // namespace

// Builds one button per deck and per background and fills ThemePanel's parallel lists in the same
// order, so a deck or background number is the index in all of its lists.
ThemePanel* BuildThemePanel(Node* canvas, SettingPanel* settings) {
    kit::Modal m = kit::ModalPanel(canvas, "ThemePanel",
                                   {.size = {660, 1090}, .titleKey = "ChangeLook", .titleSize = 42, .titleY = 482,
                                    .titleBox = {480, 60}});
    Node* n = m.root;
    Node* body = m.body;
    Panel* panel = m.panel;
    panel->quickClose = false;  // the theme panel's own back key closes it and restores the settings'
    auto* theme = n->AddComponent<ThemePanel>();
    theme->panelBehaviour = panel;
    // The settings panel may be null; the field is then left as it was.
    if (settings) theme->settingsPanel = settings->panelBehaviour;
    Ref<ThemePanel> self = theme;
    Node* close = kit::Button(body, "close", "UI/btn_round", {272, 482}, {64, 64}, [self] {
        if (self) self->Close();
    });
    kit::Picture(close, "icon", "UI/icon_close", {0, 0}, {34, 34});

    // The decks, shown on the table they will be played on.
    Node* cards = kit::KeyLabel(body, "cardsTitle", "ThemeCards", 30, {-150, 405}, {300, 44}, kit::kInk, true);
    cards->text->align = TextAlign::Left;
    Node* felt = kit::Picture(body, "BGs_0", "bg/底1", {0, 245}, {600, 270});
    theme->BGs.emplace_back(felt);
    PageTurner(body, theme);
    for (int deck = 0; deck < CardViewCtrl::kDeckCount; ++deck) {
        float x = deck % ThemePanel::kDecksAPage == 0 ? -150.0f : 150.0f;
        const Vec2 size{280, 250};
        // All the decks share one y and two x positions, so the pages lie on top of each other:
        // with two a page, deck 2 stands exactly where deck 0 does. ShowPage decides which are
        // seen.
        Node* button = kit::Button(body, "view_" + std::to_string(deck), "", {x, 245}, size, [self, deck] {
            if (self) self->OnClickView(deck);
        });
        DeckPreview(kit::Make(button, "fan", {0, 22}), deck);
        Caption(button, kDeckKeys[deck], {0, -96}, 260)->text->color = Color::White();
        // Caption's result was used up by setting the colour, so the node is looked up again by
        // name. White with a shadow stays readable on the table picture behind it.
        button->Find("caption")->text->shadow = true;
        // Comes after the fan and the caption so that the shade dims both, and before the
        // selection frame so that the frame is not dimmed.
        LockedLook(button, size, theme->viewLockSfx, theme->viewAdSfx);
        theme->viewSfx.emplace_back(SelectionFrame(button, size));
        theme->viewBtns.emplace_back(button);
    }
    // Has to wait until the loop and PageTurner have filled the lists of buttons and dots. It also
    // sets the first page before the panel is ever opened.
    theme->ShowPage(0);

    // The tables.
    Node* tables = kit::KeyLabel(body, "tablesTitle", "ThemeTable", 30, {-150, 70}, {300, 44}, kit::kInk, true);
    tables->text->align = TextAlign::Left;
    const Vec2 thumb{160, 280};
    for (int bg = 0; bg < CardViewCtrl::kBackgroundCount; ++bg) {
        float x = -200.0f + 200.0f * static_cast<float>(bg);
        // The button's picture is the background itself. The three stand at x -200, 0 and 200, 160
        // wide, with gaps of 40.
        Node* button = kit::Button(body, "bg_" + std::to_string(bg), CardViewCtrl::BackgroundPath(bg), {x, -120}, thumb,
                                   [self, bg] {
                                       if (self) self->OnClickBG(bg);
                                   });
        LockedLook(button, thumb, theme->lockSfx, theme->adSfx);
        // The frame is 16 larger than the thumbnail each way, 176 by 296, so it surrounds the
        // picture instead of covering its edge.
        theme->selectSfx.emplace_back(SelectionFrame(button, thumb + Vec2{16, 16}));
        Caption(button, kBackgroundKeys[bg], {0, -thumb.y / 2 - 28}, 180);
    }
    Node* hint = kit::KeyLabel(body, "hint", "ThemeUnlockHint", 21, {0, -355}, {560, 40}, kit::kSoftInk);
    hint->text->wrap = true;
    m.keys->primary = {kit::LabelledButton(body, "done", "UI/btn_green", {0, -455}, {260, 84}, "Close", [self] {
        if (self) self->Close();
    })};
    n->SetActive(false);
    return theme;
}

// Unlike the theme panel it has no close button; Confirm is the one way out built here.
StartTheme* BuildStartTheme(Node* canvas) {
    kit::Modal m = kit::ModalPanel(canvas, "StartTheme",
                                   {.size = {660, 1000}, .titleKey = "ChooseDeck", .titleSize = 42, .titleY = 432,
                                    .titleBox = {560, 60}, .shade = 0.6f});
    Node* n = m.root;
    Node* body = m.body;
    Panel* panel = m.panel;
    panel->quickClose = false;  // the first choice is made, not dismissed
    auto* start = n->AddComponent<StartTheme>();
    start->panelBehaviour = panel;
    Node* note = kit::KeyLabel(body, "note", "ChooseDeckNote", 23, {0, 378}, {560, 40}, kit::kSoftInk);
    note->text->wrap = true;
    Ref<StartTheme> self = start;
    // The free decks in two rows of two.
    for (int deck = 0; deck < StartTheme::kOffered; ++deck) {
        // Decks 0 and 1 form the upper row and 2 and 3 the lower: deck 2 is at (-150, -125). Any
        // deck from 4 on would land on the lower row again, so offering more needs a new layout.
        float x = deck % 2 == 0 ? -150.0f : 150.0f;
        float y = deck < 2 ? 195.0f : -125.0f;
        Node* button = kit::Button(body, "selections_" + std::to_string(deck), "UI/rounded", {x, y}, {280, 290},
                                   [self, deck] {
                                       // The loop index is passed on as the deck number, so the
                                       // decks on offer are the first kOffered ones of
                                       // CardViewCtrl's list.
                                       if (self) self->OnClickView(deck);
                                   });
        button->color = {0.45f, 0.3f, 0.15f, 0.14f};
        DeckPreview(kit::Make(button, "fan", {0, 26}), deck);
        Caption(button, kDeckKeys[deck], {0, -112}, 260, 28);
        auto* selection = button->AddComponent<ViewSelection>();
        // The frame is 16 larger than the button both ways. ViewSelection keeps it, so each choice
        // carries its own mark.
        selection->frame = SelectionFrame(button, {296, 306});
        start->selections.emplace_back(selection);
    }
    m.keys->primary = {kit::LabelledButton(body, "confirm", "UI/btn_green", {0, -400}, {300, 90}, "Confirm", [self] {
        if (self) self->Confirm();
    })};
    n->SetActive(false);
    return start;
}

}  // namespace scopa
