// The SoftCanvas on pixels in memory: rows of one colour stretched as fills give the very
// pixels a copy at that size gives, and pixman, where the canvas hands it upright draws,
// puts every picture where the canvas's own code puts it, a level or two apart at most.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/sdl/SoftCanvas.h"
#include "engine/sdl/SoftImage.h"

using namespace engine;

namespace {

constexpr int kW = 400, kH = 300;
constexpr uint32_t kBackground = 0xff204020u;

struct Pixels {
    std::vector<uint32_t> px = std::vector<uint32_t>(static_cast<size_t>(kW) * kH, kBackground);
    SoftCanvas canvas{px.data(), kW, kW, kH};
};

SoftImage Image(int w, int h, uint32_t (*pixel)(int x, int y)) {
    SoftImage image;
    image.width = w;
    image.height = h;
    image.opaque = true;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            image.pixels.push_back(pixel(x, y));
            image.opaque = image.opaque && (image.pixels.back() >> 24) == 255;
        }
    image.uniform = std::all_of(image.pixels.begin(), image.pixels.end(), [&](uint32_t p) { return p == image.pixels[0]; });
    return image;
}

// Each row its own colour, some of them see-through (a panel's shaded middle).
uint32_t Shade(int, int y) { return Premultiply(static_cast<uint8_t>(20 + 9 * y), 90, static_cast<uint8_t>(200 - 7 * y), y % 3 ? 255 : 170); }
uint32_t Mask(int, int) { return Premultiply(0, 0, 0, 140); }
// A card's worth of detail: colours running both ways, transparent corners.
uint32_t Detail(int x, int y) {
    bool corner = (x < 3 || x > 36) && (y < 3 || y > 56);
    return corner ? 0u : Premultiply(static_cast<uint8_t>(x * 6), static_cast<uint8_t>(y * 4), static_cast<uint8_t>((x * y) % 255), 250);
}

struct Tinted {
    const char* name;
    SoftTint tint;
};

void PrintTo(const Tinted& t, std::ostream* os) { *os << t.name; }

class PlainRowsTest : public ::testing::TestWithParam<Tinted> {};

// 16 pixels of each row stretched across 301 window pixels (rows one to one) must give the
// pixels of a 301-pixel copy drawn one to one: the fill blends as the copy does.
TEST_P(PlainRowsTest, StretchAsTheirCopyWouldDraw) {
    for (auto pixel : {Shade, Mask}) {
        SoftImage narrow = Image(16, 24, pixel), wide = Image(301, 24, pixel);
        Pixels stretched, copied;
        stretched.canvas.SetBlitter(SoftCanvas::Blitter::Own);
        copied.canvas.SetBlitter(SoftCanvas::Blitter::Own);
        stretched.canvas.Draw(narrow, {0, 0, 16, 24}, Affine{301.0f / 16, 0, 0, 1, 37, 51}, GetParam().tint);
        copied.canvas.Draw(wide, {0, 0, 301, 24}, Affine{1, 0, 0, 1, 37, 51}, GetParam().tint);
        ASSERT_EQ(stretched.px, copied.px) << (pixel == Mask ? "one colour" : "rows of one colour");
        EXPECT_NE(stretched.px[static_cast<size_t>(60) * kW + 200], kBackground);
    }
}

const Tinted kTints[] = {{"plain", {}}, {"faded", {255, 255, 255, 200}}, {"tinted", {200, 180, 90, 210}}};

INSTANTIATE_TEST_SUITE_P(SoftCanvas, PlainRowsTest, ::testing::ValuesIn(kTints),
                         [](const auto& info) { return std::string(info.param.name); });

// Upright draws of a detailed picture: through pixman and by the canvas's own code alone.
struct UprightCase {
    const char* name;
    Affine toWindow;
    SoftCanvas::Region region;
    SoftTint tint;
};

void PrintTo(const UprightCase& c, std::ostream* os) { *os << c.name; }

class BlitterTest : public ::testing::TestWithParam<UprightCase> {};

TEST_P(BlitterTest, PixmanDrawsWhereTheOwnCodeDraws) {
    const UprightCase& c = GetParam();
    SoftImage picture = Image(40, 60, Detail);
    Pixels library, own;
    own.canvas.SetBlitter(SoftCanvas::Blitter::Own);
    library.canvas.Draw(picture, c.region, c.toWindow, c.tint);
    own.canvas.Draw(picture, c.region, c.toWindow, c.tint);
    int largest = 0;
    size_t drawn = 0;
    for (size_t i = 0; i < own.px.size(); ++i) {
        if (own.px[i] != kBackground) ++drawn;
        for (int shift : {0, 8, 16, 24}) {
            int d = std::abs(static_cast<int>((library.px[i] >> shift) & 0xff) - static_cast<int>((own.px[i] >> shift) & 0xff));
            largest = std::max(largest, d);
        }
    }
    EXPECT_GT(drawn, 500u);
    // The canvas weighs its filter in 256ths, pixman in 128ths, and they round a blend
    // differently: a few levels. A picture one pixel out of place would be far more.
    EXPECT_LE(largest, 4);
}

constexpr SoftCanvas::Region kWhole{0, 0, 40, 60};

const UprightCase kUpright[] = {
    {"oneToOne", {1, 0, 0, 1, 100, 50}, kWhole, {}},
    {"oneToOneFaded", {1, 0, 0, 1, 100, 50}, kWhole, {255, 255, 255, 120}},
    {"enlarged", {3.3f, 0, 0, 2.7f, 33.4f, 20.6f}, kWhole, {}},
    {"enlargedFaded", {3.3f, 0, 0, 2.7f, 33.4f, 20.6f}, kWhole, {255, 255, 255, 200}},
    {"shrunk", {0.61f, 0, 0, 0.55f, 10.2f, 10.7f}, kWhole, {}},
    {"mirrored", {-2.1f, 0, 0, 1.9f, 300.3f, 40}, kWhole, {}},
    {"upsideDown", {2, 0, 0, -2, 150, 250}, kWhole, {}},
    {"overTheWindowsEdge", {4, 0, 0, 4, 300, -60}, kWhole, {}},
    {"pieceOfThePicture", {5, 0, 0, 3, -20, 30}, {10, 12, 30.5f, 50}, {}},
};

INSTANTIATE_TEST_SUITE_P(SoftCanvas, BlitterTest, ::testing::ValuesIn(kUpright),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
