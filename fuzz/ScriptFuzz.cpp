// An automation script as outside input: any text is checked without a crash, and a script
// that is accepted, written back as text and read again, gives the same commands.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/ScriptRunner.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    auto script = scopa::ScriptRunner::FromText(text, error);
    if (!script) return 0;
    const std::string written = script->ToText();
    auto back = scopa::ScriptRunner::FromText(written, error);
    bool same = back && back->commands().size() == script->commands().size();
    for (size_t i = 0; same && i < script->commands().size(); ++i)
        same = back->commands()[i].verb == script->commands()[i].verb &&
               back->commands()[i].args == script->commands()[i].args;
    if (!same) {
        std::fprintf(stderr, "the script does not read back as written (%s):\n%s\n", error.c_str(), written.c_str());
        std::abort();
    }
    return 0;
}
