#pragma once
// GuideBanner: the guide's speech banner — the teacher's words and, for the offer of the
// guide, a pair of yes/no buttons. The guide owns three variants of it and uses one.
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
};

}  // namespace scopa
