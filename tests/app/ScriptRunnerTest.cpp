// The automation script on the virtual clock: what each command waits for and does, and how
// a bad script is refused (while loading) or stopped (while running), always naming the line.
#include "app/ScriptRunner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Behaviour.h"
#include "engine/Input.h"
#include "engine/Node.h"
#include "engine/TempResources.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/headless/HeadlessBackend.h"
#include "platform/PrefStore.h"

namespace scopa {
namespace {

using engine::Input;
using engine::Node;
using engine::Time;

// The expected text is compared whole, so wording, quotes and line number are all fixed here;
// changing a message in the loader means changing this table too.
TEST(ScriptLoad, ABadLineIsRefusedWithItsNumber) {
    struct Case {
        const char* script;
        const char* error;
    };
    const Case cases[] = {
        {"wait 1\n\n# a comment\nfly away\n", "script line 4: unknown command \"fly\""},
        {"Wait 1\n", "script line 1: unknown command \"Wait\""},
        {"wait\n", "script line 1: wrong number of arguments for wait"},
        {"wait 1 2\n", "script line 1: wrong number of arguments for wait"},
        {"wait -1\n", "script line 1: bad arguments for wait"},
        {"wait soon\n", "script line 1: bad arguments for wait"},
        {"quit\nquit now\n", "script line 2: wrong number of arguments for quit"},
        {"tap\n", "script line 1: wrong number of arguments for tap"},
        {"tap-at 10\n", "script line 1: wrong number of arguments for tap-at"},
        {"tap-at 10 y\n", "script line 1: bad arguments for tap-at"},
        {"key f1\n", "script line 1: bad arguments for key"},
        {"key 0\n", "script line 1: bad arguments for key"},
        {"key Enter\n", "script line 1: bad arguments for key"},
        {"drag 1 2 3\n", "script line 1: wrong number of arguments for drag"},
        {"drag 1 2 3 4 fast\n", "script line 1: bad arguments for drag"},
        {"until a timeout\n", "script line 1: bad arguments for until"},
        {"until a timeout x\n", "script line 1: bad arguments for until"},
        {"until a sometimes\n", "script line 1: bad arguments for until"},
        {"dump\n", "script line 1: wrong number of arguments for dump"},
        {"screenshot a b\n", "script line 1: wrong number of arguments for screenshot"},
        // Numbers that would never end the command or do not fit the number it is read into.
        {"wait inf\n", "script line 1: bad arguments for wait"},
        {"wait 1e400\n", "script line 1: bad arguments for wait"},
        {"until a timeout inf\n", "script line 1: bad arguments for until"},
        {"tap-at 1e50 0\n", "script line 1: bad arguments for tap-at"},
        {"tap-at nan 0\n", "script line 1: bad arguments for tap-at"},
        {"drag 0 0 1e-50 0\n", "script line 1: bad arguments for drag"},
        // Finite, but longer than any script means: an hour of play at most.
        {"wait 3e38\n", "script line 1: wait takes at most 3600 seconds, not 3e38"},
        {"until a timeout 3e38\n", "script line 1: until takes at most 3600 seconds, not 3e38"},
        {"until a active timeout 3600.5\n", "script line 1: until takes at most 3600 seconds, not 3600.5"},
        {"drag 0 0 1 1 86400\n", "script line 1: drag takes at most 3600 seconds, not 86400"},
    };
    for (const Case& c : cases) {
        // Declared inside the loop so that a message left by the previous case cannot satisfy the
        // comparison.
        std::string error;
        EXPECT_FALSE(ScriptRunner::FromText(c.script, error)) << c.script;
        EXPECT_EQ(error, c.error) << c.script;
    }
    std::string error;
    EXPECT_FALSE(ScriptRunner::Load("/nonexistent/script.txt", error));
    EXPECT_NE(error.find("cannot read the script /nonexistent/script.txt"), std::string::npos);
    // A path is outside input: a newline in it cannot forge a line of the message.
    EXPECT_FALSE(ScriptRunner::Load("/nonexistent/a\nINFO: forged\x1b[2J", error));
    // The doubled backslashes expect visible escapes, a backslash followed by n or by x1b, where
    // the path held a real newline and a real escape byte.
    EXPECT_NE(error.find("/nonexistent/a\\nINFO: forged\\x1b[2J"), std::string::npos) << error;
}

TEST(ScriptLoad, CommentsBlankLinesAndQuotedPathsAreAccepted) {
    std::string error;
    auto s = ScriptRunner::FromText("# setup\n\n   \n\twait 0.5   # trailing comment\ntap \"Canvas/A DRAW!\"\n"
                                    "until ** inactive timeout 2\nuntil x active\nkey any\ndrag 0 0 1 1\nquit\n",
                                    error);
    ASSERT_TRUE(s) << error;
    EXPECT_FALSE(s->finished());
    // A script with only comments loads without error but has no command left to run, so it is
    // finished before its first frame, unlike the one above.
    auto empty = ScriptRunner::FromText("# nothing to do\n", error);
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->finished());
}

// Parses a script, writes it out with ToText and parses that again, then compares verbs and
// arguments one by one. The comment, the tab and the original quoting need not survive, only the
// commands.
TEST(ScriptLoad, ItsTextReadsBackAsTheSameCommands) {
    std::string error;
    auto s = ScriptRunner::FromText("wait 3600\ntap \"Canvas/A DRAW!\"  # a path with a space\ntap-at -1.5 2e2\n"
                                    "until \"\" inactive timeout 0\n\tdrag 0 0 1 1 0.25\ndump \"state\".json\nquit\n",
                                    error);
    ASSERT_TRUE(s) << error;
    auto back = ScriptRunner::FromText(s->ToText(), error);
    ASSERT_TRUE(back) << error << "\n" << s->ToText();
    // Must stop the test on a mismatch, since the loop below indexes both lists by the size of the
    // first.
    ASSERT_EQ(back->commands().size(), s->commands().size());
    for (size_t i = 0; i < s->commands().size(); ++i) {
        EXPECT_EQ(back->commands()[i].verb, s->commands()[i].verb);
        EXPECT_EQ(back->commands()[i].args, s->commands()[i].args);
    }
    // The round trip alone would also pass if both parses made the same mistake, so two arguments
    // are checked directly. Quotes are removed, and a quoted part joins the text that touches it:
    // "state" followed by .json is the single argument state.json.
    EXPECT_EQ(s->commands()[1].args[0], "Canvas/A DRAW!");
    EXPECT_EQ(s->commands()[5].args[0], "state.json");
}

// Records the pointer calls a node receives.
class PointerLog : public engine::Component<PointerLog> {
public:
    // Not owned, and used by Add without a null check, so it must be set before the node receives
    // its first pointer event; Target does that.
    std::vector<std::string>* log = nullptr;
    bool HandlesPointer() const override { return true; }
    void OnPointerDown(const engine::PointerEvent& e) override { Add("down", e); }
    void OnPointerUp(const engine::PointerEvent& e) override { Add("up", e); }
    void OnPointerClick(const engine::PointerEvent& e) override { Add("click", e); }
    // An entry reads name:what@x, for example "button:down@100". The cast drops the fraction of x,
    // and y is not recorded.
    void Add(const char* what, const engine::PointerEvent& e) {
        log->push_back(node()->name + ":" + what + "@" + std::to_string(static_cast<int>(e.position.x)));
    }
};

class ScriptRun : public ::testing::Test {
protected:
    void SetUp() override { PrefStore::Close(); }
    void TearDown() override { PrefStore::Close(); }

