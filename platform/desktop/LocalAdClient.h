#pragma once
// LocalAdClient: the desktop's advertising client. Its "advert" is a card the game draws
// (the RewardPresenter) with a five-second countdown and a close button; the reward is
// granted only when the player closes it after the countdown. It loads asynchronously and
// raises every callback on its own worker thread, as a phone's SDK would (in a build without
// threads, on the game's thread a frame later).
#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

#include "platform/AdClient.h"

namespace scopa {

class LocalAdClient : public AdClient, public std::enable_shared_from_this<LocalAdClient> {
public:
    // `loadSeconds` < 0 keeps the advert from ever loading (tests of the "not ready" path).
    explicit LocalAdClient(double loadSeconds = 0.05);
    ~LocalAdClient() override;

    void Initialize(std::function<void()> initialized) override;
    void LoadRewardVideo() override;
    bool IsRewardLoaded() const override { return loaded_; }
    void ShowRewardAd() override;  // on the game's thread
    void CleanUp() override;

    // The game's card; it registers when its scene starts and leaves when it is destroyed.
    void SetPresenter(RewardPresenter* presenter) { presenter_ = presenter; }
    RewardPresenter* presenter() const { return presenter_; }

private:
    void Post(std::function<void()> task);
    void Run();
    double loadSeconds_;
    std::atomic<bool> loaded_{false};
    std::atomic<bool> loading_{false};
    RewardPresenter* presenter_ = nullptr;  // not owned
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> tasks_;
    bool stop_ = false;
    std::thread worker_;
};

}  // namespace scopa
