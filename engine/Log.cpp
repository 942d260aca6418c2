/*
 * Escapes each message into a single line, stores it in a bounded ring and hands it to SDL when
 * its level reaches the threshold. Lines, Contains and Count search that ring under the same mutex
 * that Write holds, so they see whole entries.
 */
#include "engine/Log.h"

#include <SDL_log.h>

#include <mutex>

namespace engine {

namespace {
// Workers may log too; one line at a time.
std::mutex& LogMutex() {
    // A local static is built on first use, so logging works even while other files' globals are
    // being initialised.
    static std::mutex m;
    return m;
}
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

// Length of the well-formed UTF-8 sequence at s[i] (shortest form, no surrogates), or 0.
size_t Utf8Length(const std::string& s, size_t i) {
    // Reading past the end gives 0, which is no continuation byte, so a sequence cut off by the
    // end of the string yields 0.
    auto byte = [&](size_t k) { return k < s.size() ? static_cast<unsigned char>(s[k]) : 0u; };
    auto cont = [&](size_t k) { return (byte(k) & 0xC0u) == 0x80u; };
    unsigned c = byte(i);
    if (c < 0x80) return 1;
    if (c >= 0xC2 && c <= 0xDF) return cont(i + 1) ? 2 : 0;
    if (c >= 0xE0 && c <= 0xEF) {
        unsigned lo = c == 0xE0 ? 0xA0 : 0x80, hi = c == 0xED ? 0x9F : 0xBF;
        return byte(i + 1) >= lo && byte(i + 1) <= hi && cont(i + 2) ? 3 : 0;
    }
    if (c >= 0xF0 && c <= 0xF4) {
        unsigned lo = c == 0xF0 ? 0x90 : 0x80, hi = c == 0xF4 ? 0x8F : 0xBF;
        return byte(i + 1) >= lo && byte(i + 1) <= hi && cont(i + 2) && cont(i + 3) ? 4 : 0;
    }
    return 0;
}

void AppendHex(std::string& out, const char* prefix, unsigned value) {
    static const char* hex = "0123456789abcdef";
    out += prefix;
    out += hex[(value >> 4) & 15];
    out += hex[value & 15];
}
}  // namespace

std::string Log::Escape(const std::string& s) {
    bool plain = true;
    for (unsigned char c : s) plain = plain && c >= 0x20 && c < 0x7F;
    if (plain) return s;
    std::string out;
    out.reserve(s.size() + 8);
    for (size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        size_t n = Utf8Length(s, i);
        if (n == 1 && c >= 0x20 && c != 0x7F) {
            out += static_cast<char>(c);
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c == '\t') {
            out += "\\t";
        } else if (n == 2 && c == 0xC2 && static_cast<unsigned char>(s[i + 1]) < 0xA0) {
            AppendHex(out, "\\u00", static_cast<unsigned char>(s[i + 1]));
        } else if (n > 1) {
            out.append(s, i, n);
        } else {
            AppendHex(out, "\\x", c);
            // A malformed byte has length 0, so without this the loop would stand still. One byte
            // is escaped and decoding resumes at the next: E2 82 followed by 'a' gives \xe2\x82a.
            n = 1;
        }
        i += n;
    }
    return out;
}

void Log::Write(LogLevel level, const std::string& raw) {
    // Escaped before locking, so that other threads do not wait for it.
    std::string s = Escape(raw);
    std::lock_guard lock(LogMutex());
    auto& ring = RingStore();
    ring.push_back({level, s});
    if (ring.size() > kRingSize) ring.pop_front();
    // Passed as an argument to "%s", because a percent sign in the message would otherwise be read
    // as a format. The lock is still held, which keeps SDL's output in ring order; an SDL log
    // callback must therefore not call back into Log.
    if (level >= StderrLevel()) SDL_LogMessage(SDL_LOG_CATEGORY_APPLICATION, Priority(level), "%s", s.c_str());
}

void Log::SetStderrLevel(LogLevel level) {
    std::lock_guard lock(LogMutex());
    StderrLevel() = level;
}
const std::deque<LogLine>& Log::Ring() { return RingStore(); }

std::vector<std::string> Log::Lines(LogLevel atLeast) {
    std::lock_guard lock(LogMutex());
    std::vector<std::string> out;
    for (auto& l : RingStore())
        if (l.level >= atLeast) out.push_back(l.text);
    return out;
}

// The fragment is compared with the escaped text, so a fragment holding a real newline finds
// nothing.
bool Log::Contains(const std::string& fragment, LogLevel atLeast) {
    std::lock_guard lock(LogMutex());
    for (auto& l : RingStore())
        if (l.level >= atLeast && l.text.find(fragment) != std::string::npos) return true;
    return false;
}

// Counts this exact level, where Lines and Contains take it as a minimum.
int Log::Count(LogLevel level) {
    std::lock_guard lock(LogMutex());
    int n = 0;
    for (auto& l : RingStore())
        if (l.level == level) ++n;
    return n;
}

void Log::ClearRing() {
    std::lock_guard lock(LogMutex());
    RingStore().clear();
}

}  // namespace engine
