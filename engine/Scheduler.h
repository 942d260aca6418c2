#pragma once
// Delayed calls and coroutines of the world, each bound to an owner object whose death
// drops them. New work is first looked at by the next pass of its phase that begins after
// it was created: a pass counter per phase records when an entry became eligible.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Object.h"
#include "engine/Routine.h"

namespace engine {

struct InvokeEntry {
    HandleRef owner;
    std::string name;
    double due = 0;
    uint64_t createdPass = 0;
    uint64_t seq = 0;
    bool cancelled = false;
    std::function<void()> action;
    uint32_t refs = 0;  // Counted
};

struct CoroutineEntry {
    enum class Wait { None, Seconds, NextFrame, Until };
    uint64_t id = 0;
    HandleRef owner;
    Routine top;
    coro::coroutine_handle<> leaf;  // the innermost suspended frame
    Wait wait = Wait::None;
    double due = 0;
    int64_t frameAtWait = 0;
    uint64_t createdPass = 0;
    std::function<bool()> predicate;
    bool stopped = false;
};

struct PendingInvoke {
    std::string name;
    double due;
};

class Scheduler {
public:
    // ----- delayed calls (phase 6) -----
    void Invoke(const Object* owner, const std::string& name, double seconds, std::function<void()> action);
    void CancelInvoke(const Object* owner, const std::string& name);  // empty name: all of owner's
    bool IsInvoking(const Object* owner, const std::string& name) const;
    std::vector<PendingInvoke> PendingInvokes() const;
    void RunInvokes(double now);

    // ----- coroutines (phase 5) -----
    uint64_t StartCoroutine(const Object* owner, Routine routine);
    void StopCoroutine(uint64_t id);
    void StopCoroutines(const Object* owner);
    void RunCoroutines(double now, int64_t frame);
    size_t CoroutineCount() const { return coroutines_.size(); }
    uint64_t coroutinePasses() const { return coroutinePasses_; }

    // Drops the work of owners that died this frame (phase 8).
    void DropDead();
    void Clear();

    // The earliest time at which any waiting work becomes due; `now` when some is due at
    // once (next-frame waits, predicates). Used by simulation to skip idle frames.
    double NextDueTime(double now) const;

    // Set while a coroutine step runs, so awaitables know which entry they belong to.
    static CoroutineEntry* running;

private:
    void Resume(CoroutineEntry& e);
    // A frame may only be destroyed while no coroutine step is executing.
    bool CanErase() const { return !runningCoroutines_ && running == nullptr; }

    std::vector<Counted<InvokeEntry>> invokes_;
    std::vector<Counted<InvokeEntry>> due_;  // a pass's due calls (kept for its capacity)
    std::vector<std::unique_ptr<CoroutineEntry>> coroutines_;
    uint64_t invokePasses_ = 0;
    uint64_t coroutinePasses_ = 0;
    uint64_t nextSeq_ = 0;
    uint64_t nextCoroutineId_ = 0;
    bool runningCoroutines_ = false;

    friend struct WaitForSeconds;
    friend struct NextFrame;
    friend struct WaitUntil;
    friend class World;
};

}  // namespace engine
