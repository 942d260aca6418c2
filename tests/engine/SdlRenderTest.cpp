// The SDL backend end to end: worlds drawn by SdlBackend on the offscreen video driver,
// written as screenshots and read back pixel by pixel — by the SoftCanvas that draws for
// the software renderer, and by SDL's own render calls as a GPU renderer would get them;
// copies of pictures at the sizes they are shown; the canvas-to-window mapping; the
// skipping of unchanged frames; input events turned into canvas input; silent audio.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Resources.h"
#include "engine/World.h"
#include "engine/sdl/CanvasMapping.h"
#include "engine/sdl/PictureDecoder.h"
#include "engine/sdl/SdlAudio.h"
#include "engine/sdl/SdlBackend.h"
#include "engine/sdl/SdlRenderer.h"
#include "engine/sdl/SdlTextureCache.h"
#include "engine/sdl/SoftImage.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// The channels are ints rather than bytes, so that differences can go below zero and Shot::At can
// answer -1.
struct Rgb {
    int r, g, b;
};
constexpr Rgb kBlack{0, 0, 0}, kRed{255, 0, 0}, kGreen{0, 255, 0}, kBlue{0, 0, 255}, kWhite{255, 255, 255};

std::string Describe(Rgb c) {
    return "(" + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + ")";
}

// Writes a PNG whose pixel colours come from a function of (x, y).
void WritePng(const fs::path& file, int w, int h, const std::function<Rgb(int, int)>& colour) {
    // RGBA32 means the bytes lie in memory as red, green, blue, alpha on any machine, so p[0] to
    // p[3] below need no byte swapping.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            Rgb c = colour(x, y);
            // Rows are found by the pitch, since a surface may pad its rows beyond w * 4 bytes.
            auto* p = static_cast<Uint8*>(s->pixels) + y * s->pitch + x * 4;
            p[0] = static_cast<Uint8>(c.r), p[1] = static_cast<Uint8>(c.g), p[2] = static_cast<Uint8>(c.b), p[3] = 255;
        }
    fs::create_directories(file.parent_path());
    // ASSERT needs a function that returns void. It leaves this helper but not the test that
    // called it, so a failure here is followed by others where the picture is used.
    ASSERT_EQ(IMG_SavePNG(s, file.string().c_str()), 0) << SDL_GetError();
    SDL_FreeSurface(s);
}

// A screenshot read back as RGBA bytes.
struct Shot {
    // A shot that could not be read stays 0 x 0. The pixels are packed without padding, four bytes
    // each.
    int w = 0, h = 0;
    std::vector<Uint8> px;
    Rgb At(int x, int y) const {
        // A probe outside the shot gets -1 in each channel instead of reading past the buffer.
        if (x < 0 || y < 0 || x >= w || y >= h) return {-1, -1, -1};
        const Uint8* p = &px[(static_cast<size_t>(y) * w + x) * 4];
        return {p[0], p[1], p[2]};
    }
};

Shot Read(const std::string& file) {
    Shot shot;
    SDL_Surface* raw = IMG_Load(file.c_str());
    if (!raw) return shot;
    // The PNG may load in another pixel format. Converting it fixes the byte order that At relies
    // on.
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    shot.w = s->w, shot.h = s->h;
    shot.px.resize(static_cast<size_t>(s->w) * s->h * 4);
    // Copied row by row, because the surface's rows may be padded and those of the shot are not.
    for (int y = 0; y < s->h; ++y)
        std::memcpy(&shot.px[static_cast<size_t>(y) * s->w * 4], static_cast<Uint8*>(s->pixels) + y * s->pitch, s->w * 4u);
    SDL_FreeSurface(s);
    return shot;
}

bool Near(Rgb a, Rgb b, int tolerance) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

// The node is named after its sprite, which lets a case find it again with Find("panel"). The
// position is the centre of the picture relative to its parent, with y upwards, and the node is
// returned so that a case can go on to turn, tint or hide it.
Node* Pic(Node* parent, const std::string& sprite, Vec2 at, Vec2 size) {
    Node* n = parent->AddChild(sprite);
    n->sprite = Resources::LoadSprite(sprite);
    n->localPosition = at;
    n->size = size;
    return n;
}

// The colours of quadrants.png: red top left, green top right, blue bottom left, white
// bottom right (as the file lies, y down).
Rgb Quadrant(bool left, bool top) { return top ? (left ? kRed : kGreen) : (left ? kBlue : kWhite); }

// A resource root in a temporary folder, with test pictures and the game's fonts.
class SdlTest : public ::testing::Test {
protected:
    // The last argument 0 leaves a driver already set in the environment alone. This runs before a
    // backend is built, since SDL reads these variables when it starts video and audio.
    static void SetUpTestSuite() {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
    }

    void SetUp() override {
        previousRoot_ = Resources::root();
        // The process id keeps test programs that run at the same time out of each other's
        // folders.
        dir_ = fs::temp_directory_path() / ("scopa_sdl_test_" + std::to_string(getpid()));
        fs::create_directories(dir_ / "fonts");
        for (const char* face : {"Lato-Regular.ttf", "Lato-Bold.ttf", "Lato-Black.ttf"}) {
            fs::path from = fs::path(SCOPA_RESOURCE_DIR) / "fonts" / face;
            // When the resource folder lacks a face, the system's copy is taken. If that is
            // missing too, copy_file throws and the test fails here rather than later in its text.
            if (!fs::exists(from)) from = fs::path("/usr/share/fonts/truetype/lato") / face;
            fs::copy_file(from, dir_ / "fonts" / face, fs::copy_options::overwrite_existing);
        }
        // The inner lambda keeps its own copy of the colour, because the outer parameter is gone
        // by the time WritePng calls it.
        auto solid = [](Rgb c) { return [c](int, int) { return c; }; };
        WritePng(dir_ / "white.png", 64, 64, solid(kWhite));
        WritePng(dir_ / "red.png", 64, 64, solid(kRed));
        WritePng(dir_ / "blue.png", 64, 64, solid(kBlue));
        WritePng(dir_ / "halves.png", 64, 64, [](int x, int) { return x < 32 ? kGreen : kBlue; });
        // Red 10-pixel corners on green, drawn both nine-sliced and stretched.
        auto corners = [](int x, int y) { return (x < 10 || x >= 20) && (y < 10 || y >= 20) ? kRed : kGreen; };
        WritePng(dir_ / "sliced.png", 30, 30, corners);
        WritePng(dir_ / "stretched.png", 30, 30, corners);
        WritePng(dir_ / "panel.png", 30, 30, solid(kWhite));
        WritePng(dir_ / "quadrants.png", 128, 128, [](int x, int y) { return Quadrant(x < 64, y < 64); });
        // stretched.png holds the same pixels as sliced.png but has no line here, so the borders
        // alone make the two draw differently. The borders of panel are all unequal, so mixed-up
        // sides would matter.
        std::ofstream(dir_ / "sprite_borders.txt") << "# path left bottom right top\nsliced 10 10 10 10\npanel 9 7 11 8\n";
        Resources::SetRoot(dir_.string());
    }

    // The root goes back before its folder is deleted. The error_code form of remove_all reports a
    // failure instead of throwing during teardown.
    void TearDown() override {
        Resources::SetRoot(previousRoot_);
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }

    // The default window has the canvas's own size, 720 x 1260, so one canvas unit is one pixel
    // and tests can work out pixel positions directly.
    static SdlBackend::Options Offscreen(int w = kCanvasWidth, int h = kCanvasHeight, bool softCanvas = true) {
        SdlBackend::Options o;
        o.softCanvas = softCanvas;
        o.title = "test";
        o.virtualClock = true;
        o.windowWidth = w;
        o.windowHeight = h;
        return o;
    }

    // The world is drawn for the screenshot, so no Render is needed before it. Each call
    // overwrites the same file and reads it back at once. After a failure the shot may be empty,
    // which callers that check its size will notice.
    Shot Screenshot(SdlBackend& backend, World& world) {
        std::string file = (dir_ / "shot.png").string();
        std::string error;
        EXPECT_TRUE(backend.SaveScreenshot(world, file, error)) << error;
        return Read(file);
    }

    std::string previousRoot_;
    fs::path dir_;
};

// ----- the mapping of the canvas into windows of any shape -----

struct MappingCase {
    // The window's size, then what the mapping must make of it: window pixels per canvas unit, and
    // the width of the left bar and height of the top one.
    int w, h;
    float scale, offsetX, offsetY;
};

