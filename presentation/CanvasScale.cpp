/*
 * Picks the layout's match value from the screen ratio and caches the canvas width.
 */
#include "presentation/CanvasScale.h"

#include "engine/Node.h"
#include "engine/Screen.h"

namespace scopa {

// A 3:4 screen gives 0.75 / 0.5714 = 1.3125; 9:16 gives 0.
float CanvasScale::MatchFor(float r) { return r - kReferenceRatio > 0.001f ? r / kReferenceRatio : 0; }

void CanvasScale::Awake() {
    float r = static_cast<float>(engine::Screen::width) / static_cast<float>(engine::Screen::height);
    match = MatchFor(r);
    Invoke("GetWidth", 0.1f, [this] { GetWidth(); });
}

float CanvasScale::GetWidth() {
    if (canvasWidth <= 0) canvasWidth = node()->size.x;
    return canvasWidth;
}

}  // namespace scopa
