/*
 * Get hands out a file's picture, decoded ahead or on the spot, and ImageFor then picks the pixels
 * to draw it from at a given size. BeginFrame has to come before a frame's ImageFor calls: it
 * advances frame_, by which the age of copies is judged, and refills budget_, which ImageFor and
 * Mip spend on resampling. copyBytes_ totals the finished copies, and Trim works from it.
 */
#include "engine/sdl/SdlTextureCache.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/Log.h"

namespace engine {

SdlTextureCache::SdlTextureCache(SDL_Renderer* renderer, bool soft) : renderer_(renderer), soft_(soft), decoder_(soft) {}

SdlTextureCache::~SdlTextureCache() { Clear(); }

// The reference survives later insertions, as unordered_map does not move its elements; Clear ends
// it.
SdlTextureCache::Picture& SdlTextureCache::Get(const std::string& file) {
    if (auto it = pictures_.find(file); it != pictures_.end()) return it->second;
    std::optional<PictureDecoder::Decoded> ahead = decoder_.Take(file);
    if (ahead) ++decodedAhead_;
    PictureDecoder::Decoded d = ahead ? std::move(*ahead) : PictureDecoder::Decode(file, soft_);
    Picture picture;
    picture.width = d.width;
    picture.height = d.height;
    picture.opaque = d.opaque;
    picture.image = std::move(d.image);
    if (d.surface) {
        picture.texture = SDL_CreateTextureFromSurface(renderer_, d.surface.get());
        if (picture.texture) {
            SDL_SetTextureBlendMode(picture.texture, SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(picture.texture, SDL_ScaleModeLinear);
        } else {
            d.error = SDL_GetError();
        }
    }
    if (!picture.valid()) Log::Warning("cannot decode picture " + file + ": " + d.error);
    return pictures_.emplace(file, std::move(picture)).first->second;
}

void SdlTextureCache::Warm(const std::string& file) {
    // Files that failed to decode are in pictures_ too, so they are not requested again.
    if (!pictures_.count(file)) decoder_.Request(file);
}

void SdlTextureCache::BeginFrame(bool finest) {
    ++frame_;
    budget_ = kBuildBudget;
    finest_ = finest;
    pending_ = false;
    if (frame_ % 60 == 0 || copyBytes_ > kMaxCopyBytes) Trim();
}

void SdlTextureCache::Trim() {
    // Copies unused for long go; past the byte limit, the least recently used go too.
    int64_t cutoff = frame_ - kKeepFrames;
    for (;;) {
        Picture* oldestPicture = nullptr;
        size_t oldest = 0;
        for (auto& [file, picture] : pictures_) {
            auto& copies = picture.copies;
            for (size_t i = 0; i < copies.size();) {
                // frame_ has already advanced, so frame_ - 1 is the last drawn frame: a size not
                // yet made is dropped once a frame passes without it.
                if (copies[i].lastAsked < cutoff || (copies[i].image.empty() && copies[i].lastAsked < frame_ - 1)) {
                    copyBytes_ -= copies[i].image.bytes();
                    // The last copy fills the gap and i stays put, so that one is examined next.
                    // Only places after oldest can change, so that index holds.
                    if (i + 1 != copies.size()) copies[i] = std::move(copies.back());
                    copies.pop_back();
                    continue;
                }
                if (!copies[i].image.empty() &&
                    (!oldestPicture || copies[i].lastAsked < oldestPicture->copies[oldest].lastAsked)) {
                    oldestPicture = &picture;
                    oldest = i;
                }
                ++i;
            }
        }
        if (copyBytes_ <= kMaxCopyBytes || !oldestPicture) return;
        // Raising the cutoff just past the oldest copy makes the next pass remove at least that
        // one: last asked in frame 940, it goes with a cutoff of 941.
        cutoff = oldestPicture->copies[oldest].lastAsked + 1;
    }
}

// Use the result before asking for the same picture again, since adding a copy or a halving may
// move the others. A size first asked for in frame 20 gets its copy in frame 21.
const SoftImage& SdlTextureCache::ImageFor(Picture& picture, float width, float height) {
    const SoftImage& base = picture.image;
    int w = static_cast<int>(std::lround(width)), h = static_cast<int>(std::lround(height));
    // A picture of one colour scales to itself: the canvas fills with it at any size.
    if (base.empty() || base.uniform || w <= 0 || h <= 0 || (w == base.width && h == base.height)) return base;
    auto it = std::find_if(picture.copies.begin(), picture.copies.end(), [&](const Copy& c) { return c.width == w && c.height == h; });
    if (it == picture.copies.end()) {
        picture.copies.push_back({w, h, {}, frame_});
        it = picture.copies.end() - 1;
    } else if (!it->image.empty()) {
        it->lastAsked = frame_;
        return it->image;
    }
    // A size that held since the frame before (or any, for a screenshot) is worth a copy.
    bool held = it->lastAsked == frame_ - 1 || finest_;
    it->lastAsked = frame_;
    // The budget is checked before it is charged and may go below zero: at 256 x 356 = 91136
    // pixels each, four copies fit into 300000.
    if (held && (budget_ > 0 || finest_)) {
        budget_ -= static_cast<int64_t>(base.width) * base.height;
        it->image = Resample(base, w, h);
        copyBytes_ += it->image.bytes();
        return it->image;
    }
    // Enlarged, the picture itself is as sharp a stand-in as the copy will be; shrunk, its
    // halvings are not.
    if (w < base.width || h < base.height) pending_ = true;
    return Mip(picture, w, h);
}

const SoftImage& SdlTextureCache::Mip(Picture& picture, int width, int height) {
    // For 60 x 84 from 256 x 356 this goes through 128 x 178 to 64 x 89 and stops, as 32 would be
    // too narrow.
    const SoftImage* best = &picture.image;
    for (size_t level = 0;; ++level) {
        int w = (best->width + 1) / 2, h = (best->height + 1) / 2;
        if (w < width || h < height || w < 1 || h < 1) return *best;
        if (level == picture.mips.size()) {
            if (budget_ <= 0 && !finest_) return *best;
            budget_ -= static_cast<int64_t>(best->width) * best->height;
            picture.mips.push_back(Resample(*best, w, h));
        }
        best = &picture.mips[level];
    }
}

void SdlTextureCache::DropCopies() {
    for (auto& [file, picture] : pictures_) {
        picture.copies.clear();
        picture.mips.clear();
    }
    // Halvings are not part of this total, and Trim leaves them alone.
    copyBytes_ = 0;
}

size_t SdlTextureCache::copyCount() const {
    size_t n = 0;
    for (const auto& [file, picture] : pictures_)
        for (const Copy& c : picture.copies) n += c.image.empty() ? 0 : 1;
    return n;
}

void SdlTextureCache::Clear() {
    decoder_.Cancel();
    for (auto& [file, picture] : pictures_)
        if (picture.texture) SDL_DestroyTexture(picture.texture);
    pictures_.clear();
    copyBytes_ = 0;
}

}  // namespace engine
