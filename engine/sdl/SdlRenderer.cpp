#include "engine/sdl/SdlRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/Backend.h"
#include "engine/Node.h"
#include "engine/Threads.h"
#include "engine/World.h"
#include "engine/sdl/SdlTextCache.h"
#include "engine/sdl/SdlTextureCache.h"

namespace engine {

// A part of a node's picture: a rectangle in the node's local canvas units (y up) and the
// texture pixels it shows (y down). An inner side meets another piece of the same picture.
struct SdlRenderer::Piece {
    float x0, y0, x1, y1;
    float sx0, sy0, sx1, sy1;
    bool innerLeft = false, innerBottom = false, innerRight = false, innerTop = false;
};

namespace {
Uint8 Channel(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

SoftTint TintOf(const Color& c, float alpha) { return {Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a * alpha)}; }

void Tint(SDL_Texture* texture, SoftTint t) {
    SDL_SetTextureColorMod(texture, t.r, t.g, t.b);
    SDL_SetTextureAlphaMod(texture, t.a);
}

// Cuts a piece to the part of the node's rectangle that the fill keeps; false if none is left.
bool ClipToFill(SdlRenderer::Piece& p, FillMethod method, float limit) {
    if (method == FillMethod::Horizontal) {
        if (p.x0 >= limit) return false;
        if (p.x1 > limit) {
            float t = (limit - p.x0) / (p.x1 - p.x0);
            p.sx1 = p.sx0 + (p.sx1 - p.sx0) * t;
            p.x1 = limit;
            p.innerRight = false;
        }
    } else if (method == FillMethod::Vertical) {
        if (p.y0 >= limit) return false;
        if (p.y1 > limit) {
            // Local y grows upwards, texture rows downwards: the piece's bottom is sy1.
            float t = (limit - p.y0) / (p.y1 - p.y0);
            p.sy0 = p.sy1 - (p.sy1 - p.sy0) * t;
            p.y1 = limit;
            p.innerTop = false;
        }
    }
    return true;
}

// The software renderer draws into the window surface; a SoftCanvas can share it when its
// pixels are 32-bit with red, green and blue where ARGB8888 keeps them.
bool CanvasFormat(const SDL_Surface* s) {
    return s && s->format->BytesPerPixel == 4 && s->format->Rmask == 0x00ff0000 && s->format->Gmask == 0x0000ff00 &&
           s->format->Bmask == 0x000000ff && s->pitch % 4 == 0;
}

SDL_Surface* WindowSurface(SDL_Renderer* renderer) {
    SDL_Window* window = SDL_RenderGetWindow(renderer);
    return window ? SDL_GetWindowSurface(window) : nullptr;
}

bool UsesSoftCanvas(SDL_Renderer* renderer, bool wanted) {
    SDL_RendererInfo info{};
    if (!wanted || SDL_GetRendererInfo(renderer, &info) != 0 || !(info.flags & SDL_RENDERER_SOFTWARE)) return false;
    return CanvasFormat(WindowSurface(renderer));
}
}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, bool softCanvas)
    : renderer_(renderer),
      soft_(UsesSoftCanvas(renderer, softCanvas)),
      textures_(std::make_unique<SdlTextureCache>(renderer, soft_)),
      texts_(std::make_unique<SdlTextCache>(renderer, 512, 64u << 20, soft_)) {}

SdlRenderer::~SdlRenderer() = default;

void SdlRenderer::DropTextures() {
    textures_->Clear();
    texts_->Clear();
    drawnOnce_ = false;
}

bool SdlRenderer::AttachCanvas() {
    // Anything queued through SDL lands first; the surface is fetched anew, as a resize
    // replaces it.
    SDL_RenderFlush(renderer_);
    surface_ = WindowSurface(renderer_);
    if (!CanvasFormat(surface_) || (SDL_MUSTLOCK(surface_) && SDL_LockSurface(surface_) != 0)) {
        surface_ = nullptr;
        return false;
    }
    canvas_.Attach(static_cast<uint32_t*>(surface_->pixels), surface_->pitch / 4, surface_->w, surface_->h);
    return true;
}

