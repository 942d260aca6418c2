#pragma once
// Backend: what runs the world's frames on a platform. It feeds input to engine::Input,
// decides the length of each frame (real time, or a virtual clock) and draws the frame.
#include <string>

namespace engine {

class World;

class Backend {
public:
    virtual ~Backend() = default;
    // Handles window and system events; false once the user asked to quit.
    virtual bool PumpEvents() = 0;
    // The duration of the next frame in seconds.
    virtual double NextFrameDelta() = 0;
    // Draws the frame (phase 9); a backend may skip frames in which nothing changed.
    virtual void Render(World& world) = 0;
    // Waits so that frames do not run faster than the target rate (no-op on a virtual clock).
    virtual void WaitForNextFrame() = 0;
    virtual bool virtualClock() const = 0;
    virtual bool canRender() const { return false; }
    // Draws the current frame and writes it as PNG; false with the reason when it could not.
    virtual bool SaveScreenshot(World& /*world*/, const std::string& /*file*/, std::string& error) {
        error = "this backend does not draw";
        return false;
    }
};

constexpr int kCanvasWidth = 720;
constexpr int kCanvasHeight = 1260;  // the 4:7 reference layout
constexpr double kTargetFrameRate = 60.0;

}  // namespace engine
