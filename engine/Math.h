/*
 * Plain float arithmetic without shared state. Node builds an Affine from its local transform,
 * multiplies it by those of its parents on the left, and uses the inverse to bring world points
 * back to local ones.
 */
#pragma once
// Small value types of the canvas: vectors, colours and the 2-D affine transform
// that turns a node's local coordinates into canvas (world) coordinates.
#include <cmath>

namespace engine {

constexpr float kPi = 3.14159265358979323846f;
constexpr float kDegToRad = kPi / 180.0f;

struct Vec2 {
    float x = 0, y = 0;
    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr bool operator==(const Vec2&) const = default;
};

struct Vec3 {
    float x = 0, y = 0, z = 0;
    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
    constexpr Vec3(Vec2 v) : x(v.x), y(v.y), z(0) {}
    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vec2 xy() const { return {x, y}; }
    constexpr bool operator==(const Vec3&) const = default;
};

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
    constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
    constexpr bool operator==(const Color&) const = default;
    static constexpr Color White() { return {1, 1, 1, 1}; }
    // White with zero alpha, so a Lerp from White to Clear fades out without darkening.
    static constexpr Color Clear() { return {1, 1, 1, 0}; }
};

// Column-vector affine map: p' = (a c; b d) p + (tx, ty).
struct Affine {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // Leaves out the shift: for directions and distances, not points.
    Vec2 ApplyVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    // The right-hand map is applied first: (A * B).Apply(p) is A.Apply(B.Apply(p)), up to
    // rounding.
    Affine operator*(const Affine& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d, b * o.c + d * o.d,
                a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    float Determinant() const { return a * d - b * c; }
    Affine Inverse() const {
        float det = Determinant();
        // A map flattened to a line or point has no inverse. The all-zero result sends every point
        // to the origin, so callers that care must test for it, as Node::ContainsWorldPoint does.
        if (std::fabs(det) < 1e-12f) return {0, 0, 0, 0, 0, 0};
        float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
        // The shift is undone after the linear part is inverted: scale 2 with tx 10 gives ia 0.5
        // and a new tx of -5.
        return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
    }
    // Rotation of the x axis, in degrees counter-clockwise.
    float RotationDegrees() const { return std::atan2(b, a) / kDegToRad; }
    float ScaleX() const { return std::sqrt(a * a + b * b); }
    // A mirrored map carries its sign here whichever axis was flipped: a = -1, d = 1 reads as
    // ScaleX 1, ScaleY -1 and a rotation of 180 degrees.
    float ScaleY() const { return std::sqrt(c * c + d * d) * (Determinant() < 0 ? -1.0f : 1.0f); }
};

// t is not clamped; values outside 0 to 1 extrapolate.
inline float Lerp(float a, float b, float t) { return a + (b - a) * t; }
inline Vec3 Lerp(Vec3 a, Vec3 b, float t) { return {Lerp(a.x, b.x, t), Lerp(a.y, b.y, t), Lerp(a.z, b.z, t)}; }
inline Color Lerp(Color a, Color b, float t) {
    return {Lerp(a.r, b.r, t), Lerp(a.g, b.g, t), Lerp(a.b, b.b, t), Lerp(a.a, b.a, t)};
}
// Signed difference b - a folded into (-180, 180], the short way round.
inline float DeltaAngle(float a, float b) {
    // fmod keeps the sign of b - a: from 350 to 10 it gives -340, which the last step turns into
    // 20. Exactly -180 becomes 180.
    float d = std::fmod(b - a, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    if (d <= -180.0f) d += 360.0f;
    return d;
}

}  // namespace engine
