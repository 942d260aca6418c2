#pragma once
// The shared colours: one warm card stock, four suit inks per deck, metals for badges.
#include "Canvas.hpp"

namespace artgen::palette {

inline constexpr Colour kIvory = Hex(0xFBF5E6);
inline constexpr Colour kIvoryShade = Hex(0xF1E6CC);
inline constexpr Colour kCardEdge = Hex(0x7D6B55);
inline constexpr Colour kInk = Hex(0x2B2118);

// Italian deck: one ink per suit so the corner index alone names the suit, for every eye:
// they differ in lightness as well as hue, so that no two of them meet under protanopia,
// deuteranopia or tritanopia (docs/ACCESSIBILITY.md), and each reads on the card stock.
inline constexpr Colour kCoinsInk = Hex(0x8B6500);   // dark gold
inline constexpr Colour kCupsInk = Hex(0x841128);    // deep crimson, the darkest
inline constexpr Colour kSwordsInk = Hex(0x143C88);  // royal blue
inline constexpr Colour kBatonsInk = Hex(0x058062);  // leaf green leaning to blue, the lightest with coins

inline constexpr Colour kGold = Hex(0xE2B13C);
inline constexpr Colour kGoldLight = Hex(0xF8DE8A);
inline constexpr Colour kGoldDark = Hex(0x9A6510);
inline constexpr Colour kGoldLine = Hex(0x6E4508);
inline constexpr Colour kRed = Hex(0xC0282F);
inline constexpr Colour kRedDark = Hex(0x7E1419);
inline constexpr Colour kBlue = Hex(0x2A5FA8);
inline constexpr Colour kBlueDark = Hex(0x15335E);
inline constexpr Colour kGreen = Hex(0x3C8A3C);
inline constexpr Colour kGreenDark = Hex(0x1E4F22);
inline constexpr Colour kWood = Hex(0xA8703A);
inline constexpr Colour kWoodDark = Hex(0x5E3A16);
inline constexpr Colour kSteel = Hex(0xDCE5EE);
inline constexpr Colour kSteelDark = Hex(0x7F95AD);

// French deck: the classic two inks.
inline constexpr Colour kFrenchRed = Hex(0xC8232C);
inline constexpr Colour kFrenchBlack = Hex(0x1D1D26);
inline constexpr Colour kNavy = Hex(0x1B2A4A);
inline constexpr Colour kSilver = Hex(0xC9D1DE);

// Badge metals, dark -> light.
struct Metal {
    Colour dark, mid, light;
};
inline constexpr Metal kBronze{Hex(0x6E3B17), Hex(0xB8733A), Hex(0xF0C08E)};
inline constexpr Metal kSilverMetal{Hex(0x5D6673), Hex(0xAEB7C4), Hex(0xF2F5FA)};
inline constexpr Metal kGoldMetal{Hex(0x8A5A0A), Hex(0xE0AE36), Hex(0xFFF0B0)};
inline constexpr Metal kPlatinum{Hex(0x3E6570), Hex(0x8FC3CC), Hex(0xEAFBFD)};
inline constexpr Metal kDiamond{Hex(0x27408F), Hex(0x5FA4F0), Hex(0xDDF2FF)};
inline constexpr Metal kMaster{Hex(0x4B1670), Hex(0xB04FD8), Hex(0xFFD7F6)};

}  // namespace artgen::palette
