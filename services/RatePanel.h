#pragma once
// RatePanel: the rating prompt. Not built yet; offering it does nothing.
namespace scopa {

class RatePanel {
public:
    static void Open() {}
};

}  // namespace scopa
