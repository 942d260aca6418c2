// The results panel after a real round end on the table scene: what every side view shows
// and in which colour, which lines and views are visible, the crown, the result picture, the
// buttons and their timing, the banner delays, a points match that goes on round after
// round with the same side records, and the scoring explanation.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Audio.h"
#include "engine/Input.h"
#include "engine/Node.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "match/Dealer.h"
#include "match/PlayerInfo.h"
#include "presentation/LanguageSprite.h"
#include "presentation/Localization.h"
#include "scenario/GameFixture.h"
#include "scenario/ScreenRect.h"
#include "scoring/EndPanel.h"
#include "scoring/EndScoreTitle.h"
#include "scoring/JiesuanShuoming.h"
#include "scoring/PlayerScoreUI.h"
#include "scoring/RoundRig.h"
#include "scoring/WinAnim.h"
#include "settings/MPlayerPrefs.h"

namespace scopa {
namespace {

using engine::Node;
using scenario::MatchOptions;
using scenario::Piles;
using scenario::ScreenRect;

constexpr double kFrame = 1.0 / 60.0 + 1e-6;  // one frame, and the rounding of the clock

struct RoundTimes {
    double scored = -1;  // the round was scored and judged (inside Finish)
    double opened = -1;  // the results panel became visible
};

// Plays the dealt match to the human's first turn, then ends the round with `piles`.
RoundTimes EndRound(scenario::GameFixture& g, const Piles& piles) {
    RoundTimes t;
    EXPECT_TRUE(scenario::WaitForHumansTurn(g));
    Dealer::afterRound = [&t] { t.scored = engine::Time::time; };
    scenario::EndRoundWith(piles);
    Node* panel = EndPanel::single->node();
    EXPECT_TRUE(g.RunUntil([&] { return panel->activeSelf(); }, 10));
    t.opened = engine::Time::time;
    Dealer::afterRound = nullptr;
    return t;
}

RoundTimes PlayRound(scenario::GameFixture& g, const MatchOptions& o, const Piles& piles) {
    g.Step();  // the start-up deals its match; this one replaces it
    scenario::StartMatch(o);
    return EndRound(g, piles);
}

bool ParentShown(const engine::Ref<Node>& n) { return n->parent()->activeSelf(); }

// ----------------------------------------------------------------------------- layout per mode

struct LayoutCase {
    const char* name;
    MatchOptions options;
    Piles (*deal)();
    std::vector<int> totals;  // per side
    int playerWin;
    int crown;
    const char* picture;  // the result picture's key, or null when it is hidden
};

class PanelLayoutTest : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(PanelLayoutTest, ViewsLinesCrownAndPicture) {
    const LayoutCase& c = GetParam();
    scenario::GameFixture g(3);
    PlayRound(g, c.options, c.deal());
    EndPanel* panel = EndPanel::single;
    Dealer* d = Dealer::single;
    const bool points = c.options.mode != "OneRound";
    const bool four = c.options.players == 4;
    const size_t sides = c.totals.size();

    EXPECT_EQ(panel->playerWin, c.playerWin);
    EXPECT_EQ(Dealer::state_gaming, c.playerWin == 100);
    for (size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE("side view " + std::to_string(i));
        PlayerScoreUI& view = *panel->dataInterfaces[i];
        ASSERT_EQ(view.node()->activeSelf(), i < sides);
        if (i >= sides) continue;
        EXPECT_EQ(view.winPoint->text->text, std::to_string(c.totals[i]));
        EXPECT_EQ(panel->Datalist[i].winPoint, c.totals[i]);
        EXPECT_EQ(view.crown[0]->activeSelf(), static_cast<int>(i) == c.crown);
        // A partnership shows both partners' avatars; a single seat its own.
        EXPECT_EQ(ParentShown(view.icon1_1), !four);
        EXPECT_EQ(ParentShown(view.icon2_1), four);
        EXPECT_EQ(ParentShown(view.icon2_2), four);
        if (four) {
            EXPECT_EQ(view.icon2_1->sprite, d->players[i]->head->sprite);
            EXPECT_EQ(view.icon2_2->sprite, d->players[i + 2]->head->sprite);
        } else {
            EXPECT_EQ(view.icon1_1->sprite, d->players[i]->head->sprite);
        }
        EXPECT_EQ(view.text_rebello->activeSelf(), c.options.rebello);
        EXPECT_EQ(view.text_napola->activeSelf(), c.options.napola);
        if (!c.options.napola) EXPECT_EQ(view.text_napola->text->text, "-");
        EXPECT_EQ(ParentShown(view.text_roundPoint), points);
        EXPECT_EQ(ParentShown(view.text_lastPoint), points);
    }
    if (four) {
        // The match score lives with seats 0 and 1 only.
        EXPECT_EQ(d->players[0]->state().winPoint, c.totals[0]);
        EXPECT_EQ(d->players[1]->state().winPoint, c.totals[1]);
        EXPECT_EQ(d->players[2]->state().winPoint, 0);
        EXPECT_EQ(d->players[3]->state().winPoint, 0);
    }