bool SdlRenderer::Draw(const World& world, bool force, bool finest) {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    CanvasMapping mapping(w, h);
    if (++drawCalls_ % kWarmEvery == 0) WarmPictures(world);
    list_.Build(world);
    uint64_t signature = list_.signature();
    // An unchanged frame is drawn once more while it shows pictures from stand-in sizes.
    const bool pending = textures_->copiesPending();
    if (!force && drawnOnce_ && signature == lastSignature_ && mapping == mapping_ && !pending) {
        if constexpr (!kThreadsAvailable) textures_->DecodeWarmed(kIdleDecodeSeconds);
        return false;
    }
    const bool sameWindow = drawnOnce_ && mapping == mapping_;
    mapping_ = mapping;
    std::vector<std::optional<PixelRect>> boxes;
    boxes.reserve(list_.items().size());
    for (const auto& item : list_.items()) boxes.push_back(BoxOf(item));
    // The software canvas keeps the last frame in the window's pixels: a frame where a few
    // pictures changed draws again only around them (a beating button, a fading glow).
    std::optional<PixelRect> damage;
    if (soft_ && !force && !finest && sameWindow) damage = Damage(boxes);
    if (soft_ && !AttachCanvas()) return false;
    if (soft_ && surface_->pixels != lastPixels_) damage.reset();
    lastPixels_ = soft_ ? surface_->pixels : nullptr;
    lastHashes_ = list_.itemHashes();
    lastBoxes_ = std::move(boxes);
    lastSignature_ = signature;
    drawnOnce_ = true;
    origin_ = {};
    if (damage) {
        const int pitch = surface_->pitch / 4;
        canvas_.Attach(static_cast<uint32_t*>(surface_->pixels) + static_cast<std::ptrdiff_t>(damage->y0) * pitch + damage->x0,
                       pitch, damage->x1 - damage->x0, damage->y1 - damage->y0);
        origin_ = {static_cast<float>(damage->x0), static_cast<float>(damage->y0)};
        ++partialFrames_;
    }

    textures_->BeginFrame(finest);
    bool covered = false;
    if (soft_ && !list_.items().empty()) {
        // A window-covering opaque picture first hides whatever the clear would.
        const DrawList::Item& first = list_.items().front();
        const Node& n = *first.node;
        if (first.picture && n.coverWindow && n.color.a * first.alpha >= 1.0f) {
            const SdlTextureCache::Picture& p = textures_->Get(n.sprite->file);
            covered = p.valid() && p.opaque;
        }
    }
    if (soft_) {
        if (!covered) canvas_.Fill(0xff000000u);
    } else {
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
    }
    const auto& items = list_.items();
    for (size_t i = 0; i < items.size(); ++i) {
        // Drawing a part, pictures wholly outside it are passed by.
        if (damage && lastBoxes_[i] && !Overlap(*lastBoxes_[i], *damage)) continue;
        if (items[i].picture) DrawPicture(items[i]);
        if (items[i].text) DrawText(items[i]);
    }
    if (surface_ && SDL_MUSTLOCK(surface_)) SDL_UnlockSurface(surface_);
    surface_ = nullptr;
    ++framesDrawn_;
    return true;
}

bool SdlRenderer::Overlap(const PixelRect& a, const PixelRect& b) {
    return a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1;
}

std::optional<SdlRenderer::PixelRect> SdlRenderer::BoxOf(const DrawList::Item& item) const {
    const Node& n = *item.node;
    if (item.text || (item.picture && n.coverWindow)) return std::nullopt;
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (Vec2 corner : {Vec2{-0.5f, -0.5f}, Vec2{0.5f, -0.5f}, Vec2{-0.5f, 0.5f}, Vec2{0.5f, 0.5f}}) {
        Vec2 p = mapping_.ToWindow(item.world.Apply({corner.x * n.size.x, corner.y * n.size.y}));
        x0 = std::min(x0, p.x);
        y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x);
        y1 = std::max(y1, p.y);
    }
    if (!(x1 >= x0) || !(y1 >= y0) || !std::isfinite(x0 + y0 + x1 + y1)) return std::nullopt;
    const int w = mapping_.windowWidth(), h = mapping_.windowHeight();
    auto clamp = [](float v, int hi) { return static_cast<int>(std::clamp(v, 0.0f, static_cast<float>(hi))); };
    return PixelRect{clamp(std::floor(x0) - kDamageMargin, w), clamp(std::floor(y0) - kDamageMargin, h),
                     clamp(std::ceil(x1) + kDamageMargin, w), clamp(std::ceil(y1) + kDamageMargin, h)};
}

