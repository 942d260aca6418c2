// A table everyone can play at: with large cards the layout overlaps nothing at two, three and
// four players with a full table (the rectangles of the state dump); every tappable control
// of the table and of every panel takes a finger of 44 × 44 units; the text on the table is at
// least 24 units high; the setting is switched in the settings panel and follows the table size.
#include <gtest/gtest.h>

#include <SDL_ttf.h>

#include <functional>
#include <memory>
#include <sstream>

#include "DumpRects.h"
#include "TableSetup.h"
#include "app/StateDump.h"
#include "engine/SceneManager.h"
#include "engine/sdl/SdlTextCache.h"
#include "match/FairDealPanel.h"
#include "match/LargeCards.h"
#include "presentation/ToastManager.h"
#include "progression/Profile.h"
#include "progression/ThemePanel.h"
#include "scoring/EndPanel.h"
#include "scoring/RoundRig.h"
#include "services/RatePanel.h"
#include "services/RewardCard.h"
#include "session/GameData.h"
#include "session/Option.h"
#include "settings/GameSettings.h"
#include "settings/MPlayerPrefs.h"
#include "tutorial/GuideManager.h"

using namespace scopa;
using scenario::DumpRect;
using scenario::GameFixture;
using scenario::Names;
using scenario::Store;

