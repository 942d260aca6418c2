#pragma once
// Profile: the profile panel. Not built yet; its initialisation at scene start does nothing.
namespace scopa {

class Profile {
public:
    static void Init() {}
    static void AddExp(int, bool) {}
};

}  // namespace scopa
