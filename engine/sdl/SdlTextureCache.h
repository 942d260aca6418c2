#pragma once
// SdlTextureCache: the pictures of one renderer, decoded from their PNG files on first use
// and kept by file name, with whether every pixel is opaque (such a picture may be copied
// without blending). A file that cannot be decoded is remembered as missing, with one
// warning, so that it is not read again every frame. Pictures can be warmed: decoded ahead
// on a thread of their own (PictureDecoder), before anything draws them.
//
// For a software renderer the pictures are kept as SoftImages instead of textures, with
// copies at the sizes they are drawn at: a card shown 110 pixels wide is copied from a
// 110-pixel image rather than sampled from its 256-pixel file. A copy is made (with an
// area-averaging filter) once a size has been asked for in two drawn frames running, a few
// a frame; until then, and for sizes that change every frame (a card growing as it flies),
// the picture is drawn from the nearest of its halvings at least that large. A picture of
// one colour (a mask) needs no copies.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/sdl/PictureDecoder.h"
#include "engine/sdl/SoftImage.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class SdlTextureCache {
public:
    // soft: keep SoftImages (for a SoftCanvas) instead of making textures.
    explicit SdlTextureCache(SDL_Renderer* renderer, bool soft = false);
    ~SdlTextureCache();
    SdlTextureCache(const SdlTextureCache&) = delete;
    SdlTextureCache& operator=(const SdlTextureCache&) = delete;

    struct Copy {
        int width = 0, height = 0;
        SoftImage image;  // empty until the size has held
        int64_t lastAsked = 0;
    };

    struct Picture {
        SDL_Texture* texture = nullptr;  // textures only
        SoftImage image;                 // soft only
        int width = 0, height = 0;
        bool opaque = false;
        std::vector<Copy> copies;    // soft only: at the sizes asked for
        std::vector<SoftImage> mips;  // soft only: halvings, each of the one before
        bool valid() const { return texture != nullptr || !image.empty(); }
    };

    // The picture of a file; not valid when the file cannot be decoded.
    Picture& Get(const std::string& file);
    // Has a picture not yet decoded decoded in the background.
    void Warm(const std::string& file);
    // Where no thread can do it: decodes warmed pictures here, for about `seconds`.
    void DecodeWarmed(double seconds) { decoder_.DecodeQueued(seconds); }
    size_t warming() const { return decoder_.pending(); }
    // Pictures that were decoded ahead by the time they were first asked for.
    size_t decodedAhead() const { return decodedAhead_; }
    bool soft() const { return soft_; }

    // Starts a drawn frame: forgets copies not asked for in a while, and allows a few new
    // ones. finest: make every copy asked for in this frame at once (for screenshots).
    void BeginFrame(bool finest = false);
    // The image to draw the picture from when it covers width x height window pixels.
    const SoftImage& ImageFor(Picture& picture, float width, float height);
    // True when a shrunk picture was drawn from a stand-in in the last frame: drawing once
    // more would sharpen what is on screen.
    bool copiesPending() const { return pending_; }

    // Drops every picture (the renderer lost them, or the resources changed).
    void Clear();
    // Drops the copies and halvings only; they are made again as they are needed.
    void DropCopies();
    size_t size() const { return pictures_.size(); }
    size_t copyCount() const;
    size_t copyBytes() const { return copyBytes_; }

    // Source pixels that may be resampled in one frame, and how long an unused copy stays.
    static constexpr int64_t kBuildBudget = 300000;
    static constexpr int64_t kKeepFrames = 600;
    static constexpr size_t kMaxCopyBytes = 48u << 20;

private:
    const SoftImage& Mip(Picture& picture, int width, int height);
    void Trim();

    SDL_Renderer* renderer_;
    bool soft_;
    std::unordered_map<std::string, Picture> pictures_;
    PictureDecoder decoder_;
    size_t decodedAhead_ = 0;
    int64_t frame_ = 0;
    int64_t budget_ = 0;
    bool finest_ = false;
    bool pending_ = false;  // asked for in this frame and not made
    size_t copyBytes_ = 0;
};

}  // namespace engine
