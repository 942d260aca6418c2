/*
 * Flattens the two node trees of a world into a list of items to draw, and hashes what each item
 * looks like. Build starts from nothing, then Visit walks depth first, a parent ahead of its
 * children, handing the world transform and alpha down. A node that shows something is appended
 * and hashed at once, which keeps items_ and hashes_ in step index for index. The signature is
 * folded from the item hashes one after the other, so it depends on the draw order too.
 */
#include "engine/sdl/DrawList.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string_view>

#include "engine/BitCast.h"
#include "engine/Node.h"
#include "engine/World.h"

namespace engine {

namespace {
// A transform whose area shrinks below this fraction of its largest axis squared has
// collapsed to a line or a point (a card seen edge-on): nothing of the node or of its
// children is visible.
constexpr float kDegenerate = 1e-5f;

// Measured against the largest coefficient squared, so the answer does not depend on overall
// scale: 1 by 0.000001 and 100 by 0.0001 both count as collapsed. The <= also catches an all-zero
// matrix, where both sides are 0.
bool Collapsed(const Affine& m) {
    float n = std::max({std::fabs(m.a), std::fabs(m.b), std::fabs(m.c), std::fabs(m.d)});
    return std::fabs(m.Determinant()) <= kDegenerate * n * n;
}

uint64_t Mix(uint64_t h, uint64_t v) {
    h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
    return h * 0xff51afd7ed558ccdull;
}
uint64_t Mix(uint64_t h, float f) { return Mix(h, static_cast<uint64_t>(BitCast<uint32_t>(f))); }
uint64_t Mix(uint64_t h, const Color& c) { return Mix(Mix(Mix(Mix(h, c.r), c.g), c.b), c.a); }
uint64_t Mix(uint64_t h, std::string_view s) { return Mix(h, static_cast<uint64_t>(std::hash<std::string_view>{}(s))); }
}  // namespace

void DrawList::Build(const World& world) {
    items_.clear();
    hashes_.clear();
    signature_ = 0x243f6a8885a308d3ull;
    for (const Node* root : {world.sceneRoot(), world.persistentRoot()})
        if (root) Visit(*root, Affine{}, 1.0f);
}

void DrawList::Visit(const Node& node, const Affine& parentWorld, float parentAlpha) {
    if (!node.activeSelf()) return;
    float alpha = parentAlpha * node.alpha;
    if (alpha <= 0.0f) return;  // group alpha only multiplies: the whole subtree is invisible
    Affine world = parentWorld * node.LocalMatrix();
    if (Collapsed(world)) return;

    bool picture = node.sprite && node.pictureVisible && node.color.a > 0.0f &&
                   (node.coverWindow || (node.size.x > 0.0f && node.size.y > 0.0f)) &&
                   (node.fillMethod == FillMethod::None || node.fillAmount > 0.0f);
    bool text = node.text && !node.text->text.empty() && node.text->color.a > 0.0f && node.text->fontSize > 0.0f;
    // A node with nothing to show adds no item, but its children are still visited. The item keeps
    // a plain pointer to the node, so the list must not be used after that node is gone.
    if (picture || text) {
        items_.push_back({&node, world, alpha, picture, text});
        Hash(items_.back());
    }
    for (const auto& c : node.children()) Visit(*c, world, alpha);
}

void DrawList::Hash(const Item& item) {
    const Node& n = *item.node;
    uint64_t h = Mix(0x13198a2e03707344ull, static_cast<uint64_t>(item.picture) | (static_cast<uint64_t>(item.text) << 1));
    const Affine& m = item.world;
    for (float f : {m.a, m.b, m.c, m.d, m.tx, m.ty, item.alpha, n.size.x, n.size.y}) h = Mix(h, f);
    if (item.picture) {
        // Both address and file are hashed, since a new sprite may be given the address of a freed
        // one.
        h = Mix(h, static_cast<uint64_t>(reinterpret_cast<uintptr_t>(n.sprite.get())));
        h = Mix(h, std::string_view(n.sprite->file));
        h = Mix(h, n.color);
        h = Mix(h, static_cast<uint64_t>(n.fillMethod) | (n.coverWindow ? 0x100u : 0u));
        // Without a fill method the amount has no effect, so a constant stands in and changing it
        // causes no redraw.
        h = Mix(h, n.fillMethod == FillMethod::None ? 1.0f : n.fillAmount);
    }
    if (item.text) {
        const TextLabel& t = *n.text;
        h = Mix(h, std::string_view(t.text));
        h = Mix(h, t.color);
        for (float f : {t.fontSize, t.lineSpacing}) h = Mix(h, f);
        h = Mix(h, static_cast<uint64_t>(t.align) | (t.bold ? 0x10u : 0u) | (t.wrap ? 0x20u : 0u) | (t.shadow ? 0x40u : 0u));
    }
    hashes_.push_back(h);
    signature_ = Mix(signature_, h);
}

}  // namespace engine
