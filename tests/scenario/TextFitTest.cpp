// The texts that grew, measured in the game's own fonts in both languages: the scoring
// explanation with its tie rules stays inside its frame and above its button, with either
// deck; a locked rank's line and the last result, with the opponent it was against, fit their
// labels without being set smaller; so do the opponents' names in the options and the results.
#include <gtest/gtest.h>

#include <SDL_ttf.h>

#include <cmath>
#include <memory>
#include <string>

#include "engine/Node.h"
#include "engine/SceneManager.h"
#include "engine/sdl/SdlTextCache.h"
#include "presentation/Localization.h"
#include "presentation/TextFormat.h"
#include "progression/Profile.h"
#include "progression/RankMenu.h"
#include "progression/RankRules.h"
#include "rules/OpponentLevel.h"
#include "scenario/GameFixture.h"
#include "scoring/EndPanel.h"
#include "scoring/JiesuanShuoming.h"
#include "settings/MPlayerPrefs.h"

namespace scopa {
namespace {

using engine::Node;
using engine::SdlTextCache;

// The size a label's text is drawn at, at one pixel a canvas unit (the reference window).
struct Drawn {
    float width = 0, height = 0;
};

Drawn Measure(SdlTextCache& fonts, const Node* n, const std::string& text) {
    const engine::TextLabel& t = *n->text;
    auto face = t.bold ? SdlTextCache::Face::Bold : SdlTextCache::Face::Regular;
    int wrap = t.wrap ? static_cast<int>(std::lround(n->size.x)) : 0;
    const SdlTextCache::Rendered* r = fonts.Get(text, face, static_cast<int>(std::lround(t.fontSize)), wrap, t.align,
                                                t.lineSpacing);
    EXPECT_NE(r, nullptr) << text;
    return r ? Drawn{static_cast<float>(r->width), static_cast<float>(r->height)} : Drawn{};
}

class TextFit : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        if (!TTF_WasInit()) ASSERT_EQ(TTF_Init(), 0);
    }
    // The table scene in the language of the test, with the deck given.
    std::unique_ptr<scenario::GameFixture> Scene(int deck) {
        auto g = std::make_unique<scenario::GameFixture>(3, false);
        MPlayerPrefs::SetString("Language", GetParam());
        MPlayerPrefs::SetInt("CardView_ID", deck);
        engine::SceneManager::LoadScene("Main");
        g->Step(2);
        return g;
    }
    SdlTextCache fonts{nullptr, 64, 16u << 20, true};
};

TEST_P(TextFit, TheScoringExplanationStaysInsideItsFrameAboveItsButton) {
    for (int deck : {0, 1}) {
        SCOPED_TRACE(deck == 0 ? "Italian deck" : "French deck");
        auto g = Scene(deck);
        EndPanel::single->node()->SetActive(true);
        EndPanel::single->OpenShuoming();
        g->RunFor(0.6);  // the panel has grown to its size
        const Node* text = EndPanel::single->shuoming->GetComponent<JiesuanShuoming>()->text.get();
        ASSERT_NE(text->text->text.find(Localization::instance().GetStringByKey("ScoreDescribe3")), std::string::npos);
        Drawn d = Measure(fonts, text, text->text->text);
        EXPECT_LE(d.width, text->size.x);
        EXPECT_LE(d.height, text->size.y) << "the paragraphs run out of their box";
        // The text is centred on its label; its last line must clear the close button.
        const Node* close = EndPanel::single->shuoming->Find("body/close");
        float textBottom = text->position().y - d.height / 2, buttonTop = close->position().y + close->size.y / 2;
        EXPECT_GT(textBottom, buttonTop) << "the last paragraph runs into the button";
    }
}

TEST_P(TextFit, ALockedRankAndTheLastResultFitTheirLines) {
    auto g = Scene(0);
    Profile::single->Open();
    g->RunFor(0.5);
    RankMenu* menu = Profile::single->rankMenu.get();
    menu->Init(0, 0);  // every tier above the first is locked
    for (int tier = 1; tier < RankRules::kTiers; ++tier) {
        const Node* detail = menu->tierDetails[static_cast<size_t>(tier)].get();
        EXPECT_LE(Measure(fonts, detail, detail->text->text).width, detail->size.x) << detail->text->text;
    }
    const Node* lastResult = g->Find("Canvas/ProfilePanel/body/history/row_StatLastResult/value");
    const Node* caption = g->Find("Canvas/ProfilePanel/body/history/row_StatLastResult/caption");
    ASSERT_NE(lastResult, nullptr);
    auto& loc = Localization::instance();
    // The caption's text ends this far right; the value's text, set right, must start after it.
    float captionEnd = caption->position().x - caption->size.x / 2 + Measure(fonts, caption, caption->text->text).width;
    float valueEnd = lastResult->position().x + lastResult->size.x / 2;
    for (const char* key : {"StatLastWon", "StatLastLost"}) {
        std::string word = loc.GetStringByKey(key);
        ASSERT_FALSE(word.empty()) << key;
        EXPECT_LE(Measure(fonts, lastResult, word).width, lastResult->size.x) << word;
        // With the opponent it was against, every level's name.
        for (OpponentLevel level : OpponentLevels::kAll) {
            std::string name = loc.GetStringByKey(OpponentLevels::TextKey(level));
            std::string text = FormatText(loc.GetStringByKey("StatLastAgainst"), {word, name});
            float width = Measure(fonts, lastResult, text).width;
            EXPECT_LE(width, lastResult->size.x) << text;
            EXPECT_GT(valueEnd - width, captionEnd + 12) << text << " runs into " << caption->text->text;
        }
    }
}

// Every level's name fits the options' selector and the results' line without being set smaller.
TEST_P(TextFit, TheOpponentsNamesFitTheSelectorAndTheResults) {
    auto g = Scene(0);
    auto& loc = Localization::instance();
    const Node* selector = g->Find("Canvas/OptionPanel/body/opponentChoice/caption");
    const Node* results = EndPanel::single->opponentText.get();
    ASSERT_NE(selector, nullptr);
    ASSERT_NE(results, nullptr);
    for (OpponentLevel level : OpponentLevels::kAll) {
        std::string name = loc.GetStringByKey(OpponentLevels::TextKey(level));
        ASSERT_FALSE(name.empty()) << OpponentLevels::Name(level);
        EXPECT_LE(Measure(fonts, selector, name).width, selector->size.x) << name;
        std::string line = FormatText(loc.GetStringByKey("ResultOpponent"), {name});
        EXPECT_LE(Measure(fonts, results, line).width, results->size.x) << line;
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, TextFit, ::testing::Values("English", "Italian"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
}  // namespace scopa
