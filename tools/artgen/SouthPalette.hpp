#pragma once
// The inks of the two southern decks: the few flat colours their prints are known for.
#include "Canvas.hpp"

namespace artgen::south {

struct Inks {
    Colour key;     // the key line round every shape
    Colour red, redDark;
    Colour yellow, yellowDark;
    Colour blue, blueDark;
    Colour green, greenDark;
    Colour wood, woodDark, woodCut;
    Colour steel, steelDark;
    Colour paper;   // the light fill inside signs and dresses
};

// Napoletane: a bright vermilion, a warm yellow, a clear mid blue and a grass green.
inline constexpr Inks kNapoletane{Hex(0x2A1A10), Hex(0xD0352B), Hex(0x8E1C17), Hex(0xF2C23A), Hex(0xB9860F),
                                  Hex(0x3366B0), Hex(0x1D3F78), Hex(0x4B9A3C), Hex(0x2A6324), Hex(0xD9A45E),
                                  Hex(0x8A5A26), Hex(0xF3DDB0), Hex(0xE4ECF2), Hex(0x90A4B8), Hex(0xFBF3DD)};
// Siciliane: a deeper carmine, an orange-leaning ochre, a darker ultramarine and a sea green.
inline constexpr Inks kSiciliane{Hex(0x24160E), Hex(0xB8202E), Hex(0x741019), Hex(0xEBA92E), Hex(0xA86D10),
                                 Hex(0x25479A), Hex(0x132A60), Hex(0x2E8A66), Hex(0x175440), Hex(0xB8693A),
                                 Hex(0x6E3715), Hex(0xEDC9A0), Hex(0xE1E8EF), Hex(0x8497AD), Hex(0xFAF0DA)};

}  // namespace artgen::south
