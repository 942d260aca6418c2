#pragma once
// The rectangle a node covers on the canvas (its size under its world scale, unrotated), for
// tests that check what overlaps what on screen.
#include <cmath>
#include <ostream>

#include "engine/Node.h"

namespace scenario {

struct ScreenRect {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;

    static ScreenRect Of(const engine::Node* n) {
        engine::Vec3 c = n->position(), s = n->lossyScale();
        float hw = n->size.x * std::fabs(s.x) / 2, hh = n->size.y * std::fabs(s.y) / 2;
        return {c.x - hw, c.y - hh, c.x + hw, c.y + hh};
    }
    bool Overlaps(const ScreenRect& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
    bool Contains(const ScreenRect& o) const { return x0 <= o.x0 && o.x1 <= x1 && y0 <= o.y0 && o.y1 <= y1; }
};

inline std::ostream& operator<<(std::ostream& os, const ScreenRect& r) {
    return os << "[" << r.x0 << ", " << r.y0 << " .. " << r.x1 << ", " << r.y1 << "]";
}

}  // namespace scenario
