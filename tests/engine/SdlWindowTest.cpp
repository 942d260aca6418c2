// The SDL window's desktop habits on the offscreen driver: the window losing its focus, being
// minimised or hidden, or the phone sending the app to the background pauses the app (and its
// sound) until it comes back, and a hidden window is not drawn; F11 and Alt+Enter switch
// fullscreen without reaching the game; the window never shrinks below its minimum.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/Application.h"
#include "engine/Audio.h"
#include "engine/Input.h"
#include "engine/Node.h"
#include "engine/World.h"
#include "engine/sdl/SdlBackend.h"

using namespace engine;

namespace {

class SdlWindowTest : public ::testing::Test {
protected:
    // The zero tells setenv to keep a value that is already set, so a driver chosen in the
    // environment wins over these. It has to run before a backend starts SDL, which reads the two
    // variables as its video and audio come up.
    static void SetUpTestSuite() {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
    }
    static SdlBackend::Options Offscreen() {
        SdlBackend::Options o;
        o.title = "test";
        o.virtualClock = true;
        o.windowWidth = kCanvasWidth;
        o.windowHeight = kCanvasHeight;
        return o;
    }
    // Pushes the events and lets the backend handle them, as between two frames.
    static void Deliver(SdlBackend& backend, const std::vector<SDL_Event>& events) {
        // The loop copies each event because SDL_PushEvent takes a non-const pointer; SDL copies
        // it into its queue in turn, so the local may go at once.
        for (SDL_Event e : events) SDL_PushEvent(&e);
        backend.PumpEvents();
    }
};

// Zero-initialising leaves windowID at 0, which no SDL window has, so the cases count on the
// backend acting without matching the id.
SDL_Event Window(SDL_WindowEventID id) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = id;
    return e;
}
SDL_Event App(SDL_EventType type) {
    SDL_Event e{};
    e.type = type;
    return e;
}

struct AwayCase {
    const char* name;
    std::vector<SDL_Event> events;
    // The state expected once all the events are handled, not after each one.
    bool paused;
    bool drawn;  // a changed frame is drawn
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the type's own namespace;
// failures then show the case name instead of raw bytes.
void PrintTo(const AwayCase& c, std::ostream* os) { *os << c.name; }

class SdlAwayTest : public SdlWindowTest, public ::testing::WithParamInterface<AwayCase> {};

TEST_P(SdlAwayTest, TheAppIsAwayWhileTheWindowHasNoFocusOrCannotBeSeen) {
    const AwayCase& c = GetParam();
    SdlBackend backend(Offscreen());
    World world;
    Node* card = world.sceneRoot()->AddChild("card");
    card->size = {100, 150};
    card->SetText("7");
    // Handles the events of the window's creation and draws a first frame before anything is
    // measured, so neither counts towards the case.
    backend.PumpEvents();
    backend.Render(world);
    std::vector<bool> told;
    auto token = Application::onPause.Subscribe([&](bool away) { told.push_back(away); });

    Deliver(backend, c.events);
    EXPECT_EQ(Application::paused(), c.paused);
    EXPECT_EQ(Audio::paused(), c.paused) << "sound and music are held with the app";
    // An empty list means no change was announced, which stands for not paused; otherwise the last
    // call must agree with the final state.
    EXPECT_EQ(told.empty() ? false : told.back(), c.paused);
    for (size_t i = 1; i < told.size(); ++i) EXPECT_NE(told[i], told[i - 1]) << "told of changes only";
    int64_t before = backend.framesDrawn();
    // The move makes this frame differ from the first one, so a count of 0 comes from the window
    // being out of sight and not from an unchanged picture.
    card->localPosition.x = 10;
    backend.Render(world);
    EXPECT_EQ(backend.framesDrawn() - before, c.drawn ? 1 : 0);

    // The callback holds a reference to told, which is destroyed before backend, and a closing
    // backend resumes a paused app. Left subscribed, it could write to a dead vector, so the
    // checks above are EXPECTs, which never leave the test early.
    Application::onPause.Unsubscribe(token);
}

// Focus and visibility count separately: in foregroundWithoutFocus the return to the foreground
// makes the window drawable again, but the earlier focus loss still holds the pause.
const AwayCase kAwayCases[] = {
    {"focusLost", {Window(SDL_WINDOWEVENT_FOCUS_LOST)}, true, true},
    {"focusBack", {Window(SDL_WINDOWEVENT_FOCUS_LOST), Window(SDL_WINDOWEVENT_FOCUS_GAINED)}, false, true},
    {"minimised", {Window(SDL_WINDOWEVENT_FOCUS_LOST), Window(SDL_WINDOWEVENT_MINIMIZED)}, true, false},
    {"minimisedAndRestored",
     {Window(SDL_WINDOWEVENT_MINIMIZED), Window(SDL_WINDOWEVENT_RESTORED), Window(SDL_WINDOWEVENT_FOCUS_GAINED)},
     false, true},
    // Shown again, but another window still has the focus.
    {"restoredWithoutFocus",
     {Window(SDL_WINDOWEVENT_FOCUS_LOST), Window(SDL_WINDOWEVENT_MINIMIZED), Window(SDL_WINDOWEVENT_RESTORED)}, true,
     true},
    {"hidden", {Window(SDL_WINDOWEVENT_HIDDEN)}, true, false},
    {"phoneBackground", {App(SDL_APP_WILLENTERBACKGROUND)}, true, false},
    {"phoneForeground", {App(SDL_APP_WILLENTERBACKGROUND), App(SDL_APP_DIDENTERFOREGROUND)}, false, true},
    {"foregroundWithoutFocus",
     {Window(SDL_WINDOWEVENT_FOCUS_LOST), App(SDL_APP_WILLENTERBACKGROUND), App(SDL_APP_DIDENTERFOREGROUND)}, true, true},
};

// The names become part of the test names, so they must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Away, SdlAwayTest, ::testing::ValuesIn(kAwayCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The paused state is static and outlives the backend, so the inner scope destroys the backend
// first; a pause left behind would leak into later tests.
TEST_F(SdlWindowTest, TheAppComesBackWhenItsWindowCloses) {
    {
        SdlBackend backend(Offscreen());
        Deliver(backend, {Window(SDL_WINDOWEVENT_FOCUS_LOST)});
        ASSERT_TRUE(Application::paused());
    }
    EXPECT_FALSE(Application::paused());
    EXPECT_FALSE(Audio::paused());
}

SDL_Event Key(SDL_Keycode key, Uint16 mod = KMOD_NONE) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = key;
    e.key.keysym.scancode = SDL_GetScancodeFromKey(key);
    // The modifier travels only in the event; pushing it does not change what SDL_GetModState
    // reports.
    e.key.keysym.mod = mod;
    return e;
}

