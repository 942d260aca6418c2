#pragma once
// SdlTextCache: text drawn as textures. Fonts are opened once per face and pixel size; a
// string is laid out (explicit line breaks, wrapping at a width, alignment of the lines,
// line spacing), rendered white once and kept in a bounded least-recently-used cache, so
// that a label costs one texture copy a frame and takes its colour from the colour mod.
// For a software renderer the text is kept as a SoftImage instead of a texture.
#include <cstddef>
#include <list>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/Node.h"
#include "engine/sdl/SoftImage.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;

namespace engine {

class SdlTextCache {
public:
    enum class Face { Regular, Bold, Black };

    struct Rendered {
        SDL_Texture* texture = nullptr;  // textures only
        SoftImage image;                 // soft only
        int width = 0;  // pixels
        int height = 0;
    };

    explicit SdlTextCache(SDL_Renderer* renderer, size_t maxEntries = 512, size_t maxBytes = 64u << 20, bool soft = false);
    ~SdlTextCache();
    SdlTextCache(const SdlTextCache&) = delete;
    SdlTextCache& operator=(const SdlTextCache&) = delete;

    // The text rendered at a pixel size; wrapWidth > 0 wraps at that many pixels. Null when
    // there is nothing to draw or the font is missing. Valid until the next call.
    const Rendered* Get(const std::string& text, Face face, int pixelSize, int wrapWidth, TextAlign align,
                        float lineSpacing);
    void Clear();

    size_t entryCount() const { return entries_.size(); }
    size_t bytes() const { return bytes_; }
    size_t fontCount() const { return fonts_.size(); }

private:
    struct Entry {
        std::string key;
        Rendered rendered;
    };

    TTF_Font* Font(Face face, int pixelSize);
    std::vector<std::string> BreakLines(TTF_Font* font, const std::string& text, int wrapWidth) const;
    SDL_Surface* Compose(TTF_Font* font, const std::vector<std::string>& lines, TextAlign align,
                         float lineSpacing) const;
    void Evict();

    SDL_Renderer* renderer_;
    bool soft_;
    size_t maxEntries_;
    size_t maxBytes_;
    size_t bytes_ = 0;
    std::list<Entry> entries_;  // most recently used first
    std::unordered_map<std::string, std::list<Entry>::iterator> index_;
    std::unordered_map<std::string, TTF_Font*> fonts_;  // null: the file could not be opened
    std::string key_;  // the key of the text being looked up
};

}  // namespace engine
