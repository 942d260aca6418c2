/*
 * Stores the shared frame clock, plus a steady real-time clock that counts from process start and
 * that Reset leaves alone.
 */
#include "engine/Time.h"

#include <chrono>

namespace engine {

float Time::deltaTime = 0;
double Time::time = 0;
int64_t Time::frameCount = 0;

namespace {
const auto kProcessStart = std::chrono::steady_clock::now();
}

float Time::realtimeSinceStartup() {
    return std::chrono::duration<float>(std::chrono::steady_clock::now() - kProcessStart).count();
}

void Time::Reset() {
    deltaTime = 0;
    time = 0;
    frameCount = 0;
}

}  // namespace engine
