#pragma once
// ViewSelection: one choice of the first deck choice; its highlight shows exactly while it
// is the one selected.
#include "engine/Behaviour.h"
#include "engine/Object.h"

namespace scopa {

class ViewSelection : public engine::Component<ViewSelection> {
public:
    bool selected = false;
    engine::Ref<engine::Node> frame;

    void OnSelect();
    void Unselect();
};

}  // namespace scopa
