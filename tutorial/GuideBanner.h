#pragma once
// GuideBanner: the guide's speech banner — the teacher's words and, for the offer of the
// guide, a pair of yes/no buttons, for which its backing (the parchment or the bubble) grows
// downward so that they sit inside it. The guide owns three variants of it and uses one.
#include <string>

#include "engine/Behaviour.h"
#include "engine/Object.h"

namespace scopa {

class GuideBanner : public engine::Component<GuideBanner> {
public:
    engine::Ref<engine::Node> buttons;  // groups the yes and the no button
    engine::Ref<engine::Node> text;     // the label

    void SetText(const std::string& str);
    void ShowButton();
    void HideButton();
    // The picture behind the words, at its size without the buttons.
    void SetBacking(engine::Node* backing);

    static constexpr float kButtonRoom = 96;  // canvas units the backing grows by for the buttons

private:
    engine::Ref<engine::Node> backing_;
    float restHeight_ = 0, restY_ = 0;
    void Fit(bool withButtons);
};

}  // namespace scopa