    // The node hangs directly under the scene root, so a script reaches it by its bare name:
    // "button" matches, "Canvas/button" does not. Nodes added later are later siblings, which
    // matters when they overlap.
    Node* Target(const std::string& name, engine::Vec2 at, engine::Vec2 size) {
        Node* n = world.sceneRoot()->AddChild(name);
        n->localPosition = at;
        n->size = size;
        n->raycastTarget = true;
        n->AddComponent<PointerLog>()->log = &log;
        return n;
    }

    struct Outcome {
        ScriptRunner::Step step;
        // This is the value of the running frame clock, so a test that runs several scripts in one
        // world takes the count before each run and subtracts it.
        int64_t frame;  // frames run before the script ended
        std::string error;
    };
    // Runs the script as the program does, calling `afterFrame` after each frame.
    Outcome Run(const std::string& text, const std::function<void()>& afterFrame = {}, int maxFrames = 2000) {
        std::string error;
        auto script = ScriptRunner::FromText(text, error);
        EXPECT_TRUE(script) << error;
        // EXPECT_TRUE records the failure but does not leave the function, so this return is what
        // keeps a null script from being used below.
        if (!script) return {ScriptRunner::Step::Error, 0, error};
        // The limit keeps a script that never ends from hanging the test: 2000 frames are about 33
        // virtual seconds. Reaching it returns RunFrame, which differs from the Quit or Error the
        // tests expect.
        for (int i = 0; i < maxFrames; ++i) {
            // The script is asked before the frame runs, so one with nothing to wait for ends
            // after zero frames, and a change made in afterFrame is seen here before another frame
            // is spent.
            auto step = script->BeforeFrame(world, backend);
            if (step != ScriptRunner::Step::RunFrame) return {step, Time::frameCount, script->error()};
            // A fixed step instead of real time makes the frame counts repeatable: half a second
            // is 30 frames.
            world.Frame(1.0 / 60.0);
            if (afterFrame) afterFrame();
        }
        return {ScriptRunner::Step::RunFrame, Time::frameCount, "still running"};
    }

