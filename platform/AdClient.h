#pragma once
// AdClient: a rewarded-video advertising client. On a phone it is an ad-mediation SDK; on
// the desktop it is LocalAdClient. Its callbacks may come from any thread: the game hands
// them over to its own thread before acting on them.
#include <array>
#include <functional>
#include <mutex>

namespace scopa {

class AdClient {
public:
    // The rewarded-video listener's events.
    enum class AdEvent { Shown, Failure, FinishWithReward, Dismissed, Success };

    virtual ~AdClient() = default;
    // Sets (or, with an empty function, clears) the handler of an event; safe from any thread.
    void On(AdEvent e, std::function<void()> handler);
    // Prepares the client; `initialized` is called when it is ready to load.
    virtual void Initialize(std::function<void()> initialized) = 0;
    virtual void LoadRewardVideo() = 0;
    virtual bool IsRewardLoaded() const = 0;
    virtual void ShowRewardAd() = 0;
    virtual void CleanUp() = 0;

protected:
    // Calls the event's handler, if any, on the calling thread.
    void Raise(AdEvent e);

private:
    std::mutex handlersMutex_;
    std::array<std::function<void()>, 5> handlers_;
};

// The game's side of a local advert: shows it, and tells the client when the player closed
// it and whether it ran to its end.
class RewardPresenter {
public:
    virtual ~RewardPresenter() = default;
    virtual void Present(std::function<void(bool watchedToEnd)> closed) = 0;
};

}  // namespace scopa
