/*
 * Generates and shapes mono float buffers in memory. The Add functions mix a sound into a buffer
 * the caller has already sized, adding to what is there, so sounds can overlap; the filter, level
 * and fade functions rewrite a buffer in place. Times are in seconds and become sample indexes
 * through the rate. Nothing is kept between calls except the state inside a Noise object, so the
 * same arguments and seed give the same samples.
 */
#include "Synth.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace soundgen {
namespace {
constexpr double kTau = 2 * std::numbers::pi;
}

// The state must not be zero, because shifts and xors would then leave it at zero for good; the
// constructor turns a zero seed into 1.
float Noise::Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    // Maps the 32-bit state to -1..1: 3221225472 / 2147483648 is 1.5, which gives 0.5.
    return static_cast<float>(state_ / 2147483648.0 - 1.0);
}

// Equal temperament counted from note 69 at 440 Hz: note 81 is 12 steps up and gives 880 Hz.
double NoteHz(int midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); }

// The decay is the time to fall to 1/e, about 37%, not to silence, so callers must let a sound run
// for several decays.
double Env(double t, double attack, double decay) {
    if (t < 0) return 0;
    if (t < attack) return t / attack;
    return std::exp(-(t - attack) / decay);
}

void LowPass(Buffer& b, int rate, double hz) {
    // The share of the gap to the input closed per sample: 6000 Hz at a rate of 44100 gives about
    // 0.57.
    const double a = 1 - std::exp(-kTau * hz / rate);
    double y = 0;
    for (float& s : b) {
        y += a * (s - y);
        s = static_cast<float>(y);
    }
}

void HighPass(Buffer& b, int rate, double hz) {
    const double a = std::exp(-kTau * hz / rate);
    double prevX = 0, y = 0;
    for (float& s : b) {
        // Only the change in input is fed in, so a constant level dies away to 0.
        y = a * (y + s - prevX);
        prevX = s;
        s = static_cast<float>(y);
    }
}

void AddBell(Buffer& out, int rate, double start, double hz, double amp, double decay) {
    struct Partial {
        double ratio, gain, decay;
    };
    static const Partial partials[] = {{1.0, 1.0, 1.0}, {2.0, 0.45, 0.6}, {2.76, 0.25, 0.4}, {5.4, 0.1, 0.25}};
    const int s0 = static_cast<int>(start * rate);
    // After six decays the longest partial is down to exp(-6), about 0.25%, so little is lost by
    // stopping there.
    const int n = static_cast<int>(decay * 6 * rate);
    for (int i = 0; i < n && s0 + i < static_cast<int>(out.size()); ++i) {
        if (s0 + i < 0) continue;
        const double t = static_cast<double>(i) / rate;
        double v = 0;
        for (const auto& p : partials) v += p.gain * Env(t, 0.002, decay * p.decay) * std::sin(kTau * hz * p.ratio * t);
        out[s0 + i] += static_cast<float>(amp * v);
    }
}

void AddTone(Buffer& out, int rate, double start, double length, double hz, double amp, double power,
             double attack, double release, double vibrato) {
    const int s0 = static_cast<int>(start * rate);
    const int n = static_cast<int>((length + release) * rate);
    double phase = 0;
    for (int i = 0; i < n && s0 + i < static_cast<int>(out.size()); ++i) {
        const double t = static_cast<double>(i) / rate;
        double env = t < attack ? t / attack : 1.0;
        // A quarter of the release as time constant brings the level to exp(-4), about 2%, when
        // the loop ends.
        if (t > length) env *= std::exp(-(t - length) / (release / 4));
        const double f = hz * (1 + vibrato * std::sin(kTau * 5.5 * t) * std::min(1.0, t / 0.2));
        // Phase is summed step by step because f changes with the vibrato; sin of f * t would bend
        // the pitch more and more as t grows.
        phase += kTau * f / rate;
        double v = 0;
        for (int h = 1; h <= 6; ++h) v += std::sin(phase * h) / std::pow(h, power);
        if (s0 + i >= 0) out[s0 + i] += static_cast<float>(amp * env * v);
    }
}

