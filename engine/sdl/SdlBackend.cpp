/*
 * Runs the game in an SDL window: it opens the window and its renderer, turns SDL events into
 * input and pause reports, measures and paces the frames, and presents them. PumpEvents hands the
 * waiting events to Handle, which mostly updates flags: redraw_ makes the next visible Render draw
 * even an unchanged world, and UpdateAway combines focus and visibility into one paused state.
 * Pointer positions go through inputMapping_, which has to follow the window size. The constructor
 * registers the audio backend and the preloader globally, and the destructor withdraws them before
 * freeing what they use.
 */
#include "engine/sdl/SdlBackend.h"

#include <SDL.h>
#include <SDL_image.h>

#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <sstream>
#include <stdexcept>

#include "engine/Application.h"
#include "engine/Files.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/sdl/SdlAudio.h"
#include "engine/sdl/SdlKeys.h"
#include "engine/sdl/SdlRenderer.h"
#include "engine/sdl/SdlTextCache.h"

namespace engine {

namespace {
constexpr double kMaxFrameDelta = 0.1;  // a stall (a dragged window, a debugger) is not replayed

// An SDL stream that writes into a string.
struct MemoryStream {
    std::string& bytes;
    Sint64 at = 0;
};
MemoryStream& Stream(SDL_RWops* rw) { return *static_cast<MemoryStream*>(rw->hidden.unknown.data1); }
Sint64 StreamSize(SDL_RWops* rw) { return static_cast<Sint64>(Stream(rw).bytes.size()); }
// The position may be anywhere from 0 to the size itself, the end being where appending goes on.
// Outside that range nothing moves and the result is -1, which SDL_SetError returns.
Sint64 StreamSeek(SDL_RWops* rw, Sint64 offset, int whence) {
    MemoryStream& m = Stream(rw);
    Sint64 to = whence == RW_SEEK_SET ? offset : whence == RW_SEEK_CUR ? m.at + offset : StreamSize(rw) + offset;
    if (to < 0 || to > StreamSize(rw)) return SDL_SetError("seek outside the picture");
    return m.at = to;
}
size_t StreamRead(SDL_RWops*, void*, size_t, size_t) { return 0; }
// Grows the string only when the write passes its end, so writing after a seek back replaces bytes
// in place. With 10 bytes held and the position at 8, a write of 4 makes the string 12 long.
size_t StreamWrite(SDL_RWops* rw, const void* data, size_t size, size_t count) {
    MemoryStream& m = Stream(rw);
    size_t n = size * count, pos = static_cast<size_t>(m.at);
    if (pos + n > m.bytes.size()) m.bytes.resize(pos + n);
    std::memcpy(m.bytes.data() + pos, data, n);
    m.at += static_cast<Sint64>(n);
    return count;
}
// Frees only the SDL handle; the string and the MemoryStream belong to EncodePng and its caller.
int StreamClose(SDL_RWops* rw) {
    SDL_FreeRW(rw);
    return 0;
}

// Pass an empty string: writing begins at position 0 and never shortens it, so longer old contents
// would leave a tail behind the picture.
bool EncodePng(SDL_Surface* surface, std::string& out) {
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) return false;
    MemoryStream stream{out};
    rw->type = SDL_RWOPS_UNKNOWN;
    rw->size = StreamSize;
    rw->seek = StreamSeek;
    rw->read = StreamRead;
    rw->write = StreamWrite;
    rw->close = StreamClose;
    rw->hidden.unknown.data1 = &stream;
    // The final 1 has SDL_image close the stream, which frees rw. The stream object lives on this
    // stack frame and is needed only until then.
    return IMG_SavePNG_RW(surface, rw, 1) == 0;
}
constexpr float kDisplayFraction = 0.85f;

bool Offscreen() {
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver && std::strcmp(driver, "offscreen") == 0;
}

double Seconds(clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

// With SCOPA_REPORT_FIRST_FRAME set, the first present is reported on stderr: the monotonic
// clock (a launcher compares it with its own) and the time since the kernel started the
// process (field 22 of /proc/self/stat, in clock ticks since boot).
void ReportFirstFrame() {
    static bool reported = false;
    if (reported || !std::getenv("SCOPA_REPORT_FIRST_FRAME")) return;
    reported = true;
    double now = Seconds(CLOCK_MONOTONIC), boot = Seconds(CLOCK_BOOTTIME);
    // Stays at -1 when the start time cannot be read, which prints as -1000 ms.
    double sinceStart = -1;
    std::string line = Files::Read("/proc/self/stat").value_or("");
    if (!line.empty()) {
        // The command name may hold spaces; the fields after it are counted from its ')'.
        size_t at = line.rfind(')');
        std::istringstream fields(at == std::string::npos ? std::string() : line.substr(at + 1));
        std::string skipped;
        // The first field after the name is number 3, so this skips fields 3 to 21 and leaves the
        // stream at 22. At 100 ticks a second, a start of 250000 is 2500 s after boot; if the boot
        // clock now reads 2500.3, the process is 300 ms old.
        for (int field = 3; field < 22; ++field) fields >> skipped;
        unsigned long long start = 0;
        if (fields >> start) sinceStart = boot - static_cast<double>(start) / static_cast<double>(sysconf(_SC_CLK_TCK));
    }
    std::fprintf(stderr, "first frame presented at monotonic %.6f s, %.0f ms after the process started\n", now,
                 sinceStart * 1000.0);
}

[[noreturn]] void Fail(const std::string& what) { throw std::runtime_error(what + ": " + SDL_GetError()); }

// SDL falls back to a driver that draws into memory when it finds no display; that is only
// wanted when SDL_VIDEODRIVER names it.
bool FellBackToMemory() {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver || (std::strcmp(driver, "offscreen") != 0 && std::strcmp(driver, "dummy") != 0)) return false;
    const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    // The hint may be a list such as "x11,dummy", so the driver is searched for within it rather
    // than compared with the whole.
    return !asked || !std::strstr(asked, driver);
}

// A variable that is set but empty counts as unset.
std::string NoDisplayReason() {
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if ((!x11 || !*x11) && (!wayland || !*wayland)) return "no display (DISPLAY and WAYLAND_DISPLAY are unset)";
    return "no display answers (DISPLAY=" + std::string(x11 ? x11 : "") + ", WAYLAND_DISPLAY=" +
           std::string(wayland ? wayland : "") + ")";
}

// Enter needs Alt to count here, so that plain Enter still reaches the game; F11 counts with or
// without modifiers.
bool IsFullscreenKey(const SDL_Keysym& k) {
    bool enter = k.sym == SDLK_RETURN || k.sym == SDLK_KP_ENTER;
    return k.sym == SDLK_F11 || (enter && (k.mod & KMOD_ALT));
}
}  // namespace

