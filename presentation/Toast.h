#pragma once
// Toast: the one toast view — a card that slides down from the top with a badge, a title,
// a description and a progress bar, stays `life` seconds and fades away.
#include <functional>
#include <string>

#include "engine/Behaviour.h"
#include "engine/Object.h"
#include "engine/Sprite.h"

namespace scopa {

struct ToastSetup {
    std::string title;
    std::string shuoming;
    engine::Sprite icon;
    int point = 0;
    int target = 0;
};

class Toast : public engine::Component<Toast> {
public:
    engine::Ref<engine::Node> bg, icon, title, shuoming, progressImg, jindu;
    float life = 3;
    bool pushing = false;

    void SetToast(const ToastSetup& setup, float life);
    void Push(std::function<void()> callback);

    static constexpr float kTop = 120;       // local y where a toast waits, above its place
    static constexpr float kShown = -120;    // local y where it is read
    static constexpr float kSlide = 0.5f;
    static constexpr float kFade = 0.35f;
};

}  // namespace scopa
