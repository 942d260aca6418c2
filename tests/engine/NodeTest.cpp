// Scene nodes: pointer hit testing, activation callbacks, Instantiate's reference remapping,
// re-parenting and path lookup.
#include <gtest/gtest.h>

#include <functional>

#include <string>
#include <vector>

#include "WorldFixture.h"
#include "engine/Button.h"
#include "engine/Input.h"
#include "engine/Tween.h"

using namespace engine;

namespace {

class Clicks : public Component<Clicks> {
public:
    std::vector<std::string>* log = nullptr;
    bool HandlesPointer() const override { return true; }
    void OnPointerDown(const PointerEvent&) override { log->push_back(node()->name + ":down"); }
    void OnPointerUp(const PointerEvent&) override { log->push_back(node()->name + ":up"); }
    void OnPointerClick(const PointerEvent&) override { log->push_back(node()->name + ":click"); }
    void OnPointerExit(const PointerEvent&) override { log->push_back(node()->name + ":exit"); }
};

// A handler that may also be dragged, logging the drag's points.
class Drags : public Component<Drags> {
public:
    std::vector<std::string>* log = nullptr;
    bool HandlesPointer() const override { return true; }
    bool HandlesDrag() const override { return true; }
    void OnPointerUp(const PointerEvent&) override { log->push_back("up"); }
    void OnPointerClick(const PointerEvent&) override { log->push_back("click"); }
    void OnPointerExit(const PointerEvent&) override { log->push_back("exit"); }
    void OnBeginDrag(const PointerEvent& e) override { log->push_back("begin@" + At(e)); }
    void OnDrag(const PointerEvent& e) override { log->push_back("drag@" + At(e)); }
    void OnEndDrag(const PointerEvent& e) override { log->push_back("end@" + At(e)); }

private:
    static std::string At(const PointerEvent& e) { return std::to_string(static_cast<int>(e.position.x)); }
};

Node* Target(Node* parent, const std::string& name, Vec2 at, Vec2 size, std::vector<std::string>* log) {
    Node* n = parent->AddChild(name);
    n->localPosition = at;
    n->size = size;
    n->raycastTarget = true;
    if (log) n->AddComponent<Clicks>()->log = log;
    return n;
}

void Tap(enginetest::WorldFixture& w, Vec2 p) {
    Input::PointerDown(p);
    Input::PointerUp(p);
    w.Step(2);
}

TEST(HitTest, TopmostRotatedMaskedAndInactive) {
    enginetest::WorldFixture w;
    std::vector<std::string> log;
    Node* below = Target(w.root(), "below", {0, 0}, {200, 100}, &log);
    // A long thin bar turned by 90 degrees covers (0, 80) but not (80, 0).
    Node* bar = Target(w.root(), "bar", {0, 0}, {200, 20}, &log);
    bar->localEulerAngles.z = 90;
    Tap(w, {0, 80});
    Tap(w, {80, 0});
    EXPECT_EQ(log, (std::vector<std::string>{"bar:down", "bar:up", "bar:click", "below:down", "below:up", "below:click"}));

    // A raycast target without a handler swallows the press: nothing under it hears it.
    log.clear();
    Node* mask = Target(w.root(), "mask", {0, 0}, {720, 1260}, nullptr);
    Tap(w, {80, 0});
    EXPECT_TRUE(log.empty());

    // An inactive node is never hit; neither are the children of an inactive parent.
    mask->SetActive(false);
    below->SetActive(false);
    Tap(w, {80, 0});
    EXPECT_TRUE(log.empty());
    Tap(w, {0, 80});
    EXPECT_EQ(log.front(), "bar:down");
}

TEST(HitTest, PressGoesToTheNearestHandlingAncestorAndClickNeedsTheSameTarget) {
    enginetest::WorldFixture w;
    std::vector<std::string> log;
    Node* button = Target(w.root(), "button", {0, 0}, {100, 100}, &log);
    Node* label = Target(button, "label", {0, 0}, {80, 40}, nullptr);
    (void)label;
    Target(w.root(), "other", {300, 0}, {100, 100}, &log);
    Tap(w, {0, 0});
    EXPECT_EQ(log, (std::vector<std::string>{"button:down", "button:up", "button:click"}));

    // Press on the button, move away and release on another node: exit and up, no click.
    log.clear();
    Input::PointerDown({0, 0});
    w.Step();
    Input::PointerMove({300, 0});
    w.Step();
    Input::PointerUp({300, 0});
    w.Step();
    EXPECT_EQ(log, (std::vector<std::string>{"button:down", "button:exit", "button:up"}));
}

// A press that moves the drag threshold from where it went down becomes a drag, wherever the
// pointer then goes; a shorter move stays a tap; a handler that does not drag keeps today's
// exit and click.
TEST(HitTest, APressMovedTwelveUnitsIsADragAndNoClick) {
    struct Case {
        const char* name;
        std::vector<float> moves;  // x of each move after the press at 0, one frame each
        bool draggable;
        std::vector<std::string> log;
    };
    const Case cases[] = {
        {"a move under the threshold", {11}, true, {"up", "click"}},
        {"past it, out of the node and back", {12, 300, 20}, true, {"begin@12", "drag@12", "drag@300", "drag@20", "up", "end@20"}},
        {"a handler that does not drag", {12, 300}, false, {"exit", "up"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        enginetest::WorldFixture w;
        std::vector<std::string> log;
        Node* n = Target(w.root(), "card", {0, 0}, {100, 100}, nullptr);
        if (c.draggable) n->AddComponent<Drags>()->log = &log;
        else n->AddComponent<Clicks>()->log = &log;
        Target(w.root(), "other", {300, 0}, {100, 100}, nullptr);
        Input::PointerDown({0, 0});
        w.Step();
        for (float x : c.moves) {
            Input::PointerMove({x, 0});
            w.Step();
            EXPECT_EQ(World::current->dragging(), c.draggable && x >= 12) << x;
        }
        Input::PointerUp({c.moves.back(), 0});
        w.Step();
        std::erase(log, n->name + ":down");
        if (!c.draggable)
            for (auto& line : log) line = line.substr(line.find(':') + 1);
        EXPECT_EQ(log, c.log);
        EXPECT_FALSE(World::current->dragging());
    }
}

class Lifecycle : public Component<Lifecycle> {
public:
    static std::vector<std::string>* next;  // the log a new behaviour writes to
    std::vector<std::string>* log = next;
    void Awake() override { log->push_back("awake"); }
    void OnEnable() override { log->push_back("enable"); }
    void Start() override { log->push_back("start"); }
    void Update() override {
        if (log->empty() || log->back() != "update") log->push_back("update");
    }
    void OnDisable() override { log->push_back("disable"); }
    void OnDestroy() override { log->push_back("destroy"); }
};
std::vector<std::string>* Lifecycle::next = nullptr;

TEST(Lifecycle, AncestorActivationDrivesEnableAndDisable) {
    enginetest::WorldFixture w;
    std::vector<std::string> log;
    Node* parent = w.root()->AddChild("parent");
    Node* child = parent->AddChild("child");
    Node* hiddenChild = parent->AddChild("hidden");
    hiddenChild->SetActive(false);
    parent->SetActive(false);

    Lifecycle::next = &log;
    child->AddComponent<Lifecycle>();
    std::vector<std::string> hiddenLog;
    Lifecycle::next = &hiddenLog;
    hiddenChild->AddComponent<Lifecycle>();
    hiddenLog.clear();

    w.Step();
    EXPECT_EQ(log, (std::vector<std::string>{"awake"}));  // inactive: no OnEnable, Start or Update
    parent->SetActive(true);
    EXPECT_EQ(log, (std::vector<std::string>{"awake", "enable"}));
    w.Step();
    EXPECT_EQ(log, (std::vector<std::string>{"awake", "enable", "start", "update"}));
    parent->SetActive(false);
    EXPECT_EQ(log.back(), "disable");
    EXPECT_TRUE(hiddenLog.empty());  // its own flag keeps it off through the parent's changes
    parent->SetActive(true);
    Destroy(parent);
    w.Step();
    EXPECT_EQ(log.back(), "destroy");
    EXPECT_EQ(w.root()->childCount(), 0);
}

// Start runs in creation order. A Start that turns another waiting behaviour's node active
// starts it in the same pass when it was created later, and in the next frame when earlier;
// one created during the pass waits for the next frame as well.
class Starter : public Component<Starter> {
public:
    static std::vector<std::string>* log;
    std::string name;
    std::function<void()> onStart;
    void Start() override {
        log->push_back(name);
        if (onStart) onStart();
    }
};
std::vector<std::string>* Starter::log = nullptr;

TEST(Lifecycle, StartRunsInCreationOrderAndSeesWhatAnEarlierStartWoke) {
    enginetest::WorldFixture w;
    std::vector<std::string> log;
    Starter::log = &log;
    auto make = [&](const std::string& name, bool active) {
        Node* n = w.root()->AddChild(name);
        n->SetActive(active);
        auto* s = n->AddComponent<Starter>();
        s->name = name;
        return s;
    };
    Starter* early = make("early", false);
    Starter* waker = make("waker", true);
    Starter* late = make("late", false);
    make("untouched", false);
    waker->onStart = [&] {
        early->node()->SetActive(true);
        late->node()->SetActive(true);
        make("newborn", true);
    };
    w.Step();
    EXPECT_EQ(log, (std::vector<std::string>{"waker", "late"}));
    w.Step();
    EXPECT_EQ(log, (std::vector<std::string>{"waker", "late", "early", "newborn"}));
    w.Step(3);
    EXPECT_EQ(log.size(), 4u);  // the inactive one never starts
}

// Update runs in creation order over the behaviours there were when the pass began. One whose
// node an earlier Update turns active runs in the same pass when it comes later, and in the
// next frame when earlier; one turned inactive is passed over at once.
class Updater : public Component<Updater> {
public:
    static std::vector<std::string>* log;
    std::string name;
    std::function<void()> onUpdate;
    void Update() override {
        log->push_back(name);
        if (onUpdate) onUpdate();
    }
};
std::vector<std::string>* Updater::log = nullptr;

TEST(Lifecycle, UpdateRunsInCreationOrderAndSeesWhatAnEarlierUpdateWoke) {
    enginetest::WorldFixture w;
    std::vector<std::string> log;
    Updater::log = &log;
    auto make = [&](const std::string& name) {
        auto* u = w.root()->AddChild(name)->AddComponent<Updater>();
        u->name = name;
        return u;
    };
    Updater* early = make("early");
    Updater* waker = make("waker");
    Updater* late = make("late");
    Updater* sleeper = make("sleeper");
    Updater* hidden = make("hidden");
    w.Step();  // every one starts and updates once
    for (Updater* u : {early, late, hidden}) u->node()->SetActive(false);
    make("spacer");
    w.Step();  // a frame with three of them inactive
    log.clear();
    waker->onUpdate = [&] {
        early->node()->SetActive(true);
        late->node()->SetActive(true);
        sleeper->node()->SetActive(false);
        make("newborn");
        waker->onUpdate = nullptr;
    };
    w.Step();
    EXPECT_EQ(log, (std::vector<std::string>{"waker", "late", "spacer"}));
    log.clear();
    w.Step();
    EXPECT_EQ(log, (std::vector<std::string>{"early", "waker", "late", "spacer", "newborn"}));
}

class Holder : public Component<Holder> {
public:
    Ref<Node> inside;
    Ref<Node> outside;
    Ref<Holder> peer;
    std::vector<Ref<Node>> list;
    int value = 0;
};

TEST(Instantiate, ReferencesIntoTheCopyPointToTheCopy) {
    enginetest::WorldFixture w;
    Node* outsideNode = w.root()->AddChild("outside");
    Node* tmpl = w.root()->AddChild("template");
    Node* part = tmpl->AddChild("part");
    Holder* h = tmpl->AddComponent<Holder>();
    Holder* partHolder = part->AddComponent<Holder>();
    h->inside = part;
    h->outside = outsideNode;
    h->peer = partHolder;
    h->list = {part, outsideNode};
    h->value = 7;
    tmpl->localPosition = {10, 20};

    Node* parent = w.root()->AddChild("parent");
    Node* copy = Instantiate(*tmpl, parent);
    Holder* ch = copy->GetComponent<Holder>();
    ASSERT_NE(ch, nullptr);
    EXPECT_EQ(copy->parent(), parent);
    EXPECT_EQ(ch->value, 7);
    EXPECT_EQ(ch->inside.get(), copy->Find("part"));
    EXPECT_EQ(ch->outside.get(), outsideNode);
    EXPECT_EQ(ch->peer.get(), copy->Find("part")->GetComponent<Holder>());
    EXPECT_EQ(ch->list[0].get(), copy->Find("part"));
    EXPECT_EQ(ch->list[1].get(), outsideNode);
    EXPECT_EQ(copy->localPosition, (Vec3{10, 20, 0}));
    // The original is untouched.
    EXPECT_EQ(h->inside.get(), part);

    // A handle reads null once its target is gone.
    Ref<Holder> copied = ch;
    Destroy(copy);
    w.Step();
    EXPECT_FALSE(copied);
    Ref<Node> keep = part;
    Destroy(tmpl);
    w.Step();
    EXPECT_FALSE(keep);
}

// Far more than the two nodes of a card: a chain forty deep, each link pointing at the next.
TEST(Instantiate, ADeepSubtreeRemapsEveryReference) {
    enginetest::WorldFixture w;
    Node* tmpl = w.root()->AddChild("chain");
    std::vector<Holder*> links{tmpl->AddComponent<Holder>()};
    for (int i = 1; i < 40; ++i) {
        Node* n = links.back()->node()->AddChild("link" + std::to_string(i));
        Holder* h = n->AddComponent<Holder>();
        links.back()->inside = n;
        links.back()->peer = h;
        links.push_back(h);
    }
    links.back()->peer = links.front();  // back to the top: a reference into the copy as well

    Node* copy = Instantiate(*tmpl, w.root());
    Holder* h = copy->GetComponent<Holder>();
    for (int i = 1; i < 40; ++i) {
        ASSERT_TRUE(h->inside);
        EXPECT_TRUE(h->inside->IsChildOf(copy));
        EXPECT_EQ(h->peer.get(), h->inside->GetComponent<Holder>());
        h = h->peer.get();
    }
    EXPECT_EQ(h->peer.get(), copy->GetComponent<Holder>());
}

// A destroyed copy's objects make the next copy of the same shape, which must be just what a
// new one would be: the original's properties and fields, references into itself, the whole
// lifecycle; and the old copy is gone for everyone who held it, its pending work with it.
TEST(Instantiate, ADestroyedCopyIsReusedAsIfNew) {
    std::vector<std::string> log;  // outlives the world, whose teardown still writes to it
    enginetest::WorldFixture w;
    Lifecycle::next = &log;
    Node* tmpl = w.root()->AddChild("card");
    tmpl->SetActive(false);
    tmpl->localPosition = {10, 20};
    Node* img = tmpl->AddChild("img");
    Holder* h = tmpl->AddComponent<Holder>();
    h->inside = img;
    h->value = 7;
    tmpl->AddComponent<Lifecycle>();

    Node* first = Instantiate(*tmpl, w.root());
    first->SetActive(true);
    Ref<Node> oldNode = first;
    Ref<Holder> oldHolder = first->GetComponent<Holder>();
    first->GetComponent<Holder>()->value = 99;
    first->Find("img")->localEulerAngles = {0, 90, 0};
    bool invoked = false;
    first->GetComponent<Holder>()->Invoke("late", 0.5f, [&] { invoked = true; });
    Tween::MoveLocalX(first, 500, 1.0f);
    w.Step();
    Destroy(first);
    w.Step();
    EXPECT_EQ(w.world->nodeCache().size(), 1u);

    log.clear();
    Node* second = Instantiate(*tmpl, w.root());
    EXPECT_EQ(second, first);  // the same objects: nothing was allocated for the nodes
    EXPECT_EQ(w.world->nodeCache().size(), 0u);
    EXPECT_FALSE(oldNode);
    EXPECT_FALSE(oldHolder);
    Holder* sh = second->GetComponent<Holder>();
    EXPECT_EQ(sh->value, 7);
    EXPECT_EQ(sh->inside.get(), second->Find("img"));
    EXPECT_EQ(second->Find("img")->localEulerAngles, (Vec3{0, 0, 0}));
    EXPECT_FALSE(second->activeSelf());
    second->SetActive(true);
    w.RunUntil(2);
    EXPECT_FALSE(invoked);
    EXPECT_EQ(second->localPosition, (Vec3{10, 20, 0}));  // the old copy's tween is gone
    EXPECT_EQ(log, (std::vector<std::string>{"awake", "enable", "start", "update"}));
    Destroy(second);
    w.Step();
    EXPECT_EQ(log.back(), "destroy");

    // Another shape (here one more behaviour) is built new.
    tmpl->AddComponent<Clicks>();
    Node* third = Instantiate(*tmpl, w.root());
    EXPECT_EQ(w.world->nodeCache().size(), 1u);
    EXPECT_NE(third->GetComponent<Clicks>(), nullptr);
}

class SpecialHolder : public Holder {};

TEST(Node, GetComponentFindsABehaviourByItsOwnClassOrABaseInOrder) {
    enginetest::WorldFixture w;
    Node* n = w.root()->AddChild("n");
    Clicks* clicks = n->AddComponent<Clicks>();
    SpecialHolder* special = n->AddComponent<SpecialHolder>();
    Holder* plain = n->AddChild("child")->AddComponent<Holder>();
    EXPECT_EQ(n->GetComponent<Clicks>(), clicks);
    EXPECT_EQ(n->GetComponent<SpecialHolder>(), special);
    EXPECT_EQ(n->GetComponent<Holder>(), special);
    EXPECT_EQ(n->GetComponent<Behaviour>(), clicks);
    EXPECT_EQ(plain->node()->GetComponent<SpecialHolder>(), nullptr);
    EXPECT_EQ(n->GetComponentsInChildren<Holder>(), (std::vector<Holder*>{special, plain}));
}

TEST(Node, SetParentKeepsTheWorldPlaceAndPathsMatchWildcards) {
    enginetest::WorldFixture w;
    Node* a = w.root()->AddChild("a");
    a->localPosition = {100, 50};
    a->localEulerAngles.z = 90;
    a->localScale = {2, 2, 1};
    Node* b = w.root()->AddChild("b");
    b->localPosition = {10, 10};
    Vec3 before = b->position();
    b->SetParent(a);
    EXPECT_NEAR(b->position().x, before.x, 1e-3f);
    EXPECT_NEAR(b->position().y, before.y, 1e-3f);
    EXPECT_NEAR(b->worldRotationZ(), 0, 1e-3f);
    EXPECT_NEAR(b->lossyScale().x, 1, 1e-5f);

    Node* hand = a->AddChild("Hand");
    hand->AddChild("d7");
    hand->AddChild("c1");
    EXPECT_EQ(w.world->FindNodes("**/Hand/d7").size(), 1u);
    EXPECT_EQ(w.world->FindNodes("a/*/c1").size(), 1u);
    EXPECT_EQ(w.world->FindNodes("a/Hand/*").size(), 2u);
    EXPECT_EQ(w.world->FindNode("a/Hand/d7")->Path(), "a/Hand/d7");
    EXPECT_TRUE(w.world->FindNodes("**/missing").empty());
}

// Setting one world coordinate is exactly SetPosition of position() with it changed, under
// a turned, scaled and shifted parent (and a parent that only shifts), and with no parent.
TEST(Node, SettingOneWorldCoordinateKeepsTheOthersExactly) {
    enginetest::WorldFixture w;
    Node* turned = w.root()->AddChild("turned");
    turned->localPosition = {33.3f, -7.1f, 0.25f};
    turned->localEulerAngles.z = 37;
    turned->localScale = {1.3f, 0.7f, 1};
    Node* shifted = turned->AddChild("shifted");
    shifted->localPosition = {5.5f, 9.25f, 0.1f};
    for (Node* n : {shifted->AddChild("card"), w.root()->AddChild("free")}) {
        n->localPosition = {12.7f, -3.9f, 0.3f};
        Node* twin = n->parent()->AddChild("twin");
        twin->localPosition = n->localPosition;
        for (int axis : {0, 1}) {
            Vec3 p = twin->position();
            (axis == 0 ? p.x : p.y) = 71.1f;
            twin->SetPosition(p);
            if (axis == 0) n->SetPositionX(71.1f);
            else n->SetPositionY(71.1f);
            EXPECT_EQ(n->localPosition.x, twin->localPosition.x) << n->name << " axis " << axis;
            EXPECT_EQ(n->localPosition.y, twin->localPosition.y) << n->name << " axis " << axis;
            EXPECT_EQ(n->localPosition.z, twin->localPosition.z) << n->name << " axis " << axis;
        }
    }
}

TEST(Button, ClickRaisesItsEventAndACopyStartsUnwired) {
    enginetest::WorldFixture w;
    Node* n = Target(w.root(), "btn", {0, 0}, {50, 50}, nullptr);
    Button* b = n->AddComponent<Button>();
    int clicks = 0;
    b->onClick.Subscribe([&] { ++clicks; });
    Tap(w, {0, 0});
    EXPECT_EQ(clicks, 1);
    b->interactable = false;
    Tap(w, {0, 0});
    EXPECT_EQ(clicks, 1);
    Node* copy = Instantiate(*n, w.root());
    EXPECT_TRUE(copy->GetComponent<Button>()->onClick.empty());
}

}  // namespace
