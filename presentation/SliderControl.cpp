/*
 * Turns page jumps and pointer drags into one scroll value, and draws the pages from it each
 * frame. GoTo sets the page and its target value, and Update glides value there while mNeedMove is
 * set. A press stops the glide and lets the pointer drive value; the release picks a page or
 * returns to the resting value kept in nowvalue. Pages count from 1, while indicators and objs are
 * indexed from 0.
 */
#include "presentation/SliderControl.h"

#include <algorithm>
#include <cmath>

#include "engine/Input.h"
#include "engine/Node.h"
#include "engine/Time.h"

namespace scopa {

namespace {
constexpr float kArrived = 0.001f;
constexpr float kGrowth = 0.7f;  // how much a page in view grows
constexpr float kSideFade = 0.55f;  // how much the pages beside it fade
}  // namespace

float SliderControl::SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    // The floor keeps the division below finite when smoothTime is 0.
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2 / smoothTime;
    float x = omega * dt;
    // A cheap approximation of exp(-x): it is 1 when dt is 0 and shrinks towards 0 as the step
    // grows.
    float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    float out = target + (change + temp) * decay;
    if ((target - current > 0) == (out > target)) {  // never overshoot
        out = target;
        velocity = dt > 0 ? (out - target) / dt : 0;
    }
    return out;
}

void SliderControl::Awake() { nowvalue = value; }

void SliderControl::GoTo(int newPage) {
    page = std::clamp(newPage, 1, std::max(1, count));
    // Page 8 of 15 gives 7/14 = 0.5; a single page rests at 0, which avoids dividing by zero.
    mTargetValue = count > 1 ? static_cast<float>(page - 1) / static_cast<float>(count - 1) : 0;
    mNeedMove = true;
    Setbutton(page - 1);
}

void SliderControl::OnButtonClick(int v) { GoTo(v); }
void SliderControl::OnLeftClick() { GoTo(page - 1); }
void SliderControl::OnRightClick() { GoTo(page + 1); }

void SliderControl::OnPointerDown() {
    // With the glide off, Update does not pull value back while the pointer holds it.
    mNeedMove = false;
    nowvalue = mTargetValue;
}

void SliderControl::OnPointerUp() {
    float w = count > 1 ? 1.0f / static_cast<float>(count - 1) : 1.0f;
    float d = std::fabs(value - nowvalue);
    if (d > w / 2) {
        // In units of w, the distance between two pages, a drag of 0.6 moves one page and a drag
        // of 1.2 moves two; GoTo clamps the result at either end.
        int k = static_cast<int>(std::floor(d / w)) + 1;
        GoTo(value > nowvalue ? page + k : page - k);
    } else {
        mTargetValue = nowvalue;
        mNeedMove = true;
    }
    mMoveSpeed = 0;
}

void SliderControl::OnPointerDown(const engine::PointerEvent& e) {
    OnPointerDown();
    dragging_ = true;
    dragStartX_ = e.position.x;
    dragStartValue_ = value;
}

void SliderControl::OnPointerUp(const engine::PointerEvent&) {
    dragging_ = false;
    OnPointerUp();
}

void SliderControl::Update() {
    if (dragging_ && count > 1 && pageWidth > 0) {
        float span = pageWidth * static_cast<float>(count - 1);
        // Dragging left raises value: with 15 pages of 500 the span is 7000, so 350 units to the
        // left add 0.05.
        value = std::clamp(dragStartValue_ - (engine::Input::PointerPosition().x - dragStartX_) / span, 0.0f, 1.0f);
    }
    barvalue = value;
    if (mNeedMove) {
        if (std::fabs(value - mTargetValue) < kArrived) {
            value = mTargetValue;
            mNeedMove = false;
            nowvalue = mTargetValue;
            if (content) content->localPosition.x = -value * pageWidth * static_cast<float>(std::max(0, count - 1));
            // This frame skips the page scaling; the next one finds mNeedMove clear and scales
            // from the final value.
            return;
        } else {
            value = SmoothDamp(value, mTargetValue, mMoveSpeed, SMOOTH_TIME, engine::Time::deltaTime);
        }
    }
    if (content) content->localPosition.x = -value * pageWidth * static_cast<float>(std::max(0, count - 1));
    float w = count > 1 ? 1.0f / static_cast<float>(count - 1) : 1.0f;
    temp_page = barvalue / w + 1;
    for (size_t i = 0; i < objs.size(); ++i) {
        if (!objs[i]) continue;
        float off = std::fabs(static_cast<float>(i + 1) - temp_page);
        // A centred page is drawn at 1.7, one half a page away at 1.35, and one a full page away
        // at 1.
        float s = off <= 1 ? 1 + kGrowth * (1 - off) : 1;
        objs[i]->localScale = {s, s, 1};
        // Both branches meet at 0.45 one page away; the second reaches 0 at two pages.
        if (fadeSides) objs[i]->alpha = off <= 1 ? 1 - kSideFade * off : std::max(0.0f, (1 - kSideFade) * (2 - off));
    }
}

void SliderControl::Setbutton(int index) {
    for (size_t i = 0; i < buttonImgs.size(); ++i) {
        if (!buttonImgs[i]) continue;
        buttonImgs[i]->sprite = static_cast<int>(i) == index ? button_nowPage : button_normal;
        buttonImgs[i]->SetNativeSize();
    }
}

}  // namespace scopa
