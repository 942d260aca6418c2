/*
 * Keeps the scene tree: order and ownership of nodes, world transforms, activation, copying and
 * removal. A parent owns its children, while parent_ is a plain back pointer that has to be set
 * whenever a node enters a children_ list. World transforms are worked out by walking up the
 * parents at each call, but activeInHierarchy is cached, so SetParent and SetActive first refresh
 * the cache and then let PropagateActive send OnEnable or OnDisable. World::current may be null; a
 * behaviour attached then is stored but not woken.
 */
#include "engine/Node.h"

#include <algorithm>
#include <cstddef>

#include "engine/Behaviour.h"
#include "engine/World.h"

namespace engine {

Node::Node(std::string n) : name(std::move(n)) {}

Node::~Node() {
    // Children and behaviours go first; their handles are cleared by their own destructors.
    behaviours_.clear();
    children_.clear();
}

Node* Node::AddChild(std::string childName) {
    auto c = std::make_unique<Node>(std::move(childName));
    c->parent_ = this;
    c->activeInHierarchy_ = activeInHierarchy_ && c->activeSelf_;
    Node* raw = c.get();
    children_.push_back(std::move(c));
    return raw;
}

// Hands ownership to the caller: dropping the result deletes the node with its subtree. The cached
// active flag stays as it was, so the caller refreshes it after placing the node.
std::unique_ptr<Node> Node::Detach() {
    if (!parent_) return nullptr;
    auto& siblings = parent_->children_;
    auto it = std::find_if(siblings.begin(), siblings.end(), [this](const auto& c) { return c.get() == this; });
    if (it == siblings.end()) return nullptr;
    std::unique_ptr<Node> self = std::move(*it);
    siblings.erase(it);
    parent_ = nullptr;
    return self;
}

void Node::SetParent(Node* newParent, bool worldPositionStays) {
    // Moving a node under itself or one of its descendants would close a loop, and walks up the
    // parents would not end.
    if (!newParent || newParent == parent_ || newParent == this || newParent->IsChildOf(this)) return;
    // Read before detaching, since all four depend on the old parent.
    bool wasActive = activeInHierarchy();
    Vec3 worldPos = position();
    float worldRot = worldRotationZ();
    Vec3 worldScale = lossyScale();
    auto self = Detach();
    if (!self) return;
    self->parent_ = newParent;
    newParent->children_.push_back(std::move(self));
    RefreshActiveCache();
    if (worldPositionStays) {
        Affine parentInv = newParent->WorldMatrix().Inverse();
        Vec2 local = parentInv.Apply(worldPos.xy());
        localPosition = {local.x, local.y, localPosition.z};
        // Angles add up along the tree, so the parent's sum is taken off: a node at 30 degrees
        // under a parent at 90 gets -60.
        localEulerAngles.z = worldRot - newParent->worldRotationZ();
        Vec3 ps = newParent->lossyScale();
        // World scale 3 under a parent scale of 2 becomes 1.5; under a parent scaled to zero, 0 is
        // stored instead of dividing.
        localScale = {ps.x != 0 ? worldScale.x / ps.x : 0, ps.y != 0 ? worldScale.y / ps.y : 0, localScale.z};
    }
    PropagateActive(wasActive);
}

int Node::siblingIndex() const {
    if (!parent_) return 0;
    auto& s = parent_->children_;
    for (size_t i = 0; i < s.size(); ++i)
        if (s[i].get() == this) return static_cast<int>(i);
    return 0;
}

void Node::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& s = parent_->children_;
    int cur = siblingIndex();
    // The index is the place after the move, as it is applied once the node is out of the list: in
    // A B C D, moving A to 2 gives B C A D. Values beyond the ends mean first or last.
    index = std::clamp(index, 0, static_cast<int>(s.size()) - 1);
    if (cur == index) return;
    auto self = std::move(s[static_cast<size_t>(cur)]);
    s.erase(s.begin() + cur);
    s.insert(s.begin() + index, std::move(self));
}

void Node::SetAsLastSibling() {
    if (parent_) SetSiblingIndex(static_cast<int>(parent_->children_.size()) - 1);
}

