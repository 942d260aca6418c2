#pragma once
// SliderControl: a paged horizontal scroller. Its value runs from 0 (first page) to 1 (last);
// buttons and arrows jump to a page (the page indicators follow), a drag released past half a page moves on, and the value
// glides to its target with a critically damped step. The pages near the view grow.
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Object.h"
#include "engine/Sprite.h"

namespace scopa {

class SliderControl : public engine::Component<SliderControl> {
public:
    float value = 0;  // the scroll bar's value
    engine::Ref<engine::Node> content;  // moves left as the value grows
    float pageWidth = 500;              // canvas units between two pages
    float mTargetValue = 0;
    bool mNeedMove = false;
    static constexpr float SMOOTH_TIME = 0.15f;
    float mMoveSpeed = 0;
    std::vector<engine::Ref<engine::Node>> buttonImgs;
    engine::Sprite button_normal, button_nowPage;
    std::vector<engine::Ref<engine::Node>> objs;
    int count = 15;
    int page = 1;
    float nowvalue = 0, barvalue = 0, temp_page = 0;
    // Pages beside the one in view fade, and pages further away vanish: for a slider
    // narrower than its pages' row, which nothing clips.
    bool fadeSides = false;

    void Awake() override;
    void Update() override;
    void OnButtonClick(int value);
    void OnLeftClick();
    void OnRightClick();
    void OnPointerDown();
    void OnPointerUp();
    void Setbutton(int index);

    // Dragging on the slider moves the value with the pointer.
    bool HandlesPointer() const override { return true; }
    bool AcceptsFocus() const override { return false; }  // the keyboard turns the pages by their buttons
    void OnPointerDown(const engine::PointerEvent& e) override;
    void OnPointerUp(const engine::PointerEvent& e) override;

    static float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt);

private:
    void GoTo(int newPage);
    bool dragging_ = false;
    float dragStartX_ = 0, dragStartValue_ = 0;
};

}  // namespace scopa
