#pragma once
// SoftCanvas: draws SoftImages into 32-bit pixels (a software renderer's window surface),
// tinted and blended, at any position, size and angle. It stands in for SDL's software
// RenderCopy/RenderCopyEx, which pass every turned or scaled copy through temporary
// surfaces and a general-purpose blitter.
//
// Upright pictures land on whole pixels and are copied pixel for pixel when drawn at their
// own size, or filtered linearly otherwise. A whole picture keeps its rounded size wherever
// it lands (so that a copy made at that size is copied one to one); the sides that pieces of
// a nine-slice share are rounded where they lie, so that the pieces abut without seams.
// Turned pictures are filtered linearly, and their outer edges are smoothed over one pixel
// of the picture. Rows of one colour (a mask, the middle of a panel) are stretched as fills.
//
// Upright pictures that are untinted or only faded go to pixman, which scales them about
// twice as fast as this file's code and copies them 2.5 times as fast (as fast, faded).
// Tinted and turned pictures and fills keep this file's code: pixman has no tint of this
// kind, turns pictures more than twice as slowly and fills a third more slowly
// (bench/SoftCanvasBench.cpp).
#include <cstdint>
#include <vector>

#include "engine/Math.h"
#include "engine/sdl/PixmanBlitter.h"
#include "engine/sdl/SoftImage.h"

namespace engine {

// A colour multiplied into the picture, straight alpha (255 255 255 255 leaves it as it is).
struct SoftTint {
    uint8_t r = 255, g = 255, b = 255, a = 255;
    bool white() const { return (r & g & b) == 255; }
};

// Which sides of a region are sides of the whole picture; the others meet another piece of
// it and are not smoothed.
struct SoftEdges {
    bool left = true, top = true, right = true, bottom = true;
};

class SoftCanvas {
public:
    SoftCanvas() = default;
    // pitch: pixels from one row to the next.
    SoftCanvas(uint32_t* pixels, int pitch, int width, int height);
    // Draws into other pixels from now on (the window surface changes with the window).
    void Attach(uint32_t* pixels, int pitch, int width, int height);

    // A rectangle of the image, in its pixels (x right, y down); fractions allowed.
    struct Region {
        float x0, y0, x1, y1;
    };
    void Fill(uint32_t pixel);
    // Draws the region so that image point (u, v) lands on window point toWindow.Apply({u, v}).
    void Draw(const SoftImage& image, const Region& region, const Affine& toWindow, SoftTint tint, SoftEdges outer = {});

    int width() const { return width_; }
    int height() const { return height_; }

    // Library: pixman where it is at least as fast, as above. Own: this file's code for
    // every picture, as before pixman was used (for comparisons; the pictures differ by a
    // level or two of a channel where pixman rounds otherwise).
    enum class Blitter { Library, Own };
    void SetBlitter(Blitter blitter) { blitter_ = blitter; }
    Blitter blitter() const { return blitter_; }

    // One axis of an upright scaled draw: for each window pixel in [from, to), the two image
    // pixels around where its centre falls and the weight (0-256) of the second.
    struct Axis {
        std::vector<int32_t> first, second, weight;
        void Build(int from, int to, int origin, float start, float step, int lo, int hi);
    };

private:
    // An upright scaled draw: window pixels [x0, x1) x [y0, y1) sample the image at
    // start + (x - origin + 0.5) * step along each axis, within the image pixels [tx0, tx1)
    // x [ty0, ty1).
    struct Stretch {
        int x0, x1, y0, y1, originX, originY;
        float startX, stepX, startY, stepY;
        int tx0, tx1, ty0, ty1;
    };

    void DrawUpright(const SoftImage& image, const Region& region, const Affine& m, SoftTint tint, SoftEdges outer);
    void DrawScaled(const SoftImage& image, const Stretch& stretch, SoftTint tint, bool library);
    void DrawTurned(const SoftImage& image, const Region& region, const Affine& m, SoftTint tint, SoftEdges outer);

    uint32_t* pixels_ = nullptr;
    int pitch_ = 0, width_ = 0, height_ = 0;
    Blitter blitter_ = Blitter::Library;
    PixmanBlitter pixman_;
    // Kept, so that drawing allocates nothing once warm.
    Axis columns_, rows_;
    std::vector<uint8_t> plainRows_;  // of the image rows a scaled draw reads: all one colour
};

}  // namespace engine