class CanvasMappingTest : public ::testing::TestWithParam<MappingCase> {};

TEST_P(CanvasMappingTest, FitsCentresAndRoundTrips) {
    const MappingCase& c = GetParam();
    CanvasMapping m(c.w, c.h);
    EXPECT_FLOAT_EQ(m.scale(), c.scale);
    EXPECT_FLOAT_EQ(m.offsetX(), c.offsetX);
    EXPECT_FLOAT_EQ(m.offsetY(), c.offsetY);

    // The canvas's top-left corner sits at the bars' edge, its centre at the window's centre.
    Vec2 topLeft = m.ToWindow({-360, 630});
    EXPECT_FLOAT_EQ(topLeft.x, c.offsetX);
    EXPECT_FLOAT_EQ(topLeft.y, c.offsetY);
    Vec2 centre = m.ToWindow({0, 0});
    EXPECT_FLOAT_EQ(centre.x, c.w * 0.5f);
    EXPECT_FLOAT_EQ(centre.y, c.h * 0.5f);
    CanvasMapping::Rect area = m.canvasArea();
    // The bars are equal on both sides, so the canvas's right edge lies as far from the window's
    // right edge as its left edge from the left. The next line does the same for the height.
    EXPECT_NEAR(area.x + area.w, c.w - c.offsetX, 1e-3);
    EXPECT_NEAR(area.y + area.h, c.h - c.offsetY, 1e-3);

    // y grows upwards on the canvas and downwards in the window.
    EXPECT_LT(m.ToWindow({0, 100}).y, centre.y);

    // The last point lies outside the canvas and must come back as well: the mapping does not
    // clamp, which input in the bars depends on.
    for (Vec2 p : {Vec2{0, 0}, Vec2{-360, -630}, Vec2{123.5f, -456.25f}, Vec2{-500, 700}}) {
        Vec2 back = m.ToCanvas(m.ToWindow(p));
        EXPECT_NEAR(back.x, p.x, 1e-3);
        EXPECT_NEAR(back.y, p.y, 1e-3);
    }

    // ToWindowRect takes a centre and a size. Half of 100 x 60 away from (-300, 500) puts the
    // top-left corner at (-350, 530), up being plus on the canvas.
    CanvasMapping::Rect r = m.ToWindowRect({-300, 500}, {100, 60});
    Vec2 rectTopLeft = m.ToWindow({-350, 530});
    EXPECT_NEAR(r.x, rectTopLeft.x, 1e-3);
    EXPECT_NEAR(r.y, rectTopLeft.y, 1e-3);
    EXPECT_FLOAT_EQ(r.w, 100 * c.scale);
    EXPECT_FLOAT_EQ(r.h, 60 * c.scale);

    // The window's corner pixel lies outside the canvas whenever there are bars.
    Vec2 corner = m.ToCanvas({0, 0});
    // With a bar of 140 pixels at scale 1, the window's x 0 is canvas x -500, beyond the edge at
    // -360. Without a bar it is -360 itself, and the small slack keeps rounding from counting as
    // outside.
    EXPECT_EQ(corner.x < -360.001f, c.offsetX > 0);
    EXPECT_EQ(corner.y > 630.001f, c.offsetY > 0);
}

// The scale is the smaller of width / 720 and height / 1260, and the space left over is split
// evenly. For 360 x 1260 that is the smaller of 0.5 and 1: the canvas covers 360 x 630 pixels and
// leaves (1260 - 630) / 2 = 315 above it.
INSTANTIATE_TEST_SUITE_P(CanvasWindows, CanvasMappingTest,
                         ::testing::Values(MappingCase{720, 1260, 1, 0, 0}, MappingCase{1440, 2520, 2, 0, 0},
                                           MappingCase{1000, 1260, 1, 140, 0}, MappingCase{720, 1600, 1, 0, 170},
                                           MappingCase{360, 1260, 0.5f, 0, 315}));

// ----- what lands where in the window -----

struct Probe {
    // Probes are in canvas units, so the same points serve a window of any size.
    Vec2 canvas;
    Rgb expected;
};

struct PixelCase {
    const char* name;
    int windowWidth, windowHeight;
    // Fills an empty scene. It is run anew for each renderer, so it must not keep nodes between
    // calls.
    std::function<void(Node* root)> build;
    std::vector<Probe> probes;
};

void PrintTo(const PixelCase& c, std::ostream* os) { *os << c.name; }

// Each case is drawn by the SoftCanvas and by SDL's render calls.
class SdlPixelTest : public SdlTest, public ::testing::WithParamInterface<std::tuple<PixelCase, bool>> {};

TEST_P(SdlPixelTest, PixelsLandWhereTheCanvasPutsThem) {
    const auto& [c, soft] = GetParam();
    SdlBackend backend(Offscreen(c.windowWidth, c.windowHeight, soft));
    // Without this check a backend that fell back to the other renderer would pass, and one of the
    // two ways of drawing would go untested.
    ASSERT_EQ(backend.sceneRenderer().soft(), soft);
    World world;
    c.build(world.sceneRoot());
    Shot shot = Screenshot(backend, world);
    ASSERT_EQ(shot.w, c.windowWidth);
    ASSERT_EQ(shot.h, c.windowHeight);
    CanvasMapping m(c.windowWidth, c.windowHeight);
    for (const Probe& p : c.probes) {
        Vec2 at = m.ToWindow(p.canvas);
        // Cutting off the fraction gives the pixel that contains the point. The tolerance of 3
        // below leaves room for rounding when colours are blended.
        Rgb got = shot.At(static_cast<int>(at.x), static_cast<int>(at.y));
        EXPECT_TRUE(Near(got, p.expected, 3)) << "at canvas (" << p.canvas.x << ", " << p.canvas.y << "): got "
                                              << Describe(got) << ", expected " << Describe(p.expected);
    }
}