SdlBackend::SdlBackend() : SdlBackend(Options{}) {}

SdlBackend::SdlBackend(Options options) : options_(std::move(options)) {
    // Touch and mouse are handled separately, so neither may imitate the other.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // With the back button trapped, Android delivers it as a key event instead of leaving the app.
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    SDL_SetHint(SDL_HINT_ORIENTATIONS, "Portrait PortraitUpsideDown");
    // Textures created from here on are scaled with linear filtering.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    SDL_SetHint(SDL_HINT_APP_NAME, options_.title.c_str());
    if (!options_.appId.empty()) {
        // SDL 2 reads these when it opens the window; a value the user set is kept.
        SDL_setenv("SDL_VIDEO_X11_WMCLASS", options_.appId.c_str(), 0);
        SDL_setenv("SDL_VIDEO_WAYLAND_WMCLASS", options_.appId.c_str(), 0);
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) Fail("cannot start SDL video");
    // The destructor does not run for a constructor that throws, so this and the failures below
    // undo by hand what has been started so far.
    if (FellBackToMemory()) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER);
        throw NoDisplayError(NoDisplayReason());
    }

    int w = options_.windowWidth, h = options_.windowHeight;
    bool offscreen = Offscreen();
    // Offscreen, the software renderer writes straight into the window's pixels; by default
    // SDL would copy them through an OpenGL texture on every present (4 ms at 720 x 1260).
    if (offscreen) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (w <= 0 || h <= 0) {
        w = kCanvasWidth;
        h = kCanvasHeight;
        SDL_Rect usable;
        // The window takes 85% of the usable height and keeps the canvas's 4:7 shape: 1040 usable
        // pixels give a height of 884 and a width of 505. Offscreen, or when the display cannot be
        // measured, the canvas size stands.
        if (!offscreen && SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.h > 0) {
            h = static_cast<int>(static_cast<float>(usable.h) * kDisplayFraction);
            w = h * 4 / 7;
        }
    }
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
#ifdef __ANDROID__
    flags |= SDL_WINDOW_FULLSCREEN;
