#pragma once
// CanvasMapping: where the 720 x 1260 canvas sits in a window of any size. The canvas is
// scaled uniformly to fit and centred, leaving letterbox bars on the long side. Canvas
// coordinates have their origin at the canvas centre with y up; window coordinates are
// pixels from the top-left corner with y down.
#include "engine/Math.h"

namespace engine {

class CanvasMapping {
public:
    // A rectangle in window pixels: top-left corner and size.
    struct Rect {
        float x = 0, y = 0, w = 0, h = 0;
        bool operator==(const Rect&) const = default;
    };

    CanvasMapping();  // a window exactly the size of the canvas
    CanvasMapping(int windowWidth, int windowHeight);

    int windowWidth() const { return windowWidth_; }
    int windowHeight() const { return windowHeight_; }
    // Window pixels per canvas unit.
    float scale() const { return scale_; }
    // Window position of the canvas's top-left corner (the width of the bars).
    float offsetX() const { return offsetX_; }
    float offsetY() const { return offsetY_; }

    Vec2 ToWindow(Vec2 canvas) const;
    Vec2 ToCanvas(Vec2 window) const;
    // A canvas rectangle given by its centre and size.
    Rect ToWindowRect(Vec2 centre, Vec2 size) const;
    // The part of the window the canvas covers.
    Rect canvasArea() const;

    bool operator==(const CanvasMapping& o) const {
        return windowWidth_ == o.windowWidth_ && windowHeight_ == o.windowHeight_;
    }

private:
    int windowWidth_;
    int windowHeight_;
    float scale_;
    float offsetX_;
    float offsetY_;
};

}  // namespace engine
