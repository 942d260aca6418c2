#include "engine/sdl/SdlTextureCache.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>

#include "engine/Log.h"

namespace engine {

SdlTextureCache::SdlTextureCache(SDL_Renderer* renderer, bool soft) : renderer_(renderer), soft_(soft) {}

SdlTextureCache::~SdlTextureCache() { Clear(); }

SdlTextureCache::Picture& SdlTextureCache::Get(const std::string& file) {
    if (auto it = pictures_.find(file); it != pictures_.end()) return it->second;
    Picture picture;
    SDL_Surface* decoded = IMG_Load(file.c_str());
    SDL_Surface* surface = decoded ? SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
    if (decoded) SDL_FreeSurface(decoded);
    if (surface && soft_) {
        picture.image = SoftImageFromSurface(surface);
        picture.opaque = picture.image.opaque;
    } else if (surface) {
        picture.opaque = true;
        for (int y = 0; y < surface->h && picture.opaque; ++y) {
            const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) + y * surface->pitch);
            for (int x = 0; x < surface->w; ++x)
                if ((row[x] >> 24) != 0xff) {
                    picture.opaque = false;
                    break;
                }
        }
        picture.texture = SDL_CreateTextureFromSurface(renderer_, surface);
        if (picture.texture) {
            SDL_SetTextureBlendMode(picture.texture, SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(picture.texture, SDL_ScaleModeLinear);
        }
    }
    if (surface) {
        picture.width = surface->w;
        picture.height = surface->h;
        SDL_FreeSurface(surface);
    }
    if (!picture.valid()) Log::Warning("cannot decode picture " + file + ": " + SDL_GetError());
    return pictures_.emplace(file, std::move(picture)).first->second;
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
                if (copies[i].lastAsked < cutoff || (copies[i].image.empty() && copies[i].lastAsked < frame_ - 1)) {
                    copyBytes_ -= copies[i].image.bytes();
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
        cutoff = oldestPicture->copies[oldest].lastAsked + 1;
    }
}

const SoftImage& SdlTextureCache::ImageFor(Picture& picture, float width, float height) {
    const SoftImage& base = picture.image;
    int w = static_cast<int>(std::lround(width)), h = static_cast<int>(std::lround(height));
    if (base.empty() || w <= 0 || h <= 0 || (w == base.width && h == base.height)) return base;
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
    copyBytes_ = 0;
}

size_t SdlTextureCache::copyCount() const {
    size_t n = 0;
    for (const auto& [file, picture] : pictures_)
        for (const Copy& c : picture.copies) n += c.image.empty() ? 0 : 1;
    return n;
}

void SdlTextureCache::Clear() {
    for (auto& [file, picture] : pictures_)
        if (picture.texture) SDL_DestroyTexture(picture.texture);
    pictures_.clear();
    copyBytes_ = 0;
}

}  // namespace engine
