// Loading a scene in the background: it is built but held back until activation is allowed,
// then replaces the old scene while the nodes kept with DontDestroyOnLoad live on.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "WorldFixture.h"
#include "engine/SceneManager.h"

using namespace engine;

namespace {

// Records life-cycle calls as "node:Call" strings in one shared list, in the order in which they
// happen, and compares that list with what loading a scene should cause. Two small scenes
// registered by name put probes on their nodes; SetUp makes scene A live with one step, and the
// tests then load scene B, or an unknown name, and step the world frame by frame. Activation takes
// effect during a step, so results are read after one. The list outlives each test and has to be
// cleared before it is used.
std::vector<std::string> gLife;

// Update is counted and not written to the list, so that an empty list can mean "nothing woke or
// died" while scene A keeps running.
class LifeProbe : public Component<LifeProbe> {
public:
    void Awake() override { gLife.push_back(node()->name + ":Awake"); }
    void OnEnable() override { gLife.push_back(node()->name + ":OnEnable"); }
    void Start() override { gLife.push_back(node()->name + ":Start"); }
    void Update() override { ++updates; }
    void OnDestroy() override { gLife.push_back(node()->name + ":OnDestroy"); }
    int updates = 0;
};

// Tells whether a call happened at all, not when or how often; tests of order read the list
// itself.
bool Has(const std::string& entry) { return std::find(gLife.begin(), gLife.end(), entry) != gLife.end(); }

void RegisterTestScenes() {
    SceneManager::Register("SceneManagerTestA", [](Node* root) {
        root->AddChild("a_keep")->AddComponent<LifeProbe>();
        root->AddChild("a_gone")->AddComponent<LifeProbe>();
    });
    SceneManager::Register("SceneManagerTestB", [](Node* root) {
        Node* canvas = root->AddChild("b_canvas");
        canvas->AddComponent<LifeProbe>();
        canvas->AddChild("b_child")->AddComponent<LifeProbe>();
    });
}

class SceneLoading : public ::testing::Test {
protected:
    void SetUp() override {
        // The previous test's world is destroyed after its TearDown and may add entries then, so
        // the list is emptied here too.
        gLife.clear();
        RegisterTestScenes();
        SceneManager::LoadScene("SceneManagerTestA");
        // One step, so that A is the live scene when a test body starts.
        w.Step();
    }
    void TearDown() override { gLife.clear(); }
    enginetest::WorldFixture w;
};

TEST_F(SceneLoading, AsyncLoadHoldsActivationThenReplacesTheSceneKeepingPersistentNodes) {
    ASSERT_EQ(SceneManager::activeScene(), "SceneManagerTestA");
    Node* keep = w.world->FindNode("a_keep");
    ASSERT_NE(keep, nullptr);
    SceneManager::DontDestroyOnLoad(keep);
    // These references turn false when their node is destroyed. After the activation goneRef has
    // to be asked, not the raw goneProbe pointer.
    Ref<Node> keepRef(keep), goneRef(w.world->FindNode("a_gone"));
    auto* keepProbe = keep->GetComponent<LifeProbe>();
    auto* goneProbe = goneRef->GetComponent<LifeProbe>();
    bool goneInvokeRan = false;
    // The delay has to outlast the 30 held frames: the call must still be waiting when its owner
    // is destroyed.
    goneProbe->Invoke("Late", 1.0f, [&] { goneInvokeRan = true; });
    int changes = 0;
    auto token = SceneManager::activeSceneChanged().Subscribe([&] { ++changes; });

    auto op = SceneManager::LoadSceneAsync("SceneManagerTestB");
    // Drops the entries A made while waking, so that whatever stands in the list after the steps
    // came from the waiting time.
    gLife.clear();
    w.Step(30);
    // Built and waiting: nothing of B has woken, A runs on.
    EXPECT_FLOAT_EQ(op->progress, 0.9f);
    EXPECT_FALSE(op->isDone);
    EXPECT_EQ(SceneManager::activeScene(), "SceneManagerTestA");
    // The message is evaluated only when the check fails, and then the list has a first entry.
    EXPECT_TRUE(gLife.empty()) << gLife.front();
    EXPECT_EQ(w.world->FindNode("b_canvas"), nullptr) << "a held-back scene is not searchable";
    EXPECT_TRUE(goneRef);
    EXPECT_GE(goneProbe->updates, 30);
    EXPECT_EQ(changes, 0);

    // Setting the flag is not the activation itself; the following step carries it out.
    op->allowSceneActivation = true;
    w.Step();
    EXPECT_TRUE(op->isDone);
    EXPECT_FLOAT_EQ(op->progress, 1.0f);
    EXPECT_EQ(SceneManager::activeScene(), "SceneManagerTestB");
    EXPECT_EQ(changes, 1);
    EXPECT_FALSE(goneRef) << "the old scene is gone";
    EXPECT_TRUE(Has("a_gone:OnDestroy"));
    EXPECT_TRUE(keepRef) << "kept with DontDestroyOnLoad";
    EXPECT_FALSE(Has("a_keep:OnDestroy"));
    EXPECT_EQ(w.world->FindNode("a_keep"), keep) << "a persistent node stays searchable";
    ASSERT_NE(w.world->FindNode("b_canvas/b_child"), nullptr);
    EXPECT_TRUE(Has("b_canvas:Awake") && Has("b_child:Awake") && Has("b_canvas:OnEnable"));

    // Counted from here, so that 60 steps must give exactly 60 updates, one per frame with none
    // lost or doubled.
    int keptUpdates = keepProbe->updates;
    w.Step(60);
    EXPECT_TRUE(Has("b_canvas:Start") && Has("b_child:Start"));
    EXPECT_EQ(keepProbe->updates, keptUpdates + 60) << "the persistent behaviour keeps running";
    EXPECT_FALSE(goneInvokeRan) << "the delayed call died with its owner";
    // The callback refers to a local variable, so it must be removed before the test returns.
    SceneManager::activeSceneChanged().Unsubscribe(token);
}

TEST_F(SceneLoading, EveryAwakeOfTheNewSceneRunsBeforeAnyOnEnable) {
    auto op = SceneManager::LoadSceneAsync("SceneManagerTestB");
    // Allowed before the first step, so there is no waiting time and the wake-up order can be read
    // directly.
    op->allowSceneActivation = true;
    gLife.clear();
    w.Step(2);
    std::vector<std::string> wake;
    // Takes the first four entries of B's nodes. A's OnDestroy and B's later Start calls stay out
    // of the comparison.
    for (auto& e : gLife)
        if (e.rfind("b_", 0) == 0 && wake.size() < 4) wake.push_back(e);
    EXPECT_EQ(wake, (std::vector<std::string>{"b_canvas:Awake", "b_child:Awake", "b_canvas:OnEnable", "b_child:OnEnable"}));
    EXPECT_TRUE(Has("a_gone:OnDestroy"));
}

TEST_F(SceneLoading, AnUnknownSceneFinishesAtOnceAndChangesNothing) {
    auto op = SceneManager::LoadSceneAsync("NoSuchScene");
    EXPECT_TRUE(op->isDone);
    w.Step(3);
    EXPECT_EQ(SceneManager::activeScene(), "SceneManagerTestA");
    EXPECT_NE(w.world->FindNode("a_gone"), nullptr);
}

}  // namespace
