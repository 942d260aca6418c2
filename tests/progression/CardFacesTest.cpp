// The pictures of the card faces, by the card's suit and value, in every deck: each card of
// the deck shows its own picture, anything else none; each deck has 40 different faces and
// its back; a stored deck number that is no deck reads as the Italian deck.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <limits>
#include <set>
#include <string>

#include "app/GameStatics.h"
#include "engine/Resources.h"
#include "platform/PrefStore.h"
#include "presentation/CardViewCtrl.h"
#include "settings/MPlayerPrefs.h"

namespace scopa {
namespace {

std::string FileOf(const engine::Sprite& s) {
    std::ifstream in(std::string(SCOPA_RESOURCE_DIR) + "/" + s.path() + ".png", std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class CardFaces : public ::testing::Test {
protected:
    void SetUp() override {
        PrefStore::Close();
        ResetGameStatics();
        engine::Resources::SetRoot(SCOPA_RESOURCE_DIR);
    }
    void TearDown() override {
        ResetGameStatics();
        PrefStore::Close();
    }
};

TEST_F(CardFaces, EveryCardShowsItsOwnPictureInEveryDeck) {
    for (int deck = 0; deck < CardViewCtrl::kDeckCount; ++deck) {
        SCOPED_TRACE(CardViewCtrl::cardview[static_cast<size_t>(deck)]);
        CardViewCtrl::SetViewID(deck);
        ASSERT_EQ(CardViewCtrl::cardview_id(), deck);
        std::set<std::string> pictures;  // the files' bytes: 40 faces and the back, all different
        for (const char* suit : {"c", "d", "h", "s"})
            for (int v = 1; v <= 10; ++v) {
                engine::Sprite face = CardViewCtrl::GetCardSprite(suit, v);
                EXPECT_EQ(face.path(),
                          "CardTexture/" + CardViewCtrl::cardview[static_cast<size_t>(deck)] + "/" + suit + std::to_string(v));
                EXPECT_GT(face.width(), 0) << face.path();
                pictures.insert(FileOf(face));
            }
        engine::Sprite back = CardViewCtrl::GetBackSprite();
        EXPECT_EQ(back.path(), CardViewCtrl::BackPath(deck));
        EXPECT_GT(back.width(), 0) << back.path();
        pictures.insert(FileOf(back));
        pictures.erase("");
        EXPECT_EQ(pictures.size(), 41u) << "a face missing or drawn twice, or the back drawn as a face";
        EXPECT_FALSE(CardViewCtrl::GetCardSprite("c", 11));
        EXPECT_FALSE(CardViewCtrl::GetCardSprite("c", 0));
        EXPECT_FALSE(CardViewCtrl::GetCardSprite("x", 3));
        EXPECT_FALSE(CardViewCtrl::GetCardSprite("cd", 3));
        // Only the French deck shows diamonds and J Q K; the texts that name cards follow it.
        EXPECT_EQ(CardViewCtrl::FrenchSuits(), deck == 1);
    }
    // Six distinct backs: the deck pile tells the decks apart.
    std::set<std::string> backs;
    for (int deck = 0; deck < CardViewCtrl::kDeckCount; ++deck) backs.insert(CardViewCtrl::BackPath(deck));
    EXPECT_EQ(backs.size(), static_cast<size_t>(CardViewCtrl::kDeckCount));
}

// A store edited by hand, or damaged, may hold any number (or a text) under the deck's key:
// the table then shows the Italian deck rather than a missing picture, and a tap on a deck
// that does not exist changes nothing.
TEST_F(CardFaces, ADeckNumberThatIsNoDeckReadsAsTheItalianDeck) {
    for (int stored : {6, -1, 1000, std::numeric_limits<int32_t>::min()}) {
        MPlayerPrefs::SetInt("CardView_ID", stored);
        EXPECT_EQ(CardViewCtrl::cardview_id(), 0) << stored;
        EXPECT_EQ(CardViewCtrl::GetCardSprite("d", 7).path(), "CardTexture/卡牌1/d7") << stored;
        EXPECT_EQ(CardViewCtrl::GetBackSprite().path(), "CardTexture/卡牌1/卡背") << stored;
    }
    MPlayerPrefs::SetString("CardView_ID", "Siciliane");
    EXPECT_EQ(CardViewCtrl::cardview_id(), 0);
    MPlayerPrefs::SetInt("CardView_ID", 3);
    for (int tapped : {6, -1}) {
        CardViewCtrl::SetViewID(tapped);
        EXPECT_EQ(MPlayerPrefs::GetInt("CardView_ID"), 3) << tapped;
    }
    EXPECT_EQ(CardViewCtrl::GetCardSprite("d", 7).path(), "CardTexture/卡牌4/d7");
}

}  // namespace
}  // namespace scopa
