/*
 * Finds three font files on the system, opens them with FreeType and wraps each in a cairo font
 * face, then uses those faces to measure text and lay its outlines. The handles sit in file-level
 * variables with no lock, so Load must finish before painting starts and Unload must wait until it
 * has ended. The text functions select a face between cairo_save and cairo_restore, which leaves
 * the caller's own font as it was.
 */
#include "Fonts.hpp"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <array>
#include <cstdio>
#include <filesystem>
#include <initializer_list>

namespace artgen {
namespace {

FT_Library g_library = nullptr;
std::array<FT_Face, 3> g_ft{};
std::array<cairo_font_face_t*, 3> g_faces{};

const char* FirstExisting(std::initializer_list<const char*> paths) {
    for (const char* p : paths)
        if (std::filesystem::exists(p)) return p;
    return nullptr;
}

}  // namespace

bool Fonts::Load() {
    if (g_library) return true;
    if (FT_Init_FreeType(&g_library) != 0) return false;
    const char* dejavu = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
    // The slots follow the order of the Font enum, because Face() turns the enum value straight
    // into an index. Each list runs from the preferred file to its fallbacks.
    const std::array<const char*, 3> files = {
        FirstExisting({"/usr/share/fonts/truetype/lato/Lato-Black.ttf", dejavu}),
        FirstExisting({"/usr/share/fonts/opentype/lobster/lobster.otf",
                       "/usr/share/fonts/truetype/dejavu/DejaVuSerif-BoldItalic.ttf"}),
        FirstExisting({"/usr/share/fonts/truetype/wqy/wqy-microhei.ttc",
                       "/usr/share/fonts/truetype/lato/Lato-Regular.ttf",
                       "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"}),
    };
    for (size_t i = 0; i < files.size(); ++i) {
        if (!files[i] || FT_New_Face(g_library, files[i], 0, &g_ft[i]) != 0) {
            std::fprintf(stderr, "artgen: no usable font for face %zu\n", i);
            return false;
        }
        g_faces[i] = cairo_ft_font_face_create_for_ft_face(g_ft[i], 0);
    }
    return true;
}

void Fonts::Unload() {
    for (auto& f : g_faces) {
        if (f) cairo_font_face_destroy(f);
        f = nullptr;
    }
    // cairo keeps scaled fonts cached; drop them before the FreeType faces go away.
    cairo_debug_reset_static_data();
    for (auto& f : g_ft) {
        if (f) FT_Done_Face(f);
        f = nullptr;
    }
    if (g_library) FT_Done_FreeType(g_library);
    g_library = nullptr;
}

cairo_font_face_t* Fonts::Face(Font f) { return g_faces[static_cast<size_t>(f)]; }

static void Select(cairo_t* cr, Font f, double size) {
    cairo_set_font_face(cr, Fonts::Face(f));
    cairo_set_font_size(cr, size);
}

void TextInk(cairo_t* cr, Font f, double size, const std::string& text, double& width, double& ascent,
             double& descent) {
    cairo_save(cr);
    Select(cr, f, size);
    cairo_text_extents_t e;
    cairo_text_extents(cr, text.c_str(), &e);
    cairo_restore(cr);
    width = e.x_advance;
    // y grows downwards, so the bearing is negative for ink above the baseline: a bearing of -30
    // and a height of 38 give an ascent of 30 and a descent of 8.
    ascent = -e.y_bearing;
    descent = e.height + e.y_bearing;
}

double TextWidth(cairo_t* cr, Font f, double size, const std::string& text) {
    double w, a, d;
    TextInk(cr, f, size, text, w, a, d);
    return w;
}

void TextPath(cairo_t* cr, Font f, double size, const std::string& text, double x, double y, Align align,
              double squeeze) {
    cairo_save(cr);
    Select(cr, f, size);
    cairo_text_extents_t e;
    cairo_text_extents(cr, text.c_str(), &e);
    // Centre on the ink, not the advance, so digits like "1" sit visually centred.
    double left = align == Align::Left ? 0 : align == Align::Centre ? -(e.x_bearing + e.width / 2) : -e.x_advance;
    // Squeezing after the move to (x, y) narrows the glyphs around the anchor, so the alignment
    // holds. Centred text with a bearing of 4 and an ink width of 20 gets left = -14, and its ink
    // runs from -10 to 10.
    cairo_translate(cr, x, y);
    cairo_scale(cr, squeeze, 1.0);
    cairo_move_to(cr, left, 0);
    cairo_text_path(cr, text.c_str());
    // The path is not part of the state that cairo_restore brings back, so the outline stays for
    // the caller to fill.
    cairo_restore(cr);
}

}  // namespace artgen
