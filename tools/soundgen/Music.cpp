// The menu and table music: a plucked arpeggio over soft pads, rendered on a circular
// buffer so every tail wraps round to the start and the loop has no seam.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

#include "Clips.hpp"

namespace soundgen {
namespace {

constexpr int kBeat = 13800;  // samples per beat at 22050 Hz (~96 bpm), a whole number so bars tile exactly
constexpr int kBars = 8;
// Every event is shifted by a quarter beat so the loop point falls between notes, inside their tails.
constexpr int kShift = kBeat / 4;

struct Chord {
    int root;        // MIDI note of the bass
    int tones[3];    // chord tones in the middle register
};

// I - vi - IV - V, then I - iii - IV - V, in C major.
const Chord kChords[kBars] = {
    {48, {60, 64, 67}}, {45, {60, 64, 69}}, {41, {60, 65, 69}}, {43, {59, 62, 67}},
    {48, {60, 64, 67}}, {40, {59, 64, 67}}, {41, {60, 65, 69}}, {43, {59, 62, 67}},
};

// A simple tune over the chords, one note per beat pair (-1 rests).
const int kMelody[kBars][4] = {
    {76, -1, 79, 76}, {72, -1, 76, -1}, {77, 76, 74, -1}, {74, -1, 71, -1},
    {76, -1, 79, 81}, {79, -1, 76, -1}, {77, 79, 81, 77}, {74, -1, 71, 74},
};

void AddPad(Buffer& out, int start, int length, int midi, double amp) {
    // Two detuned soft sines with slow attack and release, wrapped round the loop.
    const int size = static_cast<int>(out.size());
    const double hz = NoteHz(midi);
    const int release = kBeat * 2;
    for (int i = 0; i < length + release; ++i) {
        const double t = static_cast<double>(i) / kMusicRate;
        double env = std::min(1.0, i / (kBeat * 0.8));
        if (i > length) env *= 1.0 - static_cast<double>(i - length) / release;
        const double v = std::sin(2 * std::numbers::pi * hz * t) + 0.6 * std::sin(2 * std::numbers::pi * hz * 1.003 * t + 1.0) +
                         0.15 * std::sin(2 * std::numbers::pi * hz * 2.0 * t);
        out[(start + i) % size] += static_cast<float>(amp * env * v);
    }
}

}  // namespace

Clip Music() {
    const int size = kBeat * 4 * kBars;
    Buffer out(size, 0.0f);
    std::uint32_t seed = 1;
    for (int bar = 0; bar < kBars; ++bar) {
        const Chord& c = kChords[bar];
        const int barStart = bar * kBeat * 4 + kShift;
        for (int m : c.tones) AddPad(out, barStart, kBeat * 4, m, 0.035);
        // Bass on beats 1 and 3.
        for (int beat : {0, 2})
            AddPluck(out, kMusicRate, (barStart + beat * kBeat) / double(kMusicRate), NoteHz(c.root), 0.5,
                     1.6, seed++, true);
        // Arpeggio in eighths: root, third, fifth, octave, fifth, third ...
        const int pattern[8] = {c.tones[0], c.tones[1], c.tones[2], c.tones[0] + 12,
                                c.tones[2], c.tones[1], c.tones[2], c.tones[0] + 12};
        for (int e = 0; e < 8; ++e) {
            const double at = (barStart + e * kBeat / 2) / double(kMusicRate);
            AddPluck(out, kMusicRate, at, NoteHz(pattern[e]), e % 2 == 0 ? 0.3 : 0.22, 1.2, seed++, true);
        }
        for (int q = 0; q < 4; ++q) {
            if (kMelody[bar][q] < 0) continue;
            const double at = (barStart + q * kBeat) / double(kMusicRate);
            AddPluck(out, kMusicRate, at, NoteHz(kMelody[bar][q]), 0.42, 1.8, seed++, true);
            AddPluck(out, kMusicRate, at + 0.012, NoteHz(kMelody[bar][q] + 12), 0.08, 0.8, seed++, true);
        }
    }
    // Round off the plucks' brightness; a circular two-pass filter keeps the seam continuous.
    for (int pass = 0; pass < 2; ++pass) {
        const double a = 1 - std::exp(-2 * std::numbers::pi * 2400.0 / kMusicRate);
        double y = 0;
        for (int lap = 0; lap < 2; ++lap)
            for (int i = 0; i < size; ++i) {
                y += a * (out[i] - y);
                if (lap == 1) out[i] = static_cast<float>(y);
            }
    }
    // Quieter than the effects, which play over it.
    Loudness(out, 0.07, kCeiling);
    return {"bgm1", kMusicRate, out};
}

}  // namespace soundgen
