#include "Clips.hpp"

#include <cmath>
#include <numbers>

namespace soundgen {
namespace {
constexpr double kTau = 2 * std::numbers::pi;
constexpr int R = kEffectRate;

Buffer Silence(double seconds, int rate = R) { return Buffer(static_cast<size_t>(seconds * rate), 0.0f); }

void Blip(Buffer& b, double start, double hz, double decay, double amp) {
    const int s0 = static_cast<int>(start * R);
    for (int i = 0; s0 + i < static_cast<int>(b.size()); ++i) {
        const double t = static_cast<double>(i) / R;
        // A slight downward pitch glide makes the tap feel physical.
        const double f = hz * (1 + 0.25 * std::exp(-t / 0.004));
        b[s0 + i] += static_cast<float>(amp * Env(t, 0.0008, decay) * std::sin(kTau * f * t));
    }
}

Buffer Click() {
    Buffer b = Silence(0.09);
    Blip(b, 0, 1900, 0.012, 1.0);
    Blip(b, 0, 950, 0.02, 0.35);
    Noise n(7);
    for (int i = 0; i < static_cast<int>(0.004 * R); ++i) b[i] += 0.3f * n.Next() * (1 - i / (0.004f * R));
    return b;
}

Buffer Switch() {
    Buffer b = Silence(0.14);
    Blip(b, 0, 1250, 0.016, 0.9);
    Blip(b, 0.055, 1760, 0.02, 0.9);
    return b;
}

Buffer Swish() {
    // Papery sweep: noise through a band that rises, shaped by a soft hump.
    const double len = 0.32;
    Buffer b = Silence(len);
    Noise n(11);
    double lp = 0, lp2 = 0, hpIn = 0, hp = 0;
    for (size_t i = 0; i < b.size(); ++i) {
        const double t = static_cast<double>(i) / R, u = t / len;
        const double fc = 1800 + 5200 * u;
        const double a = 1 - std::exp(-kTau * fc / R);
        const double x = n.Next();
        lp += a * (x - lp);
        lp2 += a * (lp - lp2);
        const double ah = std::exp(-kTau * (fc * 0.35) / R);
        hp = ah * (hp + lp2 - hpIn);
        hpIn = lp2;
        const double env = std::pow(std::sin(std::numbers::pi * std::pow(u, 0.7)), 1.6);
        // A faint flutter, like the edge of a card brushing felt.
        const double flutter = 1 + 0.25 * std::sin(kTau * 38 * t);
        b[i] = static_cast<float>(hp * env * flutter);
    }
    return b;
}

Buffer Drop() {
    Buffer b = Silence(0.16);
    Noise n(23);
    // The snap: a very short bright noise burst.
    Buffer snap = Silence(0.16);
    for (int i = 0; i < static_cast<int>(0.012 * R); ++i) snap[i] = n.Next() * static_cast<float>(Env(i / double(R), 0.0005, 0.003));
    HighPass(snap, R, 1500);
    // The thud: a low knock that drops in pitch.
    for (size_t i = 0; i < b.size(); ++i) {
        const double t = static_cast<double>(i) / R;
        const double f = 140 + 90 * std::exp(-t / 0.01);
        b[i] = static_cast<float>(0.9 * Env(t, 0.001, 0.028) * std::sin(kTau * f * t) + 0.8 * snap[i]);
    }
    return b;
}

Buffer Sparkle() {
    Buffer b = Silence(0.48);
    const int notes[] = {88, 92, 95, 100};  // E6 G#6 B6 E7
    for (int i = 0; i < 4; ++i) AddBell(b, R, 0.045 * i, NoteHz(notes[i]), 0.35, 0.09);
    // Shimmer: sparse high ticks fading out.
    for (int k = 0; k < 14; ++k) {
        const double start = 0.02 + 0.025 * k;
        const double hz = NoteHz(100 + (k * 5) % 7);
        AddBell(b, R, start, hz, 0.06 * (1 - k / 14.0), 0.03);
    }
    return b;
}

Buffer Fanfare() {
    Buffer b = Silence(1.6);
    // C5 E5 G5 quick pickups, then a held C major chord with a bell on top.
    const int pickup[] = {72, 76, 79};
    for (int i = 0; i < 3; ++i) AddTone(b, R, 0.12 * i, 0.1, NoteHz(pickup[i]), 0.28, 1.1, 0.01, 0.08, 0.002);
    for (int m : {72, 76, 79, 84}) AddTone(b, R, 0.38, 0.85, NoteHz(m), 0.2, 1.2, 0.02, 0.3, 0.004);
    AddTone(b, R, 0.38, 0.85, NoteHz(48), 0.25, 1.8, 0.02, 0.3);
    AddBell(b, R, 0.38, NoteHz(96), 0.12, 0.25);
    AddBell(b, R, 0.5, NoteHz(91), 0.08, 0.2);
    LowPass(b, R, 6000);
    Fade(b, R, 0.002, 0.05);
    return b;
}

Buffer Lament() {
    Buffer b = Silence(1.25);
    // G4 E4 D4 C4, soft and flute-like, slowing down.
    const int notes[] = {67, 64, 62, 60};
    const double starts[] = {0.0, 0.22, 0.46, 0.72}, lengths[] = {0.2, 0.22, 0.24, 0.4};
    for (int i = 0; i < 4; ++i)
        AddTone(b, R, starts[i], lengths[i], NoteHz(notes[i]), 0.3, 2.2, 0.03, 0.12, 0.005);
    AddTone(b, R, 0.72, 0.4, NoteHz(48), 0.16, 2.5, 0.05, 0.12);
    LowPass(b, R, 3500);
    Fade(b, R, 0.002, 0.04);
    return b;
}

Buffer Chime() {
    Buffer b = Silence(0.85);
    AddBell(b, R, 0.0, NoteHz(88), 0.4, 0.22);   // E6
    AddBell(b, R, 0.22, NoteHz(84), 0.45, 0.3);  // C6
    Fade(b, R, 0.001, 0.05);
    return b;
}

void Finish(Buffer& b, double rms) {
    Fade(b, R, 0.0005, 0.01);
    Loudness(b, rms, kCeiling);
}

}  // namespace

std::vector<Clip> Effects() {
    std::vector<Clip> clips = {
        {"click", R, Click()},          {"switchbtn", R, Switch()}, {"getcatdtrick", R, Swish()},
        {"dropcard", R, Drop()},        {"spadebroken", R, Sparkle()},
    };
    for (Clip& c : clips) Finish(c.samples, kEffectRms);
    // The phrases that mark an outcome sit a touch above the effects.
    clips.push_back({"gameWin", R, Fanfare()});
    clips.push_back({"gameLose", R, Lament()});
    clips.push_back({"finish", R, Chime()});
    for (size_t i = 5; i < clips.size(); ++i) Loudness(clips[i].samples, kEffectRms * 1.25, kCeiling);
    return clips;
}

}  // namespace soundgen
