#include "engine/Tween.h"

#include <algorithm>
#include <limits>

#include "engine/Node.h"
#include "engine/Time.h"
#include "engine/World.h"

namespace engine {

namespace {
Node* Target(const TweenEntry& e) { return e.node ? static_cast<Node*>(e.node->target) : nullptr; }

void ReadValue(const TweenEntry& e, Node& n, float* out) {
    switch (e.kind) {
        case TweenKind::Move: {
            Vec3 p = n.position();
            out[0] = p.x, out[1] = p.y, out[2] = p.z;
            break;
        }
        case TweenKind::MoveX: out[0] = n.position().x; break;
        case TweenKind::MoveY: out[0] = n.position().y; break;
        case TweenKind::MoveLocal:
            out[0] = n.localPosition.x, out[1] = n.localPosition.y, out[2] = n.localPosition.z;
            break;
        case TweenKind::MoveLocalX: out[0] = n.localPosition.x; break;
        case TweenKind::MoveLocalY: out[0] = n.localPosition.y; break;
        case TweenKind::Rotate:
            out[0] = n.localEulerAngles.x, out[1] = n.localEulerAngles.y, out[2] = n.localEulerAngles.z;
            break;
        case TweenKind::Scale: out[0] = n.localScale.x, out[1] = n.localScale.y, out[2] = n.localScale.z; break;
        case TweenKind::Fade: out[0] = n.alpha; break;
        case TweenKind::Color: out[0] = n.color.r, out[1] = n.color.g, out[2] = n.color.b, out[3] = n.color.a; break;
        case TweenKind::Float: out[0] = e.from[0]; break;
    }
}

// Kept in line: it runs for every tween in every pass.
[[gnu::always_inline]] inline void WriteValue(TweenEntry& e, Node& n, const float* v) {
    switch (e.kind) {
        case TweenKind::Move: n.SetPosition({v[0], v[1], v[2]}); break;
        case TweenKind::MoveX: n.SetPositionX(v[0]); break;
        case TweenKind::MoveY: n.SetPositionY(v[0]); break;
        case TweenKind::MoveLocal: n.localPosition = {v[0], v[1], v[2]}; break;
        case TweenKind::MoveLocalX: n.localPosition.x = v[0]; break;
        case TweenKind::MoveLocalY: n.localPosition.y = v[0]; break;
        case TweenKind::Rotate: n.localEulerAngles = {v[0], v[1], v[2]}; break;
        case TweenKind::Scale: n.localScale = {v[0], v[1], v[2]}; break;
        case TweenKind::Fade: n.alpha = v[0]; break;
        case TweenKind::Color: n.color = {v[0], v[1], v[2], v[3]}; break;
        case TweenKind::Float:
            if (e.onValue) e.onValue(v[0]);
            break;
    }
}

void Interpolate(const TweenEntry& e, float k, float* out) {
    // All four components: those a kind does not use are 0 at both ends.
    const bool angles = e.kind == TweenKind::Rotate;
    for (int i = 0; i < 4; ++i) {
        float delta = angles ? DeltaAngle(e.from[i], e.to[i]) : e.to[i] - e.from[i];
        out[i] = e.from[i] + delta * k;
    }
}

// An ended entry kept for reuse lets go of its node and actions at once, not when it is reused.
void Retire(TweenEntry& e) {
    e.node.reset();
    if (e.onStart) e.onStart = nullptr;
    if (e.onComplete) e.onComplete = nullptr;
    if (e.onValue) e.onValue = nullptr;
}
}  // namespace

Tween Tween::Make(Node* n, TweenKind kind, const TweenEntry::Values& target, float duration) {
    if (World::current) return Tween(World::current->tweens().Create(n, kind, target, duration));
    // No world to run it: a handle that never plays.
    Tween t(TweenEntryRef::Make());
    if (n) t.entry_->node = n->GetHandle();
    t.entry_->kind = kind;
    t.entry_->to = target;
    t.entry_->duration = std::max(0.0f, duration);
    return t;
}

Tween Tween::Float(Node* owner, float from, float to, float d, std::function<void(float)> setter) {
    Tween t = Make(owner, TweenKind::Float, {to}, d);
    t.entry_->from[0] = from;
    t.entry_->onValue = std::move(setter);
    return t;
}

Tween& Tween::Ease(engine::Ease e) {
    if (entry_) entry_->ease = e;
    return *this;
}
Tween& Tween::Delay(float s) {
    if (entry_) entry_->delay = std::max(0.0f, s);
    return *this;
}
Tween& Tween::OnStart(Action f) {
    if (entry_) entry_->onStart = std::move(f);
    return *this;
}
Tween& Tween::OnComplete(Action f) {
    if (entry_) entry_->onComplete = std::move(f);
    return *this;
}

void Tween::Kill() {
    if (entry_) entry_->ended = true;
}

void Tween::Restart() {
    Node* n = entry_ ? Target(*entry_) : nullptr;
    if (!n) return;
    auto& e = *entry_;
    if (e.started && e.kind != TweenKind::Float) WriteValue(e, *n, e.from.data());
    e.started = false;
    e.ended = false;
    e.t0 = Time::time;
    if (World::current) {
        e.createdPass = World::current->tweens().passes();
        if (!e.queued) World::current->tweens().Add(entry_);
    }
}

bool Tween::IsActive() const { return entry_ && !entry_->ended; }
bool Tween::IsPlaying() const { return IsActive() && entry_->started; }

void Tween::KillAll(Node* n) {
    if (n && World::current) World::current->tweens().KillAll(n->GetHandle().get());
}

void TweenRunner::MakeRoom() {
    if (count_ == entries_.size()) entries_.emplace_back();
    if (!entries_[count_]) entries_[count_] = TweenEntryRef::Make();
}

// In line in Make, which runs for every tween.
[[gnu::always_inline]] TweenEntryRef TweenRunner::Create(Node* n, TweenKind kind, const TweenEntry::Values& target,
                                                         float duration) {
    if (count_ == entries_.size() || !entries_[count_]) [[unlikely]]
        MakeRoom();
    TweenEntryRef& slot = entries_[count_++];
    // Retired, a spare holds no node and no actions; every other field is set here.
    TweenEntry& r = *slot;
    if (n) r.node = n->GetHandle();
    r.kind = kind;
    r.from = {};
    r.to = target;
    r.duration = std::max(0.0f, duration);
    r.delay = 0;
    r.ease = Ease::OutQuad;
    r.t0 = Time::time;
    r.createdPass = passes_;
    r.started = r.ended = false;
    r.queued = true;
    return slot;
}

void TweenRunner::Add(const TweenEntryRef& e) {
    e->t0 = Time::time;
    e->createdPass = passes_;
    e->queued = true;
    entries_.emplace_back();
    swap(entries_[count_], entries_.back());  // a spare in the way moves behind
    entries_[count_++] = e;
}

void TweenRunner::Run(double now) {
    ++passes_;
    const size_t count = count_;
    for (size_t i = 0; i < count; ++i) {
        // Entries leave the list only after the pass, so the entry outlives its callbacks.
        TweenEntry& e = *entries_[i];
        if (e.ended || e.createdPass >= passes_) continue;
        Node* n = Target(e);
        if (!n) {
            e.ended = true;
            continue;
        }
        double startAt = e.t0 + e.delay;
        if (!Time::Reached(now, startAt)) continue;
        if (!e.started) {
            e.started = true;
            // The start value serves the eased steps and Restart. A tween of no length that no
            // handle holds any more has neither: reading it (a walk up the tree for a move) is skipped.
            if (e.duration > 0 || entries_[i].use_count() > 1) ReadValue(e, *n, e.from.data());
            if (e.onStart) {
                e.onStart();
                n = Target(e);
                if (e.ended || !n) continue;
            }
        }
        if (Time::Reached(now, startAt + e.duration)) {
            e.ended = true;
            WriteValue(e, *n, e.to.data());
            if (e.onComplete) e.onComplete();
        } else {
            float k = EaseEvaluate(e.ease, static_cast<float>((now - startAt) / e.duration));
            float v[4];
            Interpolate(e, k, v);
            WriteValue(e, *n, v);
        }
    }
    // The list is swept after the pass: a callback late in the pass may still kill or restart an
    // entry that ran earlier in it. The entries that go on keep their order at the front; ended
    // ones that nobody else holds stay behind them for reuse.
    size_t kept = 0;
    for (size_t i = 0; i < count_; ++i) {
        TweenEntryRef& ref = entries_[i];
        TweenEntry& e = *ref;
        if (!e.ended) {
            swap(entries_[kept++], ref);
            continue;
        }
        e.queued = false;
        if (ref.use_count() == 1) Retire(e);
        else ref = nullptr;  // a handle keeps it
    }
    count_ = kept;
    if (entries_.size() > count_ + kSpareLimit) entries_.resize(count_ + kSpareLimit);
}

void TweenRunner::KillAll(const Handle* node) {
    for (size_t i = 0; i < count_; ++i)
        if (entries_[i]->node.get() == node) entries_[i]->ended = true;
}

void TweenRunner::DropDead() {
    for (size_t i = 0; i < count_; ++i)
        if (!Target(*entries_[i])) entries_[i]->ended = true;
}

double TweenRunner::NextDueTime(double now) const {
    double best = std::numeric_limits<double>::infinity();
    for (size_t i = 0; i < count_; ++i) {
        const TweenEntry& e = *entries_[i];
        if (e.ended || !Target(e)) continue;
        double at = e.t0 + e.delay;
        if (e.started) at += e.duration;
        if (at <= now) return now;  // nothing is due earlier than now
        best = std::min(best, at);
    }
    return best;
}

}  // namespace engine