    EndScoreTitle& title = *panel->dataTitle;
    EXPECT_EQ(title.text_rebello->activeSelf(), c.options.rebello);
    EXPECT_EQ(title.bg_rebello->activeSelf(), c.options.rebello);
    EXPECT_EQ(title.text_napola->activeSelf(), c.options.napola);
    EXPECT_EQ(title.bg_napola->activeSelf(), c.options.napola);
    EXPECT_EQ(title.text_roundPoint->activeSelf(), points);
    EXPECT_EQ(title.text_lastPoint->activeSelf(), points);
    EXPECT_EQ(title.bg_roundPoint->activeSelf(), points);
    // Every hidden line lowers both blocks by 50.
    float drop = 50.0f * static_cast<float>(!c.options.rebello + !c.options.napola + !points);
    EXPECT_FLOAT_EQ(title.list1->localPosition.y, title.listPos1.y - drop);
    EXPECT_FLOAT_EQ(title.list2->localPosition.y, title.listPos2.y - drop);

    Node* picture = panel->resultText.get();
    EXPECT_EQ(picture->activeSelf(), c.picture != nullptr);
    if (c.picture) EXPECT_EQ(picture->sprite, LanguageSprite::GetSpriteByKey(c.picture));
    EXPECT_EQ(panel->winAnim->node()->activeSelf(), c.playerWin == 1);
    EXPECT_EQ(engine::Audio::CountOneShots("gameWin"), c.playerWin == 1 ? 1 : 0);
    EXPECT_EQ(engine::Audio::CountOneShots("gameLose"), c.playerWin == -1 ? 1 : 0);

    // The human's column is named, as one seat or as a side.
    PlayerScoreUI& mine = *panel->dataInterfaces[0];
    ASSERT_TRUE(mine.you);
    EXPECT_TRUE(mine.you->activeInHierarchy());
    EXPECT_EQ(mine.you->Find("label")->text->text, Localization::instance().GetStringByKey(four ? "YourSide" : "You"));
    for (size_t i = 1; i < 4; ++i) EXPECT_FALSE(panel->dataInterfaces[i]->you);

