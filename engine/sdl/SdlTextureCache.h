#pragma once
// SdlTextureCache: picture textures of one renderer, decoded from their PNG files on first
// use and kept by file name. A file that cannot be decoded is remembered as missing, with
// one warning, so that it is not read again every frame.
#include <string>
#include <unordered_map>

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class SdlTextureCache {
public:
    explicit SdlTextureCache(SDL_Renderer* renderer);
    ~SdlTextureCache();
    SdlTextureCache(const SdlTextureCache&) = delete;
    SdlTextureCache& operator=(const SdlTextureCache&) = delete;

    // The texture of a picture file, or null when it cannot be decoded.
    SDL_Texture* Get(const std::string& file);
    // Drops every texture (the renderer lost them, or the resources changed).
    void Clear();
    size_t size() const { return textures_.size(); }

private:
    SDL_Renderer* renderer_;
    std::unordered_map<std::string, SDL_Texture*> textures_;
};

}  // namespace engine
