#pragma once
// The few typefaces the art uses, loaded once from the system's free fonts.
#include <cairo.h>

#include <string>

namespace artgen {

// Label is for the contact sheet only: a face with CJK glyphs when one is installed.
enum class Font { Black, Script, Label };

class Fonts {
public:
    // Loads every face; call once before painting starts (faces are then shared by all threads).
    static bool Load();
    static void Unload();
    static cairo_font_face_t* Face(Font f);
};

enum class Align { Left, Centre, Right };

// Adds the outline of `text` to the current path; (x, y) is the baseline point chosen by `align`.
// `squeeze` narrows the glyphs horizontally (1 = natural width).
void TextPath(cairo_t* cr, Font f, double size, const std::string& text, double x, double y,
              Align align = Align::Centre, double squeeze = 1.0);
// Width of `text` and the height of its ink above the baseline.
double TextWidth(cairo_t* cr, Font f, double size, const std::string& text);
void TextInk(cairo_t* cr, Font f, double size, const std::string& text, double& width, double& ascent,
             double& descent);

}  // namespace artgen