namespace {

constexpr float kFinger = 44;    // the smallest tap target, canvas units each way
constexpr float kSmallText = 24;  // the smallest text on the table, canvas units high

// ----------------------------------------------------------------------------- large cards

// What lies on the table, by what may touch what: the cards of the table and of the human's
// hand each stand alone; a computer's fanned hand and a captured pile are one piece each.
struct Piece {
    std::string group;
    DumpRect rect;
};

std::vector<Piece> PiecesOnTheTable(const std::map<std::string, DumpRect>& rects) {
    std::vector<Piece> out;
    auto under = [](const std::string& path, const std::string& part) { return path.find(part) != std::string::npos; };
    for (auto& [path, r] : rects) {
        if (!r.shown || path.rfind("Canvas/", 0) != 0) continue;
        bool card = path.size() > 8 && path.compare(path.size() - 8, 8, "/cardImg") == 0;
        std::string seat = path.substr(7, path.find('/', 7) - 7);
        if (card && under(path, "Canvas/TableCard/")) out.push_back({path, r});
        else if (card && under(path, "/player_main/handTrans/")) out.push_back({path, r});
        else if (card && under(path, "/handTrans/")) out.push_back({seat + " hand", r});
        else if (card && under(path, "/pointTrans/")) out.push_back({seat + " pile", r});
        else if (path == "Canvas/BaseTrans/pile/backImg" || path == "Canvas/BaseTrans/pile/restNumBg")
            out.push_back({"deck", r});
        else if (path == "Canvas/" + seat + "/head" || path == "Canvas/" + seat + "/seatScore/chip")
            out.push_back({seat + " avatar", r});  // the score sits on the avatar's rim
        else if (path == "Canvas/" + seat + "/scopaBadge")
            out.push_back({path, r});
        else if (path == "Canvas/TopUI/OptionBtn" || path == "Canvas/TopUI/settingBtn" || path == "Canvas/dealCode/chip")
            out.push_back({path, r});
    }
    return out;
}

// A match to 11 at `players` seats in mid-round: twelve cards on the table, three in every
// hand, one more deal in the stock, and a pile with a scopa beside every seat.
scopa::Dealer* FullTable(GameFixture& g, int players) {
    scopa::Dealer* d = scenario::DealWithoutPlay(g, players, "Point11");
    Names deck;
    for (const char* s : {"c", "d", "h", "s"})
        for (int v = 1; v <= 10; ++v) deck.push_back(CardId(std::string(s) + "-" + std::to_string(v)));
    auto take = [&](size_t n) {
        Names out(deck.begin(), deck.begin() + static_cast<long>(n));
        deck.erase(deck.begin(), deck.begin() + static_cast<long>(n));
        return out;
    };
    scenario::Position p;
    p.table = take(12);
    for (int i = 0; i < players; ++i) p.hands.push_back(take(3));
    p.deck = 3 * players;
    scenario::SetPosition(d, p);
    // SetPosition put what is neither dealt nor in the stock in the last pile: share it out.
    Names rest = d->players.back()->state().PointCard;
    for (auto& seat : d->players) {
        seat->state().PointCard.clear();
        seat->state().scopaCards.clear();
    }
    for (size_t k = 0; k < rest.size(); ++k) d->players[k % d->players.size()]->state().PointCard.push_back(rest[k]);
    for (auto& seat : d->players) {
        seat->state().scopaCards = {seat->state().PointCard.front()};
        seat->state().scopa = 1;
        seat->InitPointCard(seat->state().PointCard, seat->state().scopaCards);
        seat->RefreshCardCount();
    }
    g.RunFor(1);  // every card at rest
    return d;
}

class LargeCardsLayout : public ::testing::TestWithParam<int> {};

TEST_P(LargeCardsLayout, AFullTableOverlapsNothing) {
    const int players = GetParam();
    GameFixture g(3);
    GameSettings::SetLargeCards(true);
    scopa::Dealer* d = FullTable(g, players);
    ASSERT_EQ(d->GetTableCardCount(), 12);
    auto rects = scenario::RectsOf(StateDump::Build(*g.world));

    // Larger than the scene's own sizes: the hand by its scale, the table by its room.
    const DumpRect& hand = rects.at(scenario::HandCardPath("player_main", d->player_main->state().cardlist[0]) + "/cardImg");
    const DumpRect& table = rects.at("Canvas/TableCard/" + d->TableCard->tableCards[0]->node()->name + "/cardImg");
    EXPECT_NEAR(hand.width(), 104 * LargeCards::kHandScale, 0.5f);
    EXPECT_NEAR(table.width(), 104 * LargeCards::TableScale(players), 0.5f);

    std::vector<Piece> pieces = PiecesOnTheTable(rects);
    EXPECT_EQ(std::count_if(pieces.begin(), pieces.end(), [](auto& p) { return p.group.find("TableCard/") != std::string::npos; }), 12);
    std::ostringstream overlaps;
    for (size_t i = 0; i < pieces.size(); ++i)
        for (size_t j = i + 1; j < pieces.size(); ++j)
            if (pieces[i].group != pieces[j].group && pieces[i].rect.Overlaps(pieces[j].rect))
                overlaps << "\n  " << pieces[i].rect << "\n    and " << pieces[j].rect;
    EXPECT_EQ(overlaps.str(), "") << pieces.size() << " pieces";
}

INSTANTIATE_TEST_SUITE_P(Players, LargeCardsLayout, ::testing::Values(2, 3, 4));

// From the settings panel; the cards grow and shrink where they lie, the table by its size.
TEST(LargeCardsSetting, SwitchedInTheSettingsAndFollowingTheTableSize) {
    GameFixture g(4);
    scopa::Dealer* d = scenario::DealWithoutPlay(g, 2);
    engine::Node* hand = d->player_main->handTrans.get();
    engine::Node* table = d->TableCard->node();
    const float normal = hand->localScale.x;
    EXPECT_FALSE(GameSettings::largeCards());
    g.Tap(g.Find("Canvas/TopUI/settingBtn"));
    g.RunFor(0.5);
    g.Tap(g.Find("Canvas/SettingPanel/body/cardSizeSwitch/btns_1"));
    g.RunFor(0.5);
    EXPECT_TRUE(GameSettings::largeCards());
    EXPECT_EQ(MPlayerPrefs::GetInt(GameSettings::kLargeCardsKey), 1) << "stored at once";
    EXPECT_FLOAT_EQ(hand->localScale.x, LargeCards::kHandScale);
    EXPECT_FLOAT_EQ(table->localScale.x, LargeCards::kTableScaleTwo);
    EXPECT_FLOAT_EQ(d->player_main->handSpread, LargeCards::kHandSpread);

    d->NewGame(4, "OneRound");
    g.RunFor(0.5);
    EXPECT_FLOAT_EQ(table->localScale.x, LargeCards::kTableScaleMore) << "less room between the side hands";

    g.Tap(g.Find("Canvas/SettingPanel/body/cardSizeSwitch/btns_0"));
    g.RunFor(0.5);
    EXPECT_FALSE(GameSettings::largeCards());
    EXPECT_FLOAT_EQ(hand->localScale.x, normal);
    EXPECT_FLOAT_EQ(table->localScale.x, 1);
}

// ----------------------------------------------------------------------------- tap targets

struct Screen {
    const char* name;
    Store store;
    std::function<void(GameFixture&)> open;
};

void PrintTo(const Screen& s, std::ostream* os) { *os << s.name; }

void Tap(GameFixture& g, const std::string& path) {
    engine::Node* n = g.Find(path);
    ASSERT_NE(n, nullptr) << path;
    g.Tap(n);
    g.RunFor(0.8);
}

// The human's turn in a two-player match to 11, and the results of a round.
void AtTheTurn(GameFixture& g) {
    g.Step();
    scenario::StartMatch({2, "Point11", false, true, true});
    ASSERT_TRUE(scenario::WaitForHumansTurn(g));
    g.RunFor(0.5);
}
void AtTheResults(GameFixture& g) {
    AtTheTurn(g);
    scenario::EndRoundWith(scenario::TwoSeatsEven({"c-2"}));
    ASSERT_TRUE(g.RunUntil([] { return EndPanel::single->nextRound->activeSelf(); }, 20));
    g.RunFor(3);
}

// The profile, and one of its pages when `page` names its button.
void AtTheProfile(GameFixture& g, const std::string& page) {
    AtTheTurn(g);
    Profile::single->Open();
    g.RunFor(0.8);
    if (!page.empty()) Tap(g, "Canvas/ProfilePanel/body/" + page);
}

const Screen kScreens[] = {
    {"Table", Store::Returning, AtTheTurn},
    {"LargeCardsTable", Store::Returning, [](GameFixture& g) { GameSettings::SetLargeCards(true); AtTheTurn(g); }},
    {"CaptureChoice", Store::Returning, [](GameFixture& g) {
         scopa::Dealer* d = scenario::DealWithoutPlay(g, 2);
         scenario::SetPosition(d, {.table = {"c-5", "s-5", "c-1", "h-4"}, .hands = {{"h-5", "c-6"}, {"s-9"}}});
         scenario::GiveTurn(d, 0);
         g.RunFor(0.3);
         scenario::TapHandCard(g, "player_main", "h-5");
         g.RunFor(0.8);
     }},
    {"Results", Store::Returning, AtTheResults},
    {"ResultsExplanation", Store::Returning, [](GameFixture& g) { AtTheResults(g); Tap(g, "Canvas/EndPanel/dataTitle/list1/head/explain"); }},
    {"DealExplanation", Store::Returning, [](GameFixture& g) { AtTheTurn(g); Tap(g, "Canvas/dealCode/chip"); }},
    {"Options", Store::Returning, [](GameFixture& g) { AtTheTurn(g); Tap(g, "Canvas/TopUI/OptionBtn"); }},
    {"OptionsHelp", Store::Returning, [](GameFixture& g) {
         AtTheTurn(g);
         Tap(g, "Canvas/TopUI/OptionBtn");
         Tap(g, "Canvas/OptionPanel/body/questMark_0");
     }},
    {"Settings", Store::Returning, [](GameFixture& g) { AtTheTurn(g); Tap(g, "Canvas/TopUI/settingBtn"); }},
    {"Themes", Store::Returning, [](GameFixture& g) {
         AtTheTurn(g);
         Tap(g, "Canvas/TopUI/settingBtn");
         Tap(g, "Canvas/SettingPanel/body/changeLook");
     }},
    {"GuideCheck", Store::Returning, [](GameFixture& g) {
         AtTheTurn(g);
         Tap(g, "Canvas/TopUI/settingBtn");
         Tap(g, "Canvas/SettingPanel/body/rules");
     }},
    {"Profile", Store::Returning, [](GameFixture& g) { AtTheProfile(g, ""); }},
    {"Ranks", Store::Returning, [](GameFixture& g) { AtTheProfile(g, "rankBtn"); }},
    {"Targets", Store::Returning, [](GameFixture& g) { AtTheProfile(g, "targetBtn"); }},
    {"Avatars", Store::Returning, [](GameFixture& g) { AtTheProfile(g, "headBtn"); }},
    {"Rating", Store::Returning, [](GameFixture& g) {
         AtTheTurn(g);
         MPlayerPrefs::SetInt("GameEnd_Count", 1);
         RatePanel::single->Open();
         g.RunFor(0.8);
     }},
    {"RewardCard", Store::Returning, [](GameFixture& g) {
         AtTheTurn(g);
         g.Find("Canvas/RewardCard")->GetComponent<RewardCard>()->Present([](bool) {});
         g.RunFor(0.8);
     }},
    {"FirstDeckChoice", Store::Empty, [](GameFixture& g) { g.RunFor(1.5); }},
    {"GuideOffer", Store::Empty, [](GameFixture& g) {
         g.RunFor(1.5);
         Tap(g, "Canvas/StartTheme/body/confirm");
         g.RunFor(2);
     }},
};

class TapTargets : public ::testing::TestWithParam<Screen> {};

TEST_P(TapTargets, EveryControlTakesAFinger) {
    const Screen& s = GetParam();
    GameFixture g(6, true, s.store);
    s.open(g);
    auto rects = scenario::RectsOf(StateDump::Build(*g.world));
    int controls = 0;
    for (auto& [path, r] : rects) {
        if (!r.shown || !r.raycastTarget) continue;
        ++controls;
        EXPECT_GE(r.width(), kFinger - 0.01f) << r;
        EXPECT_GE(r.height(), kFinger - 0.01f) << r;
    }
    EXPECT_GT(controls, 0);
}

INSTANTIATE_TEST_SUITE_P(Screens, TapTargets, ::testing::ValuesIn(kScreens),
                         [](const auto& info) { return std::string(info.param.name); });

// The debug panel of the test mode too: it sits over the table.
TEST(TapTargetsInTestMode, TheDebugPanelsButtons) {
    GameFixture g(6, false);
    GameData::TestMode = true;
    engine::SceneManager::LoadScene("Main");
    AtTheTurn(g);
    GameData::TestMode = false;
    auto rects = scenario::RectsOf(StateDump::Build(*g.world));
    for (const char* b : {"time3", "win", "lose", "showCard"}) {
        const DumpRect& r = rects.at(std::string("Canvas/TestObj/") + b);
        ASSERT_TRUE(r.shown) << b;
        EXPECT_GE(r.width(), kFinger) << r;
        EXPECT_GE(r.height(), kFinger) << r;
    }
}

// ----------------------------------------------------------------------------- text on the table

// The height a label's text is drawn at: its size under its scale, or less where a line wider
// than its label is set smaller to fit.
float DrawnHeight(engine::SdlTextCache& fonts, const engine::Node* n) {
    const engine::TextLabel& t = *n->text;
    float scale = std::fabs(n->lossyScale().y);
    auto face = t.bold ? engine::SdlTextCache::Face::Bold : engine::SdlTextCache::Face::Regular;
    int px = static_cast<int>(std::lround(t.fontSize));
    float height = t.fontSize * scale;
    if (t.wrap) return height;
    const auto* r = fonts.Get(t.text, face, px, 0, t.align, t.lineSpacing);
    if (r && r->width > n->size.x) height *= n->size.x / static_cast<float>(r->width);
    return height;
}

// Every text shown while a round is played: the seats with their scores and scopas, the deck,
// the deal code, the idle reminder, the capture choice, a target reached and the round's banner.
TEST(TableText, AtLeastTwentyFourUnitsHigh) {
    if (!TTF_WasInit()) ASSERT_EQ(TTF_Init(), 0);
    engine::SdlTextCache fonts(nullptr, 256, 16u << 20, true);
    GameFixture g(5);
    scopa::Dealer* d = FullTable(g, 4);
    std::vector<std::string> checked;
    auto check = [&](const char* moment) {
        SCOPED_TRACE(moment);
        std::function<void(const engine::Node*)> walk = [&](const engine::Node* n) {
            if (!n->activeInHierarchy()) return;
            if (n->text && !n->text->text.empty() && n->EffectiveAlpha() > 0.01f) {
                checked.push_back(n->Path());
                EXPECT_GE(DrawnHeight(fonts, n), kSmallText - 0.01f) << n->Path() << " \"" << n->text->text << "\"";
            }
            for (auto& c : n->children()) walk(c.get());
        };
        walk(g.Find("Canvas"));
    };
    scenario::GiveTurn(d, 0);
    g.RunFor(11);  // the idle reminder shows
    ASSERT_TRUE(d->player_main->leaveTips->activeSelf());
    check("the human's turn");
    Names table = {"c-5", "s-5", "c-1", "h-4"};
    scenario::SetPosition(d, {.table = table, .hands = {{"h-5", "c-6"}, {"s-9"}, {"s-8"}, {"s-7"}}});
    scenario::GiveTurn(d, 0);
    g.RunFor(0.3);
    scenario::TapHandCard(g, "player_main", "h-5");
    g.RunFor(0.8);
    check("the capture choice");
    g.Tap(g.Find("Canvas/choseBanner/layout/group_0"));
    ToastManager::single->AddToast("Scopa Master", "Make 50 scopas in four-player games", {}, 12, 50);
    g.RunFor(1);
    check("a target's toast");
    scenario::EndRoundWith(scenario::Sweep(4, 0, 8));  // the match is won: the banner shows the experience
    engine::Node* banner = g.Find("Canvas/finishAnim");
    ASSERT_TRUE(g.RunUntil([&] { return banner->activeSelf(); }, 10));
    g.RunFor(1.5);
    check("the round's banner");
    for (const char* expected : {"Canvas/BaseTrans/pile/restNumBg/restNum", "Canvas/dealCode/chip/label",
                                 "Canvas/player_main/seatScore/chip/score", "Canvas/player_main/leaveTips/text",
                                 "Canvas/choseBanner/title", "Canvas/toasts/toast/bg/jindu",
                                 "Canvas/finishAnim/expBar/levelText"})
        EXPECT_NE(std::find(checked.begin(), checked.end(), expected), checked.end()) << expected;
}

}  // namespace
