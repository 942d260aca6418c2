// A language file as outside input: any text is read without a crash, and the texts of a file
// that is accepted, written as a flat object and read again, come back unchanged.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "presentation/LocalizationFile.h"
#include "rules/JsonWriter.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    auto file = scopa::LocalizationFile::Parse(text, error);
    if (!file) return 0;
    scopa::LocalizationFile texts;
    scopa::JsonWriter w;
    w.BeginObject();
    for (auto& m : file->members) {
        if (!m.text) continue;
        texts.members.push_back(m);
        w.Key(m.key);
        w.String(*m.text);
    }
    w.EndObject();
    auto back = scopa::LocalizationFile::Parse(w.text(), error);
    if (!back || back->members != texts.members || !back->repeated.empty()) {
        std::fprintf(stderr, "the texts do not read back as written (%s):\n%s\n", error.c_str(), w.text().c_str());
        std::abort();
    }
    return 0;
}
