#pragma once
// Node: one scene object. It has a name, a parent and ordered children, an active flag, a
// local transform (canvas units, y up, rotation in degrees), a size (the rectangle is
// centred on the node), an optional picture with tint and fill, an optional text label, a
// group alpha that multiplies down the tree, and the behaviours attached to it.
//
// Draw order is tree order: a parent, then its children in order, later siblings on top.
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Sprite.h"

namespace engine {

class Behaviour;
class World;
class Node;
void Destroy(Node* node);

enum class TextAlign { Left, Center, Right };

struct TextLabel {
    std::string text;
    float fontSize = 32;
    Color color = Color::White();
    TextAlign align = TextAlign::Center;
    bool bold = false;
    bool wrap = false;  // wrap at the node's width
    bool shadow = false;
    float lineSpacing = 1.0f;
};

// How a fill fraction cuts the picture (bars fill from the left).
enum class FillMethod { None, Horizontal, Vertical };

class Node : public Object {
public:
    explicit Node(std::string name = "Node");
    ~Node() override;
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    std::string name;

    // ----- tree -----
    Node* parent() const { return parent_; }
    const std::vector<std::unique_ptr<Node>>& children() const { return children_; }
    int childCount() const { return static_cast<int>(children_.size()); }
    Node* child(int i) const { return children_[static_cast<size_t>(i)].get(); }
    Node* AddChild(std::string childName);
    // Re-parents this node; with worldPositionStays the world position, rotation and scale are kept.
    void SetParent(Node* newParent, bool worldPositionStays = true);
    int siblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    Node* Find(const std::string& path) const;  // child path "a/b/c"
    bool IsChildOf(const Node* ancestor) const;
    Node* root();
    std::string Path() const;  // from the scene root, "/"-separated

    // ----- activation -----
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    // ----- transform -----
    Vec3 localPosition{};
    Vec3 localEulerAngles{};  // degrees about x, y, z
    Vec3 localScale{1, 1, 1};
    Vec2 size{0, 0};

    Affine LocalMatrix() const;
    Affine WorldMatrix() const;
    Vec3 position() const;  // world
    void SetPosition(Vec3 world);
    // One coordinate of the world position, the others kept: SetPosition of position() with
    // that coordinate changed, the same arithmetic on one walk up the tree.
    void SetPositionX(float worldX) { SetPositionAxis(0, worldX); }
    void SetPositionY(float worldY) { SetPositionAxis(1, worldY); }
    float worldRotationZ() const;
    Vec3 lossyScale() const;
    void SetLocalPosition(float x, float y, float z = 0) { localPosition = {x, y, z}; }
    // True when the world point lies in the node's rotated rectangle.
    bool ContainsWorldPoint(Vec2 p) const;

    // ----- appearance -----
    Sprite sprite;
    Color color = Color::White();
    float fillAmount = 1.0f;
    FillMethod fillMethod = FillMethod::None;
    bool pictureVisible = true;  // hides the picture only (cards becoming holes)
    std::optional<TextLabel> text;
    float alpha = 1.0f;  // group alpha
    bool raycastTarget = false;
    // Drawn so that it covers the whole window, letterbox bars included (table backgrounds).
    bool coverWindow = false;

    float EffectiveAlpha() const;
    void SetText(const std::string& s);
    void SetNativeSize();

    // ----- behaviours -----
    template <class T>
    T* AddComponent() {
        static_assert(std::is_base_of_v<Behaviour, T>);
        auto b = std::make_unique<T>();
        T* raw = b.get();
        Attach(std::move(b));
        return raw;
    }
    template <class T>
    T* GetComponent() const {
        for (auto& b : behaviours_)
            if (auto* t = As<T>(b.get())) return t;
        return nullptr;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (auto* t = GetComponent<T>()) return t;
        for (auto& c : children_) {
            if (!includeInactive && !c->activeSelf()) continue;
            if (auto* t = c->GetComponentInChildren<T>(includeInactive)) return t;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectComponents<T>(out, includeInactive);
        return out;
    }
    const std::vector<std::unique_ptr<Behaviour>>& behaviours() const { return behaviours_; }

    bool destroyPending() const { return destroyPending_; }

private:
    void SetPositionAxis(int axis, float value);
    friend class World;
    friend class SceneManager;
    friend class NodeCache;
    friend Node* Instantiate(const Node& original, Node* parent);
    friend void Destroy(Node* node);

    void Attach(std::unique_ptr<Behaviour> b);
    std::unique_ptr<Node> Detach();
    void PropagateActive(bool wasActive);
    // Recomputes the cached activeInHierarchy of this node and its subtree.
    void RefreshActiveCache();
    // Every property a copy takes from its original (Instantiate, on new and on reused nodes).
    void CopyPropertiesFrom(const Node& o);
    // The behaviour as a T, or null. Most lookups name the behaviour's own class, which needs
    // no walk of the class hierarchy. (B is Behaviour, complete where this is instantiated.)
    template <class T, class B>
    static T* As(B* b) {
        if (typeid(*b) == typeid(T)) return static_cast<T*>(b);
        return dynamic_cast<T*>(b);
    }
    template <class T>
    void CollectComponents(std::vector<T*>& out, bool includeInactive) const {
        for (auto& b : behaviours_)
            if (auto* t = As<T>(b.get())) out.push_back(t);
        for (auto& c : children_)
            if (includeInactive || c->activeSelf()) c->CollectComponents<T>(out, includeInactive);
    }

    Node* parent_ = nullptr;
    std::vector<std::unique_ptr<Node>> children_;
    std::vector<std::unique_ptr<Behaviour>> behaviours_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;  // activeSelf_ of this node and of every ancestor
    bool destroyPending_ = false;
};

// Copies a subtree with its behaviours; references inside the copy point into the copy.
Node* Instantiate(const Node& original, Node* parent);
// Removes the node at the end of the frame.
void Destroy(Node* node);

}  // namespace engine
