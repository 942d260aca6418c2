// The pictures of the card faces, by the card's suit and value, in either deck: each card of
// the deck shows its own picture, anything else none.
#include <gtest/gtest.h>

#include <string>

#include "app/GameStatics.h"
#include "engine/Resources.h"
#include "platform/PrefStore.h"
#include "presentation/CardViewCtrl.h"

namespace scopa {
namespace {

TEST(CardFaces, EveryCardShowsItsOwnPictureInEitherDeck) {
    PrefStore::Close();
    ResetGameStatics();
    engine::Resources::SetRoot(SCOPA_RESOURCE_DIR);
    for (int deck : {0, 1}) {
        CardViewCtrl::SetViewID(deck);
        for (const char* suit : {"c", "d", "h", "s"})
            for (int v = 1; v <= 10; ++v)
                EXPECT_EQ(CardViewCtrl::GetCardSprite(suit, v).path(),
                          "CardTexture/" + CardViewCtrl::cardview[static_cast<size_t>(deck)] + "/" + suit + std::to_string(v));
        EXPECT_FALSE(CardViewCtrl::GetCardSprite("c", 11));
        EXPECT_FALSE(CardViewCtrl::GetCardSprite("c", 0));
        EXPECT_FALSE(CardViewCtrl::GetCardSprite("x", 3));
        EXPECT_FALSE(CardViewCtrl::GetCardSprite("cd", 3));
    }
    ResetGameStatics();
    PrefStore::Close();
}

}  // namespace
}  // namespace scopa
