#pragma once
// NodeCache: the objects of destroyed subtrees, kept by the world for the next Instantiate of
// the same shape, so that a scene that builds and drops the same small copies over and over (a
// round deals and clears some sixty cards) does not allocate and free them each time.
//
// Nothing of the destroyed copy survives but its memory. By the time a subtree is kept it has
// had its OnDisable and OnDestroy, its behaviours have been destroyed (their memory is kept for
// the next behaviour of the same class) and every node has a new identity, so that every Ref,
// tween, delayed call and coroutine bound to the old objects finds them gone, as after a
// destruction. Instantiate then fills the kept objects exactly as it fills new ones: every node
// property copied, every behaviour copy-constructed from the original, Awake and OnEnable.
#include <cstddef>
#include <memory>
#include <typeinfo>
#include <vector>

namespace engine {

class Node;

class NodeCache {
public:
    NodeCache() = default;
    NodeCache(const NodeCache&) = delete;
    NodeCache& operator=(const NodeCache&) = delete;
    ~NodeCache() { Clear(); }

    // Takes a destroyed subtree, detached and after its destruction callbacks; frees it instead
    // when it is large or the cache is full.
    void Keep(std::unique_ptr<Node> subtree);

    static constexpr size_t kMaxNodes = 8;       // a card is two
    static constexpr size_t kMaxBehaviours = 16;  // in a kept subtree
    static constexpr size_t kMaxKept = 128;      // more than a round of cards

    // A kept subtree in the shape of `original` (the same tree of nodes, each with behaviours of
    // the same classes in the same order): its nodes in depth-first order and, for each node's
    // behaviours in turn, the storage to build them in.
    struct Reuse {
        std::unique_ptr<Node> root;
        Node* nodes[kMaxNodes];
        void* storage[kMaxBehaviours];
    };
    bool Take(const Node& original, Reuse& out);

    void Clear();
    size_t size() const { return kept_.size(); }

private:
    struct Slot {
        const std::type_info* type;
        void* storage;
    };
    struct Kept {
        std::unique_ptr<Node> root;
        size_t nodeCount = 0, slotCount = 0;
        Node* nodes[kMaxNodes];         // depth-first
        Slot slots[kMaxBehaviours];     // each node's behaviours in turn
    };
    static bool SameShape(const Node& original, const Kept& k);
    static void Free(Kept& k);
    std::vector<Kept> kept_;
};

}  // namespace engine
