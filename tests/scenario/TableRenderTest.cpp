// The table drawn for real: the SDL backend renders the table scene offscreen while the
// computer plays every seat, and the screenshot shows cards where the hand, the table and a
// captured pile are; the software renderer's two blitters draw the same frames of play, the
// round end and the victory alike.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "GameFixture.h"
#include "engine/sdl/SdlBackend.h"
#include "engine/sdl/SdlRenderer.h"
#include "engine/sdl/SoftCanvas.h"
#include "match/Dealer.h"
#include "match/PlayerInfo.h"
#include "match/TableCards.h"
#include "presentation/Card.h"
#include "scoring/EndPanel.h"
#include "scoring/WinAnim.h"
#include "services/RatePanel.h"
#include "settings/GameSettings.h"

using namespace scopa;

namespace {

// The real renderer in a 720×1260 window that nobody sees, on the virtual clock.
engine::SdlBackend::Options OffscreenTable() {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    engine::SdlBackend::Options o;
    o.virtualClock = true;
    o.windowWidth = 720;
    o.windowHeight = 1260;
    return o;
}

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

// A point where the card's own picture shows bare stock, and where it lies on the canvas: the
// first found row by row from the bottom half's middle, so that it is the lower part of the
// card that shows (a hand card's top may lie under another).
std::optional<engine::Vec2> StockPointOnCanvas(const Card* card) {
    const engine::Node* img = card->cardImg.get();
    std::string file = std::string(SCOPA_RESOURCE_DIR) + "/" + img->sprite.path() + ".png";
    SDL_Surface* picture = IMG_Load(file.c_str());
    if (!picture) return std::nullopt;
    // Clear of the ink around it: the stock fills a few pixels each way.
    auto bare = [&](int px, int py) {
        for (int dy : {-4, 0, 4})
            for (int dx : {-4, 0, 4})
                if (!LooksLikeCardStock(PixelAt(picture, std::clamp(px + dx, 0, picture->w - 1), std::clamp(py + dy, 0, picture->h - 1))))
                    return false;
        return true;
    };
    std::optional<engine::Vec2> found;
    for (int py = picture->h * 5 / 8; py < picture->h * 15 / 16 && !found; py += 3)
        for (int px = picture->w / 2, step = 0; px > picture->w / 16 && px < picture->w * 15 / 16 && !found;
             ++step, px += (step % 2 ? 1 : -1) * 3 * step)
            if (bare(px, py)) {
                float x = (static_cast<float>(px) / static_cast<float>(picture->w) - 0.5f) * img->size.x;
                float y = (0.5f - static_cast<float>(py) / static_cast<float>(picture->h)) * img->size.y;
                found = img->WorldMatrix().Apply({x, y});
            }
    SDL_FreeSurface(picture);
    return found;
}

TEST(TableRender, HandTableAndPileCardsAreDrawnWhereTheyBelong) {
    engine::SdlBackend backend(OffscreenTable());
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
    auto handStock = StockPointOnCanvas(hand);
    ASSERT_TRUE(handStock) << hand->card_name;
    EXPECT_TRUE(LooksLikeCardStock(at({handStock->x, handStock->y, 0}))) << "a hand card's face";
    Card* onTable = nullptr;
    for (auto& c : d->TableCard->tableCards)
        if (c && c->cardenable) onTable = c.get();
    ASSERT_NE(onTable, nullptr);
    auto tableStock = StockPointOnCanvas(onTable);
    ASSERT_TRUE(tableStock) << onTable->card_name;
    EXPECT_TRUE(LooksLikeCardStock(at({tableStock->x, tableStock->y, 0}))) << "a table card";
    Rgb pile = at(d->player_main->pointTrans->position());
    EXPECT_TRUE(LooksLikeCardBack(pile) || LooksLikeCardStock(pile)) << "the captured pile";
    Rgb felt = at({0, -250, 0});  // between the table and the hand
    EXPECT_GT(felt.g, felt.r + 20) << "the green felt around them";
    SDL_FreeSurface(shot);
    std::filesystem::remove(file);
}

}  // namespace