struct FullscreenCase {
    const char* name;
    std::vector<SDL_Event> keys;
    bool fullscreen;
    bool gameSawAKey;
};

void PrintTo(const FullscreenCase& c, std::ostream* os) { *os << c.name; }

class SdlFullscreenTest : public SdlWindowTest, public ::testing::WithParamInterface<FullscreenCase> {};

TEST_P(SdlFullscreenTest, F11AndAltEnterSwitchFullscreen) {
    const FullscreenCase& c = GetParam();
    SdlBackend backend(Offscreen());
    World world;
    backend.PumpEvents();
    // Input is static too, so keys left by an earlier test are cleared before this case's keys
    // arrive.
    Input::Reset();
    Deliver(backend, c.keys);
    Input::BeginFrame();
    // SDL_WINDOW_FULLSCREEN_DESKTOP is made of two bits, one shared with plain fullscreen, so the
    // whole mask is compared rather than tested for non-zero.
    EXPECT_EQ((SDL_GetWindowFlags(backend.window()) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP,
              c.fullscreen);
    EXPECT_EQ(Input::AnyKeyDown(), c.gameSawAKey);
    EXPECT_FALSE(Input::BackKeyDown());
}

// Both shortcuts flip one shared state, so f11ThenAltEnter ends windowed just as f11Twice does.
// Enter counts as a shortcut with either Alt, while alone or with Ctrl it reaches the game.
const FullscreenCase kFullscreenCases[] = {
    {"f11", {Key(SDLK_F11)}, true, false},
    {"f11Twice", {Key(SDLK_F11), Key(SDLK_F11)}, false, false},
    {"altEnter", {Key(SDLK_RETURN, KMOD_LALT)}, true, false},
    {"rightAltKeypadEnter", {Key(SDLK_KP_ENTER, KMOD_RALT)}, true, false},
    {"f11ThenAltEnter", {Key(SDLK_F11), Key(SDLK_RETURN, KMOD_LALT)}, false, false},
    {"enterAlone", {Key(SDLK_RETURN)}, false, true},
    {"ctrlEnter", {Key(SDLK_RETURN, KMOD_LCTRL)}, false, true},
};

INSTANTIATE_TEST_SUITE_P(Keys, SdlFullscreenTest, ::testing::ValuesIn(kFullscreenCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SdlWindowTest, TheWindowKeepsItsMinimumSize) {
    SdlBackend backend(Offscreen());
    backend.SetWindowSize(100, 150);
    int w = 0, h = 0;
    SDL_GetWindowSize(backend.window(), &w, &h);
    EXPECT_EQ(w, SdlBackend::kMinWindowWidth);
    EXPECT_EQ(h, SdlBackend::kMinWindowHeight);
    // Cross-multiplying checks the ratio without division; 400 by 700 below fits it too, as 400 *
    // 7 = 700 * 4 = 2800.
    EXPECT_EQ(SdlBackend::kMinWindowWidth * 7, SdlBackend::kMinWindowHeight * 4) << "the canvas's 4:7";
    // A size above the minimum must be taken exactly, which shows that the limit only raises small
    // sizes.
    backend.SetWindowSize(400, 700);
    SDL_GetWindowSize(backend.window(), &w, &h);
    EXPECT_EQ(w, 400);
    EXPECT_EQ(h, 700);
}

}  // namespace
