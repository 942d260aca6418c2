#pragma once
// Info, warning and error lines to SDL_Log (stderr on the desktop, the system log on
// Android) and to an in-memory ring that tests read. Lines often carry text from outside
// (stored names, file contents), so control characters and bytes that are not UTF-8 are
// written as escapes: no line can forge another or reach the terminal as a command.
#include <deque>
#include <string>
#include <vector>

namespace engine {

enum class LogLevel { Info = 0, Warning = 1, Error = 2, Silent = 3 };

struct LogLine {
    LogLevel level;
    std::string text;
};

class Log {
public:
    static void Info(const std::string& s) { Write(LogLevel::Info, s); }
    static void Warning(const std::string& s) { Write(LogLevel::Warning, s); }
    static void Error(const std::string& s) { Write(LogLevel::Error, s); }
    static void Write(LogLevel level, const std::string& s);
    // The text as a log line shows it: \n, \r, \t, \xNN for other control bytes and stray
    // bytes, \u00NN for the C1 controls; everything else as it is.
    static std::string Escape(const std::string& s);

    // Lines below this level are kept in the ring but not handed to SDL_Log.
    static void SetStderrLevel(LogLevel level);
    static const std::deque<LogLine>& Ring();  // main thread only; the rest may be called from any
    static std::vector<std::string> Lines(LogLevel atLeast);
    static bool Contains(const std::string& fragment, LogLevel atLeast = LogLevel::Info);
    static int Count(LogLevel level);
    static void ClearRing();

    static constexpr size_t kRingSize = 2000;
};

}  // namespace engine
