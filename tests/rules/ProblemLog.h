#pragma once
// Collects what the rules report while it lives, and gives the sink back afterwards.
#include <algorithm>
#include <string>
#include <vector>

#include "rules/RulesLog.h"

namespace rulestest {

class ProblemLog {
public:
    ProblemLog() : saved_(scopa::RulesLog::sink) {
        scopa::RulesLog::sink = [this](const std::string& s) { lines.push_back(s); };
    }
    ~ProblemLog() { scopa::RulesLog::sink = saved_; }
    bool Contains(const std::string& fragment) const {
        return std::any_of(lines.begin(), lines.end(), [&](auto& l) { return l.find(fragment) != std::string::npos; });
    }
    std::vector<std::string> lines;

private:
    std::function<void(const std::string&)> saved_;
};

}  // namespace rulestest
