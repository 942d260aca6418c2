#pragma once
// FontFile: what the resources check asks of a font file that is not the one the build listed
// (a distribution's link to its own copy of a bundled font, or a fuller file of it): that it
// opens as a font — a TrueType or OpenType font whose table directory and tables lie inside
// the file and hold what FreeType needs to open it (a character map, the header, the metrics,
// the outlines, the names) — and which family it belongs to.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class FontFile {
public:
    // The family names the font gives (the family and the typographic family, on every
    // platform); nullopt when the bytes are not a font that opens.
    static std::optional<std::vector<std::string>> Families(std::string_view bytes);
    // Whether the font opens and one of its family names begins with `family`, letters and
    // digits compared without case or spaces ("Lato" for "Lato Black").
    static bool IsOfFamily(std::string_view bytes, const std::string& family);
};

}  // namespace engine