    engine::HeadlessBackend backend;
    engine::World world;
    // One log for all targets, so the order of calls across different nodes can be checked too.
    std::vector<std::string> log;
};

TEST_F(ScriptRun, WaitAdvancesExactlyItsVirtualSeconds) {
    struct Case {
        const char* script;
        int64_t frames;
    };
    // At 60 frames a second, 0.3 s and 0.2 s are 18 and 12 frames, 30 together, and the quit after
    // them keeps "wait 5" from running. 0.01 s is shorter than one frame of about 0.0167 s and
    // still takes a whole one. A script that runs out of commands ends with Quit, just as one with
    // an explicit quit does.
    const Case cases[] = {{"wait 0.5\n", 30}, {"wait 0\n", 0}, {"wait 0.3\nwait 0.2\nquit\nwait 5\n", 30}, {"wait 0.01\n", 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        int64_t start = Time::frameCount;
        Outcome o = Run(c.script);
        EXPECT_EQ(o.step, ScriptRunner::Step::Quit);
        EXPECT_EQ(o.frame - start, c.frames);
    }
}

TEST_F(ScriptRun, UntilWaitsForItsConditionOrTimesOutNamingTheLine) {
    Node* panel = world.sceneRoot()->AddChild("Canvas")->AddChild("panel");
    panel->SetActive(false);
    struct Case {
        const char* name;
        std::string script;
        int64_t switchAt;  // the panel turns active after this many frames (-1 never)
        ScriptRunner::Step step;
        int64_t frames;
        const char* error;
    };
    const Case cases[] = {
        {"appears", "until Canvas/panel active timeout 2\n", 20, ScriptRunner::Step::Quit, 20, ""},
        {"wildcards", "until **/pan* active\n", 5, ScriptRunner::Step::Quit, 5, ""},
        {"already so", "until Canvas/panel inactive\n", -1, ScriptRunner::Step::Quit, 0, ""},
        {"exists", "until */panel\n", -1, ScriptRunner::Step::Quit, 0, ""},
        {"times out", "wait 0.1\nuntil Canvas/panel active timeout 0.5\n", -1, ScriptRunner::Step::Error, 36,
         "script line 2 (until): timed out after 0.500000 s waiting for Canvas/panel to be active"},
        {"never appears", "until Canvas/missing timeout 1\n", -1, ScriptRunner::Step::Error, 60,
         "script line 1 (until): timed out after 1.000000 s waiting for Canvas/missing"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // An earlier case may have left the panel active, which would end the next wait at once.
        panel->SetActive(false);
        int64_t start = Time::frameCount;
        Outcome o = Run(c.script, [&] {
            if (c.switchAt >= 0 && Time::frameCount - start == c.switchAt) panel->SetActive(true);
        });
        EXPECT_EQ(o.step, c.step);
        EXPECT_EQ(o.frame - start, c.frames);
        // The message is compared only for runs that end in an error; the empty texts in the table
        // are not checked.
        if (c.step == ScriptRunner::Step::Error) {
            EXPECT_EQ(o.error, c.error);
        }
    }
}

TEST_F(ScriptRun, TapGoesThroughTheHitTestAtTheNodesCentre) {
    Target("button", {100, 0}, {80, 40});
    Target("other", {-100, 0}, {80, 40});
    // The last tap lies outside both targets, so it adds nothing to the log and does not stop the
    // script, unlike a tap on a path that matches no node.
    Outcome o = Run("tap button\ntap-at -100 0\ntap-at 300 300\n");
    EXPECT_EQ(o.step, ScriptRunner::Step::Quit);
    EXPECT_EQ(log, (std::vector<std::string>{"button:down@100", "button:up@100", "button:click@100", "other:down@-100",
                                             "other:up@-100", "other:click@-100"}));

    // A node covered by a later sibling does not get the tap.
    log.clear();
    // The mask is centred on 0, so the 100 logged below shows that the tap was still aimed at the
    // button's centre and that the hit test then gave it to the mask.
    Target("mask", {0, 0}, {1000, 1000});
    o = Run("tap button\n");
    EXPECT_EQ(o.step, ScriptRunner::Step::Quit);
    EXPECT_EQ(log, (std::vector<std::string>{"mask:down@100", "mask:up@100", "mask:click@100"}));
}

TEST_F(ScriptRun, ATapOnAPathMatchingNothingStopsWithTheLine) {
    Target("button", {0, 0}, {10, 10});
    Outcome o = Run("wait 0.1\n\ntap Canvas/button\n");
    EXPECT_EQ(o.step, ScriptRunner::Step::Error);
    EXPECT_EQ(o.error, "script line 3 (tap): no node matches Canvas/button");
    EXPECT_TRUE(log.empty());
    o = Run("tap Canvas/\x1b[31mbutton\n");
    EXPECT_EQ(o.error, "script line 1 (tap): no node matches Canvas/\\x1b[31mbutton");
}

TEST_F(ScriptRun, KeysAreDownInTheNextFrame) {
    using engine::Key;
    struct Case {
        const char* script;
        Key key;
    };
    // Two names may stand for one key: back and escape both give Key::Back.
    const Case cases[] = {{"key back\n", Key::Back},     {"key escape\n", Key::Back}, {"key any\n", Key::Other},
                          {"key shift+tab\n", Key::BackTab}, {"key 7\n", Key::Digit7},  {"key h\n", Key::H},
                          {"key space\n", Key::Space}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        std::vector<std::pair<bool, bool>> seen;  // (any, the key) after each frame
        world.Frame(1.0 / 60.0);
        Outcome o = Run(c.script, [&] { seen.emplace_back(Input::AnyKeyDown(), Input::GetKeyDown(c.key)); });
        // One more frame after the script has ended, to show that the key does not stay down. Its
        // entry becomes the last in the list, and the script's own last frame the one before it.
        world.Frame(1.0 / 60.0);
        seen.emplace_back(Input::AnyKeyDown(), Input::GetKeyDown(c.key));
        EXPECT_EQ(o.step, ScriptRunner::Step::Quit);
        // Guards the index below: with fewer than two entries the unsigned size() - 2 would wrap
        // around.
        ASSERT_GE(seen.size(), 2u);
        EXPECT_EQ(seen[seen.size() - 2], std::make_pair(true, true)) << "down in the frame after the command";
        EXPECT_EQ(seen.back(), std::make_pair(false, false)) << "and only in that frame";
    }
}

TEST_F(ScriptRun, DragPressesMovesAlongAndReleasesAtItsEnd) {
    // The strip spans both ends of the drag, so press and release land on the same node and a
    // click follows.
    Target("strip", {0, 0}, {1000, 100});
    std::vector<float> xs;
    int64_t start = Time::frameCount;
    Outcome o = Run("drag -300 0 300 0 0.5\n", [&] {
        // Frames without a touch are skipped, so the list holds only positions while the pointer
        // is reported and may be shorter than the run.
        if (Input::touchCount() > 0) xs.push_back(Input::GetTouch(0).position.x);
    });
    EXPECT_EQ(o.step, ScriptRunner::Step::Quit);
    // Half a second is 30 frames, with a few more to press and release; 31 to 35 are accepted.
    EXPECT_NEAR(static_cast<double>(o.frame - start), 33, 2) << "half a second and the release";
    ASSERT_GE(xs.size(), 20u);
    // Equal neighbours pass as well, so the pointer may rest for a frame but not step back.
    EXPECT_TRUE(std::is_sorted(xs.begin(), xs.end())) << "moves only forward";
    EXPECT_FLOAT_EQ(xs.front(), -300);
    EXPECT_FLOAT_EQ(xs.back(), 300);
    EXPECT_EQ(log.front(), "strip:down@-300");
    EXPECT_EQ(log.back(), "strip:click@300") << "released on the same target";
}

TEST_F(ScriptRun, DumpWritesTheStateAndAScreenshotNeedsARenderer) {
    enginetest::TempDir dir("script-dump");
    world.sceneRoot()->AddChild("Canvas")->AddChild("TableCard");
    std::string file = (dir / "state.json").string();
    Outcome o = Run("wait 0.25\ndump " + file + "\nwait 0.25\nscreenshot " + (dir / "shot.png").string() + "\nquit\n");
    EXPECT_EQ(o.step, ScriptRunner::Step::Error);
    EXPECT_NE(o.error.find("script line 4 (screenshot): a screenshot needs the SDL backend"), std::string::npos) << o.error;
    EXPECT_FALSE(std::filesystem::exists(dir / "shot.png"));
    // With exceptions turned off, malformed text yields a discarded value instead of a throw, and
    // the is_object check below then fails the test cleanly.
    auto dump = nlohmann::json::parse(enginetest::ReadFile(file), nullptr, false);
    ASSERT_TRUE(dump.is_object());
    // The script runs on to 0.5 s after the dump, so 0.25 s and frame 15 show that the state was
    // written when its command ran, not at the end.
    EXPECT_NEAR(dump["time"].get<double>(), 0.25, 1e-6);
    EXPECT_EQ(dump["frame"], 15);
    // Canvas and TableCard are the two nodes: the scene root is neither listed nor part of a path,
    // and a parent comes before its child.
    ASSERT_EQ(dump["nodes"].size(), 2u);
    EXPECT_EQ(dump["nodes"][1]["path"], "Canvas/TableCard");

    o = Run("dump /nonexistent-folder/state.json\n");
    EXPECT_EQ(o.step, ScriptRunner::Step::Error);
    // The last part of the message is the system's own text for a missing folder, so the reason
    // for the failed write must be passed through.
    EXPECT_EQ(o.error,
              "script line 1 (dump): cannot write the state dump to /nonexistent-folder/state.json: No such file or "
              "directory");
}

}  // namespace
}  // namespace scopa
