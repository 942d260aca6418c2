#include "engine/sdl/SdlTextureCache.h"

#include <SDL.h>
#include <SDL_image.h>

#include "engine/Log.h"

namespace engine {

SdlTextureCache::SdlTextureCache(SDL_Renderer* renderer) : renderer_(renderer) {}

SdlTextureCache::~SdlTextureCache() { Clear(); }

const SdlTextureCache::Picture& SdlTextureCache::Get(const std::string& file) {
    if (auto it = textures_.find(file); it != textures_.end()) return it->second;
    Picture picture;
    SDL_Surface* decoded = IMG_Load(file.c_str());
    SDL_Surface* surface = decoded ? SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
    if (decoded) SDL_FreeSurface(decoded);
    if (surface) {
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
        picture.width = surface->w;
        picture.height = surface->h;
        SDL_FreeSurface(surface);
    }
    if (picture.texture) {
        SDL_SetTextureBlendMode(picture.texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(picture.texture, SDL_ScaleModeLinear);
    } else {
        Log::Warning("cannot decode picture " + file + ": " + SDL_GetError());
    }
    return textures_.emplace(file, picture).first->second;
}

void SdlTextureCache::Clear() {
    for (auto& [file, picture] : textures_)
        if (picture.texture) SDL_DestroyTexture(picture.texture);
    textures_.clear();
}

}  // namespace engine