std::optional<SdlRenderer::PixelRect> SdlRenderer::Damage(const std::vector<std::optional<PixelRect>>& boxes) const {
    const std::vector<uint64_t>& hashes = list_.itemHashes();
    // Items come and go with whole subtrees: then the frame is drawn whole.
    if (hashes.size() != lastHashes_.size() || boxes.size() != hashes.size() || lastBoxes_.size() != hashes.size())
        return std::nullopt;
    std::optional<PixelRect> damage;
    auto add = [&damage](const PixelRect& r) {
        if (r.Area() == 0) return;
        if (!damage) damage = r;
        else damage = PixelRect{std::min(damage->x0, r.x0), std::min(damage->y0, r.y0), std::max(damage->x1, r.x1),
                                std::max(damage->y1, r.y1)};
    };
    for (size_t i = 0; i < hashes.size(); ++i) {
        if (hashes[i] == lastHashes_[i]) continue;
        if (!boxes[i] || !lastBoxes_[i]) return std::nullopt;
        add(*boxes[i]);
        add(*lastBoxes_[i]);
    }
    const int whole = mapping_.windowWidth() * mapping_.windowHeight();
    // Nothing changed: the frame is drawn again for the exact copies of pictures that were
    // drawn from stand-ins, wherever they are.
    if (!damage || damage->Area() * kPartialLargest > whole) return std::nullopt;
    return damage;
}

void SdlRenderer::WarmPictures(const World& world) {
    auto visit = [this](const Node& n, const auto& self) -> void {
        if (n.sprite && n.sprite->width * n.sprite->height <= kWarmLargest) textures_->Warm(n.sprite->file);
        for (const auto& c : n.children()) self(*c, self);
    };
    for (const Node* root : {world.sceneRoot(), world.persistentRoot()})
        if (root) visit(*root, visit);
}

void SdlRenderer::DrawPiece(const Source& source, const Piece& p, const Affine& world, SoftTint tint, bool opaque) {
    if (source.texture) {
        Tint(source.texture, tint);
        DrawTexturePiece(source.texture, p, world, opaque);
        return;
    }
    if (!source.image || !(p.sx1 > p.sx0) || !(p.sy1 > p.sy0)) return;
    // From the image's pixels to the window's: to the piece's local units (y up), through
    // the node's world transform, into the window (y down).
    float kx = (p.x1 - p.x0) / (p.sx1 - p.sx0), ky = (p.y1 - p.y0) / (p.sy1 - p.sy0);
    Affine local{kx / source.kx, 0, 0, -ky / source.ky, p.x0 - p.sx0 * kx, p.y1 + p.sy0 * ky};
    float s = mapping_.scale();
    Affine window{s, 0, 0, -s, mapping_.offsetX() + static_cast<float>(kCanvasWidth) * 0.5f * s - origin_.x,
                  mapping_.offsetY() + static_cast<float>(kCanvasHeight) * 0.5f * s - origin_.y};
    SoftCanvas::Region region{p.sx0 * source.kx, p.sy0 * source.ky, p.sx1 * source.kx, p.sy1 * source.ky};
    canvas_.Draw(*source.image, region, window * world * local, tint, {!p.innerLeft, !p.innerTop, !p.innerRight, !p.innerBottom});
}