// Probes sit just inside and just outside the edges. The first square has its centre at x -200 and
// is 100 wide, so it spans -250 to -150: -245 is red and -255 black.
const PixelCase kPixelCases[] = {
    {"square", 720, 1260, [](Node* r) { Pic(r, "red", {-200, 300}, {100, 100}); },
     {{{-200, 300}, kRed}, {{-245, 345}, kRed}, {{-255, 300}, kBlack}, {{-200, 255}, kRed}, {{-200, 245}, kBlack}, {{-200, 355}, kBlack}}},
    {"doubleSizeWindow", 1440, 2520, [](Node* r) { Pic(r, "red", {-200, 300}, {100, 100}); },
     {{{-200, 300}, kRed}, {{-248, 348}, kRed}, {{-253, 300}, kBlack}}},
    {"rotatedQuarterTurn", 720, 1260,
     [](Node* r) { Pic(r, "red", {0, 0}, {300, 40})->localEulerAngles.z = 90; },
     {{{0, 130}, kRed}, {{0, -130}, kRed}, {{130, 0}, kBlack}, {{-130, 0}, kBlack}}},
    {"rotatedCounterClockwise", 720, 1260, [](Node* r) { Pic(r, "red", {0, 0}, {300, 20})->localEulerAngles.z = 45; },
     {{{50, 50}, kRed}, {{-50, -50}, kRed}, {{50, -50}, kBlack}, {{-50, 50}, kBlack}}},
    {"rotatedInsideRotatedParent", 720, 1260,
     [](Node* r) {
         // A quarter turn takes the child's (200, 0) to (0, 200), and the parent's own (100, 0) is
         // added. The probe at (300, 0) is where the child would be if the parent's turn were
         // ignored.
         Node* parent = r->AddChild("parent");
         parent->localPosition = {100, 0};
         parent->localEulerAngles.z = 90;
         Pic(parent, "red", {200, 0}, {100, 20});  // ends up at (100, 200), standing on end
     },
     {{{100, 200}, kRed}, {{100, 240}, kRed}, {{130, 200}, kBlack}, {{300, 0}, kBlack}}},
    {"turnedAboutY", 720, 1260,
     [](Node* r) {
         // A turn about y narrows the picture by its cosine. At 60 degrees, 200 units become 100,
         // so x 40 is covered and x 70 is not. At 90 degrees no width is left.
         Pic(r, "red", {0, 200}, {200, 100})->localEulerAngles.y = 60;  // half as wide
         Pic(r, "red", {0, -200}, {200, 100})->localEulerAngles.y = 90;  // edge-on
     },
     {{{40, 200}, kRed}, {{70, 200}, kBlack}, {{0, -200}, kBlack}}},
    {"mirrored", 720, 1260, [](Node* r) { Pic(r, "halves", {0, 0}, {200, 200})->localScale.x = -1; },
     {{{-50, 0}, kBlue}, {{50, 0}, kGreen}}},
    {"alpha", 720, 1260,
     [](Node* r) {
         Node* group = r->AddChild("group");
         // Alphas multiply down the tree. White at 0.5 over black gives 128; with the colour's own
         // 0.5 as well it is 0.25, which gives 64. Red at 0.5 over white keeps half of the green
         // and blue: 255, 128, 128.
         group->alpha = 0.5f;
         Pic(group, "white", {-200, 0}, {100, 100});
         Pic(group, "white", {200, 0}, {100, 100})->color = Color(1, 1, 1, 0.5f);
         Pic(r, "white", {0, 300}, {200, 100});
         Pic(r, "red", {0, 300}, {200, 100})->alpha = 0.5f;
     },
     {{{-200, 0}, {128, 128, 128}}, {{200, 0}, {64, 64, 64}}, {{0, 300}, {255, 128, 128}}}},
    {"tint", 720, 1260, [](Node* r) { Pic(r, "white", {0, 0}, {100, 100})->color = Color(0, 0, 1); },
     {{{0, 0}, kBlue}}},
    {"tintTurnedAndStretched", 720, 1260,
     [](Node* r) {
         // The tint multiplies a white picture, so the tint itself shows, 0.5 becoming 128. One
         // picture is turned and the other is a nine-slice, so both of these must carry the colour
         // through.
         Node* turned = Pic(r, "white", {-150, 0}, {100, 100});
         turned->localEulerAngles.z = 30;
         turned->color = Color(1, 0.5f, 0);
         Pic(r, "panel", {150, 0}, {200, 100})->color = Color(0, 0.5f, 1);
     },
     {{{-150, 0}, {255, 128, 0}}, {{-150, 40}, {255, 128, 0}}, {{150, 0}, {0, 128, 255}}, {{230, 30}, {0, 128, 255}}}},
    {"horizontalFill", 720, 1260,
     [](Node* r) {
         // Half of a bar 200 wide is filled from the left, so red runs from -100 to 0 and the rest
         // stays empty.
         Node* bar = Pic(r, "red", {0, 0}, {200, 100});
         bar->fillMethod = FillMethod::Horizontal;
         bar->fillAmount = 0.5f;
     },
     {{{-90, 0}, kRed}, {{-10, 0}, kRed}, {{10, 0}, kBlack}, {{90, 0}, kBlack}}},
    {"verticalFill", 720, 1260,
     [](Node* r) {
         // A quarter of 200 units is filled from the bottom, from -100 up to -50: -60 is drawn and
         // -40 is not. The width is untouched, so both halves still show.
         Node* bar = Pic(r, "halves", {0, 0}, {100, 200});
         bar->fillMethod = FillMethod::Vertical;
         bar->fillAmount = 0.25f;
     },
     {{{-25, -90}, kGreen}, {{25, -60}, kBlue}, {{-25, -40}, kBlack}, {{25, 50}, kBlack}}},
    {"nineSlice", 720, 1260,
     [](Node* r) {
         // Both pictures grow from 30 pixels to 300 units. The sliced one starts at x -330, so
         // -325 is in its corner and -295 is past it. The stretched one starts at 30 with corners
         // reaching 130, so 80 is still red.
         Pic(r, "sliced", {-180, 0}, {300, 300});
         Pic(r, "stretched", {180, 0}, {300, 300});
     },
     // Sliced corners stay 10 units wide; stretched ones grow to 100.
     {{{-325, 145}, kRed}, {{-295, 145}, kGreen}, {{-180, 0}, kGreen}, {{-35, -145}, kRed}, {{-180, -145}, kGreen},
      {{35, 145}, kRed}, {{80, 145}, kRed}, {{180, 0}, kGreen}}},
    {"hiddenPictures", 720, 1260,
     [](Node* r) {
         // SetActive(false) takes the node out with all its children, while pictureVisible = false
         // drops the node's own picture alone. The probe at 235 lies on the hidden red picture but
         // beyond the blue child, so it must be black.
         Pic(r, "red", {-200, 0}, {100, 100})->SetActive(false);
         Node* hole = Pic(r, "red", {200, 0}, {100, 100});
         hole->pictureVisible = false;
         Pic(hole, "blue", {0, 0}, {40, 40});  // children still draw
     },
     {{{-200, 0}, kBlack}, {{200, 0}, kBlue}, {{235, 0}, kBlack}}},
    {"laterSiblingOnTop", 720, 1260,
     [](Node* r) {
         // A node is drawn first, then its children, then its next sibling: blue covers its
         // parent, and the white square covers red and blue at the place where they meet.
         Node* under = Pic(r, "red", {0, 0}, {200, 200});
         Pic(under, "blue", {50, 0}, {100, 200});
         Pic(r, "white", {-50, 0}, {20, 20});
     },
     {{{-80, 0}, kRed}, {{80, 0}, kBlue}, {{-50, 0}, kWhite}}},
    {"plainCanvasLeavesBars", 1000, 1260, [](Node* r) { Pic(r, "blue", {0, 0}, {720, 1260}); },
     {{{0, 0}, kBlue}, {{-400, 0}, kBlack}, {{400, 600}, kBlack}}},
    {"coverWindowFillsBars", 1000, 1260,
     [](Node* r) {
         // In this window the canvas leaves bars of 140 pixels at scale 1, so the window reaches
         // from -500 to 500 in canvas units. The background must fill all of that while the red
         // square keeps its size.
         Pic(r, "blue", {0, 0}, {720, 1260})->coverWindow = true;
         Pic(r, "red", {0, 0}, {100, 100});
     },
     {{{0, 0}, kRed}, {{-400, 0}, kBlue}, {{-495, 625}, kBlue}, {{495, -625}, kBlue}}},
    {"coverWindowTallWindow", 720, 1600, [](Node* r) { Pic(r, "blue", {0, 0}, {10, 10})->coverWindow = true; },
     {{{0, 790}, kBlue}, {{0, -790}, kBlue}, {{355, 0}, kBlue}}},
};

INSTANTIATE_TEST_SUITE_P(SdlScenes, SdlPixelTest, ::testing::Combine(::testing::ValuesIn(kPixelCases), ::testing::Bool()),
                         [](const auto& info) {
                             // Each case runs twice, once for each renderer. The suffix keeps the
                             // two names apart, as googletest requires unique ones.
                             return std::string(std::get<0>(info.param).name) + (std::get<1>(info.param) ? "" : "_sdlCalls");
                         });

// A white nine-slice panel shows white everywhere inside: upright at odd window sizes, and
// turned (the SoftCanvas leaves the sides its pieces share unsmoothed, and smooths its outer
// edges: greys along them).
TEST_F(SdlTest, NineSliceLeavesNoSeamsAtAnyScale) {
    struct Seams {
        bool soft;
        int w, h;
        float turn;
    };
    // These sizes give uneven scales, such as 1300 / 1260 or 533 / 720, so the borders between the
    // slices fall inside pixels, where a seam would show. The cases for SDL's own calls are all
    // upright.
    const Seams cases[] = {{true, 1000, 1750, 0}, {true, 777, 1300, 0}, {true, 533, 1001, 0}, {true, 777, 1300, 7},
                           {true, 533, 1001, -31}, {false, 1000, 1750, 0}, {false, 777, 1300, 0}, {false, 533, 1001, 0}};
    for (const Seams& c : cases) {
        SdlBackend backend(Offscreen(c.w, c.h, c.soft));
        World world;
        Node* panel = Pic(world.sceneRoot(), "panel", {13.3f, 7.7f}, {301.7f, 207.3f});
        panel->localEulerAngles.z = c.turn;
        Shot shot = Screenshot(backend, world);
        CanvasMapping m(c.w, c.h);
        // The inverse matrix brings a window pixel back into the panel's own axes, so a turned
        // panel can be measured like an upright one.
        Affine toLocal = panel->WorldMatrix().Inverse();
        float margin = 3.0f / m.scale();  // window pixels inside the edge
        int holes = 0, inside = 0, greys = 0;
        for (int y = 0; y < c.h; ++y)
            for (int x = 0; x < c.w; ++x) {
                // The added 0.5 takes the middle of the pixel rather than its corner.
                Vec2 local = toLocal.Apply(m.ToCanvas({static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f}));
                // Distance to the nearest side, positive inside the panel and negative outside. At
                // the panel's centre it is half the smaller side, about 103.6 units.
                float fromEdge = std::min(panel->size.x * 0.5f - std::fabs(local.x), panel->size.y * 0.5f - std::fabs(local.y));
                int g = shot.At(x, y).g;
                // A smoothed edge leaves middle greys within one window pixel of the side. They
                // are counted before the margin test, which skips those pixels.
                if (std::fabs(fromEdge) * m.scale() < 1.0f && g > 30 && g < 225) ++greys;
                if (fromEdge < margin) continue;
                ++inside;
                if (!Near(shot.At(x, y), kWhite, 3)) ++holes;
            }
        // Guards the check for holes: a panel that covered no pixels would have none either.
        EXPECT_GT(inside, 1000);
        // Width plus height is half the way round. At 777 x 1300 that is 509 units times 1.03,
        // about 525 pixels, so grey must appear along a good part of the outline.
        if (c.turn != 0) EXPECT_GT(greys, (panel->size.x + panel->size.y) * m.scale()) << "turned " << c.turn;
        EXPECT_EQ(holes, 0) << c.w << " x " << c.h << " turned " << c.turn << (c.soft ? "" : ", SDL calls");
    }
}

