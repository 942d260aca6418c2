#pragma once
// AdManager: the rewarded-advert front end. The advertising client is not connected yet:
// asking for an advert shows nothing and grants nothing.
namespace scopa {

class AdManager {
public:
    static constexpr int kHeadIcon = 0;   // reward: the avatar the avatar panel remembered
    static constexpr int kBackground = 1; // reward: the background the theme panel remembered
    static void UserChoseToWatchAd(int) {}
};

}  // namespace scopa
