/*
 * Turns changes of a behaviour's enabled flag into paired OnEnable and OnDisable calls, and passes
 * its timers and coroutines to the current world's scheduler with the behaviour itself as owner.
 * Without a current world the scheduling calls do nothing, and the queries answer false or 0.
 */
#include "engine/Behaviour.h"

#include "engine/Node.h"
#include "engine/World.h"

namespace engine {

// Of this class's own fields just the flag is copied: the copy starts without a node, not awoken
// and not registered.
Behaviour::Behaviour(const Behaviour& o) : Object(o), enabled_(o.enabled_) {}

Behaviour::~Behaviour() {
    if (World::current && registered_) World::current->UnregisterBehaviour(this);
}

void Behaviour::SetEnabled(bool e) {
    if (enabled_ == e) return;
    enabled_ = e;
    if (e && World::current) World::current->NoteStartable(this);
    if (!awoken_ || !node_ || !node_->activeInHierarchy()) return;
    if (e && !enabledCalled_) {
        // Set before the hook runs, so that an OnEnable which disables the behaviour again still
        // gets its matching OnDisable.
        enabledCalled_ = true;
        OnEnable();
    } else if (!e && enabledCalled_) {
        enabledCalled_ = false;
        OnDisable();
    }
}

bool Behaviour::isActiveAndEnabled() const { return enabled_ && node_ && node_->activeInHierarchy(); }

void Behaviour::Invoke(const std::string& name, float seconds, std::function<void()> action) {
    if (World::current) World::current->scheduler().Invoke(this, name, seconds, std::move(action));
}

void Behaviour::CancelInvoke(const std::string& name) {
    if (World::current) World::current->scheduler().CancelInvoke(this, name);
}

void Behaviour::CancelInvoke() { CancelInvoke(std::string()); }

bool Behaviour::IsInvoking(const std::string& name) const {
    return World::current && World::current->scheduler().IsInvoking(this, name);
}

uint64_t Behaviour::StartCoroutine(Routine routine) {
    if (!World::current) return 0;
    return World::current->scheduler().StartCoroutine(this, std::move(routine));
}

void Behaviour::StopCoroutine(uint64_t id) {
    if (World::current) World::current->scheduler().StopCoroutine(id);
}

void Behaviour::StopAllCoroutines() {
    if (World::current) World::current->scheduler().StopCoroutines(this);
}

}  // namespace engine
