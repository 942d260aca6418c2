/*
 * Each frame moves the clock and the pointer forward, lets behaviours start and update, runs
 * scheduled work and tweens, and only then removes destroyed nodes and switches scenes. Callbacks
 * may create, disable or destroy objects at nearly every step, so lists are copied, held through
 * Refs or walked by position instead of being changed under a loop. New behaviours get a rising
 * creation number that orders Start, and those that update also get a place in updaters_. A new
 * scene is built under a separate root with its Awake calls held back, then replaces the old one
 * in one step.
 */
#include "engine/World.h"

#include <fnmatch.h>

#include <algorithm>
#include <array>
#include <limits>

#include "engine/Behaviour.h"
#include "engine/Input.h"
#include "engine/MainThread.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"

namespace engine {

World* World::current = nullptr;

// The world takes over current before it creates its roots and remembers the one it displaced.
// Nested worlds must therefore be destroyed in reverse order of creation, or current would end up
// on the wrong one.
World::World() : previous_(current) {
    current = this;
    Time::Reset();
    Input::Reset();
    sceneRoot_ = std::make_unique<Node>("Scene");
    persistentRoot_ = std::make_unique<Node>("DontDestroyOnLoad");
}

World::~World() {
    // Callbacks run during teardown must reach this world, even if another was current until now.
    current = this;
    if (pendingRoot_) {
        // The list holds raw pointers into the pending tree, so it is emptied before that tree is
        // freed.
        pendingAwake_.clear();
        pendingRoot_.reset();
    }
    // Both trees get their callbacks before either is freed, so an OnDestroy in the scene can
    // still reach persistent nodes.
    DestroySubtreeCallbacks(sceneRoot_.get());
    DestroySubtreeCallbacks(persistentRoot_.get());
    scheduler_.Clear();
    tweens_.Clear();
    sceneRoot_.reset();
    persistentRoot_.reset();
    updaters_.clear();
    awake_.clear();
    awakeStale_ = true;
    startCandidates_.clear();
    startPass_.clear();
    for (auto& f : onTeardown) f();
    MainThread::Clear();  // work for the scene just torn down
    Input::Reset();
    current = previous_;
}

void World::Frame(double dt) {
    inFrame_ = true;
    // 1. time
    Time::deltaTime = static_cast<float>(dt);
    // The full double dt is added here; the float in deltaTime is only for per-frame use, so its
    // rounding does not add up in the clock.
    Time::time += dt;
    ++Time::frameCount;
    // 2. input, 3. pointer dispatch
    Input::BeginFrame();
    DispatchPointer();
    // 4. Start, then Update
    RunBehaviours();
    // 5. coroutines, 6. work handed over from other threads, then delayed calls, 7. tweens
    scheduler_.RunCoroutines(Time::time, Time::frameCount);
    MainThread::Drain();
    scheduler_.RunInvokes(Time::time);
    tweens_.Run(Time::time);
    // 8. removal of destroyed nodes
    RemoveDestroyed();
    // These follow the removal so that work bound to nodes destroyed in this frame is dropped in
    // the same frame.
    scheduler_.DropDead();
    tweens_.DropDead();
    // The scene switch comes last because it frees the whole old tree, which the earlier phases
    // still walk.
    ProcessSceneLoad();
    inFrame_ = false;
}

void World::RegisterBehaviour(Behaviour* b) {
    b->registered_ = true;
    // The number must be set before NoteStartable compares it. A behaviour registered during a
    // Start pass gets a number at or above startLimit_ and so waits for the next pass.
    b->creation_ = nextCreation_++;
    ++behaviourCount_;
    NoteStartable(b);
    if (b->WantsUpdate()) {
        awakeStale_ = true;
        updaters_.push_back(b);
        // The stored index is the place plus one, so 0 can mean "not an updater": the first
        // updater sits at updaters_[0] and gets 1.
        b->worldIndex_ = updaters_.size();
    }
}

void World::UnregisterBehaviour(Behaviour* b) {
    if (!b->registered_) return;
    b->registered_ = false;
    --behaviourCount_;
    if (b->worldIndex_ != 0 && b->worldIndex_ <= updaters_.size() && updaters_[b->worldIndex_ - 1] == b) {
        // The slot is emptied, not erased, because a running Update pass holds positions in this
        // vector. CompactBehaviours closes the gap later.
        updaters_[b->worldIndex_ - 1] = nullptr;
        behavioursDirty_ = true;
    }
    b->worldIndex_ = 0;
}

size_t World::behaviourCount() const { return behaviourCount_; }

// Closes the gaps and renumbers: from A, null, C the list becomes A, C, and C's worldIndex_ goes
// from 3 to 2. The positions in awake_ no longer fit after that, so it is marked stale. Must not
// run inside the Update pass, which relies on fixed positions.
void World::CompactBehaviours() {
    if (!behavioursDirty_) return;
    std::erase(updaters_, nullptr);
    awakeStale_ = true;
    for (size_t i = 0; i < updaters_.size(); ++i) updaters_[i]->worldIndex_ = i + 1;
    behavioursDirty_ = false;
}

void World::AwakeAndEnable(Behaviour* b) {
    b->awoken_ = true;
    // Awake may destroy its own behaviour; the handle outlives it and tells whether b may still be
    // touched.
    auto handle = b->GetHandle();
    b->Awake();
    if (!handle->target) return;
    if (b->enabled_ && b->node_->activeInHierarchy() && !b->enabledCalled_) {
        // Set before the call and tested above, so OnEnable is not repeated if Awake itself
        // already caused it.
        b->enabledCalled_ = true;
        b->OnEnable();
    }
}

// The pointers are raw: a behaviour listed here must stay alive until ActivatePending has turned
// the list into Refs.
void World::DeferAwake(Behaviour* b) { pendingAwake_.push_back(b); }

bool World::IsPending(const Node* n) const {
    if (!pendingRoot_) return false;
    const Node* r = n;
    while (r->parent()) r = r->parent();
    return r == pendingRoot_.get();
}

// The same behaviour may be noted several times; RunStarts skips the extra entries once started_
// is set. With startCursor_ 6 and startLimit_ 10, a behaviour created as number 8 joins the
// running pass, while numbers 4 and 10 wait for the next one.
void World::NoteStartable(Behaviour* b) {
    if (!b || b->started_) return;
    // During a Start pass a behaviour created before the pass and after the one starting
    // now still starts in this pass, as if the pass walked every waiting behaviour in order.
    if (inStartPass_ && b->creation_ >= startCursor_ && b->creation_ < startLimit_) {
        startPass_.push_back({b->creation_, b});
        std::push_heap(startPass_.begin(), startPass_.end());
        return;
    }
    startCandidates_.push_back({b->creation_, b});
}

void World::NoteStartable(const Node* n) {
    // Called for every node that turns active.
    for (auto& b : n->behaviours()) {
        if (b->worldIndex_ != 0) awakeStale_ = true;  // an updater
        NoteStartable(b.get());
    }
}

void World::RunStarts() {
    if (startCandidates_.empty()) return;
    // Noting during the pass can add to startCandidates_, so the pass works on its own list and
    // leaves the other free for the next frame.
    startPass_.swap(startCandidates_);
    startCandidates_.clear();
    std::make_heap(startPass_.begin(), startPass_.end());
    inStartPass_ = true;
    startCursor_ = 0;
    startLimit_ = nextCreation_;
    while (!startPass_.empty()) {
        std::pop_heap(startPass_.begin(), startPass_.end());
        StartCandidate c = std::move(startPass_.back());
        startPass_.pop_back();
        Behaviour* b = c.behaviour.get();
        if (!b || b->started_) continue;
        if (c.creation >= startLimit_ || !b->awoken_) {
            startCandidates_.push_back(std::move(c));  // for the next pass
            continue;
        }
        // The cursor also moves past behaviours that cannot start. If number 3 is disabled and the
        // Start of number 7 enables it, the cursor is already 8 and number 3 waits for the next
        // frame; had 3 enabled 7, then 7 would start in this pass.
        startCursor_ = c.creation + 1;
        // One that cannot start now is noted again when it is enabled or its node turns active.
        if (!b->enabled_ || !b->node_->activeInHierarchy()) continue;
        // Set before the call, so that anything Start does to its own node or behaviour does not
        // note it again.
        b->started_ = true;
        b->Start();
    }
    inStartPass_ = false;
}

// Stores positions, not pointers, so an updater removed later in the pass shows up as null.
// Whether a behaviour is enabled is left to RunBehaviours, which is why enabling one does not make
// the list stale.
void World::CollectAwake(size_t from, size_t to) {
    awake_.clear();
    for (size_t i = from; i < to; ++i)
        if (updaters_[i] && updaters_[i]->node_->activeInHierarchy()) awake_.push_back(i);
    awakeStale_ = false;
}

void World::RunBehaviours() {
    RunStarts();
    // The updaters there were when the pass began, in creation order, each looked at as it comes.
    size_t n = updaters_.size();
    if (awakeStale_) CollectAwake(0, n);
    bool partial = false;
    for (size_t k = 0; k < awake_.size(); ++k) {
        size_t i = awake_[k];
        Behaviour* b = updaters_[i];
        // The list may be several frames old and nodes that turned inactive stay in it, so
        // everything is tested again here.
        if (!b || !b->started_ || !b->enabled_ || !b->node_->activeInHierarchy()) continue;
        b->Update();
        if (awakeStale_) {
            // An updater's node turned active: the ones after this that are active now run in this pass.
            CollectAwake(i + 1, n);
            partial = true;
            // Wraps to 0 with the loop's increment, so the walk begins at the front of the new
            // list. Example: of 5 updaters, number 2 turns on 1 and 4; CollectAwake(3, 5) yields
            // only 4, and 1 waits for the next frame.
            k = static_cast<size_t>(-1);
        }
    }
    if (partial) awakeStale_ = true;  // the list holds only the pass's tail
}

namespace {
// Later children lie on top, so they are tested first and the node itself last. A child can be hit
// outside its parent's bounds, but an inactive node hides its whole subtree.
Node* HitIn(Node* n, Vec2 p) {
    if (!n->activeSelf()) return nullptr;
    auto& ch = n->children();
    for (auto it = ch.rbegin(); it != ch.rend(); ++it)
        if (Node* h = HitIn(it->get(), p)) return h;
    if (n->raycastTarget && n->ContainsWorldPoint(p)) return n;
    return nullptr;
}

Node* HandlerOf(Node* hit) {
    for (Node* n = hit; n; n = n->parent())
        for (auto& b : n->behaviours())
            if (b->enabled() && b->HandlesPointer()) return n;
    return nullptr;
}

template <class F>
void ForHandlers(Node* n, F f, bool (Behaviour::*handles)() const = &Behaviour::HandlesPointer) {
    // Copy first: a handler may change the node's behaviours.
    std::vector<Ref<Behaviour>> targets;
    for (auto& b : n->behaviours())
        if (b->enabled() && ((*b).*handles)()) targets.emplace_back(b.get());
    // A target destroyed by an earlier handler is skipped through its Ref; one merely disabled
    // meanwhile is still called.
    for (auto& t : targets)
        if (t) f(*t);
}

bool HandlesDrag(Node* n) {
    for (auto& b : n->behaviours())
        if (b->enabled() && b->HandlesDrag()) return true;
    return false;
}

float Distance(Vec2 a, Vec2 b) { return std::hypot(a.x - b.x, a.y - b.y); }
}  // namespace

Node* World::HitTest(Vec2 p) const {
    // Persistent nodes lie above the whole scene.
    if (Node* h = HitIn(persistentRoot_.get(), p)) return h;
    return HitIn(sceneRoot_.get(), p);
}

Node* World::PressTargetAt(Vec2 p) const {
    // Only the topmost hit counts: if neither it nor an ancestor handles the pointer, the press
    // goes nowhere, even when a handler lies beneath.
    Node* hit = HitTest(p);
    return hit ? HandlerOf(hit) : nullptr;
}

// Follows the first touch only. The node chosen at Began receives all later events of the press
// wherever the finger goes; if it is destroyed meanwhile, the rest of the press is ignored.
void World::DispatchPointer() {
    if (Input::touchCount() == 0) return;
    Touch t = Input::GetTouch(0);
    PointerEvent ev{t.position, 0};
    switch (t.phase) {
        case TouchPhase::Began: {
            Node* handler = PressTargetAt(t.position);
            pressTarget_ = handler;
            pressExited_ = false;
            pressStart_ = t.position;
            dragging_ = false;
            if (handler) ForHandlers(handler, [&](Behaviour& b) { b.OnPointerDown(ev); });
            break;
        }
        case TouchPhase::Moved: {
            Node* target = pressTarget_.get();
            if (!target) break;
            if (dragging_) {
                ForHandlers(target, [&](Behaviour& b) { b.OnDrag(ev); }, &Behaviour::HandlesDrag);
                break;
            }
            // After leaving its target a press can no longer become a drag, but it still gets
            // OnPointerUp, and a click if it is released back over the target.
            if (pressExited_) break;
            // With a threshold of 12, a move by (7, 10) is about 12.2 long and starts a drag; (8,
            // 8) is about 11.3 and does not. This is tested before the exit, so a fast move off a
            // draggable node is a drag.
            if (Distance(t.position, pressStart_) >= dragThreshold && HandlesDrag(target)) {
                dragging_ = true;
                ForHandlers(target, [&](Behaviour& b) { b.OnBeginDrag(ev); }, &Behaviour::HandlesDrag);
                ForHandlers(target, [&](Behaviour& b) { b.OnDrag(ev); }, &Behaviour::HandlesDrag);
                break;
            }
            if (PressTargetAt(t.position) != target) {
                pressExited_ = true;
                ForHandlers(target, [&](Behaviour& b) { b.OnPointerExit(ev); });
            }
            break;
        }
        case TouchPhase::Stationary: break;
        case TouchPhase::Ended: {
            Node* target = pressTarget_.get();
            // The press state is cleared before any handler runs, so handlers already see
            // dragging() as false.
            pressTarget_ = nullptr;
            bool dragged = dragging_;
            dragging_ = false;
            if (!target) break;
            ForHandlers(target, [&](Behaviour& b) { b.OnPointerUp(ev); });
            if (dragged) {
                ForHandlers(target, [&](Behaviour& b) { b.OnEndDrag(ev); }, &Behaviour::HandlesDrag);
                break;
            }
            // Tested after OnPointerUp, which may have hidden the target or covered it.
            if (target->activeInHierarchy() && PressTargetAt(t.position) == target)
                ForHandlers(target, [&](Behaviour& b) { b.OnPointerClick(ev); });
            break;
        }
    }
}

void World::QueueDestroy(Node* n) { destroyQueue_.emplace_back(n); }

namespace {
// Refs to the objects of a node's list, taken before callbacks run; a short list (a card has
// one child and one behaviour) stays on the stack.
template <class T>
class RefList {
public:
    // The objects are never split between the two stores: four fit in inline_, while with five all
    // of them go to more_.
    explicit RefList(const std::vector<std::unique_ptr<T>>& objects) : size_(objects.size()) {
        if (size_ > kInline) more_.reserve(size_);
        for (size_t i = 0; i < size_; ++i) {
            if (size_ > kInline) more_.emplace_back(objects[i].get());
            else inline_[i] = objects[i].get();
        }
    }
    size_t size() const { return size_; }
    const Ref<T>& operator[](size_t i) const { return size_ > kInline ? more_[i] : inline_[i]; }

private:
    static constexpr size_t kInline = 4;
    size_t size_;
    std::array<Ref<T>, kInline> inline_;
    std::vector<Ref<T>> more_;
};
}  // namespace

// Children come before their parent, and OnDisable before OnDestroy. Each flag is cleared before
// its call, so a second walk over the same subtree does not repeat the callbacks.
void World::DestroySubtreeCallbacks(Node* n) {
    if (!n) return;
    // Held as Refs: a callback may destroy what the lists name.
    RefList<Node> kids(n->children());
    for (size_t i = 0; i < kids.size(); ++i)
        if (Node* c = kids[i].get()) DestroySubtreeCallbacks(c);
    RefList<Behaviour> list(n->behaviours());
    for (size_t i = 0; i < list.size(); ++i) {
        Behaviour* b = list[i].get();
        if (!b) continue;
        if (b->enabledCalled_) {
            b->enabledCalled_ = false;
            b->OnDisable();
        }
        if (b->awoken_) {
            b->awoken_ = false;
            b->OnDestroy();
        }
    }
}

void World::DestroyNow(std::unique_ptr<Node> n) {
    if (n) nodeCache_.Keep(std::move(n));
}

void World::RemoveDestroyed() {
    while (!destroyQueue_.empty()) {
        // An OnDestroy may queue more nodes. They land in the emptied queue and are handled by the
        // next round of the outer loop, still in this frame.
        auto queue = std::move(destroyQueue_);
        destroyQueue_.clear();
        for (auto& ref : queue) {
            Node* n = ref.get();
            if (!n) continue;
            DestroySubtreeCallbacks(n);
            if (!ref) continue;
            // Nodes without a parent, such as the world's roots, are not removed here.
            if (n->parent()) DestroyNow(n->Detach());
        }
    }
    CompactBehaviours();
}

void World::BuildPending(const std::string& name, const std::function<void(Node*)>& builder) {
    // The root is in place before the builder runs, so IsPending already recognises the nodes
    // built under it.
    pendingRoot_ = std::make_unique<Node>(name);
    pendingName_ = name;
    pendingAwake_.clear();
    builder(pendingRoot_.get());
}

// The old scene is taken down completely, callbacks included, before the new one is registered.
// Behaviours are numbered in the order they were deferred, which becomes their Start order. When
// called from ProcessSceneLoad, their Start runs in the next frame.
void World::ActivatePending() {
    if (!pendingRoot_) return;
    DestroySubtreeCallbacks(sceneRoot_.get());
    sceneRoot_.reset();
    scheduler_.DropDead();
    tweens_.DropDead();
    CompactBehaviours();
    sceneRoot_ = std::move(pendingRoot_);
    sceneName_ = pendingName_;
    auto wake = std::move(pendingAwake_);
    pendingAwake_.clear();
    std::vector<Ref<Behaviour>> refs;
    for (Behaviour* b : wake) {
        RegisterBehaviour(b);
        // Held as Refs because one behaviour's Awake or OnEnable may destroy another that is still
        // waiting its turn.
        refs.emplace_back(b);
    }
    // Every Awake first, so that single-instance slots are set before any OnEnable reads them.
    for (auto& r : refs)
        if (Behaviour* b = r.get()) {
            b->awoken_ = true;
            b->Awake();
        }
    for (auto& r : refs)
        if (Behaviour* b = r.get())
            if (b->enabled_ && b->node_->activeInHierarchy() && !b->enabledCalled_) {
                b->enabledCalled_ = true;
                b->OnEnable();
            }
    SceneManager::activeSceneChanged().Raise();
}

void World::MakePersistent(Node* n) {
    if (!n || n->parent() == persistentRoot_.get()) return;
    n->SetParent(persistentRoot_.get(), true);
}

// A load has two steps: building, after which progress stands at 0.9, and activation, which waits
// until allowSceneActivation is set. Both happen in the same frame if it is set already.
void World::ProcessSceneLoad() {
    if (!pendingLoad) return;
    if (!pendingRoot_) {
        const SceneManager::Builder* b = SceneManager::Find(pendingLoadName);
        if (!b) {
            pendingLoad.reset();
            return;
        }
        BuildPending(pendingLoadName, *b);
        pendingLoad->progress = 0.9f;
    }
    if (pendingLoad->allowSceneActivation) {
        auto op = pendingLoad;
        // Released before activation, so a load requested by a callback of the new scene is kept
        // and not wiped out afterwards.
        pendingLoad.reset();
        ActivatePending();
        op->progress = 1.0f;
        op->isDone = true;
    }
}

namespace {
// Empty parts are dropped, so "/A//B/" gives A and B, and an empty string gives no parts.
std::vector<std::string> SplitPath(const std::string& s) {
    std::vector<std::string> out;
    size_t start = 0;
    while (start <= s.size()) {
        size_t slash = s.find('/', start);
        std::string part = s.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        if (!part.empty()) out.push_back(part);
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return out;
}

void Match(Node* n, const std::vector<std::string>& parts, size_t i, std::vector<Node*>& out) {
    // n matched parts[0..i); test its children against parts[i].
    if (i == parts.size()) {
        // With more than one "**" in a pattern the same node can be reached in several ways, so it
        // is added only once.
        if (std::find(out.begin(), out.end(), n) == out.end()) out.push_back(n);
        return;
    }
    const std::string& p = parts[i];
    if (p == "**") {
        Match(n, parts, i + 1, out);  // zero levels
        // The index stays on "**" while going down, which lets it cover any number of levels.
        for (auto& c : n->children()) Match(c.get(), parts, i, out);
        return;
    }
    for (auto& c : n->children())
        if (p == "*" || fnmatch(p.c_str(), c->name.c_str(), 0) == 0) Match(c.get(), parts, i + 1, out);
}
}  // namespace

// Scene nodes come before persistent ones in the result, and inactive nodes are included.
std::vector<Node*> World::FindNodes(const std::string& pattern) const {
    std::vector<Node*> out;
    auto parts = SplitPath(pattern);
    if (parts.empty()) return out;
    Match(sceneRoot_.get(), parts, 0, out);
    Match(persistentRoot_.get(), parts, 0, out);
    // Matching the root itself (zero-level "**") is not a node of the scene.
    std::erase_if(out, [&](Node* n) { return n == sceneRoot_.get() || n == persistentRoot_.get(); });
    return out;
}

Node* World::FindNode(const std::string& pattern) const {
    auto v = FindNodes(pattern);
    return v.empty() ? nullptr : v.front();
}

// A queued removal or a pending load has no due time of its own, so it makes the answer the
// current time. Waiting Start and Update calls are not counted.
double World::NextWorkTime() const {
    double t = std::min(scheduler_.NextDueTime(Time::time), tweens_.NextDueTime(Time::time));
    if (!destroyQueue_.empty() || pendingLoad) t = Time::time;
    return t;
}

}  // namespace engine
