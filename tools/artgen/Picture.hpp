#pragma once
// One generated picture: where it goes, its size, how to paint it and its nine-slice border.
#include <cairo.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace artgen {

struct Border {
    int left, bottom, right, top;
};

struct Picture {
    std::string path;  // relative to the resources root, without ".png"
    int width = 0, height = 0;
    std::function<void(cairo_t*)> paint;
    std::optional<Border> border;
};

using Pictures = std::vector<Picture>;

}  // namespace artgen
