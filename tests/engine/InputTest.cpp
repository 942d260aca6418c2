// Raw pointer and key events fed between frames become one frame each of touch phases, so a
// tap shorter than a frame is still seen as a press and then a release.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "WorldFixture.h"
#include "engine/Input.h"

using namespace engine;

namespace {

// One frame of pointer state as the game reads it: "-" (no touch) or the phase and position.
std::string Seen() {
    // Checked first because GetTouch(0) has a touch to give only when the count is not zero.
    if (Input::touchCount() == 0) return "-";
    Touch t = Input::GetTouch(0);
    // Indexed by the phase's numeric value, so the names must stay in the order of the enum.
    const char* phase[] = {"Began", "Moved", "Stationary", "Ended"};
    // The casts drop fractions, so 10.9 would read as 10; the cases keep to whole coordinates.
    return std::string(phase[static_cast<int>(t.phase)]) + "@" + std::to_string(static_cast<int>(t.position.x)) + "," +
           std::to_string(static_cast<int>(t.position.y));
}

// The length of frames also sets how many frames are run, so a closing "-" is what proves that the
// touch is gone.
struct InputCase {
    const char* name;
    std::function<void()> feed;  // events queued before the first frame
    std::vector<std::string> frames;
};

// googletest finds this by argument-dependent lookup and prints the case's name in place of its
// raw bytes, so it must stay in the namespace of InputCase.
void PrintTo(const InputCase& c, std::ostream* os) { *os << c.name; }

const InputCase kInputCases[] = {
    {"PressAndReleaseBetweenTwoFrames",
     [] {
         Input::PointerDown({10, 20});
         Input::PointerUp({10, 20});
     },
     {"Began@10,20", "Ended@10,20", "-"}},
    {"PressMoveRelease",
     [] {
         // The move falls between press and release in the same gap and gets no frame of its own:
         // Began keeps the press point 0,0 and Ended takes the release point 7,8.
         Input::PointerDown({0, 0});
         Input::PointerMove({5, 5});
         Input::PointerUp({7, 8});
     },
     {"Began@0,0", "Ended@7,8", "-"}},
    {"HeldStill",
     [] { Input::PointerDown({1, 1}); },
     {"Began@1,1", "Stationary@1,1", "Stationary@1,1"}},
    {"ReleaseWithoutPress", [] { Input::PointerUp({3, 3}); }, {"-", "-"}},
    {"SecondPressBeforeRelease",
     [] {
         // A press while the pointer is already down is dropped: Began stays at 1,1, and the
         // single release ends the touch.
         Input::PointerDown({1, 1});
         Input::PointerDown({2, 2});
         Input::PointerUp({4, 4});
     },
     {"Began@1,1", "Ended@4,4", "-"}},
    {"TwoTapsInOneGap",
     [] {
         // Unlike a second press without a release, a complete second tap is kept and waits its
         // turn, so four events spread over four frames.
         Input::PointerDown({1, 1});
         Input::PointerUp({1, 1});
         Input::PointerDown({9, 9});
         Input::PointerUp({9, 9});
     },
     {"Began@1,1", "Ended@1,1", "Began@9,9", "Ended@9,9", "-"}},
};

class InputPhases : public ::testing::TestWithParam<InputCase> {};

TEST_P(InputPhases, EachFrameSeesItsPhase) {
    enginetest::WorldFixture w;
    // The whole feed comes before the first Step, so all its events share one gap and any
    // spreading over frames is the work of Input.
    GetParam().feed();
    std::vector<std::string> seen;
    for (size_t i = 0; i < GetParam().frames.size(); ++i) {
        w.Step();
        seen.push_back(Seen());
    }
    EXPECT_EQ(seen, GetParam().frames);
}

// The case name becomes part of the test name, so it must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Pointer, InputPhases, ::testing::ValuesIn(kInputCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(InputPointer, AMoveOfAHeldPointerIsMovedForOneFrame) {
    enginetest::WorldFixture w;
    Input::PointerDown({0, 0});
    // This frame uses up Began. Without it the move would share a gap with the press and never
    // show as Moved, as in PressMoveRelease.
    w.Step();
    Input::PointerMove({30, 40});
    w.Step();
    EXPECT_EQ(Seen(), "Moved@30,40");
    EXPECT_TRUE(Input::PointerHeld());
    w.Step();
    EXPECT_EQ(Seen(), "Stationary@30,40");
    Input::PointerUp({30, 40});
    w.Step();
    EXPECT_EQ(Seen(), "Ended@30,40");
    // PointerHeld is read one frame after Ended; its value during the Ended frame is not checked
    // here.
    w.Step();
    EXPECT_FALSE(Input::PointerHeld());
}

TEST(InputKeys, AKeyOrPressIsDownForExactlyOneFrame) {
    struct Case {
        const char* name;
        std::function<void()> feed;
        std::vector<Key> down;  // the keys GetKeyDown reports in the frame after
    };
    const Case cases[] = {
        {"back key", [] { Input::KeyDown(Key::Back); }, {Key::Back}},
        {"other key", [] { Input::KeyDown(Key::Other); }, {Key::Other}},
        {"pointer press", [] { Input::PointerDown({0, 0}); }, {}},
        {"two keys between frames",
         [] {
             // Different keys pressed in one gap are all down in the same frame; they are not
             // spread over frames as taps are.
             Input::KeyDown(Key::Digit3);
             Input::KeyDown(Key::BackTab);
         },
         {Key::Digit3, Key::BackTab}},
        {"the same key twice", [] { Input::KeyDown(Key::Left), Input::KeyDown(Key::Left); }, {Key::Left}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        enginetest::WorldFixture w;
        // An idle frame first shows AnyKeyDown false, so the true that follows comes from the
        // events fed.
        w.Step();
        EXPECT_FALSE(Input::AnyKeyDown());
        c.feed();
        w.Step();
        // A pointer press counts here too, although its row lists no key and GetKeyDown must stay
        // false for each one.
        EXPECT_TRUE(Input::AnyKeyDown());
        // Walking every key also catches one reported by mistake; it relies on the Key values
        // running from 0 to kKeyCount - 1.
        for (int k = 0; k < kKeyCount; ++k) {
            bool expected = std::find(c.down.begin(), c.down.end(), static_cast<Key>(k)) != c.down.end();
            EXPECT_EQ(Input::GetKeyDown(static_cast<Key>(k)), expected) << "key " << k;
        }
        EXPECT_EQ(Input::BackKeyDown(), Input::GetKeyDown(Key::Back));
        // No key release is fed: the down state ends by itself with the next frame.
        w.Step();
        EXPECT_FALSE(Input::AnyKeyDown());
        for (int k = 0; k < kKeyCount; ++k) EXPECT_FALSE(Input::GetKeyDown(static_cast<Key>(k))) << "key " << k;
    }
}

}  // namespace