#endif
    window_ = SDL_CreateWindow(options_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
    if (!window_) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER);
        Fail("cannot open the window");
    }
    if (!offscreen) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    // Reached offscreen, where no accelerated renderer is tried, and also when creating the
    // accelerated one failed.
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer_) {
        SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER);
        Fail("cannot create a renderer");
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    int minWidth = kMinWindowWidth, minHeight = kMinWindowHeight;
    SDL_Rect usable;
    // Never larger than the display allows.
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.h > 0 && usable.h < minHeight) {
        minHeight = usable.h;
        minWidth = minHeight * 4 / 7;
    }
    SDL_SetWindowMinimumSize(window_, minWidth, minHeight);
    SetIcon();
    sceneRenderer_ = std::make_unique<SdlRenderer>(renderer_, options_.softCanvas);
    // The preloader captures this and goes through sceneRenderer_, so it is set only once the
    // renderer exists and must be withdrawn before the renderer goes.
    Resources::SetPreloader([this](const Sprite& s) { sceneRenderer_->textures().Get(s->file); });
    UpdateInputMapping();

    audio_ = std::make_unique<SdlAudio>();
    Audio::SetBackend(audio_.get());

    // At least 1, because frame times and sleeps are divided by it.
    frequency_ = std::max<uint64_t>(SDL_GetPerformanceFrequency(), 1);
}

SdlBackend::~SdlBackend() {
    Application::SetPaused(false);  // what this window reported goes with it
    // The order matters: the global pointers are withdrawn before their objects are freed, the
    // scene renderer goes before the SDL renderer it draws with, and that one before its window.
    Audio::SetBackend(nullptr);
    Resources::SetPreloader(nullptr);
    audio_.reset();
    sceneRenderer_.reset();
    SDL_DestroyRenderer(renderer_);
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER);
}

void SdlBackend::SetIcon() {
    std::string file = options_.icon;
    if (file.empty()) {
        const std::string& root = Resources::root();
        std::string candidate = root.empty() ? "UI/app_icon.png" : root + "/UI/app_icon.png";
        // A missing default icon is passed over silently; an icon that was named or found but
        // cannot be read gives a warning.
        if (Files::Size(candidate) >= 0) file = candidate;
    }
    if (file.empty()) return;
    if (SDL_Surface* icon = IMG_Load(file.c_str())) {
        SDL_SetWindowIcon(window_, icon);
        SDL_FreeSurface(icon);
    } else {
        Log::Warning("cannot read the window icon " + file + ": " + IMG_GetError());
    }
}

// Uses the window size, the unit in which SDL reports the mouse, and not the renderer's output
// size, which can be larger on a high-density display.
void SdlBackend::UpdateInputMapping() {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    inputMapping_ = CanvasMapping(w, h);
    redraw_ = true;
}

void SdlBackend::SetWindowSize(int width, int height) {
    SDL_SetWindowSize(window_, width, height);
    UpdateInputMapping();
}

void SdlBackend::ToggleFullscreen() {
    // SDL_WINDOW_FULLSCREEN_DESKTOP contains the bit of SDL_WINDOW_FULLSCREEN, so a window in
    // either mode counts as full and is switched back.
    bool full = SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP;
    if (SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
        Log::Warning(std::string("cannot switch fullscreen: ") + SDL_GetError());
    UpdateInputMapping();
}

// Worked out from the whole state and not from the latest event: gaining the focus while still
// hidden does not resume the game.
void SdlBackend::UpdateAway() { Application::SetPaused(!focused_ || hidden()); }

int64_t SdlBackend::framesDrawn() const { return sceneRenderer_->framesDrawn(); }

bool SdlBackend::PumpEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) Handle(e);
    // Nothing here clears quit_, so once it is set the answer stays false.
    return !quit_;
}

