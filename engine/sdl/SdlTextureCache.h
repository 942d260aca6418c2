#pragma once
// SdlTextureCache: picture textures of one renderer, decoded from their PNG files on first
// use and kept by file name, with whether every pixel is opaque (such a picture may be
// copied without blending). A file that cannot be decoded is remembered as missing, with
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

    struct Picture {
        SDL_Texture* texture = nullptr;  // null when the file cannot be decoded
        int width = 0, height = 0;
        bool opaque = false;
    };

    const Picture& Get(const std::string& file);
    // Drops every texture (the renderer lost them, or the resources changed).
    void Clear();
    size_t size() const { return textures_.size(); }

private:
    SDL_Renderer* renderer_;
    std::unordered_map<std::string, Picture> textures_;
};

}  // namespace engine
