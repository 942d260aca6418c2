#pragma once
// Tweens: timed changes of a node's position, rotation, scale, alpha or tint, bound to the
// node (a destroyed node drops its tweens silently).
//
// Created at t0, a tween starts in the first phase 7 with time >= t0 + delay (OnStart runs
// and the start value is read), sets the eased value every frame, and in the first phase 7
// with time >= t0 + delay + duration sets the exact end value and runs OnComplete. A
// duration of 0 completes at its start. The default ease is OutQuad.
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/Action.h"
#include "engine/Counted.h"
#include "engine/Ease.h"
#include "engine/Math.h"
#include "engine/Object.h"

namespace engine {

class Node;

enum class TweenKind {
    Move, MoveX, MoveY,                    // world position
    MoveLocal, MoveLocalX, MoveLocalY,     // local position
    Rotate,                                // local euler angles, the short way round
    Scale, Fade, Color, Float
};

struct TweenEntry {
    using Values = std::array<float, 4>;  // as many components as the kind has, the rest 0
    HandleRef node;
    TweenKind kind = TweenKind::Move;
    Values from = {};
    Values to = {};
    float duration = 0;
    float delay = 0;
    Ease ease = Ease::OutQuad;
    double t0 = 0;
    uint64_t createdPass = 0;
    bool started = false;
    bool ended = false;   // finished or killed
    bool queued = false;  // in the runner's list
    Action onStart;
    Action onComplete;
    std::function<void(float)> onValue;  // Float tweens
    uint32_t refs = 0;                   // the runner's list and the Tween handles (Counted)
};
using TweenEntryRef = Counted<TweenEntry>;

class Tween {
public:
    Tween() = default;
    // Made in line: the game makes hundreds of tweens a round.
    static Tween Move(Node* n, Vec3 worldTarget, float duration) {
        return Make(n, TweenKind::Move, Xyz(worldTarget), duration);
    }
    static Tween MoveX(Node* n, float worldX, float duration) { return Make(n, TweenKind::MoveX, {worldX}, duration); }
    static Tween MoveY(Node* n, float worldY, float duration) { return Make(n, TweenKind::MoveY, {worldY}, duration); }
    static Tween MoveLocal(Node* n, Vec3 target, float duration) {
        return Make(n, TweenKind::MoveLocal, Xyz(target), duration);
    }
    static Tween MoveLocalX(Node* n, float x, float duration) { return Make(n, TweenKind::MoveLocalX, {x}, duration); }
    static Tween MoveLocalY(Node* n, float y, float duration) { return Make(n, TweenKind::MoveLocalY, {y}, duration); }
    static Tween Rotate(Node* n, Vec3 euler, float duration) {
        return Make(n, TweenKind::Rotate, Xyz(euler), duration);
    }
    static Tween Scale(Node* n, Vec3 scale, float duration) { return Make(n, TweenKind::Scale, Xyz(scale), duration); }
    static Tween Scale(Node* n, float uniform, float duration) { return Scale(n, Vec3{uniform, uniform, uniform}, duration); }
    static Tween Fade(Node* n, float alpha, float duration) {  // group alpha
        return Make(n, TweenKind::Fade, {alpha}, duration);
    }
    static Tween Color(Node* n, engine::Color tint, float duration) {  // picture tint
        return Make(n, TweenKind::Color, {tint.r, tint.g, tint.b, tint.a}, duration);
    }
    // A number from `from` to `to`, handed to `setter` every frame; bound to `owner`.
    static Tween Float(Node* owner, float from, float to, float duration, std::function<void(float)> setter);

    Tween& Ease(engine::Ease e);
    Tween& Delay(float seconds);
    Tween& OnStart(Action f);
    Tween& OnComplete(Action f);

    // Stops the tween where it is; its completion action does not run.
    void Kill();
    // Puts the node back to the tween's start value and starts again from t0 = now, delay included.
    void Restart();
    bool IsActive() const;
    bool IsPlaying() const;
    explicit operator bool() const { return entry_ != nullptr; }

    // Stops every tween of the node.
    static void KillAll(Node* n);

private:
    static TweenEntry::Values Xyz(Vec3 v) { return {v.x, v.y, v.z, 0}; }
    explicit Tween(TweenEntryRef e) : entry_(std::move(e)) {}
    static Tween Make(Node* n, TweenKind kind, const TweenEntry::Values& target, float duration);
    TweenEntryRef entry_;
};

class TweenRunner {
public:
    // A new tween at the end of the list, in an entry recycled from an ended one when possible.
    TweenEntryRef Create(Node* n, TweenKind kind, const TweenEntry::Values& target, float duration);
    // Puts a restarted tween that had left the list back at its end.
    void Add(const TweenEntryRef& e);
    void Run(double now);  // phase 7
    void KillAll(const Handle* node);
    void DropDead();
    void Clear() {
        entries_.clear();
        count_ = 0;
    }
    size_t Count() const { return count_; }
    uint64_t passes() const { return passes_; }
    double NextDueTime(double now) const;

private:
    // The list is entries_[0, count_); behind it wait ended entries that nobody holds, ready for
    // reuse in place (they let go of their node and actions when they ended), and empty slots.
    std::vector<TweenEntryRef> entries_;
    size_t count_ = 0;
    static constexpr size_t kSpareLimit = 512;
    uint64_t passes_ = 0;
    [[gnu::noinline]] void MakeRoom();
};

}  // namespace engine