void SdlRenderer::DrawTexturePiece(SDL_Texture* texture, const Piece& p, const Affine& world, bool opaque) {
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

void SdlRenderer::DrawCover(const DrawList::Item& item, SdlTextureCache::Picture& picture) {
    int tw = picture.width, th = picture.height;
    if (tw <= 0 || th <= 0) return;
    float ww = static_cast<float>(mapping_.windowWidth()), wh = static_cast<float>(mapping_.windowHeight());
    float k = std::max(ww / static_cast<float>(tw), wh / static_cast<float>(th));
    float dw = static_cast<float>(tw) * k, dh = static_cast<float>(th) * k;
    SDL_FRect dst{(ww - dw) * 0.5f, (wh - dh) * 0.5f, dw, dh};
    SoftTint tint = TintOf(item.node->color, item.alpha);
    if (!soft_) {
        Tint(picture.texture, tint);
        SDL_SetTextureBlendMode(picture.texture, picture.opaque && tint.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_RenderCopyF(renderer_, picture.texture, nullptr, &dst);
        return;
    }
    // Drawn from a copy at the window's size once that size has held.
    const SoftImage& image = textures_->ImageFor(picture, dw, dh);
    float iw = static_cast<float>(image.width), ih = static_cast<float>(image.height);
    canvas_.Draw(image, {0, 0, iw, ih}, Affine{dw / iw, 0, 0, dh / ih, dst.x - origin_.x, dst.y - origin_.y}, tint);
}

void SdlRenderer::DrawPicture(const DrawList::Item& item) {
    const Node& n = *item.node;
    SdlTextureCache::Picture& picture = textures_->Get(n.sprite->file);
    if (!picture.valid()) return;
    if (n.coverWindow) {
        DrawCover(item, picture);
        return;
    }
    float texW = static_cast<float>(picture.width), texH = static_cast<float>(picture.height);
    float x0 = -n.size.x * 0.5f, x1 = n.size.x * 0.5f, y0 = -n.size.y * 0.5f, y1 = n.size.y * 0.5f;

    Piece pieces[9];
    int count = 0;
    const int* b = n.sprite->border;
    bool sliced = b[0] > 0 || b[1] > 0 || b[2] > 0 || b[3] > 0;
    if (sliced) {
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
                p.innerLeft = p.x0 > x0, p.innerRight = p.x1 < x1, p.innerBottom = p.y0 > y0, p.innerTop = p.y1 < y1;
                if (p.x1 > p.x0 && p.y1 > p.y0 && p.sx1 > p.sx0 && p.sy1 > p.sy0) pieces[count++] = p;
            }
    } else {
        pieces[count++] = {x0, y0, x1, y1, 0, 0, texW, texH};
    }

    float fill = std::clamp(n.fillAmount, 0.0f, 1.0f);
    float limit = n.fillMethod == FillMethod::Horizontal ? x0 + fill * n.size.x : y0 + fill * n.size.y;
    SoftTint tint = TintOf(n.color, item.alpha);
    Source source{picture.texture};
    if (soft_) {
        // A whole picture is drawn from the copy nearest the size it covers in the window;
        // the pieces of a nine-slice each stretch differently and share the picture itself.
        source.image = &picture.image;
        if (!sliced) {
            float s = mapping_.scale();
            float w = n.size.x * item.world.ScaleX() * s, h = n.size.y * std::fabs(item.world.ScaleY()) * s;
            source.image = &textures_->ImageFor(picture, w, h);
            source.kx = static_cast<float>(source.image->width) / texW;
            source.ky = static_cast<float>(source.image->height) / texH;
        }
    }
    bool opaque = picture.opaque && tint.a == 255;
    for (int i = 0; i < count; ++i)
        if (ClipToFill(pieces[i], n.fillMethod, limit)) DrawPiece(source, pieces[i], item.world, tint, opaque);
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
    // A line wider than its label is set smaller, so that no translation runs over its neighbours.
    int box = static_cast<int>(n.size.x * s);
    if (!wrap && box > 0 && r->width > box && px > 1) {
        int smaller = std::max(1, static_cast<int>(static_cast<float>(px) * static_cast<float>(box) / static_cast<float>(r->width)));
        if (const SdlTextCache::Rendered* fit = texts_->Get(t.text, face, smaller, 0, t.align, t.lineSpacing)) r = fit;
    }
    Source source{r->texture, r->texture ? nullptr : &r->image};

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
        DrawPiece(source, shadow, item.world, TintOf(Color(0, 0, 0, 0.5f * t.color.a), item.alpha));
    }
    DrawPiece(source, p, item.world, TintOf(t.color, item.alpha));
}

}  // namespace engine
