// The shared presentation pieces on the virtual clock: panels, toasts, the hint, the bonus
// pop-up with sound off, and the paged slider.
#include <gtest/gtest.h>

#include "engine/Audio.h"
#include "engine/Input.h"
#include "engine/Node.h"
#include "engine/Time.h"
#include "presentation/BonusAnim.h"
#include "presentation/ButtonAnim.h"
#include "presentation/CanvasScale.h"
#include "presentation/HintObject.h"
#include "presentation/Panel.h"
#include "presentation/SliderControl.h"
#include "presentation/Toast.h"
#include "presentation/ToastManager.h"
#include "scenario/GameFixture.h"
#include "session/GameControl.h"
#include "settings/GameSettings.h"

using namespace scopa;
using engine::Node;
using engine::Time;

namespace {

// A bare world with one panel: the panel's node slides, with a resting y of 100.
struct PanelWorld {
    scenario::GameFixture g{1, false};
    Node* node = nullptr;
    Panel* panel = nullptr;
    int closes = 0, normals = 0;
    PanelWorld() {
        node = g.world->sceneRoot()->AddChild("panel");
        node->localPosition.y = 100;
        panel = node->AddComponent<Panel>();
        // Counts finished closes whoever asked for them, next to the callback handed to Close. The
        // lambda holds this, so a PanelWorld must stay where it was built.
        panel->callback_normal = [this] { ++normals; };
        // Starts hidden, so that Open itself has to activate the node.
        node->SetActive(false);
    }
};

TEST(Panel, OpenSlidesInAndReopeningRestartsTheSlide) {
    PanelWorld w;
    w.panel->Open();
    EXPECT_TRUE(w.node->activeSelf());
    EXPECT_FLOAT_EQ(w.node->localPosition.y, 50);  // starts dy below its place
    w.g.RunFor(0.15);
    EXPECT_GT(w.node->localPosition.y, 50);
    // Reopened in mid-slide: position and alpha must jump back to their start values at once,
    // before another frame runs, not carry on from where the first slide had got to.
    w.panel->Open();
    EXPECT_FLOAT_EQ(w.node->localPosition.y, 50);
    EXPECT_FLOAT_EQ(w.node->alpha, 0);
    w.g.RunFor(0.3);
    EXPECT_FLOAT_EQ(w.node->localPosition.y, 100);
    EXPECT_FLOAT_EQ(w.node->alpha, 1);
}

TEST(Panel, CloseCallsBackOnceFadedAndNotWhenAlreadyClosed) {
    PanelWorld w;
    w.panel->Open();
    w.g.RunFor(0.4);
    w.panel->Close([&] { ++w.closes; });
    // 0.25 s is still inside the fade, and 0.1 s more is past its end. The callbacks belong to
    // that end, not to the call of Close.
    w.g.RunFor(0.25);
    EXPECT_TRUE(w.node->activeSelf());
    EXPECT_EQ(w.closes, 0);
    w.g.RunFor(0.1);
    EXPECT_FALSE(w.node->activeSelf());
    EXPECT_EQ(w.closes, 1);
    EXPECT_EQ(w.normals, 1);
    w.panel->Close([&] { ++w.closes; });  // already closed: nothing, no callback
    w.g.RunFor(0.5);
    EXPECT_EQ(w.closes, 1);
    EXPECT_EQ(w.normals, 1);
}

TEST(Panel, BackKeyClosesAnOpenPanel) {
    PanelWorld w;
    w.panel->Open();
    w.g.RunFor(0.4);
    engine::Input::KeyDown(engine::Key::Back);
    // 0.4 s covers a whole close. The key passes no callback of its own, so callback_normal is
    // what shows that the close ran.
    w.g.RunFor(0.4);
    EXPECT_FALSE(w.node->activeSelf());
    EXPECT_EQ(w.normals, 1);
}

TEST(Toasts, ShowOneAfterAnotherInOrderEachForThreeSecondsAndItsFade) {
    scenario::GameFixture g;
    ToastManager* m = ToastManager::single;
    ASSERT_NE(m, nullptr);
    Node* toast = m->toast->node();
    m->AddToast("first", "a", {}, 5, 10, 99);
    m->AddToast("second", "b", {}, 1, 50);
    g.Step();
    // Read after the step that brought the first toast up, so the wait measured below is its life,
    // its fade and one frame of 1/60 s, give or take a frame.
    double shown = Time::time;
    EXPECT_TRUE(toast->activeSelf());
    EXPECT_EQ(m->toast->title->text->text, "first");
    // The slide may already have moved a little in this frame, hence the tolerance of 3.
    EXPECT_NEAR(toast->localPosition.y, Toast::kTop, 3);
    g.RunFor(0.6);
    EXPECT_FLOAT_EQ(toast->localPosition.y, Toast::kShown);
    EXPECT_EQ(m->toast->jindu->text->text, "5/10");
    // A life of 99 asked for is still three seconds.
    ASSERT_TRUE(g.RunUntil([&] { return m->toast->title->text->text == "second"; }, 10));
    // The next one starts in the frame after the first has faded.
    EXPECT_NEAR(Time::time - shown, ToastManager::kLife + Toast::kFade + 1.0 / 60, 1.0 / 60);
    EXPECT_NEAR(toast->localPosition.y, Toast::kTop, 3);
    EXPECT_EQ(m->index, 1);
}

TEST(Hint, ShowingAgainRestartsItsDelayAndFade) {
    scenario::GameFixture g;
    HintObject* h = HintObject::single;
    ASSERT_NE(h, nullptr);
    h->SetText("no video");
    h->Show(1);
    g.RunFor(0.9);
    EXPECT_FLOAT_EQ(h->groupCanvas->alpha, 1);
    h->Show(1);  // restarts: the hint stays up 1 s more, then fades 0.5 s
    // Now 1.9 s after the first Show. Without the restart the hint would have faded out at 1.5 s.
    g.RunFor(1.0);
    EXPECT_TRUE(h->node()->activeSelf());
    EXPECT_FLOAT_EQ(h->groupCanvas->alpha, 1);
    // 1.35 s after the second Show, inside the fade that runs from 1 s to 1.5 s; the next run
    // reaches 1.6 s, past its end.
    g.RunFor(0.35);
    EXPECT_LT(h->groupCanvas->alpha, 1);
    g.RunFor(0.25);
    EXPECT_FALSE(h->node()->activeSelf());
}

TEST(BonusAnim, WithSoundOffItStillAnimatesButPlaysNothing) {
    scenario::GameFixture g;
    GameSettings::SetSoundSwitch(false);
    BonusAnim* scopa = GameControl::single->scopa.get();
    // One-shots played before this point must not enter the counts below.
    engine::Audio::ClearHistory();
    scopa->Show();
    Node* n = scopa->node();
    EXPECT_TRUE(n->activeSelf());
    g.RunFor(0.27);
    EXPECT_NEAR(n->localScale.x, 1, 1e-4);
    g.RunFor(0.3 + 0.36);  // the hold, then the rise and fade
    EXPECT_FALSE(n->activeSelf());
    EXPECT_EQ(engine::Audio::CountOneShots("spadebroken"), 0);
    // The same pop-up with sound on: the count of 1 shows that the 0 above came from the switch
    // and not from a wrong clip name. No frame runs in between, so Show itself plays the sound.
    GameSettings::SetSoundSwitch(true);
    scopa->Show();
    EXPECT_EQ(engine::Audio::CountOneShots("spadebroken"), 1);
}

TEST(SliderControl, PagesClampAndADragPastHalfAPageMovesOn) {
    scenario::GameFixture g{1, false};
    Node* n = g.world->sceneRoot()->AddChild("slider");
    auto* s = n->AddComponent<SliderControl>();
    s->count = 15;
    // Fifteen pages spread over 0 to 1 leave 14 gaps, so page p rests at (p - 1) / 14: page 1 at
    // 0, page 15 at 1.
    const float w = 1.0f / 14;
    s->OnButtonClick(15);
    g.RunFor(1.0);
    EXPECT_FLOAT_EQ(s->value, 1.0f);
    s->OnRightClick();  // already on the last page
    EXPECT_EQ(s->page, 15);
    g.RunFor(1.0);
    EXPECT_FLOAT_EQ(s->value, 1.0f);

    // From page 3, a drag of 1.6 pages forward lands two pages on; 0.4 of a page snaps back.
    struct Drag {
        // Distance dragged, in pages; negative goes back.
        float pages;
        int expected;
    };
    // The last case is not plain rounding: 1.2 pages back from page 3 stops at 1.8, nearer page 2,
    // yet it must settle on page 1.
    for (Drag d : {Drag{1.6f, 5}, Drag{0.4f, 3}, Drag{-1.2f, 1}}) {
        // Every case starts from page 3 at rest, because the drag is added to the current value.
        s->OnButtonClick(3);
        g.RunFor(1.0);
        s->OnPointerDown();
        // Moving the value between press and release stands for the drag; the release then picks
        // the page.
        s->value += d.pages * w;
        s->OnPointerUp();
        g.RunFor(1.0);
        EXPECT_EQ(s->page, d.expected) << d.pages;
        EXPECT_NEAR(s->value, static_cast<float>(d.expected - 1) * w, 1e-4) << d.pages;
    }
}

}  // namespace

