#pragma once
// SdlRenderer: draws a world's node tree with an SDL renderer, through the mapping of the
// canvas into the renderer's output: pictures (tinted, nine-sliced, cut by their fill),
// text labels, and pictures that cover the whole window. A frame whose draw list has the
// same signature as the last one drawn is skipped.
#include <cstdint>
#include <memory>

#include "engine/Math.h"
#include "engine/sdl/CanvasMapping.h"
#include "engine/sdl/DrawList.h"
#include "engine/sdl/SdlTextureCache.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class World;
class SdlTextCache;

class SdlRenderer {
public:
    explicit SdlRenderer(SDL_Renderer* renderer);  // not owned
    ~SdlRenderer();
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    // Draws the frame into the renderer's target unless nothing changed since the last one
    // and force is false. True when it drew (the caller presents).
    bool Draw(const World& world, bool force);
    // Forgets every texture: after the renderer lost them, or when resources changed.
    void DropTextures();

    const CanvasMapping& mapping() const { return mapping_; }
    SdlTextureCache& textures() { return *textures_; }
    SdlTextCache& texts() { return *texts_; }
    int64_t framesDrawn() const { return framesDrawn_; }

    struct Piece;  // a part of a picture, with the texture pixels it shows

private:
    void DrawPicture(const DrawList::Item& item);
    void DrawCover(const DrawList::Item& item, const SdlTextureCache::Picture& picture);
    void DrawText(const DrawList::Item& item);
    // An opaque picture drawn upright and untinted in alpha is copied without blending.
    void DrawPiece(SDL_Texture* texture, const Piece& piece, const Affine& world, bool opaque = false);

    SDL_Renderer* renderer_;
    std::unique_ptr<SdlTextureCache> textures_;
    std::unique_ptr<SdlTextCache> texts_;
    CanvasMapping mapping_;
    DrawList list_;
    uint64_t lastSignature_ = 0;
    bool drawnOnce_ = false;
    int64_t framesDrawn_ = 0;
};

}  // namespace engine