// Takes the first child that matches each name and does not go back, so a later sibling of the
// same name is not tried when the rest of the path fails. Inactive nodes are found too.
Node* Node::Find(const std::string& path) const {
    const Node* cur = this;
    size_t start = 0;
    while (cur && start <= path.size()) {
        size_t slash = path.find('/', start);
        std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        const Node* next = nullptr;
        for (auto& c : cur->children_)
            if (c->name == part) {
                next = c.get();
                break;
            }
        cur = next;
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return const_cast<Node*>(cur);
}

bool Node::IsChildOf(const Node* ancestor) const {
    for (const Node* p = parent_; p; p = p->parent_)
        if (p == ancestor) return true;
    return false;
}

Node* Node::root() {
    Node* n = this;
    while (n->parent_) n = n->parent_;
    return n;
}

std::string Node::Path() const {
    std::vector<const Node*> chain;
    for (const Node* n = this; n && n->parent_; n = n->parent_) chain.push_back(n);
    std::string out;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        if (!out.empty()) out += '/';
        out += (*it)->name;
    }
    return out;
}

// Works from the top down, since each child reads the flag its parent has just been given.
// OnEnable and OnDisable are left to PropagateActive.
void Node::RefreshActiveCache() {
    bool was = activeInHierarchy_;
    activeInHierarchy_ = activeSelf_ && (!parent_ || parent_->activeInHierarchy_);
    if (activeInHierarchy_ && !was && World::current) World::current->NoteStartable(this);
    for (auto& c : children_) c->RefreshActiveCache();
}

void Node::SetActive(bool active) {
    if (activeSelf_ == active) return;
    bool was = activeInHierarchy();
    activeSelf_ = active;
    RefreshActiveCache();
    PropagateActive(was);
}

void Node::PropagateActive(bool wasActive) {
    bool now = activeInHierarchy();
    if (now == wasActive) return;
    World* w = World::current;
    if (w && w->IsPending(this)) return;
    // Visit the subtree; only nodes whose own flag is set change state with their ancestor.
    // The stack lives in the frame for the usual small subtree.
    alignas(std::max_align_t) std::byte scratch[512];
    ScratchArena arena(scratch, sizeof scratch);
    ScratchVector<Node*> stack(arena);
    stack.reserve(16);
    stack.push_back(this);
    while (!stack.empty()) {
        Node* n = stack.back();
        stack.pop_back();
        if (n != this && !n->activeSelf_) continue;
        for (auto& b : n->behaviours_) {
            if (!b->awoken_ || !b->enabled_) continue;
            if (now && !b->enabledCalled_) {
                // Set before the callback, so that a SetActive made inside it finds OnEnable
                // already counted. The flag also keeps OnEnable and OnDisable in strict turns.
                b->enabledCalled_ = true;
                b->OnEnable();
            } else if (!now && b->enabledCalled_) {
                b->enabledCalled_ = false;
                b->OnDisable();
            }
        }
        // Pushed in reverse, so the stack gives them back first to last and callbacks run in tree
        // order.
        for (auto it = n->children_.rbegin(); it != n->children_.rend(); ++it) stack.push_back(it->get());
    }
}

Affine Node::LocalMatrix() const {
    // Most nodes are not turned at all: cos 0 and sin 0 are exact, so skipping them changes nothing.
    float rz = localEulerAngles.z * kDegToRad;
    float cz = rz == 0 ? 1.0f : std::cos(rz), sz = rz == 0 ? 0.0f : std::sin(rz);
    // Turning about y or x narrows the picture by |cos|, the way a card turns over.
    float sx = localScale.x * (localEulerAngles.y == 0 ? 1.0f : std::cos(localEulerAngles.y * kDegToRad));
    // The cosine keeps its sign: 60 degrees about x halves the height, and 180 gives -1, which
    // mirrors the picture.
    float sy = localScale.y * (localEulerAngles.x == 0 ? 1.0f : std::cos(localEulerAngles.x * kDegToRad));
    return {cz * sx, sz * sx, -sz * sy, cz * sy, localPosition.x, localPosition.y};
}

Affine Node::WorldMatrix() const {
    Affine m = LocalMatrix();
    for (const Node* p = parent_; p; p = p->parent_) {
        // Most parents are containers that only move their children: a shift of the product is
        // the product itself (up to the sign of a zero), for a fraction of a full product.
        if (p->localEulerAngles.x == 0 && p->localEulerAngles.y == 0 && p->localEulerAngles.z == 0 &&
            p->localScale.x == 1 && p->localScale.y == 1) {
            m.tx += p->localPosition.x;
            m.ty += p->localPosition.y;
        } else {
            m = p->LocalMatrix() * m;
        }
    }
    return m;
}

Vec3 Node::position() const {
    // The parent's matrix is enough, because a node's own turn and scale do not move its centre.
    Vec2 p = parent_ ? parent_->WorldMatrix().Apply(localPosition.xy()) : localPosition.xy();
    float z = localPosition.z;
    for (const Node* q = parent_; q; q = q->parent_) z += q->localPosition.z;
    return {p.x, p.y, z};
}

