// The app away (the window lost its focus or was minimised, the phone went to the background)
// as the headless backend reports it: the game control sets the pause, so a computer seat
// whose turn comes waits and nothing is heard; on the return play goes on at once, unless a
// panel that pauses the game is still open.
#include <gtest/gtest.h>

#include "engine/Application.h"
#include "engine/Audio.h"
#include "engine/Input.h"
#include "engine/Node.h"
#include "engine/headless/HeadlessBackend.h"
#include "match/ChoseBanner.h"
#include "match/Dealer.h"
#include "match/PlayerInfo.h"
#include "presentation/Card.h"
#include "scenario/GameFixture.h"
#include "scoring/RoundRig.h"
#include "session/GameControl.h"

using namespace scopa;

namespace {

int EffectsHeard() {
    int n = 0;
    for (auto& e : engine::Audio::history())
        if (e.kind == engine::AudioEvent::OneShot) ++n;
    return n;
}

class AppPause : public ::testing::Test {
protected:
    void Away(bool away) {
        backend.PostAway(away);
        backend.PumpEvents();
    }
    engine::HeadlessBackend backend;  // outlives the world, as in the program
};

TEST_F(AppPause, AComputerSeatWaitsSilentlyWhileTheAppIsAwayAndPlaysOnItsReturn) {
    scenario::GameFixture g(6);
    g.Step();
    ASSERT_TRUE(scenario::WaitForHumansTurn(g));
    Dealer* d = Dealer::single;
    PlayerInfo* next = d->players[1].get();
    ASSERT_EQ(next->state().cardlist.size(), 3u);
    g.Tap(d->player_main->HandCard[0]->node());
    ASSERT_FALSE(d->choseBanner->node()->activeSelf()) << "this deal offers a capture choice; pick another seed";

    Away(true);  // during the play's animation
    EXPECT_TRUE(GameControl::pause);
    const int heard = EffectsHeard();
    g.RunFor(10);
    EXPECT_TRUE(next->myTurn);
    EXPECT_EQ(next->state().cardlist.size(), 3u);
    EXPECT_EQ(EffectsHeard(), heard) << "muted while away";

    Away(false);
    EXPECT_FALSE(GameControl::pause);
    EXPECT_TRUE(g.RunUntil([&] { return next->state().cardlist.size() == 2; }, 0.1));
    g.RunFor(1);
    EXPECT_GT(EffectsHeard(), heard) << "the computer's card is heard again";
}

TEST_F(AppPause, APanelLeftOpenKeepsTheGamePausedAfterTheReturn) {
    scenario::GameFixture g(6);
    g.Step();
    ASSERT_TRUE(scenario::WaitForHumansTurn(g));
    g.Tap(g.Find("Canvas/TopUI/settingBtn"));
    g.RunFor(0.5);
    ASSERT_TRUE(GameControl::pause);
    Away(true);
    Away(false);
    EXPECT_TRUE(GameControl::pause) << "the settings panel is still open";
    engine::Input::KeyDown(engine::Key::Back);
    g.Step();
    EXPECT_TRUE(g.RunUntil([] { return !GameControl::pause; }, 1));
}

TEST_F(AppPause, ATableOpenedWhileTheAppIsAwayStartsPaused) {
    Away(true);
    scenario::GameFixture g(6);
    g.Step();
    EXPECT_TRUE(GameControl::pause);
    Away(false);
    EXPECT_FALSE(GameControl::pause);
    EXPECT_TRUE(scenario::WaitForHumansTurn(g));
}

}  // namespace
