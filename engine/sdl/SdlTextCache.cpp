/*
 * Lays out strings, renders them in white and keeps the results by text and layout settings. On a
 * hit Get moves the entry to the front; on a miss it runs Font, BreakLines and Compose in turn,
 * then makes a texture or a SoftImage of the surface. entries_ owns the results, index_ points
 * into it and bytes_ totals their size, so Get, Evict and Clear change the three together. Fonts
 * have a map of their own, which Clear leaves alone.
 */
#include "engine/sdl/SdlTextCache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/Log.h"
#include "engine/Resources.h"

namespace engine {

namespace {
// Fonts are few (three faces at the sizes of the current window); past this many the set is
// reopened rather than tracked, since a resize changes every size at once.
constexpr size_t kMaxFonts = 48;

const char* FaceFile(SdlTextCache::Face face) {
    switch (face) {
        case SdlTextCache::Face::Bold: return "Lato-Bold.ttf";
        case SdlTextCache::Face::Black: return "Lato-Black.ttf";
        case SdlTextCache::Face::Regular: break;
    }
    return "Lato-Regular.ttf";
}

// Empty text and a failed measurement both give 0, which BreakLines takes as fitting, so neither
// keeps its cutting loop going.
int TextWidth(TTF_Font* font, const std::string& s) {
    int w = 0, h = 0;
    if (s.empty() || TTF_SizeUTF8(font, s.c_str(), &w, &h) != 0) return 0;
    return w;
}

// Length in bytes of the UTF-8 sequence that starts with byte c.
size_t CodepointLength(unsigned char c) {
    // The lead byte tells the length: 0xC3 starts 2 bytes, 0xE2 starts 3. A stray continuation
    // byte (0x80 to 0xBF) counts as 1, so a scan still moves on.
    if (c >= 0xf0) return 4;
    if (c >= 0xe0) return 3;
    if (c >= 0xc0) return 2;
    return 1;
}
}  // namespace

SdlTextCache::SdlTextCache(SDL_Renderer* renderer, size_t maxEntries, size_t maxBytes, bool soft)
    : renderer_(renderer), soft_(soft), maxEntries_(std::max<size_t>(maxEntries, 1)), maxBytes_(maxBytes) {
    if (TTF_Init() != 0) Log::Error(std::string("cannot start the font renderer: ") + TTF_GetError());
}

SdlTextCache::~SdlTextCache() {
    Clear();
    // Fonts must be closed while SDL_ttf is still running, hence before TTF_Quit, which balances
    // the constructor's TTF_Init.
    for (auto& [key, font] : fonts_)
        if (font) TTF_CloseFont(font);
    fonts_.clear();
    TTF_Quit();
}

void SdlTextCache::Clear() {
    for (auto& e : entries_)
        if (e.rendered.texture) SDL_DestroyTexture(e.rendered.texture);
    entries_.clear();
    index_.clear();
    bytes_ = 0;
}

TTF_Font* SdlTextCache::Font(Face face, int pixelSize) {
    std::string file = Resources::root() + "/fonts/" + FaceFile(face);
    std::string key = file + '#' + std::to_string(pixelSize);
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
    // The 49th face and size closes the other 48. Cached text is already pixels and stays, but
    // earlier TTF_Font pointers end here; Get holds one only within a call.
    if (fonts_.size() >= kMaxFonts) {
        for (auto& [k, f] : fonts_)
            if (f) TTF_CloseFont(f);
        fonts_.clear();
    }
    TTF_Font* font = TTF_OpenFont(file.c_str(), pixelSize);
    if (!font) Log::Warning("cannot open font " + file + ": " + TTF_GetError());
    fonts_.emplace(key, font);
    return font;
}

std::vector<std::string> SdlTextCache::BreakLines(TTF_Font* font, const std::string& text, int wrapWidth) const {
    std::vector<std::string> lines;
    size_t start = 0;
    // With <=, a text ending in a line break yields a last empty line: for "a\n" start becomes 2,
    // equal to the size, and "" is added.
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string paragraph = text.substr(start, end - start);
        if (!paragraph.empty() && paragraph.back() == '\r') paragraph.pop_back();
        start = end + 1;
        if (wrapWidth <= 0) {
            lines.push_back(std::move(paragraph));
            continue;
        }
        // Greedy wrapping at spaces; a word wider than the line is cut between characters.
        std::string line;
        size_t pos = 0;
        while (pos <= paragraph.size()) {
            size_t space = paragraph.find(' ', pos);
            if (space == std::string::npos) space = paragraph.size();
            std::string word = paragraph.substr(pos, space - pos);
            pos = space + 1;
            // Repeated spaces give empty words, which keep the spaces inside a line; at its start
            // they vanish, because an empty line takes the word without a space.
            std::string candidate = line.empty() ? word : line + ' ' + word;
            if (TextWidth(font, candidate) <= wrapWidth) {
                line = std::move(candidate);
                continue;
            }
            if (!line.empty()) lines.push_back(std::move(line));
            line.clear();
            while (TextWidth(font, word) > wrapWidth) {
                // At least one character is taken, even one wider than the line, or the loop would
                // never end. The cut then grows while the text before it fits.
                size_t cut = CodepointLength(static_cast<unsigned char>(word[0]));
                for (size_t next = cut; next < word.size(); next += CodepointLength(static_cast<unsigned char>(word[next]))) {
                    if (TextWidth(font, word.substr(0, next)) > wrapWidth) break;
                    cut = next;
                }
                lines.push_back(word.substr(0, cut));
                word.erase(0, cut);
            }
            line = std::move(word);
        }
        lines.push_back(std::move(line));
    }
    return lines;
}

