#include "scenes/SceneKit.h"

#include "engine/Backend.h"
#include "engine/Button.h"
#include "engine/Resources.h"
#include "presentation/ButtonAnim.h"
#include "presentation/LocalizedLabel.h"

namespace scopa::kit {

using namespace engine;

Node* Make(Node* parent, const std::string& name, Vec2 at, Vec2 size) {
    Node* n = parent->AddChild(name);
    n->localPosition = at;
    n->size = size;
    return n;
}

Node* Picture(Node* parent, const std::string& name, const std::string& sprite, Vec2 at, Vec2 size) {
    Node* n = Make(parent, name, at, size);
    n->sprite = Resources::LoadSprite(sprite);
    if (size.x <= 0 || size.y <= 0) n->SetNativeSize();
    return n;
}

Node* Label(Node* parent, const std::string& name, const std::string& text, float fontSize, Vec2 at, Vec2 size,
            Color color, bool bold) {
    Node* n = Make(parent, name, at, size);
    TextLabel t;
    t.text = text;
    t.fontSize = fontSize;
    t.color = color;
    t.bold = bold;
    n->text = t;
    return n;
}

Node* KeyLabel(Node* parent, const std::string& name, const std::string& key, float fontSize, Vec2 at, Vec2 size,
               Color color, bool bold) {
    Node* n = Label(parent, name, "", fontSize, at, size, color, bold);
    n->AddComponent<LocalizedLabel>()->key = key;
    return n;
}

Node* Button(Node* parent, const std::string& name, const std::string& sprite, Vec2 at, Vec2 size,
             std::function<void()> onClick) {
    Node* n = sprite.empty() ? Make(parent, name, at, size) : Picture(parent, name, sprite, at, size);
    n->raycastTarget = true;
    auto* b = n->AddComponent<engine::Button>();
    b->onClick.Subscribe(std::move(onClick));
    n->AddComponent<ButtonAnim>();
    return n;
}

Node* Mask(Node* parent, const std::string& name, Color color) {
    Node* n = Picture(parent, name, "UI/white", {0, 0}, {float(kCanvasWidth) * 2, float(kCanvasHeight) * 2});
    n->color = color;
    n->raycastTarget = true;
    return n;
}

}  // namespace scopa::kit
