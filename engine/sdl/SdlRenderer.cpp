#include "engine/sdl/SdlRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/Node.h"
#include "engine/World.h"
#include "engine/sdl/SdlTextCache.h"
#include "engine/sdl/SdlTextureCache.h"

namespace engine {

// A part of a node's picture: a rectangle in the node's local canvas units (y up) and the
// texture pixels it shows (y down).
struct SdlRenderer::Piece {
    float x0, y0, x1, y1;
    float sx0, sy0, sx1, sy1;
};

namespace {
Uint8 Channel(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

void Tint(SDL_Texture* texture, const Color& c, float alpha) {
    SDL_SetTextureColorMod(texture, Channel(c.r), Channel(c.g), Channel(c.b));
    SDL_SetTextureAlphaMod(texture, Channel(c.a * alpha));
}

// Cuts a piece to the part of the node's rectangle that the fill keeps; false if none is left.
bool ClipToFill(SdlRenderer::Piece& p, FillMethod method, float limit) {
    if (method == FillMethod::Horizontal) {
        if (p.x0 >= limit) return false;
        if (p.x1 > limit) {
            float t = (limit - p.x0) / (p.x1 - p.x0);
            p.sx1 = p.sx0 + (p.sx1 - p.sx0) * t;
            p.x1 = limit;
        }
    } else if (method == FillMethod::Vertical) {
        if (p.y0 >= limit) return false;
        if (p.y1 > limit) {
            // Local y grows upwards, texture rows downwards: the piece's bottom is sy1.
            float t = (limit - p.y0) / (p.y1 - p.y0);
            p.sy0 = p.sy1 - (p.sy1 - p.sy0) * t;
            p.y1 = limit;
        }
    }
    return true;
}
}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer)
    : renderer_(renderer),
      textures_(std::make_unique<SdlTextureCache>(renderer)),
      texts_(std::make_unique<SdlTextCache>(renderer)) {}

SdlRenderer::~SdlRenderer() = default;

void SdlRenderer::DropTextures() {
    textures_->Clear();
    texts_->Clear();
    drawnOnce_ = false;
}

bool SdlRenderer::Draw(const World& world, bool force) {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    CanvasMapping mapping(w, h);
    list_.Build(world);
    uint64_t signature = list_.signature();
    if (!force && drawnOnce_ && signature == lastSignature_ && mapping == mapping_) return false;
    mapping_ = mapping;
    lastSignature_ = signature;
    drawnOnce_ = true;

    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    for (const auto& item : list_.items()) {
        if (item.picture) DrawPicture(item);
        if (item.text) DrawText(item);
    }
    ++framesDrawn_;
    return true;
}

void SdlRenderer::DrawPiece(SDL_Texture* texture, const Piece& p, const Affine& world, bool opaque) {
    float scaleX = world.ScaleX(), scaleY = world.ScaleY(), s = mapping_.scale();
    float dw = (p.x1 - p.x0) * std::fabs(scaleX) * s;
    float dh = (p.y1 - p.y0) * std::fabs(scaleY) * s;
    if (dw <= 0.0f || dh <= 0.0f) return;
    Vec2 centre = mapping_.ToWindow(world.Apply({(p.x0 + p.x1) * 0.5f, (p.y0 + p.y1) * 0.5f}));
    SDL_FRect dst{centre.x - dw * 0.5f, centre.y - dh * 0.5f, dw, dh};
    int sx0 = static_cast<int>(std::lround(p.sx0)), sy0 = static_cast<int>(std::lround(p.sy0));
    SDL_Rect src{sx0, sy0, std::max(1, static_cast<int>(std::lround(p.sx1)) - sx0),
                 std::max(1, static_cast<int>(std::lround(p.sy1)) - sy0)};

    // Canvas angles turn counter-clockwise with y up; SDL's turn clockwise with y down.
    double angle = -world.RotationDegrees();
    int flip = (scaleX < 0 ? SDL_FLIP_HORIZONTAL : 0) | (scaleY < 0 ? SDL_FLIP_VERTICAL : 0);
    double turn = std::remainder(angle, 360.0);
    if (std::fabs(std::remainder(angle, 180.0)) < 0.01) {
        // Upright (or upside down): edges on whole pixels, so that neighbouring pieces of a
        // nine-slice leave no seams and one-to-one copies stay sharp.
        auto snap = [](float v) { return std::floor(v + 0.5f); };
        float x0 = snap(dst.x), y0 = snap(dst.y);
        dst = {x0, y0, snap(dst.x + dst.w) - x0, snap(dst.y + dst.h) - y0};
        if (dst.w <= 0.0f || dst.h <= 0.0f) return;
    }
    if (std::fabs(turn) < 0.01 && flip == SDL_FLIP_NONE) {
        SDL_SetTextureBlendMode(texture, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_RenderCopyF(renderer_, texture, &src, &dst);
    } else {
        // Turned, a picture has transparent corners around it, even an opaque one.
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        SDL_RenderCopyExF(renderer_, texture, &src, &dst, angle, nullptr, static_cast<SDL_RendererFlip>(flip));
    }
}

void SdlRenderer::DrawCover(const DrawList::Item& item, const SdlTextureCache::Picture& picture) {
    int tw = picture.width, th = picture.height;
    if (tw <= 0 || th <= 0) return;
    float ww = static_cast<float>(mapping_.windowWidth()), wh = static_cast<float>(mapping_.windowHeight());
    float k = std::max(ww / static_cast<float>(tw), wh / static_cast<float>(th));
    float dw = static_cast<float>(tw) * k, dh = static_cast<float>(th) * k;
    SDL_FRect dst{(ww - dw) * 0.5f, (wh - dh) * 0.5f, dw, dh};
    Tint(picture.texture, item.node->color, item.alpha);
    SDL_SetTextureBlendMode(picture.texture, picture.opaque && item.node->color.a * item.alpha >= 1.0f ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_RenderCopyF(renderer_, picture.texture, nullptr, &dst);
}

void SdlRenderer::DrawPicture(const DrawList::Item& item) {
    const Node& n = *item.node;
    const SdlTextureCache::Picture& picture = textures_->Get(n.sprite->file);
    if (!picture.texture) return;
    if (n.coverWindow) {
        DrawCover(item, picture);
        return;
    }
    SDL_Texture* texture = picture.texture;
    float texW = static_cast<float>(picture.width), texH = static_cast<float>(picture.height);
    float x0 = -n.size.x * 0.5f, x1 = n.size.x * 0.5f, y0 = -n.size.y * 0.5f, y1 = n.size.y * 0.5f;

    Piece pieces[9];
    int count = 0;
    const int* b = n.sprite->border;
    if (b[0] > 0 || b[1] > 0 || b[2] > 0 || b[3] > 0) {
        // Borders keep their size in canvas units (one unit a picture pixel); the edges and
        // the centre stretch. A node smaller than its borders shrinks them evenly.
        float kx = n.sprite->width > 0 ? texW / static_cast<float>(n.sprite->width) : 1.0f;
        float ky = n.sprite->height > 0 ? texH / static_cast<float>(n.sprite->height) : 1.0f;
        float left = static_cast<float>(b[0]), bottom = static_cast<float>(b[1]);
        float right = static_cast<float>(b[2]), top = static_cast<float>(b[3]);
        if (left + right > n.size.x) {
            float f = n.size.x / (left + right);
            left *= f;
            right *= f;
        }
        if (bottom + top > n.size.y) {
            float f = n.size.y / (bottom + top);
            bottom *= f;
            top *= f;
        }
        const float xs[4] = {x0, x0 + left, x1 - right, x1};
        const float sxs[4] = {0, static_cast<float>(b[0]) * kx, texW - static_cast<float>(b[2]) * kx, texW};
        const float ys[4] = {y0, y0 + bottom, y1 - top, y1};
        const float sys[4] = {texH, texH - static_cast<float>(b[1]) * ky, static_cast<float>(b[3]) * ky, 0};
        for (int j = 0; j < 3; ++j)
            for (int i = 0; i < 3; ++i) {
                Piece p{xs[i], ys[j], xs[i + 1], ys[j + 1], sxs[i], sys[j + 1], sxs[i + 1], sys[j]};
                if (p.x1 > p.x0 && p.y1 > p.y0 && p.sx1 > p.sx0 && p.sy1 > p.sy0) pieces[count++] = p;
            }
    } else {
        pieces[count++] = {x0, y0, x1, y1, 0, 0, texW, texH};
    }

    float fill = std::clamp(n.fillAmount, 0.0f, 1.0f);
    float limit = n.fillMethod == FillMethod::Horizontal ? x0 + fill * n.size.x : y0 + fill * n.size.y;
    Tint(texture, n.color, item.alpha);
    bool opaque = picture.opaque && n.color.a * item.alpha >= 1.0f;
    for (int i = 0; i < count; ++i)
        if (ClipToFill(pieces[i], n.fillMethod, limit)) DrawPiece(texture, pieces[i], item.world, opaque);
}

void SdlRenderer::DrawText(const DrawList::Item& item) {
    const Node& n = *item.node;
    const TextLabel& t = *n.text;
    float s = mapping_.scale();
    // Rendered at the window's own pixel size, so that glyphs are sharp at any window size.
    int px = std::max(1, static_cast<int>(std::lround(t.fontSize * s)));
    int wrap = t.wrap && n.size.x > 0.0f ? std::max(1, static_cast<int>(std::lround(n.size.x * s))) : 0;
    auto face = t.bold ? SdlTextCache::Face::Bold : SdlTextCache::Face::Regular;
    const SdlTextCache::Rendered* r = texts_->Get(t.text, face, px, wrap, t.align, t.lineSpacing);
    if (!r) return;

    float w = static_cast<float>(r->width) / s, h = static_cast<float>(r->height) / s;
    float cx = t.align == TextAlign::Left ? -n.size.x * 0.5f + w * 0.5f : t.align == TextAlign::Right ? n.size.x * 0.5f - w * 0.5f : 0.0f;
    Piece p{cx - w * 0.5f, -h * 0.5f, cx + w * 0.5f, h * 0.5f, 0, 0, static_cast<float>(r->width), static_cast<float>(r->height)};
    if (t.shadow) {
        float d = std::max(1.0f, t.fontSize * 0.06f);
        Piece shadow = p;
        shadow.x0 += d;
        shadow.x1 += d;
        shadow.y0 -= d;
        shadow.y1 -= d;
        Tint(r->texture, Color(0, 0, 0, 0.5f * t.color.a), item.alpha);
        DrawPiece(r->texture, shadow, item.world);
    }
    Tint(r->texture, t.color, item.alpha);
    DrawPiece(r->texture, p, item.world);
}

}  // namespace engine
