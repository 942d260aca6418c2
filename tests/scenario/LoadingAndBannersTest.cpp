// The loading screen's timing, and the timings of the end-of-round banner and the victory
// animation, on the virtual clock.
#include <gtest/gtest.h>

#include "GameFixture.h"
#include "engine/ParticleEmitter.h"
#include "match/Dealer.h"
#include "match/FinishAnim.h"
#include "match/PlayerInfo.h"
#include "presentation/CardViewCtrl.h"
#include "scoring/EndPanel.h"
#include "scoring/WinAnim.h"
#include "services/FlurryNetwork.h"
#include "session/Loader.h"
#include "settings/GameSettings.h"

using namespace scopa;
using engine::Time;

namespace {

TEST(Loading, TheTableTakesOverOnceTheBarIsFullAndTheNetworkIsCheckedOnceOnTheSecondFrame) {
    scenario::GameFixture g(1, false);
    engine::SceneManager::LoadScene("Loading");
    auto* net = g.Find("Canvas/Loader")->GetComponent<FlurryNetwork>();
    auto* loader = g.Find("Canvas/Loader")->GetComponent<Loader>();
    g.Step();
    EXPECT_EQ(net->checks, 0);
    g.Step();
    EXPECT_EQ(net->checks, 1);
    // The bar reaches 0.6 after about 1.2 s; the card pictures load then, before the switch.
    ASSERT_TRUE(g.RunUntil([&] { return loader->p >= 0.6f; }, 5));
    EXPECT_NEAR(Time::time, 1.2 + 2.0 / 60, 2.0 / 60);
    g.Step();
    EXPECT_TRUE(CardViewCtrl::isloaded);
    // The loading screen's objects go with it: read the count while it still shows.
    ASSERT_TRUE(g.RunUntil([&] { return loader->p > 0.9f; }, 5));
    EXPECT_EQ(net->checks, 1);
    EXPECT_EQ(engine::SceneManager::activeScene(), "Loading");
    ASSERT_TRUE(g.RunUntil([] { return engine::SceneManager::activeScene() == "Main"; }, 5));
    EXPECT_NEAR(Time::time, 1.75, 3.0 / 60);
}

// A round that ends the match with the given result code, played out at factor 0.
void PlayToTheEnd(scenario::GameFixture& g, int code) {
    g.Step();
    GameSettings::SetAnimSpeed(-1);  // the banner and the victory are not scaled by the game speed
    Dealer* d = Dealer::single;
    d->player_main->isAi = true;
    bool ended = false;
    Dealer::afterRound = [&] { ended = true; };
    d->NewGame(2, "OneRound");
    ASSERT_TRUE(g.RunUntil([&] { return d->GetAllPlayerCount() == 0 && d->match().baseCard.empty(); }, 200));
    ASSERT_TRUE(g.RunUntil([&] { return d->IsInvoking(Dealer::kEndGame); }, 20));
    // Force the result through the test entry of the match end.
    d->CancelInvoke(Dealer::kEndGame);
    d->Finish(code);
    (void)ended;
}

TEST(Banner, AWonMatchDropsTheBannerFillsTheBarAndOpensTheResultsAfter2_8s) {
    scenario::GameFixture g;
    PlayToTheEnd(g, 1);
    Dealer* d = Dealer::single;
    FinishAnim* f = d->finishAnim.get();
    double t0 = Time::time;
    EXPECT_TRUE(f->node()->activeSelf());
    EXPECT_FALSE(EndPanel::single->node()->activeSelf());
    // The drop takes 1 s; the bar then fades in (0.2 s) and fills for animTime; the banner
    // hides 0.3 s after that.
    ASSERT_TRUE(g.RunUntil([&] { return f->updating; }, 3));
    EXPECT_NEAR(Time::time - t0, 1.2, 2.0 / 60);
    ASSERT_TRUE(g.RunUntil([&] { return !f->node()->activeSelf(); }, 3));
    EXPECT_NEAR(Time::time - t0, 1.2 + 1.3, 2.0 / 60);
    ASSERT_TRUE(g.RunUntil([] { return EndPanel::single->node()->activeSelf(); }, 3));
    EXPECT_NEAR(Time::time - t0, 2.8, 1.0 / 60);
}

TEST(Banner, AnotherRoundShowsTheBannerWithoutExperienceAndTheResultsAfter1_8s) {
    scenario::GameFixture g;
    PlayToTheEnd(g, 100);
    Dealer* d = Dealer::single;
    FinishAnim* f = d->finishAnim.get();
    double t0 = Time::time;
    ASSERT_TRUE(g.RunUntil([&] { return !f->node()->activeSelf(); }, 3));
    EXPECT_NEAR(Time::time - t0, 1.2, 2.0 / 60);  // the drop, then a 0.2 s fade
    EXPECT_FALSE(f->updating);
    ASSERT_TRUE(g.RunUntil([] { return EndPanel::single->node()->activeSelf(); }, 3));
    EXPECT_NEAR(Time::time - t0, 1.8, 1.0 / 60);
}

TEST(Victory, TheBurstStartsTheParticlesAndTheTitleLandsWithItsStars) {
    scenario::GameFixture g;
    PlayToTheEnd(g, 1);
    WinAnim* w = EndPanel::single->winAnim.get();
    ASSERT_TRUE(g.RunUntil([&] { return w->node()->activeSelf(); }, 4));
    double t0 = Time::time;
    EXPECT_FALSE(w->p1->isPlaying());
    ASSERT_TRUE(g.RunUntil([&] { return w->p1->isPlaying(); }, 1));
    EXPECT_NEAR(Time::time - t0, 0.15, 1.0 / 60);
    EXPECT_TRUE(w->p2->isPlaying() && w->p3->isPlaying());
    ASSERT_TRUE(g.RunUntil([&] { return w->p0->aliveCount() > 0; }, 1));
    EXPECT_NEAR(Time::time - t0, 0.65, 1.0 / 60);
    EXPECT_FLOAT_EQ(w->win->localScale.x, 1);
    // Hiding the animation stops the emission; what is alive fades out.
    w->node()->SetActive(false);
    EXPECT_FALSE(w->p1->isPlaying());
}

}  // namespace
