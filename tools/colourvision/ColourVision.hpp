#pragma once
// How colours look to the three common kinds of colour blindness, and how far apart two
// colours look: the simulations of Machado, Oliveira and Fernandes (2009, severity 1: the
// full deficiency) applied to linear RGB, and the CIEDE2000 colour difference in CIELAB
// (D65). Pure arithmetic, shared by the colourvision tool and the tests of the art.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

namespace colourvision {

struct Rgb {
    double r = 0, g = 0, b = 0;  // sRGB, 0–255
};

struct Lab {
    double L = 0, a = 0, b = 0;
};

enum class Vision { Normal, Protanopia, Deuteranopia, Tritanopia };
inline constexpr Vision kVisions[] = {Vision::Normal, Vision::Protanopia, Vision::Deuteranopia, Vision::Tritanopia};

inline const char* Name(Vision v) {
    switch (v) {
        case Vision::Protanopia: return "protanopia";
        case Vision::Deuteranopia: return "deuteranopia";
        case Vision::Tritanopia: return "tritanopia";
        default: return "normal";
    }
}

inline Rgb FromHex(uint32_t hex) { return {double(hex >> 16 & 0xff), double(hex >> 8 & 0xff), double(hex & 0xff)}; }

inline double ToLinear(double c) {
    c /= 255;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}
inline double FromLinear(double c) {
    c = std::clamp(c, 0.0, 1.0);
    return 255 * (c <= 0.0031308 ? 12.92 * c : 1.055 * std::pow(c, 1 / 2.4) - 0.055);
}

inline Rgb Simulate(Rgb c, Vision v) {
    using M = std::array<std::array<double, 3>, 3>;
    static constexpr M kProtanopia = {{{0.152286, 1.052583, -0.204868}, {0.114503, 0.786281, 0.099216},
                                       {-0.003882, -0.048116, 1.051998}}};
    static constexpr M kDeuteranopia = {{{0.367322, 0.860646, -0.227968}, {0.280085, 0.672501, 0.047413},
                                         {-0.011820, 0.042940, 0.968881}}};
    static constexpr M kTritanopia = {{{1.255528, -0.076749, -0.178779}, {-0.078411, 0.930809, 0.147602},
                                       {0.004733, 0.691367, 0.303900}}};
    if (v == Vision::Normal) return c;
    const M& m = v == Vision::Protanopia ? kProtanopia : v == Vision::Deuteranopia ? kDeuteranopia : kTritanopia;
    double l[3] = {ToLinear(c.r), ToLinear(c.g), ToLinear(c.b)};
    double o[3];
    for (int i = 0; i < 3; ++i) o[i] = m[i][0] * l[0] + m[i][1] * l[1] + m[i][2] * l[2];
    return {FromLinear(o[0]), FromLinear(o[1]), FromLinear(o[2])};
}

inline Lab ToLab(Rgb c) {
    double r = ToLinear(c.r), g = ToLinear(c.g), b = ToLinear(c.b);
    double x = (0.4124 * r + 0.3576 * g + 0.1805 * b) / 0.95047;
    double y = 0.2126 * r + 0.7152 * g + 0.0722 * b;
    double z = (0.0193 * r + 0.1192 * g + 0.9505 * b) / 1.08883;
    auto f = [](double t) { return t > 0.008856 ? std::cbrt(t) : 7.787 * t + 16.0 / 116; };
    return {116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
}

// CIEDE2000 (Sharma, Wu and Dalal's formulation): about 2 is a difference just seen side by
// side; small marks of colours under 10 apart are easily taken for one another.
inline double DeltaE2000(Lab p, Lab q) {
    constexpr double kPi = 3.14159265358979323846;
    auto rad = [&](double d) { return d * kPi / 180; };
    auto deg = [&](double r) { return r * 180 / kPi; };
    auto pow7 = [](double v) { return v * v * v * v * v * v * v; };
    double c1 = std::hypot(p.a, p.b), c2 = std::hypot(q.a, q.b), cm = (c1 + c2) / 2;
    double g = 0.5 * (1 - std::sqrt(pow7(cm) / (pow7(cm) + pow7(25))));
    double a1 = (1 + g) * p.a, a2 = (1 + g) * q.a;
    double c1p = std::hypot(a1, p.b), c2p = std::hypot(a2, q.b);
    double h1 = std::fmod(deg(std::atan2(p.b, a1)) + 360, 360), h2 = std::fmod(deg(std::atan2(q.b, a2)) + 360, 360);
    double dL = q.L - p.L, dC = c2p - c1p, dh = 0;
    if (c1p * c2p != 0) dh = h2 - h1 > 180 ? h2 - h1 - 360 : h2 - h1 < -180 ? h2 - h1 + 360 : h2 - h1;
    double dH = 2 * std::sqrt(c1p * c2p) * std::sin(rad(dh / 2));
    double lm = (p.L + q.L) / 2, cmp = (c1p + c2p) / 2, hm = h1 + h2;
    if (c1p * c2p != 0) hm = std::fabs(h1 - h2) <= 180 ? (h1 + h2) / 2 : h1 + h2 < 360 ? (h1 + h2 + 360) / 2 : (h1 + h2 - 360) / 2;
    double t = 1 - 0.17 * std::cos(rad(hm - 30)) + 0.24 * std::cos(rad(2 * hm)) + 0.32 * std::cos(rad(3 * hm + 6)) -
               0.20 * std::cos(rad(4 * hm - 63));
    double rotation = 30 * std::exp(-std::pow((hm - 275) / 25, 2));
    double rc = 2 * std::sqrt(pow7(cmp) / (pow7(cmp) + pow7(25)));
    double sl = 1 + 0.015 * (lm - 50) * (lm - 50) / std::sqrt(20 + (lm - 50) * (lm - 50));
    double sc = 1 + 0.045 * cmp, sh = 1 + 0.015 * cmp * t;
    double rt = -std::sin(rad(2 * rotation)) * rc;
    return std::sqrt(std::pow(dL / sl, 2) + std::pow(dC / sc, 2) + std::pow(dH / sh, 2) + rt * (dC / sc) * (dH / sh));
}

// How far apart two colours look to someone with vision `v`.
inline double Distance(Rgb p, Rgb q, Vision v) { return DeltaE2000(ToLab(Simulate(p, v)), ToLab(Simulate(q, v))); }

// The WCAG contrast ratio of two colours (1 to 21).
inline double Contrast(Rgb p, Rgb q) {
    auto y = [](Rgb c) { return 0.2126 * ToLinear(c.r) + 0.7152 * ToLinear(c.g) + 0.0722 * ToLinear(c.b); };
    double a = y(p), b = y(q);
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

// A picture as its pixels, for finding the ink of its marks.
struct Image {
    int width = 0, height = 0;
    std::vector<Rgb> pixels;  // row by row from the top
    Rgb At(int x, int y) const { return pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)]; }
};

// The ink of the marks in a region: the median, channel by channel, of the pixels that stand
// well apart from the paper (the median passes over the blended pixels at the edges).
inline Rgb InkIn(const Image& image, int x0, int y0, int x1, int y1, Rgb paper) {
    constexpr double kApart = 30;
    std::vector<double> r, g, b;
    for (int y = std::max(0, y0); y < std::min(image.height, y1); ++y)
        for (int x = std::max(0, x0); x < std::min(image.width, x1); ++x) {
            Rgb c = image.At(x, y);
            if (DeltaE2000(ToLab(c), ToLab(paper)) < kApart) continue;
            r.push_back(c.r), g.push_back(c.g), b.push_back(c.b);
        }
    if (r.empty()) return paper;
    auto median = [](std::vector<double>& v) {
        std::nth_element(v.begin(), v.begin() + static_cast<long>(v.size() / 2), v.end());
        return v[v.size() / 2];
    };
    return {median(r), median(g), median(b)};
}

}  // namespace colourvision
