#include "engine/Log.h"

#include <SDL_log.h>

namespace engine {

namespace {
std::deque<LogLine>& RingStore() {
    static std::deque<LogLine> ring;
    return ring;
}
LogLevel& StderrLevel() {
    static LogLevel level = LogLevel::Info;
    return level;
}
SDL_LogPriority Priority(LogLevel l) {
    switch (l) {
        case LogLevel::Info: return SDL_LOG_PRIORITY_INFO;
        case LogLevel::Warning: return SDL_LOG_PRIORITY_WARN;
        case LogLevel::Error:
        case LogLevel::Silent: break;
    }
    return SDL_LOG_PRIORITY_ERROR;
}
}  // namespace

void Log::Write(LogLevel level, const std::string& s) {
    auto& ring = RingStore();
    ring.push_back({level, s});
    if (ring.size() > kRingSize) ring.pop_front();
    if (level >= StderrLevel()) SDL_LogMessage(SDL_LOG_CATEGORY_APPLICATION, Priority(level), "%s", s.c_str());
}

void Log::SetStderrLevel(LogLevel level) { StderrLevel() = level; }
const std::deque<LogLine>& Log::Ring() { return RingStore(); }

std::vector<std::string> Log::Lines(LogLevel atLeast) {
    std::vector<std::string> out;
    for (auto& l : RingStore())
        if (l.level >= atLeast) out.push_back(l.text);
    return out;
}

bool Log::Contains(const std::string& fragment, LogLevel atLeast) {
    for (auto& l : RingStore())
        if (l.level >= atLeast && l.text.find(fragment) != std::string::npos) return true;
    return false;
}

int Log::Count(LogLevel level) {
    int n = 0;
    for (auto& l : RingStore())
        if (l.level == level) ++n;
    return n;
}

void Log::ClearRing() { RingStore().clear(); }

}  // namespace engine