void Node::SetPosition(Vec3 world) {
    if (!parent_) {
        localPosition = world;
        return;
    }
    Vec2 local = parent_->WorldMatrix().Inverse().Apply(world.xy());
    float z = world.z;
    for (const Node* q = parent_; q; q = q->parent_) z -= q->localPosition.z;
    localPosition = {local.x, local.y, z};
}

void Node::SetPositionAxis(int axis, float value) {
    if (!parent_) {
        (axis == 0 ? localPosition.x : localPosition.y) = value;
        return;
    }
    Affine parentWorld = parent_->WorldMatrix();
    Vec2 world = parentWorld.Apply(localPosition.xy());
    (axis == 0 ? world.x : world.y) = value;
    Vec2 local = parentWorld.Inverse().Apply(world);
    float z = localPosition.z;  // up and down again, as position() and SetPosition() round it
    for (const Node* q = parent_; q; q = q->parent_) z += q->localPosition.z;
    for (const Node* q = parent_; q; q = q->parent_) z -= q->localPosition.z;
    localPosition = {local.x, local.y, z};
}

float Node::worldRotationZ() const {
    float r = 0;
    for (const Node* n = this; n; n = n->parent_) r += n->localEulerAngles.z;
    return r;
}

Vec3 Node::lossyScale() const {
    Vec3 s{1, 1, 1};
    for (const Node* n = this; n; n = n->parent_) s = {s.x * n->localScale.x, s.y * n->localScale.y, s.z * n->localScale.z};
    return s;
}

bool Node::ContainsWorldPoint(Vec2 p) const {
    if (size.x <= 0 || size.y <= 0) return false;
    Affine inv = WorldMatrix().Inverse();
    // With these four at zero every point would map to the same local point and get the same
    // answer, so such a node counts as not hit.
    if (inv.a == 0 && inv.b == 0 && inv.c == 0 && inv.d == 0) return false;
    Vec2 l = inv.Apply(p);
    return std::fabs(l.x) <= size.x * 0.5f && std::fabs(l.y) <= size.y * 0.5f;
}

float Node::EffectiveAlpha() const {
    float a = 1;
    for (const Node* n = this; n; n = n->parent_) a *= n->alpha;
    return a;
}

void Node::SetText(const std::string& s) {
    if (!text) text.emplace();
    text->text = s;
}

void Node::SetNativeSize() {
    if (sprite) size = {sprite.width(), sprite.height()};
}

void Node::Attach(std::unique_ptr<Behaviour> b) {
    Behaviour* raw = b.get();
    // The node owns the behaviour before it is woken, so Awake can already reach its node and the
    // other components.
    raw->node_ = this;
    behaviours_.push_back(std::move(b));
    World* w = World::current;
    if (!w) return;
    if (w->IsPending(this)) {
        w->DeferAwake(raw);
    } else {
        w->RegisterBehaviour(raw);
        w->AwakeAndEnable(raw);
    }
}

// Also fills reused nodes, which still hold a former copy's values, so a property missing here
// would carry over into the next copy. activeSelf_ is set without callbacks; the caller has to run
// RefreshActiveCache afterwards.
void Node::CopyPropertiesFrom(const Node& o) {
    name = o.name;
    localPosition = o.localPosition;
    localEulerAngles = o.localEulerAngles;
    localScale = o.localScale;
    size = o.size;
    sprite = o.sprite;
    color = o.color;
    fillAmount = o.fillAmount;
    fillMethod = o.fillMethod;
    pictureVisible = o.pictureVisible;
    text = o.text;
    alpha = o.alpha;
    raycastTarget = o.raycastTarget;
    coverWindow = o.coverWindow;
    activeSelf_ = o.activeSelf_;
}

namespace {
struct Original {
    const Node* node;
    size_t parent;  // index of its parent in the list (the root's is unused)
};
// Lists each node ahead of its children, in sibling order: a root with children A and C, where A
// has a child B, gives root, A, B, C with parents 0, 0, 1, 0.
void CollectSubtree(const Node* n, size_t parent, ScratchVector<Original>& out) {
    size_t self = out.size();
    out.push_back({n, parent});
    for (auto& c : n->children()) CollectSubtree(c.get(), self, out);
}
}  // namespace

