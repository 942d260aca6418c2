// Multicast events whose subscribers come and go while the event is being raised (a panel
// closing itself from a language change, a subscriber joining from inside a callback).
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/Event.h"

using engine::Event;

namespace {

// An event, the tokens of its subscribers and a log of their calls travel together, so that a
// table entry can change the subscriptions from inside a callback. EventRaise subscribes a, b and
// c, raises 1 and then 2, and compares the log after each raise; an entry joins subscriber and
// value, as in "b2". The EventTokens tests use events of their own for token identity and nested
// raises.
struct Subscribers {
    Event<int> event;
    std::vector<std::string> calls;
    Event<int>::Token a = 0, b = 0, c = 0, added = 0;
};

struct RaiseCase {
    const char* name;
    // What subscriber "a" (the first) does when it is called during the first raise.
    std::function<void(Subscribers&)> duringFirstRaise;
    std::vector<std::string> firstRaise;
    std::vector<std::string> secondRaise;
};

void PrintTo(const RaiseCase& c, std::ostream* os) { *os << c.name; }

// A removal counts at once: with c unsubscribed by a, "c1" is already missing. An addition waits
// for the next raise, so "new2" appears but "new1" does not. A subscriber that removes itself does
// not make b or c lose their turn.
const RaiseCase kRaiseCases[] = {
    {"NothingChanges", [](Subscribers&) {}, {"a1", "b1", "c1"}, {"a2", "b2", "c2"}},
    {"UnsubscribesItself", [](Subscribers& s) { s.event.Unsubscribe(s.a); }, {"a1", "b1", "c1"}, {"b2", "c2"}},
    {"UnsubscribesALaterOne", [](Subscribers& s) { s.event.Unsubscribe(s.c); }, {"a1", "b1"}, {"a2", "b2"}},
    {"AddsOne",
     [](Subscribers& s) {
         if (s.added == 0) s.added = s.event.Subscribe([&s](int v) { s.calls.push_back("new" + std::to_string(v)); });
     },
     {"a1", "b1", "c1"},
     {"a2", "b2", "c2", "new2"}},
    {"AddsOneAndRemovesItAtOnce",
     [](Subscribers& s) {
         if (s.added == 0) {
             s.added = s.event.Subscribe([&s](int v) { s.calls.push_back("new" + std::to_string(v)); });
             // The token must already work although its subscriber has not been called yet;
             // otherwise "new2" would show up in the second raise.
             s.event.Unsubscribe(s.added);
         }
     },
     {"a1", "b1", "c1"},
     {"a2", "b2", "c2"}},
    {"ClearsEveryone", [](Subscribers& s) { s.event.Clear(); }, {"a1"}, {}},
    {"UnsubscribesAnUnknownToken", [](Subscribers& s) { s.event.Unsubscribe(12345); }, {"a1", "b1", "c1"}, {"a2", "b2", "c2"}},
};

class EventRaise : public ::testing::TestWithParam<RaiseCase> {};

TEST_P(EventRaise, ChangesTakeEffectAsDocumented) {
    Subscribers s;
    int raise = 0;
    // Subscribed first because calls follow subscription order: the change made here happens
    // before b and c have had their turn.
    s.a = s.event.Subscribe([&](int v) {
        s.calls.push_back("a" + std::to_string(v));
        // Only the first call makes the change, so the second raise shows its lasting effect.
        if (++raise == 1) GetParam().duringFirstRaise(s);
    });
    s.b = s.event.Subscribe([&](int v) { s.calls.push_back("b" + std::to_string(v)); });
    s.c = s.event.Subscribe([&](int v) { s.calls.push_back("c" + std::to_string(v)); });
    s.event.Raise(1);
    EXPECT_EQ(s.calls, GetParam().firstRaise);
    s.calls.clear();
    s.event.Raise(2);
    EXPECT_EQ(s.calls, GetParam().secondRaise);
}

INSTANTIATE_TEST_SUITE_P(Subscribers, EventRaise, ::testing::ValuesIn(kRaiseCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(EventTokens, AreDistinctAndNeverReused) {
    Event<> e;
    int calls = 0;
    auto t1 = e.Subscribe([&] { ++calls; });
    e.Unsubscribe(t1);
    // Adds 10 where the first subscriber adds 1, so the total tells which of them ran.
    auto t2 = e.Subscribe([&] { calls += 10; });
    EXPECT_NE(t1, t2);
    EXPECT_NE(t1, 0u) << "0 is what an unsubscribed holder keeps";
    e.Unsubscribe(t1);  // the old token must not remove the new subscriber
    e.Raise();
    EXPECT_EQ(calls, 10);
    e.Unsubscribe(t2);
    EXPECT_TRUE(e.empty());
    e.Raise();  // with no subscribers nothing happens
    EXPECT_EQ(calls, 10);
}

TEST(EventTokens, ASubscriberMayRaiseTheEventAgain) {
    Event<int> e;
    std::vector<int> seen;
    e.Subscribe([&](int depth) {
        // Logged before the nested raise, which gives 1, 2, 3; the depth check ends the recursion
        // at 3.
        seen.push_back(depth);
        if (depth < 3) e.Raise(depth + 1);
    });
    e.Raise(1);
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3}));
}

}  // namespace
