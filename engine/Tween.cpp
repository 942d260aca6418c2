#include "engine/Tween.h"

#include <algorithm>
#include <limits>

#include "engine/Node.h"
#include "engine/Time.h"
#include "engine/World.h"

namespace engine {

namespace {
int ComponentCount(TweenKind k) {
    switch (k) {
        case TweenKind::Move:
        case TweenKind::MoveLocal:
        case TweenKind::Rotate:
        case TweenKind::Scale: return 3;
        case TweenKind::Color: return 4;
        default: return 1;
    }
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

Tween Tween::Move(Node* n, Vec3 t, float d) { return Make(n, TweenKind::Move, {t.x, t.y, t.z}, d); }
Tween Tween::MoveX(Node* n, float x, float d) { return Make(n, TweenKind::MoveX, {x}, d); }
Tween Tween::MoveY(Node* n, float y, float d) { return Make(n, TweenKind::MoveY, {y}, d); }
Tween Tween::MoveLocal(Node* n, Vec3 t, float d) { return Make(n, TweenKind::MoveLocal, {t.x, t.y, t.z}, d); }
Tween Tween::MoveLocalX(Node* n, float x, float d) { return Make(n, TweenKind::MoveLocalX, {x}, d); }
Tween Tween::MoveLocalY(Node* n, float y, float d) { return Make(n, TweenKind::MoveLocalY, {y}, d); }
Tween Tween::Rotate(Node* n, Vec3 t, float d) { return Make(n, TweenKind::Rotate, {t.x, t.y, t.z}, d); }
Tween Tween::Scale(Node* n, Vec3 t, float d) { return Make(n, TweenKind::Scale, {t.x, t.y, t.z}, d); }
Tween Tween::Fade(Node* n, float a, float d) { return Make(n, TweenKind::Fade, {a}, d); }
Tween Tween::Color(Node* n, engine::Color c, float d) { return Make(n, TweenKind::Color, {c.r, c.g, c.b, c.a}, d); }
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
    if (entry_) entry_->killed = true;
}

void Tween::Restart() {
    if (!entry_ || !entry_->node || !entry_->node->target) return;
    auto& e = *entry_;
    if (e.started && e.kind != TweenKind::Float) {
        TweenRunner::WriteValue(e, *static_cast<Node*>(e.node->target), e.from.data());
    }
    e.started = false;
    e.finished = false;
    e.killed = false;
    e.t0 = Time::time;
    if (World::current) {
        e.createdPass = World::current->tweens().passes();
        if (!e.queued) World::current->tweens().Add(entry_);
    }
}

bool Tween::IsActive() const { return entry_ && !entry_->killed && !entry_->finished; }
bool Tween::IsPlaying() const { return IsActive() && entry_->started; }

void Tween::KillAll(Node* n) {
    if (n && World::current) World::current->tweens().KillAll(n->GetHandle().get());
}

TweenEntryRef TweenRunner::Create(Node* n, TweenKind kind, const TweenEntry::Values& target, float duration) {
    TweenEntryRef e;
    if (spare_.empty()) {
        e = TweenEntryRef::Make();
    } else {
        e = std::move(spare_.back());
        spare_.pop_back();
    }
    // A spare let go of its node and actions when it retired; every other field is set here.
    TweenEntry& r = *e;
    if (n) r.node = n->GetHandle();
    r.kind = kind;
    r.from = {};
    r.to = target;
    r.duration = std::max(0.0f, duration);
    r.delay = 0;
    r.ease = Ease::OutQuad;
    r.t0 = Time::time;
    r.createdPass = passes_;
    r.started = r.finished = r.killed = false;
    r.queued = true;
    entries_.push_back(e);
    return e;
}

void TweenRunner::Retire(TweenEntry& e) {
    // Let go of what the tween held while it is still in the cache, not when it is reused.
    e.node.reset();
    if (e.onStart) e.onStart = nullptr;
    if (e.onComplete) e.onComplete = nullptr;
    if (e.onValue) e.onValue = nullptr;
}

void TweenRunner::Add(const TweenEntryRef& e) {
    e->t0 = Time::time;
    e->createdPass = passes_;
    e->queued = true;
    entries_.push_back(e);
}

void TweenRunner::ReadValue(const TweenEntry& e, Node& n, float* out) {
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

void TweenRunner::WriteValue(TweenEntry& e, Node& n, const float* v) {
    switch (e.kind) {
        case TweenKind::Move: n.SetPosition({v[0], v[1], v[2]}); break;
        case TweenKind::MoveX: {
            Vec3 p = n.position();
            p.x = v[0];
            n.SetPosition(p);
            break;
        }
        case TweenKind::MoveY: {
            Vec3 p = n.position();
            p.y = v[0];
            n.SetPosition(p);
            break;
        }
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

namespace {
void Interpolate(const TweenEntry& e, float k, float* out) {
    int n = ComponentCount(e.kind);
    for (int i = 0; i < n; ++i) {
        float delta = e.kind == TweenKind::Rotate ? DeltaAngle(e.from[i], e.to[i]) : e.to[i] - e.from[i];
        out[i] = e.from[i] + delta * k;
    }
}
}  // namespace

void TweenRunner::Run(double now) {
    ++passes_;
    size_t count = entries_.size();
    for (size_t i = 0; i < count; ++i) {
        // Entries leave the list only after the pass, so the entry outlives its callbacks.
        TweenEntry& e = *entries_[i];
        if (e.killed || e.finished || e.createdPass >= passes_) continue;
        if (!e.node || !e.node->target) {
            e.killed = true;
            continue;
        }
        double startAt = e.t0 + e.delay;
        if (!Time::Reached(now, startAt)) continue;
        if (!e.started) {
            e.started = true;
            // The start value serves the eased steps and Restart. A tween of no length that no
            // handle holds any more has neither: reading it (a walk up the tree for a move) is skipped.
            if (e.duration > 0 || entries_[i].use_count() > 1) ReadValue(e, *static_cast<Node*>(e.node->target), e.from.data());
            if (e.onStart) e.onStart();
            if (e.killed || !e.node->target) continue;
        }
        Node& n = *static_cast<Node*>(e.node->target);
        if (Time::Reached(now, startAt + e.duration)) {
            e.finished = true;
            WriteValue(e, n, e.to.data());
            if (e.onComplete) e.onComplete();
        } else {
            float k = EaseEvaluate(e.ease, static_cast<float>((now - startAt) / e.duration));
            float v[4];
            Interpolate(e, k, v);
            WriteValue(e, n, v);
        }
    }
    // The list is swept after the pass: a callback late in the pass may still kill or restart
    // an entry that ran earlier in it.
    size_t kept = 0;
    for (auto& ref : entries_) {
        TweenEntry& e = *ref;
        if (!e.killed && !e.finished) {
            entries_[kept++] = std::move(ref);
            continue;
        }
        e.queued = false;
        // Nobody holds it: keep it for the next tween instead of freeing it.
        if (ref.use_count() == 1 && spare_.size() < kSpareLimit) {
            Retire(e);
            spare_.push_back(std::move(ref));
        }
    }
    entries_.resize(kept);
}

void TweenRunner::KillAll(const Handle* node) {
    for (auto& e : entries_)
        if (e->node.get() == node) e->killed = true;
}

void TweenRunner::DropDead() {
    for (auto& e : entries_)
        if (!e->node || !e->node->target) e->killed = true;
}

double TweenRunner::NextDueTime(double now) const {
    double best = std::numeric_limits<double>::infinity();
    for (auto& e : entries_) {
        if (e->killed || e->finished || !e->node || !e->node->target) continue;
        double at = e->started ? e->t0 + e->delay + e->duration : e->t0 + e->delay;
        best = std::min(best, std::max(now, at));
        if (best == now) break;  // nothing is due earlier than now
    }
    return best;
}

}  // namespace engine
