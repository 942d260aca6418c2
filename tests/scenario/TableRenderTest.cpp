// The table drawn for real: the SDL backend renders the table scene offscreen while the
// computer plays every seat, and the screenshot shows cards where the hand, the table and a
// captured pile are.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <filesystem>

#include "GameFixture.h"
#include "engine/sdl/SdlBackend.h"
#include "match/Dealer.h"
#include "match/PlayerInfo.h"
#include "match/TableCards.h"
#include "presentation/Card.h"

using namespace scopa;

namespace {

struct Rgb {
    int r, g, b;
};

Rgb PixelAt(SDL_Surface* s, int x, int y) {
    SDL_Surface* rgb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    auto* p = static_cast<uint8_t*>(rgb->pixels) + y * rgb->pitch + x * 4;
    Rgb c{p[0], p[1], p[2]};
    SDL_FreeSurface(rgb);
    return c;
}

// The card stock is a warm ivory; the felt is green.
bool LooksLikeCardStock(Rgb c) { return c.r > 200 && c.g > 190 && c.b > 150; }
bool LooksLikeCardBack(Rgb c) { return c.r > 110 && c.r > c.g + 40; }  // the red and gold back

TEST(TableRender, HandTableAndPileCardsAreDrawnWhereTheyBelong) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    engine::SdlBackend::Options o;
    o.virtualClock = true;
    o.windowWidth = 720;
    o.windowHeight = 1260;
    engine::SdlBackend backend(o);
    scenario::GameFixture g(5);
    Dealer* d = Dealer::single;
    g.Step();
    d->player_main->isAi = true;
    d->NewGame(2, "OneRound");
    // Play until the human's pile holds cards and the table and the hand are not empty, then
    // let the animations settle.
    ASSERT_TRUE(g.RunUntil([&] {
        return !d->player_main->state().PointCard.empty() && d->TableCard->GetCardCount() > 0 &&
               d->player_main->HandCard.size() >= 2;
    }, 300));
    d->player_main->isAi = false;  // the human's next turn waits for a tap
    ASSERT_TRUE(g.RunUntil([&] { return d->player_main->myTurn; }, 30));
    g.RunFor(3);

    auto file = std::filesystem::temp_directory_path() / "scopa-table-render.png";
    std::string error;
    ASSERT_TRUE(backend.SaveScreenshot(*g.world, file.string(), error)) << error;
    SDL_Surface* shot = IMG_Load(file.string().c_str());
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->w, 720);
    EXPECT_EQ(shot->h, 1260);
    // Canvas (x, y) with y up maps to window (x + 360, 630 - y) at this size.
    auto at = [&](engine::Vec3 p) { return PixelAt(shot, static_cast<int>(p.x + 360), static_cast<int>(630 - p.y)); };

    Card* hand = d->player_main->HandCard.front().get();
    EXPECT_TRUE(LooksLikeCardStock(at(hand->node()->position() + engine::Vec3{0, -60, 0}))) << "a hand card's face";
    Card* onTable = nullptr;
    for (auto& c : d->TableCard->tableCards)
        if (c && c->cardenable) onTable = c.get();
    ASSERT_NE(onTable, nullptr);
    EXPECT_TRUE(LooksLikeCardStock(at(onTable->node()->position() + engine::Vec3{-30, -50, 0}))) << "a table card";
    Rgb pile = at(d->player_main->pointTrans->position());
    EXPECT_TRUE(LooksLikeCardBack(pile) || LooksLikeCardStock(pile)) << "the captured pile";
    Rgb felt = at({0, -250, 0});  // between the table and the hand
    EXPECT_GT(felt.g, felt.r + 20) << "the green felt around them";
    SDL_FreeSurface(shot);
    std::filesystem::remove(file);
}

}  // namespace
