// ScriptRunner's text side: reading a script, checking every line, and writing the commands
// back as text. Pure of the world, so that it can be tested and fuzzed on its own.
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <map>
#include <sstream>

#include "app/ScriptRunner.h"
#include "engine/Files.h"
#include "engine/Log.h"

namespace scopa {

namespace {
// Argument counts: {min, max}.
const std::map<std::string, std::pair<size_t, size_t>> kVerbs = {
    {"wait", {1, 1}},       {"until", {1, 4}}, {"tap", {1, 1}},  {"tap-at", {2, 2}}, {"key", {1, 1}},
    {"drag", {4, 5}},       {"dump", {1, 1}},  {"screenshot", {1, 1}}, {"quit", {0, 0}},
};

// A quote mark switches quoting on or off and is itself dropped, so blanks between quotes stay in
// the token. `any` marks a token as begun even while cur is empty: a pair of quotes with nothing
// inside gives an empty token, a run of blanks gives none. An unclosed quote runs to the end of
// the line.
std::vector<std::string> Tokenize(const std::string& line) {
    std::vector<std::string> out;
    std::string cur;
    bool quoted = false, any = false;
    for (char c : line) {
        if (c == '"') {
            quoted = !quoted;
            any = true;
        } else if (!quoted && (c == ' ' || c == '\t')) {
            if (any) out.push_back(cur);
            cur.clear();
            any = false;
        } else {
            cur += c;
            any = true;
        }
    }
    if (any) out.push_back(cur);
    return out;
}

// The whole string must be a number: 5s fails because end stops at the s, an empty string because
// end never moves. out is written even when the result is false.
bool ToNumber(const std::string& s, double& out) {
    char* end = nullptr;
    errno = 0;
    out = std::strtod(s.c_str(), &end);
    // A wait or timeout that never ends is no use, and out of range is a bad argument, not a crash.
    if (!end || end == s.c_str() || *end != '\0' || errno == ERANGE || !std::isfinite(out)) return false;
    // The commands read their numbers again with std::stof, which throws when one does not fit a float.
    errno = 0;
    // Only errno matters here: 1e39 fits a double and passes strtod, but overflows a float and is
    // refused.
    std::strtof(s.c_str(), nullptr);
    return errno != ERANGE;
}
}  // namespace

std::optional<ScriptRunner> ScriptRunner::Load(const std::string& file, std::string& error) {
    std::string why;
    auto text = engine::Files::Read(file, kMaxScriptBytes, why);
    if (!text) {
        error = "cannot read the script " + engine::Log::Escape(file) + ": " + why;
        return std::nullopt;
    }
    return FromText(*text, error);
}

// Names must match exactly. FromText calls this as well, so an unknown key is refused when the
// script is loaded.
std::optional<engine::Key> ScriptRunner::KeyNamed(const std::string& name) {
    using engine::Key;
    static const std::map<std::string, Key> kKeys = {
        {"back", Key::Back},   {"escape", Key::Back}, {"any", Key::Other},     {"left", Key::Left},
        {"right", Key::Right}, {"up", Key::Up},       {"down", Key::Down},     {"tab", Key::Tab},
        {"shift+tab", Key::BackTab}, {"enter", Key::Enter}, {"space", Key::Space}, {"h", Key::H},
        {"1", Key::Digit1},    {"2", Key::Digit2},    {"3", Key::Digit3},      {"4", Key::Digit4},
        {"5", Key::Digit5},    {"6", Key::Digit6},    {"7", Key::Digit7},      {"8", Key::Digit8},
        {"9", Key::Digit9},
    };
    auto it = kKeys.find(name);
    if (it == kKeys.end()) return std::nullopt;
    return it->second;
}

// The first bad line ends the parse with its number in error and no runner, so a partly read
// script never comes out. A text of nothing but blank lines and comments gives a runner with no
// commands.
std::optional<ScriptRunner> ScriptRunner::FromText(const std::string& text, std::string& error) {
    ScriptRunner r;
    std::istringstream in(text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        // Cut before quotes are read, so a # inside quotes starts a comment too. Blank and comment
        // lines have already been counted, which keeps the number in step with the file.
        if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        auto tokens = Tokenize(line);
        if (tokens.empty()) continue;
        Command c{number, tokens[0], {tokens.begin() + 1, tokens.end()}};
        auto it = kVerbs.find(c.verb);
        if (it == kVerbs.end()) {
            error = "script line " + std::to_string(number) + ": unknown command \"" + c.verb + "\"";
            return std::nullopt;
        }
        if (c.args.size() < it->second.first || c.args.size() > it->second.second) {
            error = "script line " + std::to_string(number) + ": wrong number of arguments for " + c.verb;
            return std::nullopt;
        }
        double d;
        bool numbersOk = true;
        std::string badSeconds;  // a duration out of bounds, named in the error
        // A negative or unreadable duration simply fails. One above kMaxSeconds fails too, but is
        // kept so that the error can name it.
        auto seconds = [&](const std::string& a) {
            if (!ToNumber(a, d) || d < 0) return false;
            if (d > kMaxSeconds) badSeconds = a;
            return d <= kMaxSeconds;
        };
        if (c.verb == "wait") numbersOk = seconds(c.args[0]);
        if (c.verb == "tap-at") numbersOk = ToNumber(c.args[0], d) && ToNumber(c.args[1], d);
        if (c.verb == "drag") {
            for (size_t i = 0; i < 4; ++i) numbersOk = numbersOk && ToNumber(c.args[i], d);
            if (c.args.size() > 4) numbersOk = numbersOk && seconds(c.args[4]);
        }
        if (c.verb == "key") numbersOk = KeyNamed(c.args[0]).has_value();
        if (c.verb == "until") {
            for (size_t i = 1; i < c.args.size(); ++i) {
                if (c.args[i] == "active" || c.args[i] == "inactive") continue;
                if (c.args[i] == "timeout" && i + 1 < c.args.size() && seconds(c.args[i + 1])) {
                    ++i;
                    continue;
                }
                numbersOk = false;
            }
        }
        // Tested before numbersOk, because a duration over the limit clears that flag too and
        // would get the vaguer message.
        if (!badSeconds.empty()) {
            error = "script line " + std::to_string(number) + ": " + c.verb + " takes at most " +
                    std::to_string(static_cast<int>(kMaxSeconds)) + " seconds, not " + badSeconds;
            return std::nullopt;
        }
        if (!numbersOk) {
            error = "script line " + std::to_string(number) + ": bad arguments for " + c.verb;
            return std::nullopt;
        }
        r.commands_.push_back(std::move(c));
    }
    return r;
}

// Gives text that FromText reads back to the same verbs and arguments; comments, blank lines and
// the original line numbers are lost. Quoting blanks and empty arguments is enough, since parsed
// arguments can hold neither a quote mark nor a #.
std::string ScriptRunner::ToText() const {
    std::string out;
    for (const Command& c : commands_) {
        out += c.verb;
        for (const std::string& a : c.args) {
            bool quote = a.empty() || a.find_first_of(" \t") != std::string::npos;
            out += quote ? " \"" + a + "\"" : " " + a;
        }
        out += '\n';
    }
    return out;
}

}  // namespace scopa