void AddPluck(Buffer& out, int rate, double start, double hz, double amp, double length, std::uint32_t seed,
              bool wrap) {
    // The line length sets the pitch in whole samples: 440 Hz at 22050 gives 50.1, so 50.
    const int period = std::max(2, static_cast<int>(std::lround(rate / hz)));
    std::vector<float> line(period);
    Noise noise(seed);
    // A softened excitation: noise smoothed a few times, for a warm nylon-like attack.
    for (float& s : line) s = noise.Next();
    for (int pass = 0; pass < 3; ++pass) {
        // Starting from the last sample smooths the line as a ring, which is how the loop below
        // reads it.
        float prev = line.back();
        for (float& s : line) {
            const float x = s;
            s = 0.5f * (x + prev);
            prev = x;
        }
    }
    const int s0 = static_cast<int>(std::lround(start * rate));
    const int n = static_cast<int>(length * rate);
    const int size = static_cast<int>(out.size());
    int idx = 0;
    for (int i = 0; i < n; ++i) {
        const int next = (idx + 1) % period;
        const float v = line[idx];
        // Averaging neighbours dulls the high harmonics first, and 0.4985 in place of 0.5 takes a
        // further 0.3% per trip round the line.
        line[idx] = 0.4985f * (line[idx] + line[next]);
        idx = next;
        const double t = static_cast<double>(i) / rate;
        // The last 50 ms ramp down to 0, so ending at n leaves no step.
        double fade = t > length - 0.05 ? std::max(0.0, (length - t) / 0.05) : 1.0;
        if (t < 0.003) fade *= t / 0.003;  // a 3 ms onset ramp takes the click out of the pick
        int at = s0 + i;
        if (at >= size) {
            if (!wrap) break;
            // With a size of 100, index 105 lands on 5; the modulo also copes with a tail longer
            // than the whole buffer.
            at %= size;
        }
        out[at] += static_cast<float>(amp * v * fade);
    }
}

double Rms(const Buffer& b) {
    double sum = 0;
    for (float s : b) sum += static_cast<double>(s) * s;
    return b.empty() ? 0 : std::sqrt(sum / b.size());
}

double Peak(const Buffer& b) {
    double p = 0;
    for (float s : b) p = std::max(p, static_cast<double>(std::abs(s)));
    return p;
}

void PeakNormalise(Buffer& b, double peak) {
    const double p = Peak(b);
    if (p <= 0) return;
    for (float& s : b) s = static_cast<float>(s * peak / p);
}

void Loudness(Buffer& b, double rms, double ceiling) {
    // A knee-shaped limiter changes the RMS a little, so converge over a few rounds.
    for (int round = 0; round < 12; ++round) {
        const double r = Rms(b);
        // Silence has no level to scale, and going on would divide by zero.
        if (r <= 0) return;
        for (float& s : b) s = static_cast<float>(s * rms / r);
        const double knee = ceiling * 0.8;
        for (float& s : b) {
            const double a = std::abs(s);
            if (a > knee) {
                const double over = (a - knee) / (ceiling - knee);
                // The slope is 1 at the knee, so the curve joins without a corner. With a ceiling
                // of 0.95 the knee is 0.76, and a sample of 0.95 becomes about 0.905. Limiting
                // ends each round, so the ceiling holds even where the target RMS isn't reached.
                const double limited = knee + (ceiling - knee) * std::tanh(over);
                s = static_cast<float>(std::copysign(limited, s));
            }
        }
    }
}

void Fade(Buffer& b, int rate, double in, double out) {
    const int ni = std::min(static_cast<int>(in * rate), static_cast<int>(b.size()));
    const int no = std::min(static_cast<int>(out * rate), static_cast<int>(b.size()));
    // The outermost sample becomes exactly 0. A fade of no samples skips the loop, and with it the
    // division by zero.
    for (int i = 0; i < ni; ++i) b[i] *= static_cast<float>(i) / ni;
    for (int i = 0; i < no; ++i) b[b.size() - 1 - i] *= static_cast<float>(i) / no;
}

}  // namespace soundgen
