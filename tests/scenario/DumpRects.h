#pragma once
// Rectangles from the state dump, as a script or a tool outside the game would take them:
// each node's rectangle on the canvas from its world position, its size and the scales and
// rotations of its chain of nodes (a turn about y narrows it, as a card turning over).
#include <algorithm>
#include <cmath>
#include <map>
#include <ostream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/Math.h"

namespace scenario {

struct DumpRect {
    std::string path;
    engine::Vec2 centre{}, half{};
    float degrees = 0;  // counter-clockwise
    bool shown = false;  // active in the hierarchy and not faded out
    bool raycastTarget = false;

    // Separating axes: true when the two rotated rectangles share more than `slack` units.
    bool Overlaps(const DumpRect& o, float slack = 0.5f) const {
        for (const DumpRect* r : {this, &o})
            for (int k = 0; k < 2; ++k) {
                float a = r->degrees * engine::kDegToRad + (k ? engine::kPi / 2 : 0);
                engine::Vec2 axis{std::cos(a), std::sin(a)};
                auto extent = [&](const DumpRect& q) {
                    float qa = q.degrees * engine::kDegToRad;
                    engine::Vec2 u{std::cos(qa), std::sin(qa)}, v{-std::sin(qa), std::cos(qa)};
                    return q.half.x * std::fabs(u.x * axis.x + u.y * axis.y) + q.half.y * std::fabs(v.x * axis.x + v.y * axis.y);
                };
                float gap = std::fabs((o.centre.x - centre.x) * axis.x + (o.centre.y - centre.y) * axis.y);
                if (gap >= extent(*this) + extent(o) - slack) return false;
            }
        return true;
    }
    float width() const { return 2 * half.x; }
    float height() const { return 2 * half.y; }
};

inline std::ostream& operator<<(std::ostream& os, const DumpRect& r) {
    return os << r.path << " at (" << r.centre.x << ", " << r.centre.y << ") " << r.width() << " × " << r.height()
              << " turned " << r.degrees;
}

// Every node of a dump by path. The dump lists parents before their children.
inline std::map<std::string, DumpRect> RectsOf(const nlohmann::ordered_json& dump) {
    struct Chain {
        float sx = 1, sy = 1, degrees = 0;
    };
    std::map<std::string, Chain> chains;
    std::map<std::string, DumpRect> out;
    for (auto& n : dump["nodes"]) {
        std::string path = n["path"];
        size_t cut = path.rfind('/');
        Chain c = cut == std::string::npos || !chains.count(path.substr(0, cut)) ? Chain{} : chains[path.substr(0, cut)];
        auto& s = n["scale"];
        auto& r = n["rotation"];
        c.sx *= std::fabs(s[0].get<float>()) * std::fabs(std::cos(r[1].get<float>() * engine::kDegToRad));
        c.sy *= std::fabs(s[1].get<float>()) * std::fabs(std::cos(r[0].get<float>() * engine::kDegToRad));
        c.degrees += r[2].get<float>();
        chains[path] = c;
        DumpRect d;
        d.path = path;
        d.centre = {n["position"][0].get<float>(), n["position"][1].get<float>()};
        d.half = {n["size"][0].get<float>() * c.sx / 2, n["size"][1].get<float>() * c.sy / 2};
        d.degrees = c.degrees;
        d.shown = n["activeInHierarchy"].get<bool>() && n["alpha"].get<float>() > 0.01f;
        d.raycastTarget = n["raycastTarget"].get<bool>();
        out[path] = d;
    }
    return out;
}

}  // namespace scenario
