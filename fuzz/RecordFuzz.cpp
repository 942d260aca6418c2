// The saved match as outside input: any text is read without a crash, and a record that is
// accepted is written and read again unchanged (and then written the same).
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "rules/DataSaver.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    auto record = scopa::DataSaver::FromJson(text, error);
    if (!record) return 0;
    std::string problem;
    record->Consistent(problem);
    const std::string written = record->ToJson();
    auto back = scopa::DataSaver::FromJson(written, error);
    if (!back || !(*back == *record) || back->ToJson() != written) {
        std::fprintf(stderr, "the record does not read back as written (%s):\n%s\n", error.c_str(), written.c_str());
        std::abort();
    }
    return 0;
}