SDL_Surface* SdlTextCache::Compose(TTF_Font* font, const std::vector<std::string>& lines, TextAlign align,
                                   float lineSpacing) const {
    const SDL_Color white{255, 255, 255, 255};
    std::vector<SDL_Surface*> rendered(lines.size(), nullptr);
    int width = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].empty()) continue;
        rendered[i] = TTF_RenderUTF8_Blended(font, lines[i].c_str(), white);
        if (rendered[i]) width = std::max(width, rendered[i]->w);
    }
    if (width == 0) return nullptr;
    // A single line is handed over as rendered, so alignment and spacing do not affect it. The
    // caller frees whichever surface it gets.
    if (lines.size() == 1) return rendered[0];

    int skip = static_cast<int>(std::lround(TTF_FontLineSkip(font) * lineSpacing));
    // The last line adds only the font's height: three lines with a skip of 24 and a height of 22
    // take 2 * 24 + 22 = 70 pixels.
    int height = std::max(1, skip * static_cast<int>(lines.size() - 1) + TTF_FontHeight(font));
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (out) {
        // Transparent white, so that blending antialiased edges onto it keeps them white.
        SDL_FillRect(out, nullptr, SDL_MapRGBA(out->format, 255, 255, 255, 0));
        for (size_t i = 0; i < lines.size(); ++i) {
            if (!rendered[i]) continue;
            // Lines are aligned within the widest one, not the wrap width: in a width of 100, a
            // centred line of 61 starts at 19.
            int x = align == TextAlign::Left ? 0 : align == TextAlign::Right ? width - rendered[i]->w : (width - rendered[i]->w) / 2;
            SDL_Rect dst{x, skip * static_cast<int>(i), rendered[i]->w, rendered[i]->h};
            SDL_SetSurfaceBlendMode(rendered[i], SDL_BLENDMODE_BLEND);
            SDL_BlitSurface(rendered[i], nullptr, out, &dst);
        }
    }
    for (SDL_Surface* s : rendered)
        if (s) SDL_FreeSurface(s);
    return out;
}

const SdlTextCache::Rendered* SdlTextCache::Get(const std::string& text, Face face, int pixelSize, int wrapWidth,
                                                TextAlign align, float lineSpacing) {
    if (text.empty() || pixelSize <= 0) return nullptr;
    // The key is built in a kept buffer: a label found in the cache costs no allocation.
    std::string& key = key_;
    key.assign(text);
    // The separator and the commas keep neighbouring values apart: 1 then 23 would otherwise read
    // like 12 then 3.
    key += '\x1f';
    auto number = [&key](long v) {
        char digits[24];
        int n = std::snprintf(digits, sizeof digits, "%ld,", v);
        key.append(digits, static_cast<size_t>(n));
    };
    number(static_cast<long>(face));
    number(pixelSize);
    number(wrapWidth);
    number(static_cast<long>(align));
    number(std::lround(lineSpacing * 1000));
    if (auto it = index_.find(key); it != index_.end()) {
        // splice relinks the node without copying it, so the iterator in index_ stays valid.
        entries_.splice(entries_.begin(), entries_, it->second);
        return &it->second->rendered;
    }

    TTF_Font* font = Font(face, pixelSize);
    if (!font) return nullptr;
    SDL_Surface* surface = Compose(font, BreakLines(font, text, wrapWidth), align, lineSpacing);
    if (!surface) return nullptr;
    Rendered r;
    if (soft_)
        r.image = SoftImageFromSurface(surface);
    else
        r.texture = SDL_CreateTextureFromSurface(renderer_, surface);
    r.width = surface->w;
    r.height = surface->h;
    SDL_FreeSurface(surface);
    if (soft_ ? r.image.empty() : !r.texture) {
        Log::Warning(std::string("cannot make a text texture: ") + SDL_GetError());
        return nullptr;
    }
    if (r.texture) {
        SDL_SetTextureBlendMode(r.texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(r.texture, SDL_ScaleModeLinear);
    }

    // The move takes the image but only copies width and height, so r can still be read for bytes_
    // below.
    entries_.push_front({key, std::move(r)});
    index_[entries_.front().key] = entries_.begin();
    // At 4 bytes a pixel a 200 x 30 label adds 24000; Evict must subtract by the same formula or
    // the total drifts.
    bytes_ += static_cast<size_t>(r.width) * static_cast<size_t>(r.height) * 4;
    Evict();
    return &entries_.front().rendered;
}

void SdlTextCache::Evict() {
    // The newest entry always stays, however large.
    while (entries_.size() > 1 && (entries_.size() > maxEntries_ || bytes_ > maxBytes_)) {
        Entry& last = entries_.back();
        bytes_ -= static_cast<size_t>(last.rendered.width) * static_cast<size_t>(last.rendered.height) * 4;
        if (last.rendered.texture) SDL_DestroyTexture(last.rendered.texture);
        // Erased before the entry is popped, since the key passed here lives in that entry.
        index_.erase(last.key);
        entries_.pop_back();
    }
}

}  // namespace engine
