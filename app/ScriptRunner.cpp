#include "app/ScriptRunner.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <map>
#include <sstream>

#include "app/StateDump.h"
#include "engine/Backend.h"
#include "engine/Files.h"
#include "engine/FileIO.h"
#include "engine/Input.h"
#include "engine/Node.h"
#include "engine/Time.h"
#include "engine/World.h"

namespace scopa {

using engine::Input;
using engine::Time;

namespace {
// Argument counts: {min, max}.
const std::map<std::string, std::pair<size_t, size_t>> kVerbs = {
    {"wait", {1, 1}},       {"until", {1, 4}}, {"tap", {1, 1}},  {"tap-at", {2, 2}}, {"key", {1, 1}},
    {"drag", {4, 5}},       {"dump", {1, 1}},  {"screenshot", {1, 1}}, {"quit", {0, 0}},
};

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

bool ToNumber(const std::string& s, double& out) {
    char* end = nullptr;
    errno = 0;
    out = std::strtod(s.c_str(), &end);
    // A wait or timeout that never ends is no use, and out of range is a bad argument, not a crash.
    if (!end || end == s.c_str() || *end != '\0' || errno == ERANGE || !std::isfinite(out)) return false;
    // The commands read their numbers again with std::stof, which throws when one does not fit a float.
    errno = 0;
    std::strtof(s.c_str(), nullptr);
    return errno != ERANGE;
}
}  // namespace

std::optional<ScriptRunner> ScriptRunner::Load(const std::string& file, std::string& error) {
    std::string why;
    auto text = engine::FileIO::Read(file, kMaxScriptBytes, why);
    if (!text) {
        error = "cannot read the script " + file + ": " + why;
        return std::nullopt;
    }
    return FromText(*text, error);
}

std::optional<ScriptRunner> ScriptRunner::FromText(const std::string& text, std::string& error) {
    ScriptRunner r;
    std::istringstream in(text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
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
        if (c.verb == "key") numbersOk = c.args[0] == "back" || c.args[0] == "any";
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

ScriptRunner::Step ScriptRunner::Fail(const Command& c, const std::string& message) {
    error_ = "script line " + std::to_string(c.line) + " (" + c.verb + "): " + message;
    return Step::Error;
}

std::optional<engine::Vec2> ScriptRunner::NodeCentre(engine::World& world, const std::string& path) {
    engine::Node* n = world.FindNode(path);
    if (!n) return std::nullopt;
    return n->position().xy();
}

ScriptRunner::Step ScriptRunner::BeforeFrame(engine::World& world, engine::Backend& backend) {
    while (pc_ < commands_.size()) {
        const Command& c = commands_[pc_];
        auto next = [&] {
            ++pc_;
            started_ = false;
        };
        if (c.verb == "wait") {
            if (!started_) {
                until_ = Time::time + std::stod(c.args[0]);
                started_ = true;
            }
            if (!Time::Reached(Time::time, until_)) return Step::RunFrame;
            next();
        } else if (c.verb == "until") {
            std::string state;
            double timeout = kDefaultUntilTimeout;
            for (size_t i = 1; i < c.args.size(); ++i) {
                if (c.args[i] == "timeout") timeout = std::stod(c.args[++i]);
                else state = c.args[i];
            }
            if (!started_) {
                until_ = Time::time + timeout;
                started_ = true;
            }
            auto nodes = world.FindNodes(c.args[0]);
            bool ok;
            if (state == "active") {
                ok = false;
                for (auto* n : nodes) ok = ok || n->activeInHierarchy();
            } else if (state == "inactive") {
                ok = true;
                for (auto* n : nodes) ok = ok && !n->activeInHierarchy();
            } else {
                ok = !nodes.empty();
            }
            if (ok) {
                next();
                continue;
            }
            if (Time::Reached(Time::time, until_))
                return Fail(c, "timed out after " + std::to_string(timeout) + " s waiting for " + c.args[0] +
                                   (state.empty() ? "" : " to be " + state));
            return Step::RunFrame;
        } else if (c.verb == "tap" || c.verb == "tap-at" || c.verb == "key") {
            if (!started_) {
                started_ = true;
                if (c.verb == "key") {
                    Input::KeyDown(c.args[0] == "back" ? engine::Key::Back : engine::Key::Other);
                    framesLeft_ = 1;
                } else {
                    engine::Vec2 p;
                    if (c.verb == "tap") {
                        auto centre = NodeCentre(world, c.args[0]);
                        if (!centre) return Fail(c, "no node matches " + c.args[0]);
                        p = *centre;
                    } else {
                        p = {std::stof(c.args[0]), std::stof(c.args[1])};
                    }
                    Input::PointerDown(p);
                    Input::PointerUp(p);
                    framesLeft_ = 2;
                }
            }
            if (framesLeft_ > 0) {
                --framesLeft_;
                return Step::RunFrame;
            }
            next();
        } else if (c.verb == "drag") {
            if (!started_) {
                started_ = true;
                dragFrom_ = {std::stof(c.args[0]), std::stof(c.args[1])};
                dragTo_ = {std::stof(c.args[2]), std::stof(c.args[3])};
                dragSeconds_ = c.args.size() > 4 ? std::stod(c.args[4]) : 0.3;
                dragStart_ = Time::time;
                Input::PointerDown(dragFrom_);
                framesLeft_ = -1;
                return Step::RunFrame;
            }
            if (framesLeft_ < 0) {
                double k = dragSeconds_ > 0 ? (Time::time - dragStart_) / dragSeconds_ : 1.0;
                if (k < 1) {
                    Input::PointerMove(dragFrom_ + (dragTo_ - dragFrom_) * static_cast<float>(k));
                    return Step::RunFrame;
                }
                Input::PointerMove(dragTo_);
                Input::PointerUp(dragTo_);
                framesLeft_ = 2;
            }
            if (framesLeft_ > 0) {
                --framesLeft_;
                return Step::RunFrame;
            }
            next();
        } else if (c.verb == "dump") {
            std::string err;
            if (!StateDump::Write(world, c.args[0], err)) return Fail(c, err);
            next();
        } else if (c.verb == "screenshot") {
            if (!backend.canRender())
                return Fail(c, "a screenshot needs the SDL backend (leave out --headless; SDL_VIDEODRIVER=offscreen draws without a window)");
            std::string err;
            if (!backend.SaveScreenshot(world, c.args[0], err))
                return Fail(c, "cannot write the screenshot to " + c.args[0] + ": " + err);
            next();
        } else if (c.verb == "quit") {
            ++pc_;
            return Step::Quit;
        }
    }
    return Step::Quit;
}

}  // namespace scopa
