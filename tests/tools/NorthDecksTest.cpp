// The northern decks' number cards (Piacentine, Trevigiane), read back as the build draws them:
// their coins and cups stand apart, each one a shape of its own, so a player counts them at a glance.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tools/colourvision/ColourVision.hpp"

namespace {

using namespace colourvision;
namespace fs = std::filesystem;

const Rgb kStock = FromHex(0xFBF5E6);

// Which pixels carry ink, as a mask a row at a time.
std::vector<std::vector<bool>> InkMask(const std::string& card) {
    std::vector<std::vector<bool>> ink;
    SDL_Surface* raw = IMG_Load((fs::path(SCOPA_RESOURCE_DIR) / "CardTexture" / (card + ".png")).string().c_str());
    if (!raw) {
        ADD_FAILURE() << "cannot read " << card << ": " << IMG_GetError();
        return ink;
    }
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    ink.assign(static_cast<size_t>(s->h), std::vector<bool>(static_cast<size_t>(s->w)));
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x) {
            const uint8_t* p = static_cast<const uint8_t*>(s->pixels) + y * s->pitch + x * 4;
            ink[static_cast<size_t>(y)][static_cast<size_t>(x)] =
                p[3] > 128 && DeltaE2000(ToLab({double(p[0]), double(p[1]), double(p[2])}), ToLab(kStock)) > 12;
        }
    SDL_FreeSurface(s);
    return ink;
}

// The separate shapes inside the card's frame, the corner indices and the settebello's marks left out.
int Shapes(std::vector<std::vector<bool>> ink) {
    const int h = static_cast<int>(ink.size()), w = h ? static_cast<int>(ink[0].size()) : 0;
    auto inside = [&](int x, int y) {
        const bool topLeft = x < 64 && y < 122, bottomRight = x >= w - 64 && y >= h - 122;
        return x >= 16 && x < w - 16 && y >= 46 && y < h - 46 && !topLeft && !bottomRight;
    };
    int shapes = 0;
    std::vector<std::pair<int, int>> todo;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            if (!inside(x, y) || !ink[size_t(y)][size_t(x)]) continue;
            ++shapes;
            todo.push_back({x, y});
            ink[size_t(y)][size_t(x)] = false;
            while (!todo.empty()) {
                auto [cx, cy] = todo.back();
                todo.pop_back();
                for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
                    const int nx = cx + dx, ny = cy + dy;
                    if (nx < 0 || ny < 0 || nx >= w || ny >= h || !inside(nx, ny) || !ink[size_t(ny)][size_t(nx)]) continue;
                    ink[size_t(ny)][size_t(nx)] = false;
                    todo.push_back({nx, ny});
                }
            }
        }
    return shapes;
}

TEST(NorthDecks, CoinsAndCupsNeverTouch) {
    for (const char* deck : {"卡牌4", "卡牌6"})
        for (const char* suit : {"d", "h"})
            for (int value = 2; value <= 7; ++value) {
                // A two has a sprig of leaves between its pips.
                const int expected = value + (value == 2 ? 1 : 0);
                EXPECT_EQ(Shapes(InkMask(std::string(deck) + "/" + suit + std::to_string(value))), expected)
                    << deck << " " << suit << value;
            }
}

}  // namespace
