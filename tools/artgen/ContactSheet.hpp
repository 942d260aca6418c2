#pragma once
// One review picture: every generated picture scaled into a labelled cell on a neutral ground.
#include <cairo.h>

#include <filesystem>
#include <string>
#include <vector>

namespace artgen {

struct Rendered {
    std::string path;
    cairo_surface_t* surface;
};

class ContactSheet {
public:
    // Cells are `cellW` x `cellH` pixels plus a label line below.
    static bool Write(const std::vector<Rendered>& items, const std::filesystem::path& file, int cellW, int cellH);
};

}  // namespace artgen
