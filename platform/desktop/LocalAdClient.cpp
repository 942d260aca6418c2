/*
 * Runs a simulated reward advert through a queue of tasks that one worker thread takes in order.
 * Loading is a timed wait on that queue, and showing hands over to the presenter, whose answer is
 * queued back as events. The mutex guards the queue and the stop flag. Outside a shared_ptr,
 * weak_from_this is empty and the presenter's answer is dropped.
 */
#include "platform/desktop/LocalAdClient.h"

#include <chrono>

#include "engine/MainThread.h"
#include "engine/Threads.h"

namespace scopa {

LocalAdClient::LocalAdClient(double loadSeconds) : loadSeconds_(loadSeconds) {
    if constexpr (engine::kThreadsAvailable) worker_ = std::thread([this] { Run(); });
}

LocalAdClient::~LocalAdClient() { CleanUp(); }

void LocalAdClient::CleanUp() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (stop_) return;
        stop_ = true;
    }
    // Notified after the lock is released, since Run needs the mutex to see stop_ and end before
    // the join.
    wake_.notify_all();
    if (worker_.joinable()) worker_.join();
}

void LocalAdClient::Post(std::function<void()> task) {
    if constexpr (!engine::kThreadsAvailable) {
        // No thread of its own: the callbacks come on the game's thread, a frame later.
        std::weak_ptr<LocalAdClient> self = weak_from_this();
        engine::MainThread::Post([self, task = std::move(task)] {
            if (auto client = self.lock(); client && !client->stop_) task();
        });
        return;
    }
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (stop_) return;
        tasks_.push_back(std::move(task));
    }
    wake_.notify_all();
}

void LocalAdClient::Run() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stop_ || !tasks_.empty(); });
        // Stop is tested before the queue, so tasks still waiting at clean-up are dropped.
        if (stop_) return;
        auto task = std::move(tasks_.front());
        tasks_.pop_front();
        // Tasks run unlocked because they may take mutex_ themselves, as the load does.
        lock.unlock();
        task();
        lock.lock();
    }
}

void LocalAdClient::Initialize(std::function<void()> initialized) {
    Post([initialized = std::move(initialized)] {
        if (initialized) initialized();
    });
}

void LocalAdClient::LoadRewardVideo() {
    // The exchange comes last, so a negative loadSeconds_ or a loaded advert leaves loading_
    // untouched.
    if (loadSeconds_ < 0 || loaded_ || loading_.exchange(true)) return;
    Post([this] {
        if constexpr (engine::kThreadsAvailable) {
            // The wait ends early when the client is cleaned up.
            std::unique_lock<std::mutex> lock(mutex_);
            wake_.wait_for(lock, std::chrono::duration<double>(loadSeconds_), [this] { return stop_; });
            if (stop_) return;
        }
        loaded_ = true;
        loading_ = false;
    });
}

void LocalAdClient::ShowRewardAd() {
    if (!loaded_ || !presenter_) {
        Post([this] { Raise(AdEvent::Failure); });
        return;
    }
    loaded_ = false;
    // Queued before Present, so Shown precedes the result: Shown, FinishWithReward, Dismissed when
    // watched, or Shown, Dismissed when closed early.
    Post([this] { Raise(AdEvent::Shown); });
    std::weak_ptr<LocalAdClient> self = weak_from_this();
    presenter_->Present([self](bool watchedToEnd) {
        auto client = self.lock();
        if (!client) return;
        client->Post([raw = client.get(), watchedToEnd] {
            if (watchedToEnd) raw->Raise(AdEvent::FinishWithReward);
            raw->Raise(AdEvent::Dismissed);
        });
        client->LoadRewardVideo();  // the next advert, for the next locked item
    });
}

}  // namespace scopa
