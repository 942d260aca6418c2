#pragma once
// Helpers the scene builders share: making named nodes with pictures, labels and buttons.
#include <functional>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/Node.h"

namespace scopa {
class FocusScope;
class Panel;
}

namespace scopa::kit {

// The colours of the panels' texts, the same on every panel.
inline constexpr engine::Color kInk{0.24f, 0.16f, 0.08f, 1};      // dark brown on the parchment panels
inline constexpr engine::Color kSoftInk{0.42f, 0.3f, 0.18f, 1};   // a note under a title
inline constexpr engine::Color kCream{1.0f, 0.96f, 0.86f, 1};     // on the dark panels
inline constexpr engine::Color kGoldText{1, 0.86f, 0.35f, 1};     // titles on the dark panels

engine::Node* Make(engine::Node* parent, const std::string& name, engine::Vec2 at = {}, engine::Vec2 size = {});
// A picture at its native size unless a size is given.
engine::Node* Picture(engine::Node* parent, const std::string& name, const std::string& sprite, engine::Vec2 at = {},
                      engine::Vec2 size = {});
// A picture that holds a card, drawn for the deck in use (DeckSprite).
engine::Node* DeckPicture(engine::Node* parent, const std::string& name, const std::string& picture, engine::Vec2 at,
                          engine::Vec2 size);
engine::Node* Label(engine::Node* parent, const std::string& name, const std::string& text, float fontSize,
                    engine::Vec2 at = {}, engine::Vec2 size = {400, 60}, engine::Color color = engine::Color::White(),
                    bool bold = false);
// A label whose text is the localised text of `key`.
engine::Node* KeyLabel(engine::Node* parent, const std::string& name, const std::string& key, float fontSize,
                       engine::Vec2 at = {}, engine::Vec2 size = {400, 60}, engine::Color color = engine::Color::White(),
                       bool bold = false);
// A clickable picture; `onClick` runs on a click.
engine::Node* Button(engine::Node* parent, const std::string& name, const std::string& sprite, engine::Vec2 at,
                     engine::Vec2 size, std::function<void()> onClick);
// A button with a localised caption over its picture.
engine::Node* LabelledButton(engine::Node* parent, const std::string& name, const std::string& sprite, engine::Vec2 at,
                             engine::Vec2 size, const std::string& key, std::function<void()> onClick);
// A row of pill-shaped choices on a dark track, one per key: the choice buttons are named
// "<btnPrefix>_<i>" and their captions "<textPrefix>_<i>". Returns the buttons and captions.
struct ChoiceRow {
    engine::Node* row = nullptr;
    std::vector<engine::Node*> buttons, captions;
};
ChoiceRow Choices(engine::Node* parent, const std::string& name, engine::Vec2 at, const std::vector<std::string>& keys,
                  float choiceWidth, const std::vector<std::function<void()>>& clicks,
                  const std::string& btnPrefix = "btns", const std::string& textPrefix = "texts");
// A full-screen rectangle that takes every press under it.
engine::Node* Mask(engine::Node* parent, const std::string& name, engine::Color color);

// A modal panel: a full-screen node `name` with a shade that takes every press under it (none
// when `shade` is 0), its "body" (which the Panel behaviour opens and closes) on a parchment
// "frame" of the body's size, and the "title" in the body's top part when a key is given.
// The panel is a scope of the keyboard's focus; a builder names its main button as the
// scope's primary.
struct Modal {
    engine::Node* root = nullptr;
    engine::Node* body = nullptr;
    Panel* panel = nullptr;
    FocusScope* keys = nullptr;
};
struct ModalLook {
    engine::Vec2 size;                 // the body's, and its frame's
    std::string titleKey;              // empty: no title
    float titleSize = 40;
    float titleY = 0;                  // where the title sits in the body
    engine::Vec2 titleBox = {520, 60};
    float shade = 0.55f;               // the shade's opacity; 0 for none
    engine::Vec2 bodyAt = {0, 0};      // where the body sits on the screen
    std::string shadeName = "shade";
};
Modal ModalPanel(engine::Node* parent, const std::string& name, const ModalLook& look);

}  // namespace scopa::kit
