// artgen: draws every picture of the game.
//   artgen --out DIR              writes DIR/<path>.png for each picture and DIR/sprite_borders.txt
//   artgen --contact-sheet FILE   writes one review sheet of all pictures
//   artgen --icons DIR --icon-sizes 16,32,...   writes DIR/app_icon_<size>.png for the desktop
//   [--cell N|WxH] sheet cell size, [--only TEXT] limits to paths containing TEXT, [--jobs N]
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "Canvas.hpp"
#include "Catalogue.hpp"
#include "ContactSheet.hpp"
#include "Fonts.hpp"
#include "UiPainter.hpp"

using namespace artgen;

namespace {
// "16,32,48" → {16, 32, 48}; empty on a bad list.
std::vector<int> ParseSizes(const std::string& list) {
    std::vector<int> sizes;
    for (size_t from = 0; from < list.size();) {
        // Without another comma find gives npos, which is cut to the end of the list; from then
        // moves past the end and the loop stops.
        size_t to = std::min(list.find(',', from), list.size());
        int n = std::atoi(list.substr(from, to - from).c_str());
        // One bad entry rejects the whole list. In \"16,,32\" the empty piece reads as 0, so the
        // result is empty and main reports it.
        if (n <= 0 || n > 4096) return {};
        sizes.push_back(n);
        from = to + 1;
    }
    return sizes;
}

// The felts are one wide, smooth gradient each, seen across the whole screen: a palette
// shows rings in them, so they stay in full colour. Every other picture holds in 256 colours.
PngColours ColoursFor(const std::string& path) {
    // Searching backwards from position 0 can match only at the start, so a \"bg/\" further along
    // the path does not count.
    return path.rfind("bg/", 0) == 0 ? PngColours::Full : PngColours::PaletteWhenClose;
}

// Goes on after a failed size, so that each size is tried and each failure is reported.
bool WriteIcons(const std::filesystem::path& dir, const std::vector<int>& sizes) {
    bool ok = true;
    for (int size : sizes) {
        Canvas canvas(size, size);
        UiPainter::AppIcon(canvas.cr(), size);
        // Drawing still pending must reach the surface before its pixels are read.
        cairo_surface_flush(canvas.surface());
        auto file = dir / ("app_icon_" + std::to_string(size) + ".png");
        if (cairo_status(canvas.cr()) != CAIRO_STATUS_SUCCESS || !WritePng(canvas.surface(), file)) {
            std::fprintf(stderr, "artgen: cannot write %s\n", file.string().c_str());
            ok = false;
        }
    }
    return ok;
}
}  // namespace