void SdlBackend::Handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_QUIT:
        case SDL_APP_TERMINATING:
#ifndef __EMSCRIPTEN__
            quit_ = true;  // a page is never quit from inside: the browser ends it
#endif
            break;
        case SDL_APP_LOWMEMORY:
            // Texts and scaled copies are made again on demand; pictures would be decoded again
            // from disk.
            sceneRenderer_->texts().Clear();
            sceneRenderer_->textures().DropCopies();
            redraw_ = true;
            break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                // SDL can send both events for one resize; the mapping is computed afresh each
                // time, so the second changes nothing.
                case SDL_WINDOWEVENT_RESIZED: UpdateInputMapping(); break;
                case SDL_WINDOWEVENT_EXPOSED: redraw_ = true; break;
                case SDL_WINDOWEVENT_SHOWN:
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_MAXIMIZED:
                    minimised_ = false;
                    redraw_ = true;
                    UpdateAway();
                    break;
                case SDL_WINDOWEVENT_HIDDEN:
                case SDL_WINDOWEVENT_MINIMIZED:
                    minimised_ = true;
                    UpdateAway();
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    focused_ = e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED;
                    UpdateAway();
                    break;
                default: break;
            }
            break;
        case SDL_RENDER_TARGETS_RESET: redraw_ = true; break;
        case SDL_RENDER_DEVICE_RESET:
            // Every texture is gone with the device.
            sceneRenderer_->DropTextures();
            redraw_ = true;
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            background_ = true;
            UpdateAway();
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            background_ = false;
            redraw_ = true;
            UpdateAway();
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID) break;
            if (e.button.button != SDL_BUTTON_LEFT) {
                // The other mouse buttons reach the game as a press of an unnamed key, without a
                // position; their release is not reported.
                if (e.type == SDL_MOUSEBUTTONDOWN) Input::KeyDown(Key::Other);
                break;
            }
            // The centre of the pixel the mouse is on.
            Vec2 p = inputMapping_.ToCanvas({static_cast<float>(e.button.x) + 0.5f, static_cast<float>(e.button.y) + 0.5f});
            if (e.type == SDL_MOUSEBUTTONDOWN) {
                mouseHeld_ = true;
                Input::PointerDown(p);
            } else if (mouseHeld_) {
                mouseHeld_ = false;
                Input::PointerUp(p);
            }
            break;
        }
        case SDL_MOUSEMOTION:
            // While a finger is the pointer, mouse movement must not pull it away. Otherwise moves
            // are passed on even with no button held.
            if (e.motion.which == SDL_TOUCH_MOUSEID || fingerHeld_) break;
            Input::PointerMove(inputMapping_.ToCanvas({static_cast<float>(e.motion.x) + 0.5f, static_cast<float>(e.motion.y) + 0.5f}));
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) break;
            // The first finger down is the pointer until it lifts; other fingers are ignored.
            if (e.type == SDL_FINGERDOWN) {
                // A finger is also ignored while the mouse button is held, so a drag by mouse is
                // not interrupted.
                if (fingerHeld_ || mouseHeld_) break;
                fingerHeld_ = true;
                finger_ = e.tfinger.fingerId;
            } else if (!fingerHeld_ || e.tfinger.fingerId != finger_) {
                break;
            }
            // SDL gives finger positions as fractions of the window. In a window of 720 x 1260, x
            // = 0.25 is window pixel 180, which is canvas x = -180. No half pixel is added, since
            // this is already a point and not a pixel index.
            Vec2 p = inputMapping_.ToCanvas({e.tfinger.x * static_cast<float>(inputMapping_.windowWidth()),
                                             e.tfinger.y * static_cast<float>(inputMapping_.windowHeight())});
            if (e.type == SDL_FINGERDOWN) {
                Input::PointerDown(p);
            } else if (e.type == SDL_FINGERMOTION) {
                Input::PointerMove(p);
            } else {
                // From here the next finger to touch down can become the pointer.
                fingerHeld_ = false;
                Input::PointerUp(p);
            }
            break;
        }
        case SDL_KEYDOWN: {
            const SDL_Keysym& k = e.key.keysym;
            std::optional<Key> key = GameKey(k);
            // Repeats from a held key pass only for game keys that KeyRepeats accepts; a key
            // unknown to GameKey counts once per press.
            if (e.key.repeat && !(key && KeyRepeats(*key))) break;
            if (IsFullscreenKey(k)) ToggleFullscreen();  // a window key, not one the game sees
            else Input::KeyDown(key.value_or(Key::Other));
            break;
        }
        default: break;
    }
}

