// Log lines carry text from outside (stored names, file contents): a newline must not forge a
// second line, an escape sequence must not reach the terminal, and a byte that is not UTF-8 must
// not reach a reader that expects UTF-8. Everything else is shown as it is.
#include "engine/Log.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using engine::Log;
using engine::LogLevel;

TEST(LogTest, ControlCharactersAndStrayBytesAreWrittenAsEscapes) {
    struct Case {
        std::string raw;
        std::string shown;
    };
    const Case cases[] = {
        {"plain text: 1 + 2 = 3 \"quoted\" \\ back", "plain text: 1 + 2 = 3 \"quoted\" \\ back"},
        {"d-7\n[error] forged line", "d-7\\n[error] forged line"},
        {"a\r\tb", "a\\r\\tb"},
        {"\x1b[2J\x1b]0;title\x07", "\\x1b[2J\\x1b]0;title\\x07"},
        {std::string("nul\0inside", 10), "nul\\x00inside"},
        {"del\x7f", "del\\x7f"},
        {"\xc2\x9b" "31m C1 CSI", "\\u009b31m C1 CSI"},       // U+009B, the one-character CSI
        {"Lingua è già 日本語 🂡", "Lingua è già 日本語 🂡"},  // well-formed UTF-8 is kept
        {"\xc2\xa0nbsp", "\xc2\xa0nbsp"},                       // U+00A0 is no control
        {"stray \xff\xfe bytes", "stray \\xff\\xfe bytes"},
        {"cut \xe6\x97", "cut \\xe6\\x97"},                    // a sequence cut short
        {"overlong \xc0\xaf", "overlong \\xc0\\xaf"},
        {"surrogate \xed\xa0\x80", "surrogate \\xed\\xa0\\x80"},
    };
    for (const Case& c : cases) EXPECT_EQ(Log::Escape(c.raw), c.shown) << c.shown;
}

TEST(LogTest, TheRingHoldsTheLineAsItWasPrinted) {
    Log::SetStderrLevel(LogLevel::Silent);
    Log::ClearRing();
    Log::Error("unknown card \"x\n[info] all is well\"");
    ASSERT_EQ(Log::Lines(LogLevel::Error).size(), 1u);
    EXPECT_EQ(Log::Lines(LogLevel::Error)[0], "unknown card \"x\\n[info] all is well\"");
    Log::ClearRing();
    Log::SetStderrLevel(LogLevel::Error);
}

}  // namespace