namespace {

// A screenshot's red, green and blue bytes.
std::vector<uint8_t> Channels(engine::SdlBackend& backend, engine::World& world, const std::filesystem::path& file) {
    std::vector<uint8_t> out;
    std::string error;
    if (!backend.SaveScreenshot(world, file.string(), error)) {
        ADD_FAILURE() << error;
        return out;
    }
    SDL_Surface* raw = IMG_Load(file.string().c_str());
    if (!raw) return out;
    SDL_Surface* rgb = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGB24, 0);
    SDL_FreeSurface(raw);
    for (int y = 0; y < rgb->h; ++y) {
        const auto* row = static_cast<const uint8_t*>(rgb->pixels) + y * rgb->pitch;
        out.insert(out.end(), row, row + rgb->w * 3);
    }
    SDL_FreeSurface(rgb);
    std::filesystem::remove(file);
    return out;
}

// How far apart two pictures of one frame are, channel by channel.
struct Difference {
    int largest = 0;
    double mean = 0;
    double beyondTwo = 0;  // the share of channels more than 2 levels apart
};

Difference Compare(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
    Difference d;
    size_t far = 0;
    double total = 0;
    for (size_t i = 0; i < a.size() && i < b.size(); ++i) {
        int v = std::abs(static_cast<int>(a[i]) - static_cast<int>(b[i]));
        d.largest = std::max(d.largest, v);
        total += v;
        if (v > 2) ++far;
    }
    d.mean = a.empty() ? 0 : total / static_cast<double>(a.size());
    d.beyondTwo = a.empty() ? 0 : static_cast<double>(far) / static_cast<double>(a.size());
    return d;
}

// Frames of a real match — cards dealt, played and flying, the results panel, the victory
// and the rating prompt over it — drawn through pixman where the canvas uses it and by the
// canvas's own code alone: they differ only where the two round a blend or a filter weight
// otherwise, by a level or two, which no eye can see.
TEST(TableRender, TheLibraryAndTheOwnBlitterDrawTheSameFrames) {
    engine::SdlBackend backend(OffscreenTable());
    ASSERT_TRUE(backend.sceneRenderer().soft());
    engine::SoftCanvas& canvas = backend.sceneRenderer().canvas();
    scenario::GameFixture g(2);
    Dealer* d = Dealer::single;
    g.Step();
    auto file = std::filesystem::temp_directory_path() / ("scopa-blitters-" + std::to_string(getpid()) + ".png");
    std::vector<std::string> moments;
    auto compare = [&](const std::string& moment) {
        canvas.SetBlitter(engine::SoftCanvas::Blitter::Library);
        std::vector<uint8_t> library = Channels(backend, *g.world, file);
        canvas.SetBlitter(engine::SoftCanvas::Blitter::Own);
        std::vector<uint8_t> own = Channels(backend, *g.world, file);
        canvas.SetBlitter(engine::SoftCanvas::Blitter::Library);
        ASSERT_EQ(library.size(), 720u * 1260u * 3u) << moment;
        ASSERT_EQ(own.size(), library.size()) << moment;
        Difference diff = Compare(library, own);
        // Measured: at most 4 levels apart, 0.13 of a level on average, 0.05 % of channels
        // more than 2 apart. A picture one pixel out of place would be tens of levels off.
        EXPECT_LE(diff.largest, 8) << moment;
        EXPECT_LT(diff.mean, 0.3) << moment;
        EXPECT_LT(diff.beyondTwo, 0.002) << moment;
        moments.push_back(moment);
    };

    d->player_main->isAi = true;
    d->NewGame(2, "OneRound");
    for (int i = 0; i < 6; ++i) {
        g.RunFor(1.7);
        compare("play " + std::to_string(i));
    }
    // The rest of the round at once, then a won match's end as the player sees it.
    GameSettings::SetAnimSpeed(-1);
    ASSERT_TRUE(g.RunUntil([&] { return d->GetAllPlayerCount() == 0 && d->match().baseCard.empty(); }, 200));
    ASSERT_TRUE(g.RunUntil([&] { return d->IsInvoking(Dealer::kEndGame); }, 20));
    d->CancelInvoke(Dealer::kEndGame);
    d->Finish(1);
    g.RunFor(1.5);
    compare("banner");
    EndPanel* panel = EndPanel::single;
    ASSERT_TRUE(g.RunUntil([&] { return panel->winAnim->node()->activeInHierarchy(); }, 5));
    g.RunFor(0.3);
    compare("results opening, victory bursting");
    g.RunFor(1.5);
    compare("victory");
    if (RatePanel::single) RatePanel::single->Open();
    g.RunFor(1);
    ASSERT_TRUE(RatePanel::single && RatePanel::single->node()->activeInHierarchy());
    compare("rating prompt over the victory");
    EXPECT_EQ(moments.size(), 10u);
}

}  // namespace