namespace {

TEST(CanvasScale, WiderThanFourToSevenMatchesTheHeight) {
    struct Row {
        float w, h, match;
    };
    // 1080x1920 is 0.5625 and 720x1260 exactly 4:7, so both give 0. Wider screens give their ratio
    // divided by 4/7, which is not capped at 1: 0.6 gives 1.05 and 0.75 gives 1.3125.
    for (Row r : {Row{1080, 1920, 0}, Row{720, 1260, 0}, Row{1080, 1800, 0.6f / 0.5714286f}, Row{1200, 1600, 0.75f / 0.5714286f}}) {
        EXPECT_NEAR(CanvasScale::MatchFor(r.w / r.h), r.match, 1e-4) << r.w << "x" << r.h;
    }
}

TEST(ButtonAnim, PressShrinksAndReleaseOrExitRestoresMirroredButtonsToo) {
    scenario::GameFixture g{1, false};
    Node* n = g.world->sceneRoot()->AddChild("button");
    n->localScale = {-2, 2, 1};  // a mirrored button keeps its mirroring
    n->size = {100, 100};
    n->raycastTarget = true;
    auto* anim = n->AddComponent<ButtonAnim>();
    anim->OnPointerDown({});
    g.RunFor(0.12);
    // The press scales by 0.95 and keeps the sign; taking a fixed 0.1 off would turn -2 into -2.1
    // and grow the mirrored side.
    EXPECT_NEAR(n->localScale.x, -1.9f, 1e-4);
    EXPECT_NEAR(n->localScale.y, 1.9f, 1e-4);
    // No release is sent: the pointer leaving must be enough to restore the size.
    anim->OnPointerExit({});
    g.RunFor(0.12);
    EXPECT_NEAR(n->localScale.x, -2.0f, 1e-4);
    EXPECT_NEAR(n->localScale.y, 2.0f, 1e-4);
}

}  // namespace