// ----- copies of pictures at the sizes they are shown -----

// quadrants.png shrunk, enlarged, turned and mirrored: each quadrant lands where the node's
// transform puts it, nothing spills past the picture's edge, and the picture is drawn from a
// copy of exactly the size it covers in the window.
struct CopyCase {
    // The turn is in degrees, and a scaleX of -1 mirrors the picture. With the window's width,
    // these decide how many pixels the 128-pixel picture covers.
    const char* name;
    int windowWidth;
    float size, turn, scaleX;
};

void PrintTo(const CopyCase& c, std::ostream* os) { *os << c.name; }

class SdlCopyTest : public SdlTest, public ::testing::WithParamInterface<CopyCase> {};

TEST_P(SdlCopyTest, QuadrantsStayInPlace) {
    const CopyCase& c = GetParam();
    // The height follows the canvas's proportions, so there are no bars: a width of 360 gives 630.
    int windowHeight = c.windowWidth * kCanvasHeight / kCanvasWidth;
    SdlBackend backend(Offscreen(c.windowWidth, windowHeight));
    World world;
    Node* n = Pic(world.sceneRoot(), "quadrants", {-40, 25}, {c.size, c.size});
    n->localEulerAngles.z = c.turn;
    n->localScale.x = c.scaleX;
    Shot shot = Screenshot(backend, world);
    CanvasMapping m(c.windowWidth, windowHeight);
    // The node's own matrix carries the local points below into the canvas, so one set of points
    // serves turned and mirrored pictures too.
    Affine world2 = n->WorldMatrix();
    auto at = [&](float lx, float ly) {
        Vec2 p = m.ToWindow(world2.Apply({lx, ly}));
        return shot.At(static_cast<int>(p.x), static_cast<int>(p.y));
    };
    // A quarter of the size from the centre is the middle of a quadrant, as far as possible from
    // the seams where colours blend.
    float q = c.size * 0.25f;
    // Local x runs across the file (mirrored by the scale), local y up it.
    for (bool left : {true, false})
        for (bool top : {true, false}) {
            Rgb got = at(left ? -q : q, top ? q : -q), expected = Quadrant(left, top);
            EXPECT_TRUE(Near(got, expected, 3)) << (left ? "left" : "right") << (top ? " top" : " bottom") << ": got "
                                                << Describe(got) << ", expected " << Describe(expected);
        }
    // Three window pixels past the edge, which leaves room for smoothing whatever the scale.
    float out = c.size * 0.5f + 3.0f / m.scale();
    for (Vec2 p : {Vec2{out, 0}, Vec2{-out, 0}, Vec2{0, out}, Vec2{0, -out}})
        EXPECT_TRUE(Near(at(p.x, p.y), kBlack, 3)) << "outside at (" << p.x << ", " << p.y << ")";

    auto& picture = backend.sceneRenderer().textures().Get(n->sprite->file);
    ASSERT_EQ(picture.copies.size(), 1u);
    // The copy's size is the picture's own extent in window pixels, whatever its turn. For
    // example, 100 units in a window 360 wide, at scale 0.5, need a copy of 50 x 50.
    int shown = static_cast<int>(std::lround(c.size * m.scale()));
    EXPECT_EQ(picture.copies[0].width, shown);
    EXPECT_EQ(picture.copies[0].height, shown);
}

const CopyCase kCopyCases[] = {
    {"shrunk", 720, 40, 0, 1},           {"shrunkInSmallWindow", 360, 100, 0, 1}, {"shrunkTurned", 720, 50, 30, 1},
    {"shrunkMirrored", 720, 40, 0, -1}, {"shrunkTurnedMirrored", 720, 60, 100, -1}, {"enlarged", 720, 300, 0, 1},
    {"enlargedTurned", 1440, 150, -45, 1},
};

