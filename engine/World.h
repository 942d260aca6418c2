#pragma once
// World: the running game world. It owns the scene roots, the behaviours in creation order,
// the scheduler (delayed calls, coroutines), the tweens and the destroy queue, and runs one
// frame in the fixed order:
//   1 time  2 input  3 pointer dispatch  4 Start, then Update  5 coroutines
//   6 delayed calls  7 tweens  8 removal of destroyed nodes   (9 render, by the backend)
// One world exists at a time; it is reachable through World::current.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Node.h"
#include "engine/NodeCache.h"
#include "engine/Scheduler.h"
#include "engine/Tween.h"

namespace engine {

class Behaviour;
struct AsyncOperation;

class World {
public:
    static World* current;

    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // Advances the clock by dt seconds and runs phases 1-8.
    void Frame(double dt);

    Node* sceneRoot() const { return sceneRoot_.get(); }
    Node* persistentRoot() const { return persistentRoot_.get(); }
    const std::string& sceneName() const { return sceneName_; }

    Scheduler& scheduler() { return scheduler_; }
    TweenRunner& tweens() { return tweens_; }
    NodeCache& nodeCache() { return nodeCache_; }

    // The topmost active raycast target under a canvas point, or null.
    Node* HitTest(Vec2 p) const;
    // The node whose behaviours a press at a canvas point goes to (the nearest handling
    // ancestor of the hit), or null.
    Node* PressTargetAt(Vec2 p) const;
    // How far, in canvas units, a press must move before it is a drag rather than a tap.
    float dragThreshold = 12;
    bool dragging() const { return dragging_; }
    // Nodes matching a "/"-separated path from the scene root; "*" matches one level, "**" any.
    std::vector<Node*> FindNodes(const std::string& pattern) const;
    Node* FindNode(const std::string& pattern) const;

    // Earliest time at which scheduled work becomes due (simulation skips idle frames).
    double NextWorkTime() const;
    size_t behaviourCount() const;

    // Called when the world is torn down, after every object is gone (ResetStatics of the game).
    std::vector<std::function<void()>> onTeardown;

    // ----- used by Node, Behaviour and SceneManager -----
    void RegisterBehaviour(Behaviour* b);
    void UnregisterBehaviour(Behaviour* b);
    void QueueDestroy(Node* n);
    bool IsPending(const Node* n) const;  // part of a scene built but not yet activated
    void DeferAwake(Behaviour* b);
    void AwakeAndEnable(Behaviour* b);

    // Builds a scene into a held-back root; ActivatePending replaces the current scene with it.
    void BuildPending(const std::string& name, const std::function<void(Node*)>& builder);
    void ActivatePending();
    bool hasPending() const { return pendingRoot_ != nullptr; }
    void MakePersistent(Node* n);

    bool inFrame() const { return inFrame_; }
    // Something may have become startable: a behaviour enabled, or a node turned active.
    void NoteStartable(Behaviour* b);
    void NoteStartable(const Node* n);

    std::shared_ptr<AsyncOperation> pendingLoad;
    std::string pendingLoadName;

private:
    void DispatchPointer();
    void RunBehaviours();
    void RemoveDestroyed();
    void DestroyNow(std::unique_ptr<Node> n);
    void DestroySubtreeCallbacks(Node* n);
    void ProcessSceneLoad();

    std::unique_ptr<Node> sceneRoot_;
    std::unique_ptr<Node> persistentRoot_;
    std::unique_ptr<Node> pendingRoot_;
    std::string sceneName_;
    std::string pendingName_;
    std::vector<Behaviour*> pendingAwake_;

    // Behaviours with an Update, in creation order (null entries are compacted); a behaviour
    // without Update costs nothing once started.
    std::vector<Behaviour*> updaters_;
    size_t behaviourCount_ = 0;
    bool behavioursDirty_ = false;
    void CompactBehaviours();
    // Most updaters sit on inactive panels. The Update pass walks the places in updaters_ of
    // those whose node was active when the list was made, and makes it again after an
    // updater's node turned active or an updater came or moved (which happens in few frames).
    std::vector<size_t> awake_;
    bool awakeStale_ = true;
    void CollectAwake(size_t from, size_t to);
    // Behaviours not started yet that may have become startable since the last Start pass:
    // new ones, enabled ones and those on nodes turned active. The many that wait on an
    // inactive panel are not looked at again until something of theirs changes.
    void RunStarts();
    struct StartCandidate {
        uint64_t creation;
        Ref<Behaviour> behaviour;
        bool operator<(const StartCandidate& o) const { return creation > o.creation; }  // heap: earliest on top
    };
    std::vector<StartCandidate> startCandidates_;
    std::vector<StartCandidate> startPass_;  // a heap during a Start pass
    uint64_t nextCreation_ = 0;
    // During a pass: behaviours created in [startCursor_, startLimit_) may still start in it.
    uint64_t startCursor_ = 0, startLimit_ = 0;
    bool inStartPass_ = false;
    std::vector<Ref<Node>> destroyQueue_;

    Scheduler scheduler_;
    TweenRunner tweens_;
    NodeCache nodeCache_;  // destroyed small subtrees, reused by Instantiate

    Ref<Node> pressTarget_;
    bool pressExited_ = false;
    Vec2 pressStart_;
    bool dragging_ = false;
    World* previous_ = nullptr;
    bool inFrame_ = false;
};

}  // namespace engine
