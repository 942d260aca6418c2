/*
 * Fits the canvas into a window once, in the constructor, as one scale and two offsets; the
 * conversions in both directions and both rectangles follow from those numbers alone.
 */
#include "engine/sdl/CanvasMapping.h"

#include <algorithm>

#include "engine/Backend.h"

namespace engine {

namespace {
constexpr float kW = static_cast<float>(kCanvasWidth);
constexpr float kH = static_cast<float>(kCanvasHeight);
}  // namespace

CanvasMapping::CanvasMapping() : CanvasMapping(kCanvasWidth, kCanvasHeight) {}

// Sizes are raised to at least 1, which keeps scale_ above zero, since ToCanvas divides by it.
CanvasMapping::CanvasMapping(int windowWidth, int windowHeight)
    : windowWidth_(std::max(windowWidth, 1)), windowHeight_(std::max(windowHeight, 1)) {
    float w = static_cast<float>(windowWidth_), h = static_cast<float>(windowHeight_);
    // A 1440 x 1260 window gives min(2, 1) = 1, with offsets 360 and 0.
    scale_ = std::min(w / kW, h / kH);
    offsetX_ = (w - kW * scale_) * 0.5f;
    offsetY_ = (h - kH * scale_) * 0.5f;
}

Vec2 CanvasMapping::ToWindow(Vec2 c) const {
    return {offsetX_ + (c.x + kW * 0.5f) * scale_, offsetY_ + (kH * 0.5f - c.y) * scale_};
}

Vec2 CanvasMapping::ToCanvas(Vec2 p) const {
    return {(p.x - offsetX_) / scale_ - kW * 0.5f, kH * 0.5f - (p.y - offsetY_) / scale_};
}

CanvasMapping::Rect CanvasMapping::ToWindowRect(Vec2 centre, Vec2 size) const {
    Vec2 topLeft = ToWindow({centre.x - size.x * 0.5f, centre.y + size.y * 0.5f});
    return {topLeft.x, topLeft.y, size.x * scale_, size.y * scale_};
}

CanvasMapping::Rect CanvasMapping::canvasArea() const { return {offsetX_, offsetY_, kW * scale_, kH * scale_}; }

}  // namespace engine