INSTANTIATE_TEST_SUITE_P(SdlCopies, SdlCopyTest, ::testing::ValuesIn(kCopyCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A copy is made once a size has been shown in two drawn frames running. A shrunk picture
// shown from a stand-in is drawn once more when nothing changes, sharper; an enlarged one is
// not (the picture itself is as sharp); a size that changes every frame makes no copies.
struct HoldCase {
    const char* name;
    float size;
    // Called before each render to change the node. An empty function leaves the picture as it is.
    std::function<void(Node*, int frame)> animate;
    int64_t framesDrawn;  // of five renders
    size_t copies;
};

void PrintTo(const HoldCase& c, std::ostream* os) { *os << c.name; }

class SdlCopyLifeTest : public SdlTest, public ::testing::WithParamInterface<HoldCase> {};

// The two counters tell the cases apart: frames drawn shows whether a still scene was drawn again
// to sharpen it, and the copy count whether a size held long enough.
TEST_P(SdlCopyLifeTest, CopiesAreMadeForSizesThatHold) {
    const HoldCase& c = GetParam();
    SdlBackend backend(Offscreen());
    World world;
    Node* n = Pic(world.sceneRoot(), "quadrants", {0, 0}, {c.size, c.size});
    for (int frame = 0; frame < 5; ++frame) {
        if (c.animate) c.animate(n, frame);
        backend.Render(world);
    }
    EXPECT_EQ(backend.framesDrawn(), c.framesDrawn);
    EXPECT_EQ(backend.sceneRenderer().textures().copyCount(), c.copies);
}

const HoldCase kHoldCases[] = {
    {"shrunkAndHeld", 40, nullptr, 2, 1},
    {"enlargedAndHeld", 300, nullptr, 1, 0},
    {"nativeSize", 128, nullptr, 1, 0},
    {"movingAtOneSize", 40, [](Node* n, int frame) { n->localPosition.x = 10.0f * static_cast<float>(frame); }, 5, 1},
    {"growing", 40, [](Node* n, int frame) { n->size = Vec2{40, 40} + Vec2{3, 3} * static_cast<float>(frame); }, 5, 0},
};

INSTANTIATE_TEST_SUITE_P(SdlCopies, SdlCopyLifeTest, ::testing::ValuesIn(kHoldCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A scene with every kind of drawing — a covering background, turned, mirrored, shrunk and
// enlarged pictures, tint, group alpha, fill, a nine-slice, text with a shadow — looks the
// same drawn by the SoftCanvas as by SDL's render calls, up to the edges of turned pictures
// (SDL rounds where it puts them, and does not smooth them).
TEST_F(SdlTest, SoftCanvasDrawsWhatSdlDraws) {
    // One function builds the scene for both renderers, so any difference comes from the drawing.
    auto build = [](Node* r) {
        Pic(r, "halves", {0, 0}, {720, 1260})->coverWindow = true;
        for (int i = 0; i < 6; ++i) {
            Node* card = Pic(r, "quadrants", {-250.0f + 100.0f * static_cast<float>(i), 300}, {90, 140});
            // The six cards turn from -40 to 45 degrees in steps of 17, and every second one is
            // mirrored, so slanted edges of many angles are compared.
            card->localEulerAngles.z = static_cast<float>(i * 17 - 40);
            if (i % 2) card->localScale.x = -1;
        }
        Pic(r, "quadrants", {-200, -100}, {200, 200});
        Pic(r, "quadrants", {150, -100}, {57, 57})->color = Color(1, 0.5f, 0.25f);
        Node* group = r->AddChild("group");
        group->alpha = 0.6f;
        Pic(group, "sliced", {0, -350}, {400, 150});
        Node* bar = Pic(group, "red", {0, -500}, {500, 30});
        bar->fillMethod = FillMethod::Horizontal;
        bar->fillAmount = 0.37f;
        Node* label = r->AddChild("label");
        label->localPosition = {0, 520};
        label->size = {600, 80};
        label->SetText("Scopa! Settebello");
        // The style is set after SetText has given the node its text.
        label->text->fontSize = 48;
        label->text->shadow = true;
    };
    Shot shots[2];
    // Each backend lives for one round and is gone before the next is built, so the two share no
    // window or textures.
    for (bool soft : {true, false}) {
        SdlBackend backend(Offscreen(kCanvasWidth, kCanvasHeight, soft));
        World world;
        build(world.sceneRoot());
        shots[soft ? 0 : 1] = Screenshot(backend, world);
    }
    // The loop runs over the first shot and indexes both, so their sizes must match before it
    // starts.
    ASSERT_EQ(shots[0].px.size(), shots[1].px.size());
    double total = 0;
    size_t far = 0;
    for (size_t i = 0; i < shots[0].px.size(); ++i) {
        // Every fourth byte is alpha, which is left out. This is why the number of channels below
        // is 0.75 of the bytes.
        if (i % 4 == 3) continue;
        int d = std::abs(static_cast<int>(shots[0].px[i]) - static_cast<int>(shots[1].px[i]));
        total += d;
        if (d > 40) ++far;
    }
    double channels = static_cast<double>(shots[0].px.size()) * 0.75;
    // Two limits, because each misses what the other sees. The average catches a slight error over
    // the whole picture. The share of channels off by more than 40 catches a small part drawn
    // wrongly: 0.004 of 2,721,600 is about 10,900 channels.
    EXPECT_LT(total / channels, 0.8);
    EXPECT_LT(static_cast<double>(far) / channels, 0.004);
}

// ----- resampling -----

// Shrinking averages the area each new pixel covers, in premultiplied colour: halves keep
// their sides, a fine checker turns grey, a transparent neighbour leaves no dark fringe, an
// opaque picture stays opaque; enlarging interpolates.
struct ResampleCase {
    const char* name;
    int w, h;                                     // of the source
    // A pixel is one number with alpha in its top byte, then red, green and blue, so 0xffff0000 is
    // opaque red.
    std::function<uint32_t(int x, int y)> pixel;  // premultiplied
    int toW, toH;
    std::vector<std::pair<std::pair<int, int>, uint32_t>> expected;  // pixel of the result: value
    bool opaque;
};

void PrintTo(const ResampleCase& c, std::ostream* os) { *os << c.name; }

class ResampleTest : public ::testing::TestWithParam<ResampleCase> {};

TEST_P(ResampleTest, CopiesKeepWhatThePictureShows) {
    const ResampleCase& c = GetParam();
    SoftImage source;
    source.width = c.w;
    source.height = c.h;
    source.opaque = true;
    for (int y = 0; y < c.h; ++y)
        for (int x = 0; x < c.w; ++x) {
            source.pixels.push_back(c.pixel(x, y));
            // The source's flag is worked out from its pixels: one that is not fully opaque clears
            // it for the whole picture.
            source.opaque = source.opaque && (c.pixel(x, y) >> 24) == 255;
        }
    SoftImage copy = Resample(source, c.toW, c.toH);
    ASSERT_EQ(copy.width, c.toW);
    ASSERT_EQ(copy.height, c.toH);
    EXPECT_EQ(copy.opaque, c.opaque);
    for (const auto& [at, value] : c.expected) {
        uint32_t got = copy.At(at.first, at.second);
        // Each channel is compared on its own, with room for rounding by 1. Comparing whole
        // numbers would turn an error of 1 in alpha into a huge one.
        for (int shift : {0, 8, 16, 24})
            EXPECT_NEAR(static_cast<int>((got >> shift) & 0xff), static_cast<int>((value >> shift) & 0xff), 1)
                << "at (" << at.first << ", " << at.second << "): got " << std::hex << got << ", expected " << value;
    }
    // The flag must also be true of the pixels themselves, so the copy is checked pixel by pixel
    // against the same expectation.
    bool allOpaque = true;
    for (uint32_t p : copy.pixels) allOpaque = allOpaque && (p >> 24) == 255;
    EXPECT_EQ(allOpaque, c.opaque);
}

// In the uneven shrink, 3.5 of 7.5 source pixels are red: 0.467 of 255 is 119, or 0x77, and blue
// gets the remaining 136, or 0x88. Enlarging 2 to 4 puts the second pixel's centre a quarter of
// the way from black to 200, which gives 50, or 0x32, and the third at three quarters, 150 or
// 0x96.
const ResampleCase kResampleCases[] = {
    {"halvesKeepTheirSides", 64, 48, [](int x, int) { return x < 32 ? 0xffff0000u : 0xff0000ffu; }, 16, 12,
     {{{0, 0}, 0xffff0000u}, {{7, 6}, 0xffff0000u}, {{8, 6}, 0xff0000ffu}, {{15, 11}, 0xff0000ffu}}, true},
    // 30 to 4: the second pixel covers 7.5 to 15, of which 3.5 red.
    {"unevenShrinkBlendsTheBoundary", 30, 2, [](int x, int) { return x < 11 ? 0xffff0000u : 0xff0000ffu; }, 4, 1,
     {{{0, 0}, 0xffff0000u}, {{1, 0}, 0xff770088u}, {{2, 0}, 0xff0000ffu}}, true},
    {"checkerTurnsGrey", 64, 64, [](int x, int y) { return (x + y) % 2 ? 0xffffffffu : 0xff000000u; }, 16, 16,
     {{{0, 0}, 0xff808080u}, {{9, 13}, 0xff808080u}}, true},
    // Opaque red beside transparent (colour zero when premultiplied): the boundary is half red
    // at half alpha, which is pure red when shown.
    {"transparentNeighbourLeavesNoFringe", 8, 8, [](int x, int) { return x < 4 ? 0u : 0xffff0000u; }, 3, 3,
     {{{0, 1}, 0u}, {{1, 1}, 0x80800000u}, {{2, 1}, 0xffff0000u}}, false},
    {"enlargingInterpolates", 2, 1, [](int x, int) { return x == 0 ? 0xff000000u : 0xffc8c8c8u; }, 4, 1,
     {{{0, 0}, 0xff000000u}, {{1, 0}, 0xff323232u}, {{2, 0}, 0xff969696u}, {{3, 0}, 0xffc8c8c8u}}, true},
};

INSTANTIATE_TEST_SUITE_P(SoftImages, ResampleTest, ::testing::ValuesIn(kResampleCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A mask — one colour, drawn twice the window's size and faded, as every panel lays one —
// is drawn from its own 64 pixels however long it shows: no copy of 1440 x 2520 is made.
TEST_F(SdlTest, APictureOfOneColourNeedsNoCopies) {
    SdlBackend backend(Offscreen());
    World world;
    Pic(world.sceneRoot(), "red", {0, 0}, {720, 1260});
    Pic(world.sceneRoot(), "white", {0, 0}, {1440, 2520})->color = Color(0, 0, 0, 0.55f);
    for (int frame = 0; frame < 3; ++frame) {
        // The last child is the white mask. Its alpha goes 1, 0.9, 1, so each frame differs and is
        // drawn, while the size holds long enough for an ordinary picture to get a copy. It ends
        // at 1, so the screenshot shows the full 0.55.
        world.sceneRoot()->children().back()->alpha = 1.0f - 0.1f * static_cast<float>(frame % 2);
        backend.Render(world);
    }
    EXPECT_EQ(backend.sceneRenderer().textures().copyCount(), 0u);
    Shot shot = Screenshot(backend, world);
    // A screenshot makes exact copies at once for other pictures, so this checks that path as
    // well.
    EXPECT_EQ(backend.sceneRenderer().textures().copyCount(), 0u);
    // Black at 140 of 255 over red leaves 115 / 256 of it.
    for (Vec2 p : {Vec2{0, 0}, Vec2{-359, 629}, Vec2{359, -629}})
        EXPECT_TRUE(Near(shot.At(static_cast<int>(p.x + 360), static_cast<int>(630 - p.y)), {114, 0, 0}, 1));
}

// ----- pictures decoded ahead -----

bool WaitFor(const std::function<bool()>& done) {
    // Waits up to 500 times 10 ms, about five seconds. The condition is asked once more at the
    // end, so one met during the last pause still counts.
    for (int i = 0; i < 500 && !done(); ++i) SDL_Delay(10);
    return done();
}

// A file asked for is decoded on the decoder's thread and handed over once, as the caller's
// own decoding would have made it; one that cannot be decoded comes back with the reason;
// what was cancelled or never asked for is for the caller to decode.
TEST_F(SdlTest, TheDecoderHandsOverWhatItWasAskedFor) {
    std::string quadrants = (dir_ / "quadrants.png").string(), missing = (dir_ / "missing.png").string();
    PictureDecoder decoder(true);
    // Nothing was requested yet, so there is nothing to take, and the call does not wait for
    // anything.
    EXPECT_FALSE(decoder.Take(quadrants));
    decoder.Request(quadrants);
    // The second request for the same file must not lead to a second result, which the repeated
    // Take below would show.
    decoder.Request(quadrants);
    decoder.Request(missing);
    ASSERT_TRUE(WaitFor([&] { return decoder.pending() == 0; }));
    std::optional<PictureDecoder::Decoded> d = decoder.Take(quadrants);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->width, 128);
    EXPECT_TRUE(d->opaque);
    // The pixels must equal those of a direct Decode with the same flag, so it makes no difference
    // to the picture which thread did the work.
    EXPECT_EQ(d->image.pixels, PictureDecoder::Decode(quadrants, true).image.pixels);
    EXPECT_FALSE(decoder.Take(quadrants)) << "handed over twice";
    std::optional<PictureDecoder::Decoded> none = decoder.Take(missing);
    // A failure is a result too: the optional is filled, with an empty image and the reason. An
    // empty optional means something else, that the caller has to decode the file itself.
    ASSERT_TRUE(none);
    EXPECT_TRUE(none->image.empty());
    EXPECT_FALSE(none->error.empty());
    decoder.Request(quadrants);
    decoder.Cancel();
    // Empty whether or not the decoder had finished before the cancel, so the test needs no wait
    // here.
    EXPECT_FALSE(decoder.Take(quadrants));
}

// Pictures of nodes that do not show yet (a closed panel) are decoded in the background
// within half a second of frames, so that the panel's first frame does not decode them —
// with SDL's render calls as with the SoftCanvas.
TEST_F(SdlTest, HiddenNodesPicturesAreDecodedBeforeTheyShow) {
    for (bool soft : {true, false}) {
        SdlBackend backend(Offscreen(kCanvasWidth, kCanvasHeight, soft));
        World world;
        Node* panel = world.sceneRoot()->AddChild("panel");
        // Hidden before the first frame, so its picture is never drawn while the frames below run.
        panel->SetActive(false);
        Pic(panel, "quadrants", {0, 0}, {256, 256});
        auto& textures = backend.sceneRenderer().textures();
        for (int frame = 0; frame < 30; ++frame) backend.Render(world);
        ASSERT_TRUE(WaitFor([&] { return textures.warming() == 0; }));
        // The decoded picture is ready but not yet in the cache. It moves there when drawing first
        // asks for it.
        EXPECT_EQ(textures.size(), 0u) << "handed over before it was asked for";
        panel->SetActive(true);
        Shot shot = Screenshot(backend, world);
        // The screenshot is the first to need the picture, and this count shows that it took the
        // decoded one rather than reading the file itself.
        EXPECT_EQ(textures.decodedAhead(), 1u);
        // The picture is 256 wide around the window's centre (360, 630), so 64 pixels each way is
        // the middle of a quadrant. Window y runs down, so minus is the top: red at the top left,
        // white at the bottom right.
        EXPECT_TRUE(Near(shot.At(360 - 64, 630 - 64), kRed, 3)) << (soft ? "soft" : "SDL calls");
        EXPECT_TRUE(Near(shot.At(360 + 64, 630 + 64), kWhite, 3)) << (soft ? "soft" : "SDL calls");
    }
}

// ----- text -----

TEST_F(SdlTest, TextLabelsDrawInsideTheirRectangle) {
    SdlBackend backend(Offscreen(1440, 2520));
    World world;
    struct Label {
        TextAlign align;
        bool wrap;
        Vec2 at;
        const char* text;
    };
    const Label labels[] = {
        {TextAlign::Left, false, {0, 400}, "Scopa! àèìòù"},
        {TextAlign::Center, false, {0, 200}, "3 × 7 = 21 • √"},
        {TextAlign::Right, false, {0, 0}, "Settebello"},
        {TextAlign::Center, true, {0, -250}, "Prendi le carte dal tavolo e fai scopa quando lo svuoti tutto"},
    };
    const Vec2 size{500, 120};
    for (const Label& l : labels) {
        Node* n = world.sceneRoot()->AddChild("label");
        n->localPosition = l.at;
        // The wrapped label gets a taller rectangle, so that its lines fit and the checks above
        // and below it still hold.
        n->size = l.wrap ? Vec2{500, 300} : size;
        n->SetText(l.text);
        n->text->fontSize = 40;
        n->text->align = l.align;
        n->text->wrap = l.wrap;
        n->text->color = Color(1, 1, 0);
    }
    Shot shot = Screenshot(backend, world);
    CanvasMapping m(1440, 2520);
    // Counts the pixels that are not black in an upright strip of a canvas rectangle. fromX and
    // toX are fractions of its width, so 0.9 to 1 is the rightmost tenth.
    auto inked = [&](Vec2 centre, Vec2 sz, float fromX, float toX) {
        CanvasMapping::Rect r = m.ToWindowRect(centre, sz);
        int n = 0;
        for (int y = static_cast<int>(r.y); y < static_cast<int>(r.y + r.h); ++y)
            for (int x = static_cast<int>(r.x + r.w * fromX); x < static_cast<int>(r.x + r.w * toX); ++x)
                if (!Near(shot.At(x, y), kBlack, 8)) ++n;
        return n;
    };
    for (const Label& l : labels) {
        Vec2 sz = l.wrap ? Vec2{500, 300} : size;
        SCOPED_TRACE(l.text);
        EXPECT_GT(inked(l.at, sz, 0, 1), 500);
        // Nothing spills above or below the rectangle.
        EXPECT_EQ(inked({l.at.x, l.at.y + sz.y * 0.5f + 20}, {sz.x + 200, 38}, 0, 1), 0);
        // The strip is 38 units tall and centred 20 past the edge, so it starts one unit clear of
        // the rectangle. It is also 100 units wider on each side.
        EXPECT_EQ(inked({l.at.x, l.at.y - sz.y * 0.5f - 20}, {sz.x + 200, 38}, 0, 1), 0);
    }
    // Alignment: the left label leaves the right end of its rectangle empty, and the other way round.
    EXPECT_EQ(inked(labels[0].at, size, 0.9f, 1), 0);
    // Ink at the near end as well: an empty far end alone would also fit a label that was centred
    // or not drawn.
    EXPECT_GT(inked(labels[0].at, size, 0, 0.1f), 0);
    EXPECT_EQ(inked(labels[2].at, size, 0, 0.3f), 0);
    EXPECT_GT(inked(labels[2].at, size, 0.9f, 1), 0);
    // The long label wraps onto several lines, all inside the width.
    EXPECT_GT(inked({0, -250 + 60}, {500, 40}, 0, 1), 0);
    // The two strips lie 40 to 80 units above and below the centre. Ink in both means more than
    // one line, since one line of size 40 could not reach them.
    EXPECT_GT(inked({0, -250 - 60}, {500, 40}, 0, 1), 0);
    // The rectangle ends 250 units from the centre and these strips start at 260, so they see any
    // word that sticks out sideways.
    EXPECT_EQ(inked({-300, -250}, {80, 300}, 0, 1) + inked({300, -250}, {80, 300}, 0, 1), 0);
    // The colour comes from the label: yellow text, no blue in it.
    Vec2 c = m.ToWindow(labels[1].at);
    int yellow = 0;
    for (int x = static_cast<int>(c.x) - 300; x < static_cast<int>(c.x) + 300; ++x) {
        Rgb p = shot.At(x, static_cast<int>(c.y));
        // Smoothed edges of letters are darker yellow, so bright pixels alone are counted. The
        // limit on blue holds for each pixel of the row, edges and background included.
        if (p.r > 200 && p.g > 200 && p.b < 40) ++yellow;
        EXPECT_LT(p.b, 40);
    }
    EXPECT_GT(yellow, 5);
}

// ----- frames in which nothing changed are not drawn again -----

struct RedrawCase {
    const char* name;
    std::function<void(Node* card, Node* hidden)> change;
    bool redraws;
};

void PrintTo(const RedrawCase& c, std::ostream* os) { *os << c.name; }

class SdlRedrawTest : public SdlTest, public ::testing::WithParamInterface<RedrawCase> {};

TEST_P(SdlRedrawTest, OnlyChangedFramesAreDrawn) {
    SdlBackend backend(Offscreen());
    World world;
    Node* card = Pic(world.sceneRoot(), "red", {0, 0}, {100, 150});
    card->SetText("7");
    Node* hidden = Pic(world.sceneRoot(), "blue", {0, 300}, {100, 150});
    hidden->SetActive(false);
    backend.Render(world);
    // The second render changes nothing and must not draw, so the count stays at 1. The red
    // picture has one colour and needs no copy, so no extra frame is drawn to sharpen it either.
    backend.Render(world);
    int64_t before = backend.framesDrawn();
    EXPECT_EQ(before, 1);
    // The change is made between two renders, as game code would do it. Nothing tells the backend,
    // so it has to notice the difference by itself.
    GetParam().change(card, hidden);
    backend.Render(world);
    EXPECT_EQ(backend.framesDrawn() - before, GetParam().redraws ? 1 : 0);
}

// What counts is what would show: half a unit of movement is enough to draw again, while moving a
// hidden node is not. Each case starts with a new backend and world, so the changes do not add up.
const RedrawCase kRedrawCases[] = {
    {"nothing", [](Node*, Node*) {}, false},
    {"hiddenNodeChanges", [](Node*, Node* h) { h->localPosition.x = 50; }, false},
    {"move", [](Node* c, Node*) { c->localPosition.y = 0.5f; }, true},
    {"rotate", [](Node* c, Node*) { c->localEulerAngles.z = 1; }, true},
    {"resize", [](Node* c, Node*) { c->size.x = 101; }, true},
    {"colour", [](Node* c, Node*) { c->color.g = 0.5f; }, true},
    {"alpha", [](Node* c, Node*) { c->alpha = 0.9f; }, true},
    {"sprite", [](Node* c, Node*) { c->sprite = Resources::LoadSprite("blue"); }, true},
    {"fill", [](Node* c, Node*) { c->fillMethod = FillMethod::Horizontal, c->fillAmount = 0.5f; }, true},
    {"text", [](Node* c, Node*) { c->SetText("8"); }, true},
    {"textColour", [](Node* c, Node*) { c->text->color.b = 0; }, true},
    {"show", [](Node*, Node* h) { h->SetActive(true); }, true},
    {"hide", [](Node* c, Node*) { c->SetActive(false); }, true},
    {"newChild", [](Node* c, Node*) { c->AddChild("pip")->SetText("x"); }, true},
};

INSTANTIATE_TEST_SUITE_P(SdlChanges, SdlRedrawTest, ::testing::ValuesIn(kRedrawCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A frame where only small pictures changed is drawn again only around them, into what the
// window kept of the last one, and must show what a whole redraw shows.
struct PartialCase {
    const char* name;
    std::function<void(Node* button, Node* label)> change;
    // Whether the change may be drawn just around the pictures it touches. If not, the whole
    // window is drawn again. The pixels must be right in both cases.
    bool partial;
};

void PrintTo(const PartialCase& c, std::ostream* os) { *os << c.name; }

class SdlPartialTest : public SdlTest, public ::testing::WithParamInterface<PartialCase> {};

// Reads what the window holds at this moment without asking for a draw. A new draw would hide what
// a partial one had left behind.
std::vector<uint32_t> WindowPixels(SdlBackend& backend) {
    SDL_Surface* s = SDL_GetWindowSurface(SDL_RenderGetWindow(backend.renderer()));
    std::vector<uint32_t> out(static_cast<size_t>(s->w) * s->h);
    for (int y = 0; y < s->h; ++y)
        std::memcpy(&out[static_cast<size_t>(y) * s->w], static_cast<Uint8*>(s->pixels) + y * s->pitch, s->w * 4u);
    return out;
}

TEST_P(SdlPartialTest, WhatChangedIsDrawnAgainAndNothingElse) {
    SdlBackend backend(Offscreen());
    World world;
    Pic(world.sceneRoot(), "quadrants", {0, 0}, {720, 1260})->coverWindow = true;
    Pic(world.sceneRoot(), "halves", {-100, 200}, {300, 300});
    Node* button = Pic(world.sceneRoot(), "red", {150, -300}, {72, 72});
    Pic(button, "panel", {0, 0}, {40, 40})->color = {0, 0, 1, 0.5f};  // over the button, moving with it
    Node* label = world.sceneRoot()->AddChild("label");
    label->size = {200, 60};
    label->SetText("7");
    Pic(world.sceneRoot(), "blue", {170, -290}, {30, 30})->color = {1, 1, 1, 0.6f};  // over the button, still
    backend.Render(world);
    // Every picture from its copy at its exact size, as later frames draw it.
    ASSERT_TRUE(backend.sceneRenderer().Draw(world, true, true));
    // Counted from here, so the two draws above do not matter.
    const int64_t partialBefore = backend.sceneRenderer().partialFrames();
    GetParam().change(button, label);
    backend.Render(world);
    EXPECT_EQ(backend.sceneRenderer().partialFrames() - partialBefore, GetParam().partial ? 1 : 0);
    const std::vector<uint32_t> drawn = WindowPixels(backend);
    // The same scene drawn whole gives the reference. It comes after the pixels were saved, since
    // it overwrites the window.
    ASSERT_TRUE(backend.sceneRenderer().Draw(world, true, true));
    const std::vector<uint32_t> whole = WindowPixels(backend);
    ASSERT_EQ(drawn.size(), whole.size());
    int worst = 0;
    size_t where = 0;
    for (size_t i = 0; i < drawn.size(); ++i)
        for (int shift : {0, 8, 16}) {
            int d = std::abs(static_cast<int>((drawn[i] >> shift) & 0xff) - static_cast<int>((whole[i] >> shift) & 0xff));
            // Keeps the largest difference and its place, so that a failure names one pixel
            // instead of thousands.
            if (d > worst) worst = d, where = i;
        }
    // The window is as wide as the canvas, so the index splits into column and row by
    // kCanvasWidth. A difference of 1 is allowed for rounding.
    EXPECT_LE(worst, 1) << "at pixel " << where % kCanvasWidth << "," << where / kCanvasWidth;
}

// The first four change how the button lies or shows, and it stays small: at 1.12 its 72 units
// become about 81. Hiding a child or changing a text leads to a whole redraw, and so does growing
// tenfold, as 720 units are the full width of the window.
const PartialCase kPartialCases[] = {
    {"beat", [](Node* b, Node*) { b->localScale = {1.12f, 1.12f, 1}; }, true},
    {"turn", [](Node* b, Node*) { b->localEulerAngles.z = 7; }, true},
    {"fade", [](Node* b, Node*) { b->alpha = 0.5f; }, true},
    {"move", [](Node* b, Node*) { b->localPosition.x += 33.3f; }, true},
    {"hideAChild", [](Node* b, Node*) { b->Find("panel")->SetActive(false); }, false},
    {"text", [](Node*, Node* l) { l->SetText("8"); }, false},
    {"large", [](Node* b, Node*) { b->localScale = {10, 10, 1}; }, false},
};

INSTANTIATE_TEST_SUITE_P(SdlChanges, SdlPartialTest, ::testing::ValuesIn(kPartialCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SdlTest, ResizingRedrawsWithTheNewMapping) {
    SdlBackend backend(Offscreen());
    World world;
    Pic(world.sceneRoot(), "blue", {0, 0}, {720, 1260})->coverWindow = true;
    backend.Render(world);
    EXPECT_EQ(backend.framesDrawn(), 1);
    backend.SetWindowSize(1000, 1260);
    // The new size takes effect when the events are pumped, so the mapping is checked after this
    // call.
    backend.PumpEvents();
    EXPECT_FLOAT_EQ(backend.inputMapping().offsetX(), 140);
    backend.Render(world);
    // The scene is unchanged since the last frame, so the new window size alone must cause this
    // draw.
    EXPECT_EQ(backend.framesDrawn(), 2);
    Shot shot = Screenshot(backend, world);
    ASSERT_EQ(shot.w, 1000);
    // Pixel 10 lies in the left bar, which is 140 wide now, so blue here shows that the covering
    // picture was laid out for the new window.
    EXPECT_TRUE(Near(shot.At(10, 630), kBlue, 3));
}

// ----- input -----

struct InputCase {
    const char* name;
    int windowWidth, windowHeight;
    std::vector<SDL_Event> events;
    bool pointerDown;
    // In canvas units, and compared only when the pointer is down.
    Vec2 position;
    bool anyKey, back;
};

// Positions are window pixels, as SDL reports them for the mouse.
SDL_Event Mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    return e;
}
// SDL gives a finger's position as a fraction of the window, from 0 to 1, not in pixels. The id
// tells one finger from another.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}
// A real event carries both the key's place and its symbol, so the symbol is looked up in the
// current layout.
SDL_Event KeyEvent(SDL_Scancode code) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.scancode = code;
    e.key.keysym.sym = SDL_GetKeyFromScancode(code);
    return e;
}

void PrintTo(const InputCase& c, std::ostream* os) { *os << c.name; }

class SdlInputTest : public SdlTest, public ::testing::WithParamInterface<InputCase> {};

TEST_P(SdlInputTest, EventsBecomeCanvasInput) {
    const InputCase& c = GetParam();
    SdlBackend backend(Offscreen(c.windowWidth, c.windowHeight));
    World world;
    // Takes away the events that opening the window brings, and Reset then clears any input they
    // left. Otherwise they could mix with those of the case.
    backend.PumpEvents();
    Input::Reset();
    for (SDL_Event e : c.events) SDL_PushEvent(&e);
    EXPECT_TRUE(backend.PumpEvents());
    // Pumping collects the input, and the questions below are answered for the frame that begins
    // here.
    Input::BeginFrame();
    EXPECT_EQ(Input::AnyKeyDown(), c.anyKey);
    EXPECT_EQ(Input::BackKeyDown(), c.back);
    // An ASSERT, because GetTouch(0) below needs the touch to be there.
    ASSERT_EQ(Input::touchCount(), c.pointerDown ? 1 : 0);
    if (c.pointerDown) {
        EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
        Input::BeginFrame();  // moves after the press show in the next frame
        EXPECT_NEAR(Input::PointerPosition().x, c.position.x, 0.01);
        EXPECT_NEAR(Input::PointerPosition().y, c.position.y, 0.01);
    }
}

// A mouse position means the middle of its pixel. Pixel 0 in the double window is (0 + 0.5) / 2 -
// 360 = -359.75, and pixel 50 beside a bar of 140 is 50.5 - 140 - 360 = -449.5. Fingers get no
// half pixel: 0.25 of 720 is 180, which is -180 on the canvas, and 0.75 of 1260 is 945, which is
// 630 - 945 = -315.
const InputCase kInputCases[] = {
    {"mouseAtCentre", 720, 1260, {Mouse(SDL_MOUSEBUTTONDOWN, 360, 630)}, true, {0.5f, -0.5f}, true, false},
    {"mouseInDoubleWindow", 1440, 2520, {Mouse(SDL_MOUSEBUTTONDOWN, 0, 0)}, true, {-359.75f, 629.75f}, true, false},
    {"mouseInLeftBar", 1000, 1260, {Mouse(SDL_MOUSEBUTTONDOWN, 50, 100)}, true, {-449.5f, 529.5f}, true, false},
    {"mouseInTopBar", 720, 1600, {Mouse(SDL_MOUSEBUTTONDOWN, 100, 20)}, true, {-259.5f, 779.5f}, true, false},
    {"rightButtonIsAKey", 720, 1260, {Mouse(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_BUTTON_RIGHT)}, false, {}, true, false},
    {"fingerAtCentre", 1000, 1260, {Finger(SDL_FINGERDOWN, 0, 0.5f, 0.5f)}, true, {0, 0}, true, false},
    {"fingerDrags", 720, 1260,
     {Finger(SDL_FINGERDOWN, 0, 0.5f, 0.5f), Finger(SDL_FINGERMOTION, 0, 0.25f, 0.75f)}, true, {-180, -315}, true, false},
    {"secondFingerIgnored", 720, 1260,
     {Finger(SDL_FINGERDOWN, 0, 0.5f, 0.5f), Finger(SDL_FINGERDOWN, 1, 0.9f, 0.9f), Finger(SDL_FINGERMOTION, 1, 0.1f, 0.1f)},
     true, {0, 0}, true, false},
    {"escape", 720, 1260, {KeyEvent(SDL_SCANCODE_ESCAPE)}, false, {}, true, true},
    {"androidBack", 720, 1260, {KeyEvent(SDL_SCANCODE_AC_BACK)}, false, {}, true, true},
    {"otherKey", 720, 1260, {KeyEvent(SDL_SCANCODE_A)}, false, {}, true, false},
};

INSTANTIATE_TEST_SUITE_P(SdlEvents, SdlInputTest, ::testing::ValuesIn(kInputCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SdlTest, QuitEndsThePump) {
    SdlBackend backend(Offscreen());
    // Pumped once before the quit is sent, so the false below is due to the quit and not to
    // opening the window.
    EXPECT_TRUE(backend.PumpEvents());
    SDL_Event e{};
    e.type = SDL_QUIT;
    SDL_PushEvent(&e);
    EXPECT_FALSE(backend.PumpEvents());
}

// ----- sound -----

void WriteWav(const fs::path& file) {
    // A twentieth of a second, 1102 samples: long enough to be a sound and short enough to keep
    // the test quick.
    const int rate = 22050, samples = rate / 20;
    std::vector<int16_t> pcm(samples);
    // A square wave that repeats every 50 samples, which is 441 Hz at this rate.
    for (int i = 0; i < samples; ++i) pcm[i] = static_cast<int16_t>((i % 50 < 25) ? 8000 : -8000);
    // Numbers in a WAV file are little-endian. These helpers write the bytes as they lie in
    // memory, so they count on a little-endian machine.
    auto u32 = [](std::ofstream& o, uint32_t v) { o.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [](std::ofstream& o, uint16_t v) { o.write(reinterpret_cast<const char*>(&v), 2); };
    std::ofstream o(file, std::ios::binary);
    uint32_t bytes = samples * 2;
    // The RIFF size covers all that follows it: 36 bytes of header plus the samples, here 2240.
    // The format part is 16 bytes long and says plain PCM with one channel, then the rate, the
    // bytes per second, 2 bytes per sample and 16 bits.
    o.write("RIFF", 4), u32(o, 36 + bytes), o.write("WAVEfmt ", 8), u32(o, 16), u16(o, 1), u16(o, 1);
    u32(o, rate), u32(o, rate * 2), u16(o, 2), u16(o, 16), o.write("data", 4), u32(o, bytes);
    o.write(reinterpret_cast<const char*>(pcm.data()), bytes);
}

TEST_F(SdlTest, AudioPlaysOrStaysSilentWithoutADevice) {
    fs::create_directories(dir_ / "Sound");
    WriteWav(dir_ / "Sound" / "click.wav");
    AudioClip clip = Resources::LoadClip("click");
    ASSERT_TRUE(clip);
    const char* env = std::getenv("SDL_AUDIODRIVER");
    // The value is copied into a string because the pointer from getenv may no longer hold after
    // setenv.
    std::optional<std::string> saved = env ? std::optional<std::string>(env) : std::nullopt;
    struct Case {
        const char* driver;
        bool opens;
    };
    for (Case c : {Case{"dummy", true}, Case{"no_such_driver", false}}) {
        SCOPED_TRACE(c.driver);
        // The 1 overwrites, unlike in SetUpTestSuite, since this test has to choose the driver
        // itself.
        setenv("SDL_AUDIODRIVER", c.driver, 1);
        Log::ClearRing();
        {
            // The inner block ends the audio object before the next round changes the driver, so
            // each round opens its own device.
            SdlAudio audio;
            EXPECT_EQ(audio.open(), c.opens);
            EXPECT_EQ(Log::Count(LogLevel::Warning), c.opens ? 0 : 1);
            // Four sounds more than there are channels. With the missing driver the same calls run
            // without a device, and they must come back quietly as well.
            for (int i = 0; i < SdlAudio::kChannels + 4; ++i) audio.PlayOneShot(clip, 0.5f);  // more than the channels
            audio.PlayMusic(clip, true, 0.3f);
            audio.StopMusic();
        }
    }
    // The variable goes back to what it was, or away if it was not set, so that later tests in
    // this process open audio as before.
    if (saved)
        setenv("SDL_AUDIODRIVER", saved->c_str(), 1);
    else
        unsetenv("SDL_AUDIODRIVER");
}

}  // namespace
