#pragma once
// RulesLog: where the rules tell of a problem they find in outside input (a malformed card
// name from a saved match). The rules know no log; the game hands them its own. With no
// sink the problem is dropped: the rules answer with a neutral value all the same.
#include <functional>
#include <string>

namespace scopa {

class RulesLog {
public:
    static inline std::function<void(const std::string&)> sink;
    static void Problem(const std::string& text) {
        if (sink) sink(text);
    }
};

}  // namespace scopa
