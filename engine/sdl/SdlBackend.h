#pragma once
// SdlBackend: runs the world in an SDL2 window — desktop or phone. It opens a portrait
// window, feeds mouse, touch and keys to engine::Input in canvas coordinates, plays sound
// through SDL_mixer, draws each frame (skipping frames in which nothing changed) and writes
// screenshots. On a virtual clock frames are 1/60 s long and run as fast as possible (for
// scripts and tests under SDL_VIDEODRIVER=offscreen); otherwise frames follow real time,
// capped at 60 a second. The window keeps the desktop's habits: F11 and Alt+Enter toggle
// fullscreen, and losing the focus, being minimised or (on a phone) going to the background
// pauses the app (engine::Application). With SCOPA_REPORT_FIRST_FRAME in the environment,
// the first presented frame is reported on stderr (to time start-up).
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>

#include "engine/Backend.h"
#include "engine/sdl/CanvasMapping.h"

struct SDL_Window;
struct SDL_Renderer;
union SDL_Event;

namespace engine {

class SdlAudio;
class SdlRenderer;

// SDL found no display and would have fallen back to its offscreen driver, which draws
// into memory only; that driver is used only when SDL_VIDEODRIVER asks for it.
struct NoDisplayError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class SdlBackend : public Backend {
public:
    struct Options {
        std::string title = "Scopa";
        // The desktop entry's id: the window's class on X11 and app id on Wayland, so that
        // the desktop shows the installed icon and name for it. Empty: SDL's default.
        std::string appId;
        bool virtualClock = false;
        // Window icon (PNG); empty: UI/app_icon.png under the resources root, when present.
        std::string icon;
        // Window size in pixels; 0 fits the display (720 x 1260 under the offscreen driver).
        int windowWidth = 0;
        int windowHeight = 0;
        // With a software renderer, draw through the engine's own SoftCanvas (false: SDL's
        // render calls, as with a GPU renderer).
        bool softCanvas = true;
    };

    // The smallest window (4:7) in which the labels stay legible.
    static constexpr int kMinWindowWidth = 320;
    static constexpr int kMinWindowHeight = 560;

    // Throws NoDisplayError without a display, std::runtime_error when SDL cannot open a
    // window or a renderer.
    SdlBackend();
    explicit SdlBackend(Options options);
    ~SdlBackend() override;
    SdlBackend(const SdlBackend&) = delete;
    SdlBackend& operator=(const SdlBackend&) = delete;

    bool PumpEvents() override;
    double NextFrameDelta() override;
    void Render(World& world) override;
    void WaitForNextFrame() override;
    bool virtualClock() const override { return options_.virtualClock; }
    bool canRender() const override { return true; }
    bool SaveScreenshot(World& world, const std::string& file, std::string& error) override;

    void SetWindowSize(int width, int height);
    void ToggleFullscreen();
    // From window coordinates (as mouse events give them) to the canvas.
    const CanvasMapping& inputMapping() const { return inputMapping_; }
    // Frames actually drawn (unchanged frames are skipped).
    int64_t framesDrawn() const;
    SDL_Window* window() const { return window_; }
    SDL_Renderer* renderer() const { return renderer_; }
    SdlRenderer& sceneRenderer() { return *sceneRenderer_; }

private:
    void Handle(const SDL_Event& e);
    void UpdateInputMapping();
    void SetIcon();
    // The app is away while the window has no focus or cannot be seen.
    void UpdateAway();
    bool hidden() const { return minimised_ || background_; }

    Options options_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<SdlRenderer> sceneRenderer_;
    std::unique_ptr<SdlAudio> audio_;
    CanvasMapping inputMapping_;
    bool redraw_ = true;
    bool focused_ = true;
    bool minimised_ = false;   // or hidden
    bool background_ = false;  // the phone's app in the background
    bool quit_ = false;
    bool mouseHeld_ = false;
    bool fingerHeld_ = false;
    int64_t finger_ = 0;  // the finger that acts as the pointer while it is down
    uint64_t frequency_ = 1;
    uint64_t lastFrame_ = 0;
    [[maybe_unused]] uint64_t deadline_ = 0;  // unused where the browser paces the frames
};

}  // namespace engine
