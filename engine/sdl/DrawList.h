#pragma once
// DrawList: what one frame draws — the active nodes that show a picture or a text, in draw
// order (scene root's tree, then the persistent root's), each with its world transform and
// effective alpha — and a signature of all of it, so that a frame identical to the last one
// need not be drawn again. Pure: it knows nothing of SDL.
#include <cstdint>
#include <vector>

#include "engine/Math.h"

namespace engine {

class Node;
class World;

class DrawList {
public:
    struct Item {
        const Node* node;
        Affine world;
        float alpha;  // group alpha multiplied down the tree
        bool picture;
        bool text;
    };

    void Build(const World& world);
    const std::vector<Item>& items() const { return items_; }
    // Changes whenever anything that affects the drawn picture changes.
    uint64_t signature() const { return signature_; }
    // Each item's own share of it, in the order of items(): which items changed since a frame.
    const std::vector<uint64_t>& itemHashes() const { return hashes_; }

private:
    void Visit(const Node& node, const Affine& parentWorld, float parentAlpha);
    void Hash(const Item& item);

    std::vector<Item> items_;
    std::vector<uint64_t> hashes_;
    uint64_t signature_ = 0;
};

}  // namespace engine
