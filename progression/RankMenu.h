#pragma once
// RankMenu and RankUpAnim: ranking points and the rank animation. Not built yet; the calls
// of the match end do nothing.
namespace scopa {

class RankMenu {
public:
    static void Win() {}
    static void Lose() {}
};

class RankUpAnim {
public:
    void SetTempData() {}
    void SetNowData() {}
    void RankUp(float) {}
};

}  // namespace scopa
