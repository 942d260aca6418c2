#include "engine/sdl/SdlTextureCache.h"

#include <SDL.h>
#include <SDL_image.h>

#include "engine/Log.h"

namespace engine {

SdlTextureCache::SdlTextureCache(SDL_Renderer* renderer) : renderer_(renderer) {}

SdlTextureCache::~SdlTextureCache() { Clear(); }

SDL_Texture* SdlTextureCache::Get(const std::string& file) {
    if (auto it = textures_.find(file); it != textures_.end()) return it->second;
    SDL_Texture* texture = nullptr;
    if (SDL_Surface* surface = IMG_Load(file.c_str())) {
        texture = SDL_CreateTextureFromSurface(renderer_, surface);
        SDL_FreeSurface(surface);
    }
    if (texture) {
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    } else {
        Log::Warning("cannot decode picture " + file + ": " + SDL_GetError());
    }
    textures_.emplace(file, texture);
    return texture;
}

void SdlTextureCache::Clear() {
    for (auto& [file, texture] : textures_)
        if (texture) SDL_DestroyTexture(texture);
    textures_.clear();
}

}  // namespace engine
