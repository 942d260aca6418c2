#pragma once
// The game's sound effects and its music loop.
#include <string>
#include <vector>

#include "Synth.hpp"

namespace soundgen {

struct Clip {
    std::string name;
    int rate;
    Buffer samples;
};

constexpr int kEffectRate = 44100;
constexpr int kMusicRate = 22050;
// Short effects share one RMS so none jumps out over the others.
constexpr double kEffectRms = 0.12;
constexpr double kCeiling = 0.95;

std::vector<Clip> Effects();
Clip Music();

}  // namespace soundgen
