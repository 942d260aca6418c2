#pragma once
// The frame clock, read once per frame by the world. Time is double internally so that long
// runs do not drift; comparisons allow kTimeEpsilon of rounding (18 frames of 1/60 s reach 0.3 s).
#include <cstdint>

namespace engine {

constexpr double kTimeEpsilon = 1e-6;

class Time {
public:
    static float deltaTime;      // seconds since the last frame
    static double time;          // seconds since the world started
    static int64_t frameCount;
    static float realtimeSinceStartup();
    static void Reset();
    static bool Reached(double now, double due) { return now + kTimeEpsilon >= due; }
};

}  // namespace engine
