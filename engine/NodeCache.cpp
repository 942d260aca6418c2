/*
 * Takes destroyed subtrees apart into bare nodes and raw behaviour storage, and hands them out
 * again by shape. Keep, SameShape and Instantiate all walk depth-first with each node's behaviours
 * before its children; the slots match up only while they share that order.
 */
#include "engine/NodeCache.h"

#include <algorithm>
#include <new>

#include "engine/Behaviour.h"
#include "engine/Node.h"

namespace engine {

namespace {
// Whether the subtree has at most the given numbers of nodes and behaviours.
bool Small(const Node& n, size_t& nodes, size_t& behaviours) {
    // Both counters run through the whole recursion, and the walk stops at the first excess, so a
    // huge subtree costs little to reject.
    if (++nodes > NodeCache::kMaxNodes) return false;
    behaviours += n.behaviours().size();
    if (behaviours > NodeCache::kMaxBehaviours) return false;
    for (auto& c : n.children())
        if (!Small(*c, nodes, behaviours)) return false;
    return true;
}
}  // namespace

void NodeCache::Keep(std::unique_ptr<Node> subtree) {
    size_t nodes = 0, behaviours = 0;
    if (!subtree || kept_.size() >= kMaxKept || !Small(*subtree, nodes, behaviours)) return;  // freed as usual
    Kept& k = kept_.emplace_back();
    // In the order deleting the subtree would go: a node's behaviours, then its children, then
    // the node itself.
    auto release = [&k](auto& self, Node* n) -> void {
        k.nodes[k.nodeCount++] = n;
        for (auto& owned : n->behaviours_) {
            Behaviour* b = owned.release();
            // Type and address are read before the destructor, while the object still has its full
            // class. The cast to void* yields the start of the complete object, even if Behaviour
            // is not its first base.
            k.slots[k.slotCount++] = {&typeid(*b), dynamic_cast<void*>(b)};
            b->~Behaviour();
        }
        n->behaviours_.clear();
        for (auto& c : n->children_) self(self, c.get());
        n->Renew();
        // Nothing kept should hold a picture or text alive; Instantiate copies them anew.
        n->sprite = Sprite();
        n->text.reset();
    };
    release(release, subtree.get());
    k.root = std::move(subtree);
}

bool NodeCache::SameShape(const Node& original, const Kept& k) {
    size_t node = 0, slot = 0;
    auto same = [&](auto& self, const Node& o) -> bool {
        if (node >= k.nodeCount) return false;
        const Node* n = k.nodes[node++];
        if (n->children_.size() != o.children_.size() || slot + o.behaviours_.size() > k.slotCount) return false;
        for (auto& owned : o.behaviours_) {
            const Behaviour* b = owned.get();
            // The class must match exactly, not just by inheritance, because the storage has the
            // size of that one class.
            if (*k.slots[slot++].type != typeid(*b)) return false;
        }
        for (auto& c : o.children_)
            if (!self(self, *c)) return false;
        return true;
    };
    return same(same, original) && node == k.nodeCount && slot == k.slotCount;
}

bool NodeCache::Take(const Node& original, Reuse& out) {
    // Searches from the newest, where erasing moves the fewest entries.
    for (size_t i = kept_.size(); i-- > 0;) {
        Kept& k = kept_[i];
        if (!SameShape(original, k)) continue;
        out.root = std::move(k.root);
        std::copy(k.nodes, k.nodes + k.nodeCount, out.nodes);
        for (size_t j = 0; j < k.slotCount; ++j) out.storage[j] = k.slots[j].storage;
        // The slots hold raw pointers, so erasing the entry frees none of the storage; it now
        // belongs to the receiver of out.
        kept_.erase(kept_.begin() + static_cast<long>(i));
        return true;
    }
    return false;
}

void NodeCache::Free(Kept& k) {
    // Keep has already run the destructors, so only the memory is released.
    for (size_t j = 0; j < k.slotCount; ++j) ::operator delete(k.slots[j].storage);
    k.slotCount = 0;
    k.root.reset();
}

void NodeCache::Clear() {
    for (auto& k : kept_) Free(k);
    kept_.clear();
}

}  // namespace engine