Node* Instantiate(const Node& original, Node* parent) {
    // The lists below live on the stack for the usual small subtree (a card is two nodes).
    alignas(std::max_align_t) std::byte scratch[2048];
    ScratchArena arena(scratch, sizeof scratch);
    ScratchVector<Original> originals(arena);
    originals.reserve(8);
    CollectSubtree(&original, 0, originals);

    // Copy the nodes first, so that every handle of the subtree has its counterpart; a
    // behaviour's copy takes the handle reserved for it here when it is constructed.
    Instantiation::Map map(arena);
    map.reserve(2 * originals.size() + 2);
    ScratchVector<Node*> copies(originals.size(), nullptr, arena);
    // The objects of a destroyed copy of the same shape, when the world kept one.
    World* w = World::current;
    NodeCache::Reuse reuse;
    bool reused = w && w->nodeCache().Take(original, reuse);
    auto rootCopy = reused ? std::move(reuse.root) : std::make_unique<Node>();
    Node* root = rootCopy.get();
    for (size_t i = 0; i < originals.size(); ++i) {
        const Node* o = originals[i].node;
        Node* c;
        if (reused) {
            c = reuse.nodes[i];
            // May still be set from the Destroy that ended the former copy; left on, a later
            // Destroy would return without doing anything.
            c->destroyPending_ = false;
        } else {
            c = i == 0 ? root : copies[originals[i].parent]->AddChild(std::string());
        }
        c->CopyPropertiesFrom(*o);
        copies[i] = c;
        // Pairs each old handle with its new one. A behaviour's new handle has no target until its
        // copy is constructed, yet Refs copied earlier can already point to it, so references may
        // run in either direction.
        map.emplace_back(o->GetHandle().get(), c->GetHandle());
        for (auto& b : o->behaviours()) map.emplace_back(b->GetHandle().get(), HandleRef::Make());
    }
    std::sort(map.begin(), map.end(), [](const auto& a, const auto& b) { return a.first < b.first; });

    // Place the copy before waking anything, so Awake sees its final parent.
    Node* finalParent = parent ? parent : original.parent();
    if (finalParent) {
        // Linked by hand, as SetParent gives up on a node that has no parent to be detached from.
        // The local transform is kept relative to the new parent.
        rootCopy->parent_ = finalParent;
        finalParent->children_.push_back(std::move(rootCopy));
    }
    // The nodes were linked before their own flags were copied, so the cached flags are worked out
    // again here.
    root->RefreshActiveCache();

    ScratchVector<Behaviour*> clones(arena);
    clones.reserve(map.size() - originals.size());
    {
        // The table is on only while behaviours are copied, so Refs copied later, in Awake for
        // one, are not redirected. The outer table is put back in case this call runs inside
        // another copy.
        const Instantiation::Map* outer = Instantiation::active;
        Instantiation::active = &map;
        for (size_t i = 0; i < originals.size(); ++i) {
            Node* c = copies[i];
            for (auto& owned : originals[i].node->behaviours()) {
                const Behaviour* b = owned.get();
                // The number of clones made so far is the index of the next storage slot, as the
                // slots follow this same order of nodes and behaviours.
                auto clone = reused ? std::unique_ptr<Behaviour>(b->CloneAt(reuse.storage[clones.size()])) : b->Clone();
                clone->node_ = c;
                clone->awoken_ = false;
                clone->started_ = false;
                clone->enabledCalled_ = false;
                clones.push_back(clone.get());
                c->behaviours_.push_back(std::move(clone));
            }
        }
        Instantiation::active = outer;
    }
    if (w) {
        bool pending = w->IsPending(root);
        // Registering and waking are separate passes: all behaviours of the copy are registered
        // before the first Awake runs.
        for (Behaviour* b : clones) {
            if (pending) {
                w->DeferAwake(b);
            } else {
                w->RegisterBehaviour(b);
            }
        }
        if (!pending)
            for (Behaviour* b : clones) w->AwakeAndEnable(b);
    }
    if (!finalParent) {
        // A copy without a parent is kept under the scene root.
        if (w && w->sceneRoot()) {
            rootCopy->parent_ = w->sceneRoot();
            w->sceneRoot()->children_.push_back(std::move(rootCopy));
            root->RefreshActiveCache();
        } else {
            // With no scene root to hold it, the copy belongs to the caller, who has to delete it.
            return rootCopy.release();
        }
    }
    return root;
}

void Destroy(Node* node) {
    if (!node || node->destroyPending_) return;
    // Marks the node so that a second Destroy does not queue it twice. The node stays in the tree
    // until the world handles its queue.
    node->destroyPending_ = true;
    if (World::current) World::current->QueueDestroy(node);
}

}  // namespace engine
