/*
 * Queues the lettered words and the two title logos as pictures whose drawing is put off. Add
 * measures each text to fix the width of its picture and stores a closure; the letters are painted
 * only when that closure gets a cairo context. Measuring and lettering share one fitting rule, so
 * the text drawn later fits the width chosen earlier. Words are layered from the back: shadow,
 * thick outline, gradient face, sheen, thin edge. The logo puts a fan of three cards behind its
 * title in the same manner.
 */
#include "WordPainter.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "CardPainter.hpp"
#include "Fonts.hpp"
#include "Palette.hpp"

namespace artgen {
using namespace palette;
namespace {

struct Style {
    Colour top, bottom, outline;
};
const Style kGoldStyle{Hex(0xFFF1A8), Hex(0xE39A1C), Hex(0x5A2A06)};
const Style kWhiteStyle{Hex(0xFFFFFF), Hex(0xD9E2EE), Hex(0x1E2B45)};
const Style kSilverStyle{Hex(0xFFFFFF), Hex(0xBFD7E6), Hex(0x164A5A)};

constexpr double kFont = 112, kMaxText = 500, kPad = 24;

// Measures at full size first, then shrinks long text in proportion. A text 625 wide becomes size
// 112 * 500 / 625 = 89.6 and width 500. The small canvas only supplies a context to measure with.
void Measure(const std::string& text, double& size, double& width) {
    Canvas probe(4, 4);
    width = TextWidth(probe.cr(), Font::Black, kFont, text);
    size = kFont;
    if (width > kMaxText) {
        size = kFont * kMaxText / width;
        width = kMaxText;
    }
}

int WidthOf(const std::string& text) {
    double size, width;
    Measure(text, size, width);
    // Short words still get 420 pixels. The widest text gives 500 + 2 * 24 = 548, and the padding
    // leaves room for the outline, which reaches about 9 pixels past the letters.
    return std::max(420, static_cast<int>(std::ceil(width + 2 * kPad)));
}

void Lettering(cairo_t* cr, const std::string& text, const Style& st, int w, int h) {
    double size, width;
    Measure(text, size, width);
    // The baseline lies below the middle so that the capitals look centred: with h 170 and size
    // 112 it is 85 + 40.32 = 125.32.
    const double base = h / 2.0 + size * 0.36;
    // Takes the context as a parameter because the shadow draws on the one it is handed. The path
    // is laid again for later layers, since a plain cairo stroke or fill uses it up.
    auto path = [&](cairo_t* c) { TextPath(c, Font::Black, size, text, w / 2.0, base, Align::Centre); };
    // Shadow, then a thick outline, then the gradient face with a top sheen.
    SoftShadow(cr, w, h, 0, 6, 8, WithAlpha(Hex(0x000000), 0.55), [&](cairo_t* c) {
        path(c);
        cairo_set_line_width(c, size * 0.16);
        cairo_set_line_join(c, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke_preserve(c);
    });
    path(cr);
    Set(cr, st.outline);
    // The stroke straddles the letter edge. Its inner half is covered by the face painted next, so
    // only 0.08 of the size shows outside.
    cairo_set_line_width(cr, size * 0.16);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
    path(cr);
    SetLinear(cr, 0, base - size * 0.75, 0, base, {{0, st.top}, {0.55, Mix(st.top, st.bottom, 0.5)}, {1, st.bottom}});
    // The path is kept here because the clip below needs it.
    cairo_fill_preserve(cr);
    // The save and restore confine the clip to the sheen; without them the thin edge below would
    // be cut to its inner half.
    cairo_save(cr);
    cairo_clip(cr);
    cairo_rectangle(cr, 0, base - size * 0.8, w, size * 0.34);
    Set(cr, WithAlpha(Hex(0xFFFFFF), 0.3));
    cairo_fill(cr);
    cairo_restore(cr);
    path(cr);
    Set(cr, WithAlpha(st.outline, 0.5));
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
}

void Logo(cairo_t* cr, int w, int h, bool french) {
    // A fan of three cards behind the title: two aces and the settebello of the deck.
    const Suit fan[] = {french ? Suit::Spades : Suit::Swords, french ? Suit::Hearts : Suit::Cups,
                        french ? Suit::Diamonds : Suit::Coins};
    const int values[] = {1, 1, 7};
    for (int i = 0; i < 3; ++i) {
        cairo_save(cr);
        // Pivot on the bottom centre of the cards, like a hand of cards held low.
        const double k = 0.44;
        cairo_translate(cr, w / 2.0, 228);
        // Turns of -0.36, 0 and 0.36 radians, about 21 degrees to either side. Cairo applies the
        // last transform to the points first, so a card is scaled, moved with its bottom centre to
        // the origin, turned and then put in place.
        cairo_rotate(cr, (i - 1) * 0.36);
        cairo_translate(cr, -CardPainter::kWidth * k / 2, -CardPainter::kHeight * k);
        cairo_scale(cr, k, k);
        SoftShadow(cr, w, h, 0, 4, 6, WithAlpha(Hex(0x000000), 0.4), [](cairo_t* c) { CardPainter::Shape(c); });
        CardPainter::Face(cr, fan[i], values[i]);
        cairo_restore(cr);
    }
    const double size = 140, base = 268;
    auto path = [&](cairo_t* c) { TextPath(c, Font::Script, size, "Scopa", w / 2.0, base, Align::Centre); };
    SoftShadow(cr, w, h, 0, 7, 9, WithAlpha(Hex(0x000000), 0.6), [&](cairo_t* c) {
        path(c);
        cairo_set_line_width(c, 18);
        cairo_stroke_preserve(c);
    });
    path(cr);
    Set(cr, Hex(0x6A0F16));
    cairo_set_line_width(cr, 18);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
    path(cr);
    Set(cr, Hex(0xF7E2A0));
    // This narrower stroke leaves 6 pixels of the dark one visible outside it, and the fill then
    // covers its inner half.
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
    path(cr);
    SetLinear(cr, 0, base - 110, 0, base + 10, {{0, Hex(0xFFF4B8)}, {0.5, Hex(0xF2C04A)}, {1, Hex(0xC9851A)}});
    cairo_fill(cr);
}

}  // namespace

void WordPainter::Add(Pictures& out) {
    struct Word {
        const char* file;
        const char* english;
        const char* italian;
        const Style* style;
    };
    static const Word words[] = {
        {"YOU LOSE!", "YOU LOSE!", "HAI PERSO!", &kWhiteStyle},
        {"A DRAW!", "A DRAW!", "PAREGGIO!", &kSilverStyle},
        {"VICTORY", "VICTORY!", "VITTORIA!", &kGoldStyle},
        {"SCOPA", "SCOPA!", "SCOPA!", &kGoldStyle},
        {"SETTEBELLO", "SETTEBELLO!", "SETTEBELLO!", &kGoldStyle},
        {"ROUND OVER", "ROUND OVER", "FINE MANO", &kWhiteStyle},
    };
    const int h = 170;
    for (const Word& wd : words) {
        for (int lang = 0; lang < 2; ++lang) {
            std::string text = lang == 0 ? wd.english : wd.italian;
            std::string path = std::string(lang == 0 ? "Sprite/English/" : "Sprite/Italian/") + wd.file;
            int w = WidthOf(text);
            const Style* st = wd.style;
            // The closure runs after this loop has ended, so it owns a copy of the text. The style
            // pointer stays good because the styles have static storage, and h needs no capture as
            // it is a compile-time constant.
            out.push_back({path, w, h, [text, st, w](cairo_t* cr) { Lettering(cr, text, *st, w, h); }, {}});
        }
    }
    out.push_back({"UI/logo", 520, 300, [](cairo_t* cr) { Logo(cr, 520, 300, false); }, {}});
    out.push_back({"UI/logo_french", 520, 300, [](cairo_t* cr) { Logo(cr, 520, 300, true); }, {}});
}

}  // namespace artgen
