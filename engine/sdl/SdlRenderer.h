#pragma once
// SdlRenderer: draws a world's node tree with an SDL renderer, through the mapping of the
// canvas into the renderer's output: pictures (tinted, nine-sliced, cut by their fill),
// text labels, and pictures that cover the whole window. A frame whose draw list has the
// same signature as the last one drawn is skipped (unless it showed a shrunk picture from a
// stand-in, see SdlTextureCache: then it is drawn again, sharper).
//
// With a software renderer (the offscreen driver, or a machine without a GPU) the frame is
// drawn by a SoftCanvas straight into the window surface, from pictures kept in memory at
// the sizes they are shown at; SDL's own software copies are several times slower. Any
// other renderer gets SDL render calls.
//
// Every half second the pictures of all nodes, hidden ones included, that have not been
// decoded yet are handed to the texture cache to decode in the background, so that a panel
// shows at once the first time it opens. Pictures larger than 512 x 512 (the backgrounds of
// the theme panel, 3.6 MB each once decoded) wait for their first showing, as before.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>

#include "engine/Math.h"
#include "engine/sdl/CanvasMapping.h"
#include "engine/sdl/DrawList.h"
#include "engine/sdl/SdlTextureCache.h"
#include "engine/sdl/SoftCanvas.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace engine {

class World;
class SdlTextCache;

class SdlRenderer {
public:
    // softCanvas false keeps SDL render calls even for a software renderer.
    explicit SdlRenderer(SDL_Renderer* renderer, bool softCanvas = true);  // not owned
    ~SdlRenderer();
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    // Draws the frame into the renderer's target unless nothing changed since the last one
    // and force is false. True when it drew (the caller presents). finest draws every
    // picture from a copy at its exact size, made now if need be (for screenshots).
    bool Draw(const World& world, bool force, bool finest = false);
    // Forgets every texture: after the renderer lost them, or when resources changed.
    void DropTextures();

    const CanvasMapping& mapping() const { return mapping_; }
    SdlTextureCache& textures() { return *textures_; }
    SdlTextCache& texts() { return *texts_; }
    SoftCanvas& canvas() { return canvas_; }
    int64_t framesDrawn() const { return framesDrawn_; }
    // Of those, the frames that drew again only the part of the window that changed.
    int64_t partialFrames() const { return partialFrames_; }
    // True when frames are drawn by the SoftCanvas.
    bool soft() const { return soft_; }

    struct Piece;  // a part of a picture, with the texture pixels it shows

private:
    // What pieces are drawn from: a texture, or an image whose pixels are the picture's
    // scaled by (kx, ky).
    struct Source {
        SDL_Texture* texture = nullptr;
        const SoftImage* image = nullptr;
        float kx = 1, ky = 1;
    };

    void DrawPicture(const DrawList::Item& item);
    void DrawCover(const DrawList::Item& item, SdlTextureCache::Picture& picture);
    void DrawText(const DrawList::Item& item);
    void DrawPiece(const Source& source, const Piece& piece, const Affine& world, SoftTint tint, bool opaque = false);
    // An opaque picture drawn upright and untinted in alpha is copied without blending.
    void DrawTexturePiece(SDL_Texture* texture, const Piece& piece, const Affine& world, bool opaque);
    bool AttachCanvas();
    // A rectangle of window pixels, [x0, x1) x [y0, y1).
    struct PixelRect {
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        int Area() const { return std::max(0, x1 - x0) * std::max(0, y1 - y0); }
    };
    // Where each item of the list may draw in the window; none for one that may draw
    // outside its node (a text, a picture that covers the window).
    std::optional<PixelRect> BoxOf(const DrawList::Item& item) const;
    static bool Overlap(const PixelRect& a, const PixelRect& b);
    // What the software canvas must draw again: the boxes, before and after, of the items
    // that changed since the last frame drawn; none when the whole frame must be drawn.
    std::optional<PixelRect> Damage(const std::vector<std::optional<PixelRect>>& boxes) const;
    // A frame that changes more than this fraction of the window is drawn whole.
    static constexpr int kPartialLargest = 3;  // one part in three
    static constexpr int kDamageMargin = 3;    // pixels around a box: turned pictures' smoothed edges
    void WarmPictures(const World& world);
    static constexpr int64_t kWarmEvery = 30;  // frames
    static constexpr int kWarmLargest = 512 * 512;  // pixels
    // Without threads, warmed pictures are decoded in frames that draw nothing, for about this
    // long each: a fraction of a frame of 60 Hz beside an idle table's few milliseconds.
    static constexpr double kIdleDecodeSeconds = 0.006;

    SDL_Renderer* renderer_;
    bool soft_ = false;
    SoftCanvas canvas_;
    SDL_Surface* surface_ = nullptr;  // the window's, while a soft frame is drawn
    std::unique_ptr<SdlTextureCache> textures_;
    std::unique_ptr<SdlTextCache> texts_;
    CanvasMapping mapping_;
    DrawList list_;
    uint64_t lastSignature_ = 0;
    bool drawnOnce_ = false;
    // The last frame drawn, for the next one to draw only what changed.
    std::vector<uint64_t> lastHashes_;
    std::vector<std::optional<PixelRect>> lastBoxes_;
    const void* lastPixels_ = nullptr;
    Vec2 origin_{};  // the window pixel the canvas starts at, while a part is drawn
    int64_t framesDrawn_ = 0;
    int64_t partialFrames_ = 0;
    int64_t drawCalls_ = 0;
};

}  // namespace engine
