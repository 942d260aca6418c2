#pragma once
// StepSelector: one of an ordered few choices (the opponent's level in the options), shown by
// its name on a highlight between a previous and a next arrow. It looks like a switch showing
// its selected choice; an arrow with nothing beyond it is dimmed. A locked selector keeps its
// choice in dark text over a pale highlight, dims both arrows and the keyboard passes it by.
// The owner of the choice steps it from the arrows' clicks and shows it here.
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Object.h"

namespace scopa {

class StepSelector : public engine::Component<StepSelector> {
public:
    std::vector<std::string> keys;  // the localisation key of each choice's name, in order
    engine::Ref<engine::Node> caption, pill, previous, next;
    bool active = true;
    int trg = 0;

    void SetChoice(int choice);
    void SetActive(bool b);
    int count() const { return static_cast<int>(keys.size()); }

    static constexpr float kDimmed = 0.3f;  // an arrow's opacity with nothing beyond it

private:
    void Paint();
};

}  // namespace scopa