// Returns 2 for bad arguments, 1 when loading, drawing or writing fails, and 0 otherwise.
int main(int argc, char** argv) {
    std::filesystem::path out, sheet, icons;
    std::vector<int> iconSizes;
    std::string only;
    int cellW = 150, cellH = 150;
    // The library may report 0 when it cannot tell the number of cores, hence the floor of one.
    unsigned jobs = std::max(1u, std::thread::hardware_concurrency());
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Moves i on to the value, so the loop does not read it as an option of its own.
        auto next = [&]() -> std::string {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "artgen: %s needs a value\n", a.c_str());
                std::exit(2);
            }
            return argv[++i];
        };
        if (a == "--out") out = next();
        else if (a == "--contact-sheet") sheet = next();
        else if (a == "--only") only = next();
        else if (a == "--icons") icons = next();
        else if (a == "--icon-sizes") {
            iconSizes = ParseSizes(next());
            if (iconSizes.empty()) {
                std::fprintf(stderr, "artgen: --icon-sizes takes a list such as 16,32,48\n");
                return 2;
            }
        }
        else if (a == "--cell") {
            // "N" for square cells or "WxH".
            std::string v = next();
            // \"200x120\" gives 200 and 120, while \"150\" has no x and gives 150 for both.
            size_t x = v.find('x');
            cellW = std::stoi(v.substr(0, x));
            cellH = x == std::string::npos ? cellW : std::stoi(v.substr(x + 1));
        }
        else if (a == "--jobs") jobs = static_cast<unsigned>(std::max(1, std::stoi(next())));
        else {
            std::fprintf(stderr,
                         "usage: artgen [--out DIR] [--contact-sheet FILE] [--cell N|WxH] [--only TEXT] [--jobs N]\n"
                         "              [--icons DIR --icon-sizes LIST]\n");
            return 2;
        }
    }
    if (out.empty() && sheet.empty() && icons.empty()) {
        std::fprintf(stderr, "artgen: give --out DIR, --contact-sheet FILE or --icons DIR\n");
        return 2;
    }
    if (!icons.empty() && iconSizes.empty()) {
        std::fprintf(stderr, "artgen: --icons needs --icon-sizes\n");
        return 2;
    }
    // Fonts are loaded once, before the icons and before the threads start, and unloaded only
    // after the threads have joined.
    if (!Fonts::Load()) return 1;
    if (!icons.empty()) {
        bool ok = WriteIcons(icons, iconSizes);
        // With icons alone there is nothing more to do, so the catalogue is not built.
        if (out.empty() && sheet.empty()) {
            Fonts::Unload();
            return ok ? 0 : 1;
        }
        if (!ok) return 1;
    }

    Pictures all = Catalogue();
    if (!only.empty())
        std::erase_if(all, [&](const Picture& p) {
            // A comma-separated list of fragments; a picture is kept if its path has any of them.
            for (size_t from = 0; from <= only.size();) {
                // With \"UI/,bg/\" the fragments are tried in turn, and \"UI/logo\" stays because
                // it holds the first.
                size_t to = std::min(only.find(',', from), only.size());
                if (p.path.find(only.substr(from, to - from)) != std::string::npos) return false;
                from = to + 1;
            }
            return true;
        });

    // Each picture has a slot of its own. Workers can fill them without a lock, and the sheet
    // keeps the order of the catalogue however the threads run.
    std::vector<Rendered> rendered(all.size());
    std::atomic<size_t> next{0};
    std::atomic<bool> failed{false};
    auto worker = [&] {
        // The atomic increment gives each index to exactly one worker, so a slow picture holds up
        // only the thread that drew it.
        for (size_t i = next++; i < all.size(); i = next++) {
            const Picture& p = all[i];
            Canvas canvas(p.width, p.height);
            p.paint(canvas.cr());
            // A cairo context keeps its first error and ignores later drawing, so one check after
            // painting is enough.
            if (cairo_status(canvas.cr()) != CAIRO_STATUS_SUCCESS) {
                std::fprintf(stderr, "artgen: %s: %s\n", p.path.c_str(), cairo_status_to_string(cairo_status(canvas.cr())));
                failed = true;
                continue;
            }
            cairo_surface_flush(canvas.surface());
            if (!out.empty() && !WritePng(canvas.surface(), out / (p.path + ".png"), ColoursFor(p.path))) {
                std::fprintf(stderr, "artgen: cannot write %s\n", p.path.c_str());
                failed = true;
            }
            // The surface must outlive this canvas, so it is released into the slot and destroyed
            // at the end of main.
            if (!sheet.empty()) rendered[i] = {p.path, canvas.Release()};
        }
    };
    std::vector<std::thread> pool;
    // Starts no more threads than there are pictures, and none if the filter left nothing.
    for (unsigned t = 0; t < std::min<size_t>(jobs, all.size()); ++t) pool.emplace_back(worker);
    // The workers use main's locals by reference, and the code below reads their results, so all
    // must finish first.
    for (auto& t : pool) t.join();

    // Skipped with --only, because the file is rewritten whole and would lose the borders of the
    // pictures filtered out.
    if (!out.empty() && only.empty()) {
        std::ofstream borders(out / "sprite_borders.txt", std::ios::binary);
        for (const Picture& p : all)
            if (p.border)
                borders << p.path << ' ' << p.border->left << ' ' << p.border->bottom << ' ' << p.border->right << ' '
                        << p.border->top << '\n';
        if (!borders) failed = true;
    }
    // A failed picture leaves its slot unfilled, so no sheet is made from an incomplete set.
    if (!sheet.empty() && !failed) {
        if (!ContactSheet::Write(rendered, sheet, cellW, cellH)) failed = true;
    }
    for (auto& r : rendered)
        if (r.surface) cairo_surface_destroy(r.surface);
    Fonts::Unload();
    return failed ? 1 : 0;
}
