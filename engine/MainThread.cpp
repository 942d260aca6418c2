/*
 * One mutex-guarded list carries callables between threads. Every entry point takes the lock, but
 * the callables themselves run outside it.
 */
#include "engine/MainThread.h"

#include <mutex>
#include <vector>

namespace engine {

namespace {
struct Queue {
    std::mutex mutex;
    std::vector<std::function<void()>> work;
};
Queue& TheQueue() {
    static Queue q;
    return q;
}
}  // namespace

void MainThread::Post(std::function<void()> work) {
    if (!work) return;
    Queue& q = TheQueue();
    std::lock_guard<std::mutex> lock(q.mutex);
    q.work.push_back(std::move(work));
}

void MainThread::Drain() {
    Queue& q = TheQueue();
    std::vector<std::function<void()>> batch;
    {
        // Only the swap is locked, so a callable may itself call Post without deadlock; that work
        // lands in the emptied list for the next Drain.
        std::lock_guard<std::mutex> lock(q.mutex);
        batch.swap(q.work);
    }
    for (auto& w : batch) w();
}

size_t MainThread::Pending() {
    Queue& q = TheQueue();
    std::lock_guard<std::mutex> lock(q.mutex);
    return q.work.size();
}

void MainThread::Clear() {
    Queue& q = TheQueue();
    std::lock_guard<std::mutex> lock(q.mutex);
    q.work.clear();
}

}  // namespace engine
