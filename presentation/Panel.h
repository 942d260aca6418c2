#pragma once
// Panel: the behaviour of every pop-up window — it slides and fades in when opened, out
// when closed, and the back key closes it.
#include <functional>

#include "engine/Behaviour.h"
#include "engine/Object.h"

namespace scopa {

class Panel : public engine::Component<Panel> {
public:
    engine::Ref<engine::Node> panel;  // the part that slides; the panel's own node by default
    float y = 0;                      // its resting local y, read at creation
    int dir = 1;
    float dy = 50;
    bool quickClose = true;
    std::function<void()> callback_normal;  // after every completed close

    void Awake() override;
    void Update() override;
    void Open();
    void Close(std::function<void()> callback = nullptr);
    bool isOpen() const;

    static constexpr float kTime = 0.3f;
};

}  // namespace scopa
