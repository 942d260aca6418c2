#pragma once
// AdjustEventReport: the one-time attribution events at milestones of won matches. The
// attribution service is not connected yet, so the check reports nothing.
namespace scopa {

class AdjustEventReport {
public:
    static void AdjustCheck(int) {}
};

}  // namespace scopa
