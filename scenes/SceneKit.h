#pragma once
// Helpers the scene builders share: making named nodes with pictures, labels and buttons.
#include <functional>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/Node.h"

namespace scopa::kit {

engine::Node* Make(engine::Node* parent, const std::string& name, engine::Vec2 at = {}, engine::Vec2 size = {});
// A picture at its native size unless a size is given.
engine::Node* Picture(engine::Node* parent, const std::string& name, const std::string& sprite, engine::Vec2 at = {},
                      engine::Vec2 size = {});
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

}  // namespace scopa::kit
