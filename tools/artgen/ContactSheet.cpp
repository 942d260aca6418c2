#include "ContactSheet.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "Canvas.hpp"
#include "Fonts.hpp"

namespace artgen {

bool ContactSheet::Write(const std::vector<Rendered>& items, const std::filesystem::path& file, int cellW,
                         int cellH) {
    const int cell = cellH;
    const int cols = std::clamp(static_cast<int>(items.size()), 1, 12);
    const int label = std::max(12, std::min(cellW, cellH) / 9);
    const int cw = cellW, ch = cell + label * 2 + 6, pad = 8;
    // Each card deck starts a row of its own, and each of its suits, so that the decks can be
    // compared by eye: a suit a row, its back after the last suit.
    auto folder = [](const std::string& path) { return path.substr(0, path.rfind('/') + 1); };
    auto deck = [](const std::string& dir) { return dir.rfind("CardTexture/", 0) == 0; };
    // The suit letter of a face ("d7"), 0 for anything else (a back).
    auto suit = [&](const std::string& path) -> char {
        const std::string name = path.substr(folder(path).size());
        return name.size() >= 2 && std::string("cdhs").find(name[0]) != std::string::npos && std::isdigit(name[1]) ? name[0] : 0;
    };
    std::vector<std::pair<int, int>> at;  // column, row of each item
    for (size_t i = 0, col = 0, row = 0; i < items.size(); ++i) {
        const std::string dir = folder(items[i].path), before = i > 0 ? folder(items[i - 1].path) : dir;
        const bool newDeck = dir != before && (deck(dir) || deck(before));
        const bool newSuit = i > 0 && deck(dir) && dir == before && suit(items[i].path) && suit(items[i].path) != suit(items[i - 1].path);
        if (col == static_cast<size_t>(cols) || ((newDeck || newSuit) && col > 0)) col = 0, ++row;
        at.emplace_back(static_cast<int>(col++), static_cast<int>(row));
    }
    const int rows = at.empty() ? 1 : at.back().second + 1;
    Canvas sheet(pad + cols * (cw + pad), pad + rows * (ch + pad));
    cairo_t* cr = sheet.cr();
    Set(cr, Hex(0x8A8F96));
    cairo_paint(cr);
    for (size_t i = 0; i < items.size(); ++i) {
        const int x = pad + at[i].first * (cw + pad);
        const int y = pad + at[i].second * (ch + pad);
        cairo_surface_t* s = items[i].surface;
        const double w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
        // Checks show transparency; the picture is fitted, never enlarged past 2x.
        RoundedRect(cr, x, y, cw, cell, 4);
        Set(cr, Hex(0x9DA3AA));
        cairo_fill(cr);
        const double k = std::min({cw / w, cell / h, 2.0});
        cairo_save(cr);
        cairo_translate(cr, x + (cw - w * k) / 2, y + (cell - h * k) / 2);
        cairo_scale(cr, k, k);
        cairo_set_source_surface(cr, s, 0, 0);
        cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
        cairo_paint(cr);
        cairo_restore(cr);
        // Label: the path, wrapped over two lines when long.
        std::string text = items[i].path;
        std::string first = text, second;
        const double fs = label * 0.85;
        if (TextWidth(cr, Font::Label, fs, text) > cw) {
            size_t cut = text.rfind('/');
            if (cut != std::string::npos) {
                first = text.substr(0, cut + 1);
                second = text.substr(cut + 1);
            }
        }
        Set(cr, Hex(0x101418));
        cairo_save(cr);
        cairo_rectangle(cr, x, y + cell, cw, ch - cell);
        cairo_clip(cr);
        TextPath(cr, Font::Label, fs, first, x + 2, y + cell + label, Align::Left);
        if (!second.empty()) TextPath(cr, Font::Label, fs, second, x + 2, y + cell + label * 2, Align::Left);
        cairo_fill(cr);
        cairo_restore(cr);
    }
    return WritePng(sheet.surface(), file, PngColours::Full);
}

}  // namespace artgen