double SdlBackend::NextFrameDelta() {
    if (options_.virtualClock) return 1.0 / kTargetFrameRate;
    uint64_t now = SDL_GetPerformanceCounter();
    // The first call has no earlier frame to measure from and reports one nominal frame.
    double dt = lastFrame_ == 0 ? 1.0 / kTargetFrameRate : static_cast<double>(now - lastFrame_) / static_cast<double>(frequency_);
    lastFrame_ = now;
    // A stall of 2 s is reported as 0.1 s, so the game falls behind real time instead of jumping.
    return std::clamp(dt, 0.0, kMaxFrameDelta);
}

void SdlBackend::WaitForNextFrame() {
#ifdef __EMSCRIPTEN__
    // The browser paces the frames, and a page must never block.
#else
    if (options_.virtualClock) return;
    const uint64_t period = static_cast<uint64_t>(static_cast<double>(frequency_) / kTargetFrameRate);
    uint64_t now = SDL_GetPerformanceCounter();
    // Deadlines advance by whole periods, so that early wake-ups and late ones even out;
    // after a long frame the schedule restarts instead of rushing to catch up.
    deadline_ = deadline_ == 0 ? now + period : deadline_ + period;
    // Lateness of less than a period keeps the schedule, and the next wait is shorter. With a
    // period of 16.7 ms and a deadline at 100 ms, arriving at 110 skips the sleep and the next
    // deadline is 116.7; arriving at 120 restarts the schedule, with the next deadline at 136.7.
    if (now >= deadline_ + period) {
        deadline_ = now;
        return;
    }
    // Sleep in whole milliseconds; the last fraction of one is left to the next frame.
    while (true) {
        now = SDL_GetPerformanceCounter();
        if (now >= deadline_) break;
        // Rounded down so as not to ask for more than is left: with 16.6 ms to go it sleeps 16,
        // then reads the clock again and stops at the remaining 0.6. deadline_ itself is not
        // moved, so the fraction does not add up over frames.
        uint64_t ms = (deadline_ - now) * 1000 / frequency_;
        if (ms == 0) break;
        SDL_Delay(static_cast<Uint32>(ms));
    }
#endif
}

void SdlBackend::Render(World& world) {
    // Returns before redraw_ is cleared, so a redraw asked for while hidden is still done by the
    // first visible frame.
    if (hidden()) return;
    // When Draw reports that it drew nothing, there is no present either and the window keeps its
    // last picture.
    if (sceneRenderer_->Draw(world, redraw_)) {
        SDL_RenderPresent(renderer_);
        ReportFirstFrame();
    }
    redraw_ = false;
}

bool SdlBackend::SaveScreenshot(World& world, const std::string& file, std::string& error) {
    sceneRenderer_->Draw(world, true, true);
    redraw_ = false;
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    // Read before the present, because SDL does not guarantee the back buffer's contents
    // afterwards.
    bool ok = shot && SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, shot->pixels, shot->pitch) == 0;
    std::string png;
    // Encoded in memory and written by Files: SDL_image does not report a failed write.
    if (ok) ok = EncodePng(shot, png);
    // SDL's error text is taken only for the steps up to the encoding; Files::Write fills in error
    // itself.
    if (!ok) error = SDL_GetError();
    if (ok) ok = Files::Write(file, png, error);
    if (shot) SDL_FreeSurface(shot);
    // Presented even when saving failed: the frame has been drawn and redraw_ cleared, so the
    // window must show it.
    SDL_RenderPresent(renderer_);
    return ok;
}

}  // namespace engine
