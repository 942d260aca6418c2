// A hand card dragged on the real table scene: released above the hand it plays exactly as a
// tap (the same capture, the same pause before the next seat, the choice and its lifted card);
// released on the hand it slides back; a short move stays a tap; a card that a tap would not
// play does not move.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "engine/Input.h"
#include "engine/Node.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "match/ChoseBanner.h"
#include "match/Dealer.h"
#include "match/HandDrag.h"
#include "match/PlayerInfo.h"
#include "platform/PrefStore.h"
#include "presentation/KeyboardFocus.h"
#include "scenario/GameFixture.h"
#include "scenario/TableSetup.h"
#include "tutorial/GuideBanner.h"
#include "tutorial/GuideManager.h"

namespace scopa {
namespace {

using engine::Input;
using engine::Node;
using engine::Vec2;
using scenario::GameFixture;
using scenario::Names;

// The human holds the 5, the 9 and the 7; the 9 takes the 4, the 2 and the 3, the 7 offers a
// choice (the ace, the 4 and the 2, or the 4 and the 3).
Dealer* Position(GameFixture& g, bool humansTurn = true) {
    Dealer* d = scenario::DealWithoutPlay(g, 2);
    scenario::SetPosition(d, {{"c-1", "c-4", "h-2", "d-3"}, {{"s-5", "c-9", "d-7"}, {"h-10", "s-6", "d-8"}}});
    g.RunFor(0.5);
    if (humansTurn) scenario::GiveTurn(d, 0);
    g.Step();
    return d;
}

Node* HandCard(GameFixture& g, const char* name) { return g.Find(std::string("Canvas/player_main/handTrans/") + name); }

// Presses at `from`, moves to `to` over `frames` frames; releases there unless told to hold.
void Drag(GameFixture& g, Vec2 from, Vec2 to, int frames = 10, bool release = true) {
    Input::PointerDown(from);
    g.Step();
    for (int i = 1; i <= frames; ++i) {
        float t = static_cast<float>(i) / static_cast<float>(frames);
        Input::PointerMove({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
        g.Step();
    }
    if (!release) return;
    Input::PointerUp(to);
    g.Step();
}

std::optional<double> NextPlayerDue(GameFixture& g) {
    for (auto& p : g.world->scheduler().PendingInvokes())
        if (p.name == Dealer::kNextPlayer) return p.due;
    return std::nullopt;
}

// The same play by a tap and by a drag released over the table: the same capture into the
// same pile, and the next seat called after the same pause from the release.
TEST(CardDrag, ReleasedAboveTheHandItPlaysAsATap) {
    struct Outcome {
        Names pile, table;
        double pause = -1;
    };
    auto play = [](bool drag) {
        GameFixture g(11);
        Dealer* d = Position(g);
        Node* nine = HandCard(g, "c9");
        Vec2 at = nine->position().xy();
        if (drag) {
            Drag(g, at, {40, 80}, 10, false);
            EXPECT_TRUE(engine::World::current->dragging());
            // Lifted, in front of the table, following the pointer.
            EXPECT_NEAR(nine->position().y, 80, 100) << "under the pointer, where it was taken";
            EXPECT_EQ(nine->parent()->name, "Canvas");
            EXPECT_GT(nine->lossyScale().x, 1.12f);
            Input::PointerUp({40, 80});
        } else {
            Input::PointerDown(at);
            Input::PointerUp(at);
            g.Step();
        }
        double released = engine::Time::time;
        g.Step();
        Outcome o;
        o.pile = d->player_main->state().PointCard;
        o.table = scenario::LiveTable(d);
        if (auto due = NextPlayerDue(g)) o.pause = *due - released;
        return o;
    };
    Outcome tap = play(false), drag = play(true);
    EXPECT_EQ(tap.pile, (Names{"c-9", "c-4", "h-2", "d-3"}));
    EXPECT_EQ(drag.pile, tap.pile);
    EXPECT_EQ(drag.table, tap.table);
    EXPECT_GT(tap.pause, 0);
    EXPECT_NEAR(drag.pause, tap.pause, 1e-9);
}

TEST(CardDrag, AChoiceOpensAndItsCardWaitsLiftedInTheHand) {
    GameFixture g(12);
    Dealer* d = Position(g);
    PlayerInfo* me = d->player_main.get();
    Node* seven = HandCard(g, "d7");
    Drag(g, seven->position().xy(), {-100, 100});
    ASSERT_TRUE(d->choseBanner->node()->activeSelf());
    EXPECT_EQ(d->choseBanner->targetCard.get(), seven->GetComponent<Card>());
    g.RunFor(0.5);
    EXPECT_EQ(seven->parent(), me->handTrans.get());
    float x, y, angle;
    me->HandPlace(seven->GetComponent<Card>()->index, x, y, angle);
    EXPECT_NEAR(seven->localPosition.x, x, 0.01f);
    EXPECT_NEAR(seven->localPosition.y, y + ChoseBanner::kLift, 0.01f);
    g.Tap(g.Find("Canvas/choseBanner/layout/group_1"));
    EXPECT_FALSE(d->choseBanner->node()->activeSelf());
    EXPECT_EQ(me->state().PointCard.front(), "d-7") << "taken with the set chosen";
}

// Released on the hand, or refused: nothing is played and the card is back in its place.
TEST(CardDrag, BackOnTheHandOrRefusedNothingIsPlayed) {
    struct Case {
        const char* name;
        bool humansTurn;
        Vec2 to;  // from the card's centre
        bool moves;
    };
    const Case cases[] = {
        {"released on the hand", true, {60, 30}, true},
        {"released below the hand", true, {0, -150}, true},
        {"at the computer's turn", false, {0, 500}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameFixture g(13);
        Dealer* d = Position(g, c.humansTurn);
        PlayerInfo* me = d->player_main.get();
        Node* five = HandCard(g, "s5");
        Vec2 home = five->position().xy();
        Drag(g, home, home + c.to, 10, false);
        EXPECT_EQ(!(five->position().xy() == home), c.moves);
        Input::PointerUp(home + c.to);
        g.RunFor(0.5);
        EXPECT_EQ(me->HandCard.size(), 3u);
        EXPECT_EQ(scenario::LiveTable(d), (Names{"c-1", "c-4", "h-2", "d-3"}));
        EXPECT_FALSE(d->choseBanner->node()->activeSelf());
        EXPECT_EQ(five->parent(), me->handTrans.get());
        EXPECT_NEAR(five->position().x, home.x, 0.01f);
        EXPECT_NEAR(five->position().y, home.y, 0.01f);
        EXPECT_NEAR(five->lossyScale().x, 1.12f, 0.001f);
    }
}

// A press that moves less than the drag threshold is a tap; while a card is dragged the keys
// wait.
TEST(CardDrag, AShortMoveIsATapAndKeysWaitDuringADrag) {
    GameFixture g(14);
    Dealer* d = Position(g);
    Node* nine = HandCard(g, "c9");
    Vec2 at = nine->position().xy();
    Drag(g, at, at + Vec2{0, 60}, 6, false);
    Input::KeyDown(engine::Key::Enter);
    Input::KeyDown(engine::Key::Digit1);
    g.Step(3);
    EXPECT_EQ(d->player_main->HandCard.size(), 3u) << "no key played a card during the drag";
    Input::PointerUp(at);
    g.RunFor(0.5);
    EXPECT_EQ(d->player_main->HandCard.size(), 3u);

    Drag(g, at, at + Vec2{8, 6}, 3);
    EXPECT_EQ(d->player_main->state().PointCard, (Names{"c-9", "c-4", "h-2", "d-3"})) << "played as a tap";
}

// In the guide only the card its step names can be dragged: the others lie under its mask.
TEST(CardDrag, TheGuideTakesOnlyTheCardItNames) {
    auto dir = std::filesystem::temp_directory_path() / ("scopa-drag-guide-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    {
        GameFixture g(21, false, scenario::Store::Empty);
        ASSERT_TRUE(PrefStore::Open(dir.string()));
        engine::SceneManager::LoadScene("Main");
        g.RunFor(6);
        g.Tap(g.Find("Canvas/StartTheme/body/confirm"));
        g.RunFor(0.4);
        GuideManager* guide = GuideManager::single;
        g.Tap(guide->guideBanner->buttons->Find("yes"));
        PlayerInfo* me = Dealer::single->player_main.get();
        ASSERT_TRUE(g.RunUntil([&] { return !guide->highlightTarget.empty() && me->myTurn; }, 30));
        g.RunFor(0.5);
        Node* four = HandCard(g, "c4");
        Vec2 home = four->position().xy();
        Drag(g, home, {0, 100});
        g.RunFor(0.5);
        EXPECT_EQ(me->HandCard.size(), 3u);
        EXPECT_TRUE(four->position().xy() == home);
        Node* copy = g.Find("Canvas/Guide/mask/d6");
        ASSERT_NE(copy, nullptr);
        Drag(g, copy->position().xy(), {0, 100});
        EXPECT_EQ(me->HandCard.size(), 2u);
        EXPECT_EQ(me->state().PointCard, (Names{"d-6", "h-6"}));
        EXPECT_FALSE(guide->mask->activeSelf());
    }
    PrefStore::Close();
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace scopa