    // Once the entrance is over, the crown stands clear of whatever is shown above the table,
    // and the victory burst leaves the explanation's "?" free.
    g.RunFor(4);
    const Node* above[] = {panel->heading.get(), picture, panel->winAnim->win.get()};
    for (size_t i = 0; i < sides; ++i) {
        const Node* crown = panel->dataInterfaces[i]->crown[0].get();
        if (!crown->activeInHierarchy()) continue;
        for (const Node* n : above)
            if (n->activeInHierarchy())
                EXPECT_FALSE(ScreenRect::Of(crown).Overlaps(ScreenRect::Of(n)))
                    << "crown " << ScreenRect::Of(crown) << " and " << n->name << " " << ScreenRect::Of(n);
    }
    // The table ends above the buttons, whichever lines it shows.
    const Node* lastLine = panel->dataTitle->winPoint.get();
    for (const Node* button : {panel->nextRound.get(), panel->nextGame.get()})
        EXPECT_FALSE(ScreenRect::Of(lastLine).Overlaps(ScreenRect::Of(button)))
            << ScreenRect::Of(lastLine) << " and " << button->name << " " << ScreenRect::Of(button);
    const Node* explain = g.Find("Canvas/EndPanel/dataTitle/list1/head/explain");
    ASSERT_NE(explain, nullptr);
    if (c.playerWin == 1)
        for (const Node* n : {panel->winAnim->burstStars.get(), panel->winAnim->backLight.get()})
            EXPECT_FALSE(ScreenRect::Of(explain).Overlaps(ScreenRect::Of(n))) << n->name;
}

const LayoutCase kLayoutCases[] = {
    {"TwoPlayersSingleRoundDraw", {2, "OneRound"}, [] { return scenario::TwoSeatsEven(); }, {1, 1}, 0, -1, "A DRAW!"},
    {"TwoPlayersSingleRoundLoss", {2, "OneRound"}, [] { return scenario::TwoSeatsEven({}, {"s-7"}); }, {1, 2}, -1, 1,
     "YOU LOSE!"},
    {"ThreePlayersSingleRoundBothVariants", {3, "OneRound", false, true, true}, scenario::ThreeSeats, {5, 3, 2}, 1, 0,
     nullptr},
    {"ThreePlayersToElevenNoVariants", {3, "Point11"}, scenario::ThreeSeats, {2, 2, 2}, 100, -1, nullptr},
    // Side A: settebello, the top seat's scopa, re bello; side B: primiera.
    {"FourPlayersSingleRoundReBello", {4, "OneRound", false, true, false}, scenario::FourSeats, {3, 1}, 1, 0, nullptr},
    // Side A: settebello and scopa; side B: primiera and napola 4.
    {"FourPlayersToTwentyOneNapola", {4, "Point21", false, false, true}, scenario::FourSeats, {2, 5}, 100, -1, nullptr},
};
INSTANTIATE_TEST_SUITE_P(Modes, PanelLayoutTest, ::testing::ValuesIn(kLayoutCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ----------------------------------------------------------------------------- cell values and colours

struct Cell {
    std::string text;
    engine::Color color;
};
constexpr engine::Color G = PlayerScoreUI::kWon, W = PlayerScoreUI::kTied, R = PlayerScoreUI::kLost;

struct SideCells {
    Cell coin, point, cardcount, stebello, scopa, rebello, napola;
    std::string roundPoint, lastPoint, total;
};

struct CellCase {
    const char* name;
    MatchOptions options;
    Piles (*deal)();
    std::vector<SideCells> sides;
};

class PanelCellsTest : public ::testing::TestWithParam<CellCase> {};

TEST_P(PanelCellsTest, ValuesAndColoursOfEverySideView) {
    const CellCase& c = GetParam();
    scenario::GameFixture g(5);
    PlayRound(g, c.options, c.deal());
    EndPanel* panel = EndPanel::single;
    for (size_t i = 0; i < c.sides.size(); ++i) {
        SCOPED_TRACE("side view " + std::to_string(i));
        PlayerScoreUI& v = *panel->dataInterfaces[i];
        const SideCells& e = c.sides[i];
        const std::pair<const char*, std::pair<Node*, const Cell*>> cells[] = {
            {"coins", {v.text_coin.get(), &e.coin}},
            {"primiera", {v.text_point.get(), &e.point}},
            {"cards", {v.text_cardcount.get(), &e.cardcount}},
            {"settebello", {v.text_stebello.get(), &e.stebello}},
            {"scopas", {v.text_scopa.get(), &e.scopa}},
            {"re bello", {v.text_rebello.get(), &e.rebello}},
            {"napola", {v.text_napola.get(), &e.napola}},
        };
        for (auto& [what, cell] : cells) {
            EXPECT_EQ(cell.first->text->text, cell.second->text) << what;
            EXPECT_EQ(cell.first->text->color, cell.second->color) << what;
            // An earned point is also marked by a plate and bold figures, for who cannot tell
            // the green from the red.
            if (cell.first == v.text_scopa.get() || cell.first == v.text_napola.get()) continue;
            bool earned = cell.second->color == G;
            EXPECT_EQ(cell.first->color, earned ? PlayerScoreUI::kWonPlate : engine::Color::Clear()) << what;
            EXPECT_EQ(cell.first->text->bold, earned) << what;
        }
        EXPECT_EQ(v.text_roundPoint->text->text, e.roundPoint);
        EXPECT_EQ(v.text_lastPoint->text->text, e.lastPoint);
        EXPECT_EQ(v.winPoint->text->text, e.total);
    }
}

// See RoundRig.h for the deals. Coins tie 4–4 at the top: white in every view; a won
// category is green for the winner and light red for the others; a count above 0 is green.
const CellCase kCellCases[] = {
    {"ThreePlayersBothVariants",
     {3, "OneRound", false, true, true},
     scenario::ThreeSeats,
     {{{"4", W}, {"69", R}, {"14", G}, {"√", G}, {"0", W}, {"×", R}, {"3", G}, "5", "0", "5"},
      {{"4", W}, {"81", G}, {"13", R}, {"×", R}, {"1", G}, {"√", G}, {"0", W}, "3", "0", "3"},
      {{"2", W}, {"44", R}, {"13", R}, {"×", R}, {"2", G}, {"×", R}, {"0", W}, "2", "0", "2"}}},
    // Without the variants nobody holds re bello (a tie, white) and napola reads "-".
    {"ThreePlayersNoVariants",
     {3, "Point11"},
     scenario::ThreeSeats,
     {{{"4", W}, {"69", R}, {"14", G}, {"√", G}, {"0", W}, {"×", W}, {"-", W}, "2", "0", "2"},
      {{"4", W}, {"81", G}, {"13", R}, {"×", R}, {"1", G}, {"×", W}, {"-", W}, "2", "0", "2"},
      {{"2", W}, {"44", R}, {"13", R}, {"×", R}, {"2", G}, {"×", W}, {"-", W}, "2", "0", "2"}}},
    // Partners' values are added: side A's primiera is 41 + 38, not the 59 of the joined pile.
    {"FourPlayersPartnersAdded",
     {4, "Point11", false, true, true},
     scenario::FourSeats,
     {{{"5", W}, {"79", R}, {"20", W}, {"√", G}, {"1", G}, {"√", G}, {"0", W}, "3", "0", "3"},
      {{"5", W}, {"97", G}, {"20", W}, {"×", R}, {"0", W}, {"×", R}, {"4", G}, "5", "0", "5"}}},
};
INSTANTIATE_TEST_SUITE_P(Deals, PanelCellsTest, ::testing::ValuesIn(kCellCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ----------------------------------------------------------------------------- timing

struct TimingCase {
    const char* name;
    const char* mode;
    std::vector<std::string> bottomScopas, topScopas;
    int playerWin;
    double bannerDelay;  // from the scoring to the panel, plain seconds
    double buttonDelay;  // from the panel to the new-game button; < 0: next round at once
    const char* saved;   // the saved state once the round is scored
};

class PanelTimingTest : public ::testing::TestWithParam<TimingCase> {};

// The entrance fades the title block's lines in 0.15 s apart; the result picture moves after
// the last one, over 0.4 s. Two players, no variants: 6 lines in a single round.
constexpr double kSingleRoundDt = 0.45 + 0.15 * 6;

TEST_P(PanelTimingTest, BannerDelayAndButtons) {
    const TimingCase& c = GetParam();
    scenario::GameFixture g(11);
    RoundTimes t = PlayRound(g, {2, c.mode}, scenario::TwoSeatsEven(c.bottomScopas, c.topScopas));
    EndPanel* panel = EndPanel::single;
    ASSERT_EQ(panel->playerWin, c.playerWin);
    EXPECT_NEAR(t.opened - t.scored, c.bannerDelay, kFrame);
    EXPECT_NE(MPlayerPrefs::GetString("Dealer_SaveData").find(std::string("\"gamestate\": \"") + c.saved + "\""),
              std::string::npos);

    Node* nextGame = panel->nextGame.get();
    Node* nextRound = panel->nextRound.get();
    if (c.buttonDelay < 0) {
        EXPECT_TRUE(nextRound->activeSelf());
        EXPECT_FALSE(nextGame->activeSelf());
        g.RunFor(5);
        EXPECT_FALSE(nextGame->activeSelf());
        return;
    }
    EXPECT_FALSE(nextRound->activeSelf());
    EXPECT_FALSE(nextGame->activeSelf());
    ASSERT_TRUE(g.RunUntil([&] { return nextGame->activeSelf(); }, 10));
    EXPECT_NEAR(engine::Time::time - t.opened, c.buttonDelay, kFrame);
    g.RunFor(0.35);
    EXPECT_FLOAT_EQ(nextGame->alpha, 1);
    EXPECT_FALSE(nextRound->activeSelf());
    EXPECT_FLOAT_EQ(panel->resultText->localPosition.y, -EndPanel::kResultY);
}

const TimingCase kTimingCases[] = {
    // The new-game button waits 0.75 s more after a win, for the victory animation.
    {"Win", "OneRound", {"c-10"}, {}, 1, 2.8, kSingleRoundDt + 0.4 + 0.75, "GAME_END"},
    {"Loss", "OneRound", {}, {"s-7"}, -1, 2.8, kSingleRoundDt + 0.4, "GAME_END"},
    {"Draw", "OneRound", {}, {}, 0, 0, kSingleRoundDt + 0.4, "GAME_END"},
    {"AnotherRound", "Point11", {}, {}, 100, 1.8, -1, "ROUND_END"},
};
INSTANTIATE_TEST_SUITE_P(Results, PanelTimingTest, ::testing::ValuesIn(kTimingCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A tutorial round: the banner plays without experience, the panel opens after 1.8 s, and the
// save is a match end so that the tutorial is never continued.
TEST(TutorialRound, PanelAfterTheShortBannerAndNothingToContinue) {
    scenario::GameFixture g(11);
    g.Step();
    scenario::StartMatch({2, "OneRound"});
    ASSERT_TRUE(scenario::WaitForHumansTurn(g));
    Dealer::state_guide = true;
    RoundTimes t = EndRound(g, scenario::TwoSeatsEven({"c-10"}));  // a win: 2.8 s outside the tutorial
    EXPECT_EQ(EndPanel::single->playerWin, 1);
    EXPECT_NEAR(t.opened - t.scored, 1.8, kFrame);
    EXPECT_NE(MPlayerPrefs::GetString("Dealer_SaveData").find("\"gamestate\": \"GAME_END\""), std::string::npos);
    Dealer::state_guide = false;
}

// The debug buttons force a result code; the banner's delay and the result's pictures follow it.
TEST(ForcedResult, BannerDelayFollowsTheForcedCode) {
    struct Row {
        int code;
        double delay;
    };
    const Row rows[] = {{1, 2.8}, {-1, 2.8}, {100, 1.8}, {0, 0}, {7, 0}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.code);
        scenario::GameFixture g(2);
        g.Step();
        ASSERT_TRUE(scenario::WaitForHumansTurn(g));
        Dealer* d = Dealer::single;
        Node* panel = EndPanel::single->node();
        double start = engine::Time::time;
        d->Finish(r.code);
        EXPECT_EQ(EndPanel::single->playerWin, r.code);
        // The pictures follow the forced code, whatever the cards say.
        EXPECT_EQ(EndPanel::single->resultText->activeSelf(), r.code == 0 || r.code == -1);
        EXPECT_EQ(EndPanel::single->heading->activeSelf(), r.code == 100);
        ASSERT_TRUE(g.RunUntil([&] { return panel->activeSelf(); }, 10));
        EXPECT_NEAR(engine::Time::time - start, r.delay, kFrame);
    }
}

// ----------------------------------------------------------------------------- a points match

TEST(PointsMatch, NextRoundGoesOnWithTheSameSideRecordsUntilTheMatchEnds) {
    scenario::GameFixture g(4);
    PlayRound(g, {3, "Point11"}, scenario::ThreeSeats());
    EndPanel* panel = EndPanel::single;
    Dealer* d = Dealer::single;
    ASSERT_EQ(panel->playerWin, 100);
    const PlayerScore* records = panel->Datalist.data();

    // Round 2: the same deal again, 2 points each on top of 2.
    g.Tap(panel->nextRound.get());
    EXPECT_FALSE(panel->node()->activeSelf());
    EXPECT_TRUE(Dealer::state_gaming);
    EndRound(g, scenario::ThreeSeats());
    ASSERT_EQ(panel->playerWin, 100);
    EXPECT_EQ(panel->Datalist.data(), records);
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        PlayerScoreUI& v = *panel->dataInterfaces[i];
        EXPECT_EQ(v.text_lastPoint->text->text, "2");
        EXPECT_EQ(v.text_roundPoint->text->text, "2");
        EXPECT_EQ(v.winPoint->text->text, "4");
        EXPECT_EQ(d->players[i]->state().winPoint, 4);
        EXPECT_EQ(panel->Datalist[i].roundPoint, 2);
    }

    // Round 3: the bottom seat sweeps with five scopas, 4 + 9 = 13, and the match is won.
    g.Tap(panel->nextRound.get());
    EndRound(g, scenario::Sweep(3, 0, 5));
    EXPECT_EQ(panel->playerWin, 1);
    EXPECT_FALSE(Dealer::state_gaming);
    EXPECT_EQ(panel->Datalist.data(), records);
    const char* totals[] = {"13", "4", "4"};
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(panel->dataInterfaces[i]->winPoint->text->text, totals[i]) << i;
    EXPECT_EQ(panel->dataInterfaces[0]->text_roundPoint->text->text, "9");
    EXPECT_TRUE(panel->dataInterfaces[0]->crown[0]->activeSelf());

    // New game: a fresh match from the stored options, with fresh records.
    ASSERT_TRUE(g.RunUntil([&] { return panel->nextGame->activeSelf(); }, 10));
    g.Tap(panel->nextGame.get());
    EXPECT_FALSE(panel->node()->activeSelf());
    EXPECT_TRUE(Dealer::state_gaming);
    for (auto& p : panel->Datalist) EXPECT_EQ(p.winPoint, 0);
    for (auto& seat : d->players) EXPECT_EQ(seat->state().winPoint, 0);
}

// ----------------------------------------------------------------------------- the explanation

// The "?" opens it over the results; the back key closes it as it closes every other panel,
// and so does its own button. Its frame hides the panel's buttons below it.
TEST(ScoringExplanation, OpensFromTheQuestionMarkAndClosesByTheBackKeyOrItsButton) {
    scenario::GameFixture g(11);
    PlayRound(g, {2, "Point11"}, scenario::TwoSeatsEven());
    EndPanel* panel = EndPanel::single;
    ASSERT_EQ(panel->playerWin, 100);
    g.RunFor(3);
    Node* box = panel->shuoming.get();
    for (bool byKey : {true, false}) {
        SCOPED_TRACE(byKey ? "back key" : "close button");
        g.Tap(g.Find("Canvas/EndPanel/dataTitle/list1/head/explain"));
        g.RunFor(0.4);
        ASSERT_TRUE(box->activeSelf());
        ScreenRect frame = ScreenRect::Of(box->Find("body/frame"));
        for (const Node* button : {panel->nextRound.get(), panel->nextGame.get()})
            EXPECT_TRUE(frame.Contains(ScreenRect::Of(button))) << button->name << " " << ScreenRect::Of(button);
        if (byKey) {
            engine::Input::KeyDown(engine::Key::Back);
            g.Step();
        } else {
            g.Tap(box->Find("body/close"));
        }
        g.RunFor(0.4);
        EXPECT_FALSE(box->activeSelf());
        EXPECT_TRUE(panel->node()->activeSelf()) << "the results stay";
        EXPECT_TRUE(panel->nextRound->activeSelf());
    }
}

// The five paragraphs, in order, a blank line apart; the French deck names its diamonds.
TEST(ScoringExplanation, FiveParagraphsABlankLineApartForEitherDeck) {
    const std::vector<std::string> keys[] = {
        {"ScoreDescribe1", "ScoreDescribe2", "ScoreDescribe3", "ScoreDescribe4", "ScoreDescribe5"},
        {"ScoreDescribe1_Diamond", "ScoreDescribe2", "ScoreDescribe3", "ScoreDescribe4_Diamond", "ScoreDescribe5"}};
    for (int deck : {0, 1}) {
        SCOPED_TRACE(deck);
        scenario::GameFixture g(1, false);
        MPlayerPrefs::SetInt("CardView_ID", deck);
        engine::SceneManager::LoadScene("Main");
        g.Step();
        EndPanel::single->node()->SetActive(true);
        EndPanel::single->OpenShuoming();
        g.Step();
        std::string expected;
        for (auto& key : keys[deck]) {
            std::string paragraph = Localization::instance().GetStringByKey(key);
            ASSERT_FALSE(paragraph.empty()) << key;
            expected += (expected.empty() ? "" : "\n\n") + paragraph;
        }
        const Node* text = EndPanel::single->shuoming->GetComponent<JiesuanShuoming>()->text.get();
        EXPECT_EQ(text->text->text, expected);
    }
}

}  // namespace
}  // namespace scopa
