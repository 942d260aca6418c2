#pragma once
// JsonReader: parses JSON text that comes from outside the program (the saved match, the
// language tables) within bounds: a size and a nesting depth far beyond what the game
// writes, checked before any document is built, so that no text can exhaust the stack or
// memory of whoever walks, copies or frees the document later.
#include <cstddef>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace scopa {

class JsonReader {
public:
    JsonReader() = delete;

    struct Limits {
        size_t maxBytes;
        int maxDepth;  // 1: a flat object or array
    };

    // The document; nullopt and the reason when the text is too big, too deep or not JSON.
    // `callback` is nlohmann's parser callback, applied as the document is built.
    static std::optional<nlohmann::ordered_json> Parse(const std::string& text, Limits limits, std::string& error,
                                                       const nlohmann::ordered_json::parser_callback_t& callback = nullptr);
};

}  // namespace scopa
