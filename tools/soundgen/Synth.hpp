#pragma once
// Synthesis building blocks: a seeded noise source, tones, envelopes, filters, plucked strings.
#include <cstdint>
#include <vector>

namespace soundgen {

using Buffer = std::vector<float>;

// Deterministic white noise (xorshift), so every build writes the same bytes.
class Noise {
public:
    explicit Noise(std::uint32_t seed) : state_(seed ? seed : 1u) {}
    float Next();  // -1..1

private:
    std::uint32_t state_;
};

double NoteHz(int midi);

// Exponential decay envelope with a short linear attack; t in seconds.
double Env(double t, double attack, double decay);

// One-pole low-pass / high-pass, in place.
void LowPass(Buffer& b, int rate, double hz);
void HighPass(Buffer& b, int rate, double hz);

// A struck bell: a few inharmonic partials, each decaying at its own rate.
void AddBell(Buffer& out, int rate, double start, double hz, double amp, double decay);
// A soft tone with a handful of harmonics (1/n^power), attack/release envelope and vibrato.
void AddTone(Buffer& out, int rate, double start, double length, double hz, double amp, double power,
             double attack, double release, double vibrato = 0);
// Karplus-Strong plucked string added at `start`, wrapping round the end of `out` when `wrap`.
void AddPluck(Buffer& out, int rate, double start, double hz, double amp, double length, std::uint32_t seed,
              bool wrap);

double Rms(const Buffer& b);
double Peak(const Buffer& b);
// Scales to the target RMS, then soft-limits so the peak stays under `ceiling`.
void Loudness(Buffer& b, double rms, double ceiling);
void PeakNormalise(Buffer& b, double peak);
// Short linear fades at both ends so a clip never starts or stops on a step.
void Fade(Buffer& b, int rate, double in, double out);

}  // namespace soundgen
