/*
 * Keeps two lists of work on behalf of owner objects: calls that fall due at a set time, and
 * coroutines that are resumed step by step. RunInvokes and RunCoroutines each raise their own pass
 * counter first, and entries stamped with the current pass sit it out. In a pass, an entry whose
 * owner handle is null or has lost its target is dropped without running. Stopped coroutines are
 * flagged first and erased later, because a coroutine frame must not be destroyed while a step is
 * executing.
 */
#include "engine/Scheduler.h"

#include <algorithm>
#include <limits>

#include "engine/Log.h"
#include "engine/Time.h"

namespace engine {

CoroutineEntry* Scheduler::running = nullptr;

void Scheduler::Invoke(const Object* owner, const std::string& name, double seconds, std::function<void()> action) {
    auto e = Counted<InvokeEntry>::Make();
    e->owner = owner ? owner->GetHandle() : nullptr;
    e->name = name;
    e->due = Time::time + seconds;
    // Stamped with the number of passes begun so far: after 5 passes a new call gets 5, and pass 6
    // accepts it because 5 < 6. A call made inside pass 6 gets 6 and waits for pass 7, even with a
    // delay of 0.
    e->createdPass = invokePasses_;
    e->seq = nextSeq_++;
    e->action = std::move(action);
    invokes_.push_back(std::move(e));
}

void Scheduler::CancelInvoke(const Object* owner, const std::string& name) {
    const Handle* h = owner ? owner->GetHandle().get() : nullptr;
    for (auto& e : invokes_)
        if (e->owner.get() == h && (name.empty() || e->name == name)) e->cancelled = true;
    std::erase_if(invokes_, [](const auto& e) { return e->cancelled; });
}

bool Scheduler::IsInvoking(const Object* owner, const std::string& name) const {
    const Handle* h = owner ? owner->GetHandle().get() : nullptr;
    for (auto& e : invokes_)
        if (!e->cancelled && e->owner.get() == h && (name.empty() || e->name == name)) return true;
    return false;
}

std::vector<PendingInvoke> Scheduler::PendingInvokes() const {
    std::vector<PendingInvoke> out;
    for (auto& e : invokes_)
        if (!e->cancelled && e->owner && e->owner->target) out.push_back({e->name, e->due});
    return out;
}

void Scheduler::RunInvokes(double now) {
    ++invokePasses_;
    if (invokes_.empty()) return;
    auto& due = due_;
    due.clear();
    for (auto& e : invokes_)
        if (!e->cancelled && e->createdPass < invokePasses_ && Time::Reached(now, e->due)) due.push_back(e);
    if (due.empty()) return;
    // Calls run by due time: in a pass at 0.31, one due at 0.25 runs before one due at 0.30. The
    // sequence number keeps equal times in creation order.
    std::stable_sort(due.begin(), due.end(), [](const auto& a, const auto& b) {
        return a->due < b->due || (a->due == b->due && a->seq < b->seq);
    });
    // Taken off the list before the first action runs, so actions can add calls to invokes_ while
    // the loop below walks due.
    std::erase_if(invokes_, [&](const auto& e) { return std::find(due.begin(), due.end(), e) != due.end(); });
    for (auto& e : due) {
        if (e->cancelled || !e->owner || !e->owner->target) continue;
        e->cancelled = true;  // ran: no longer pending for IsInvoking
        e->action();
    }
    due.clear();
}

// Runs the first step at once and returns an id only if the routine is still waiting afterwards; 0
// means it ended or was stopped in that step. The entry is listed before it is resumed, so a stop
// issued from inside the step finds it.
uint64_t Scheduler::StartCoroutine(const Object* owner, Routine routine) {
    if (routine.done()) return 0;
    auto e = std::make_unique<CoroutineEntry>();
    e->id = ++nextCoroutineId_;
    e->owner = owner ? owner->GetHandle() : nullptr;
    e->leaf = routine.handle();
    e->top = std::move(routine);
    CoroutineEntry* raw = e.get();
    coroutines_.push_back(std::move(e));
    Resume(*raw);
    // Read before the erase below, which frees the entry.
    uint64_t id = raw->id;
    if (raw->top.done()) raw->stopped = true;
    if (raw->stopped) {
        if (CanErase()) std::erase_if(coroutines_, [raw](const auto& c) { return c.get() == raw; });
        return 0;
    }
    return id;
}

// Steps nest, since a step may start another coroutine, so the outer entry is put back afterwards.
// The old wait is cleared first; a step that suspends without setting a new one counts as ready
// when a later pass looks at it.
void Scheduler::Resume(CoroutineEntry& e) {
    CoroutineEntry* outer = running;
    running = &e;
    e.wait = CoroutineEntry::Wait::None;
    e.predicate = nullptr;
    e.leaf.resume();
    running = outer;
    // An exception is logged here and goes no further, so one failed routine does not end the
    // pass.
    if (e.top.done() && e.top.handle().promise().exception) {
        try {
            std::rethrow_exception(e.top.handle().promise().exception);
        } catch (const std::exception& ex) {
            Log::Error(std::string("coroutine failed: ") + ex.what());
        } catch (...) {
            Log::Error("coroutine failed");
        }
    }
}

void Scheduler::StopCoroutine(uint64_t id) {
    for (auto& c : coroutines_)
        if (c->id == id) c->stopped = true;
    if (CanErase()) std::erase_if(coroutines_, [](const auto& c) { return c->stopped; });
}

void Scheduler::StopCoroutines(const Object* owner) {
    const Handle* h = owner ? owner->GetHandle().get() : nullptr;
    for (auto& c : coroutines_)
        if (c->owner.get() == h) c->stopped = true;
    if (CanErase()) std::erase_if(coroutines_, [](const auto& c) { return c->stopped; });
}

void Scheduler::RunCoroutines(double now, int64_t frame) {
    ++coroutinePasses_;
    runningCoroutines_ = true;
    // Fixed before the loop, so coroutines started by a step are not visited in this pass. They
    // may reallocate the vector, but entries are held by pointer and e stays valid.
    size_t count = coroutines_.size();
    for (size_t i = 0; i < count && i < coroutines_.size(); ++i) {
        CoroutineEntry& e = *coroutines_[i];
        if (e.stopped || !e.owner || !e.owner->target) {
            e.stopped = true;
            continue;
        }
        if (e.createdPass >= coroutinePasses_) continue;
        bool ready = false;
        switch (e.wait) {
            case CoroutineEntry::Wait::None: ready = true; break;
            case CoroutineEntry::Wait::Seconds: ready = Time::Reached(now, e.due); break;
            case CoroutineEntry::Wait::NextFrame: ready = frame > e.frameAtWait; break;
            case CoroutineEntry::Wait::Until: ready = !e.predicate || e.predicate(); break;
        }
        if (!ready) continue;
        Resume(e);
        if (e.top.done()) e.stopped = true;
    }
    runningCoroutines_ = false;
    std::erase_if(coroutines_, [](const auto& c) { return c->stopped; });
}

void Scheduler::DropDead() {
    std::erase_if(invokes_, [](const auto& e) { return e->cancelled || !e->owner || !e->owner->target; });
    if (CanErase())
        std::erase_if(coroutines_, [](const auto& c) { return c->stopped || !c->owner || !c->owner->target; });
}

void Scheduler::Clear() {
    invokes_.clear();
    coroutines_.clear();
}

// Infinity means nothing is waiting. Overdue work counts as due now: with now at 2.0, an entry due
// at 1.9 yields 2.0.
double Scheduler::NextDueTime(double now) const {
    double best = std::numeric_limits<double>::infinity();
    for (auto& e : invokes_)
        if (!e->cancelled && e->owner && e->owner->target) best = std::min(best, std::max(now, e->due));
    for (auto& c : coroutines_) {
        if (c->stopped || !c->owner || !c->owner->target) continue;
        if (c->wait == CoroutineEntry::Wait::Seconds) best = std::min(best, std::max(now, c->due));
        else best = now;
    }
    return best;
}

}  // namespace engine
