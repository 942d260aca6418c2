/*
 * Builds scene nodes in layers: a bare placed node comes first, a picture or a text is laid on it,
 * and buttons, choice rows, masks and modal panels are put together from those. Each helper
 * attaches its node to the given parent and returns raw pointers to what it made, so that a
 * builder can go on to change colours, text or components. No state is kept between calls, and the
 * parent must not be null, as it is used without a check.
 */
#include "scenes/SceneKit.h"

#include "engine/Backend.h"
#include "engine/Button.h"
#include "engine/Resources.h"
#include "presentation/ButtonAnim.h"
#include "presentation/DeckSprite.h"
#include "presentation/FocusScope.h"
#include "presentation/LocalizedLabel.h"
#include "presentation/Panel.h"
#include "presentation/SwitchBtn.h"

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
    // A size counts only when both parts are above zero: {300, 0} falls back to the sprite's
    // native size just as {0, 0} does.
    if (size.x <= 0 || size.y <= 0) n->SetNativeSize();
    return n;
}

Node* DeckPicture(Node* parent, const std::string& name, const std::string& picture, Vec2 at, Vec2 size) {
    Node* n = Picture(parent, name, DeckSprite::PictureFor(picture), at, size);
    // The component keeps the name the caller passed, not the one PictureFor turned it into for
    // the first sprite.
    n->AddComponent<DeckSprite>()->picture = picture;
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
    // Without a sprite name the node has no picture and keeps the given size even if it is zero,
    // as only Picture falls back to a native size.
    Node* n = sprite.empty() ? Make(parent, name, at, size) : Picture(parent, name, sprite, at, size);
    n->raycastTarget = true;
    auto* b = n->AddComponent<engine::Button>();
    // Calling an empty std::function throws, so one is never subscribed.
    if (onClick) b->onClick.Subscribe(std::move(onClick));
    n->AddComponent<ButtonAnim>();
    return n;
}

Node* LabelledButton(Node* parent, const std::string& name, const std::string& sprite, Vec2 at, Vec2 size,
                     const std::string& key, std::function<void()> onClick) {
    Node* b = Button(parent, name, sprite, at, size, std::move(onClick));
    // The caption's box is derived from `size`, so a real size is needed here: 200 by 60 leaves
    // 176 by 50 for the text.
    KeyLabel(b, "label", key, 30, {0, 2}, {size.x - 24, size.y - 10}, Color::White(), true)->text->shadow = true;
    return b;
}

ChoiceRow Choices(Node* parent, const std::string& name, Vec2 at, const std::vector<std::string>& keys, float choiceWidth,
                  const std::vector<std::function<void()>>& clicks, const std::string& btnPrefix,
                  const std::string& textPrefix) {
    float n = static_cast<float>(keys.size());
    ChoiceRow out;
    out.row = Make(parent, name, at, {choiceWidth * n + 16, 66});
    // A light recess, so that the dark labels of the choices not taken read on it.
    Picture(out.row, "track", "UI/switch_track", {0, 0}, {choiceWidth * n + 16, 66})->color = {0.45f, 0.33f, 0.22f, 0.5f};
    for (size_t i = 0; i < keys.size(); ++i) {
        // Places are centred on the row: three keys at a width of 200 stand at -200, 0 and 200,
        // two at -100 and 100.
        float x = (static_cast<float>(i) - (n - 1) / 2) * choiceWidth;
        // `clicks` may be shorter than `keys`: a choice without an entry gets an empty function,
        // which Button leaves out. Buttons and captions are both children of the row, and index i
        // stands for the same key in both lists.
        out.buttons.push_back(Button(out.row, btnPrefix + "_" + std::to_string(i), "UI/switch_on", {x, 0},
                                     {choiceWidth - 6, 54}, i < clicks.size() ? clicks[i] : std::function<void()>()));
        // Clear of the pill's rounded ends; a longer translation is set smaller.
        out.captions.push_back(KeyLabel(out.row, textPrefix + "_" + std::to_string(i), keys[i], 26, {x, 1},
                                        {choiceWidth - 30, 50}, SwitchBtn::kIdle, true));
    }
    return out;
}

Node* Mask(Node* parent, const std::string& name, Color color) {
    Node* n = Picture(parent, name, "UI/white", {0, 0}, {float(kCanvasWidth) * 2, float(kCanvasHeight) * 2});
    n->color = color;
    n->raycastTarget = true;
    return n;
}

Modal ModalPanel(Node* parent, const std::string& name, const ModalLook& look) {
    Modal m;
    m.root = Make(parent, name, {0, 0}, {720, 1260});
    if (look.shade > 0) Mask(m.root, look.shadeName, {0, 0, 0, look.shade});
    m.body = Make(m.root, "body", look.bodyAt, look.size);
    m.panel = m.root->AddComponent<Panel>();
    m.panel->panel = m.body;
    m.keys = m.root->AddComponent<FocusScope>();
    Picture(m.body, "frame", "UI/panel", {0, 0}, look.size);
    if (!look.titleKey.empty())
        KeyLabel(m.body, "title", look.titleKey, look.titleSize, {0, look.titleY}, look.titleBox, kInk, true);
    return m;
}

}  // namespace scopa::kit
