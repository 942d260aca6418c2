#pragma once
// Flat-vector faces shared by court figures and avatars, drawn in a unit frame:
// the face is centred on the origin, 1 unit to each side and 1.2 units down to the chin.
#include "Canvas.hpp"

namespace artgen {

enum class HairStyle { Bald, Short, Side, Long, Curly, Bun, Bob, Ponytail, Spiky };
enum class BeardStyle { None, Full, Moustache, Goatee, Pointed };

struct FaceSpec {
    Colour skin;
    Colour hair;
    HairStyle hairStyle = HairStyle::Short;
    BeardStyle beard = BeardStyle::None;
    bool female = false;
    bool glasses = false;
    double age = 0.3;  // 0 young .. 1 old: lines and a lighter brow
    Colour lips = Hex(0xB5484E);
    Colour eyes = Hex(0x2A1E18);
};

class FaceKit {
public:
    // Hair that falls behind the head and shoulders (draw before the body).
    static void HairBack(cairo_t* cr, const FaceSpec& f);
    static void Neck(cairo_t* cr, const FaceSpec& f, double length);
    // Ears, face, features and beard.
    static void Head(cairo_t* cr, const FaceSpec& f);
    // Hair over the forehead (draw after the head, before any hat).
    static void HairFront(cairo_t* cr, const FaceSpec& f);
    static void FaceOutline(cairo_t* cr);
    static Colour Line(const FaceSpec& f);  // the dark outline tone for this skin
};

}  // namespace artgen
