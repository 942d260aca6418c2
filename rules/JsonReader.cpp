/*
 * Checks the text in stages before a document exists: its size first, then a SAX walk that stores
 * nothing and tracks nesting, and only then the parse that builds the tree. Opening events go
 * through Enter and closing ones through Leave, which share one depth counter. A handler that
 * returns false ends the walk at once.
 */
#include "rules/JsonReader.h"

namespace scopa {

namespace {
using nlohmann::ordered_json;

// Walks the text without building anything and stops at the first level too deep.
class DepthCheck : public nlohmann::json_sax<ordered_json> {
public:
    explicit DepthCheck(int maxDepth) : maxDepth_(maxDepth) {}
    bool tooDeep = false;

    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override { return Enter(); }
    bool key(string_t&) override { return true; }
    bool end_object() override { return Leave(); }
    bool start_array(std::size_t) override { return Enter(); }
    bool end_array() override { return Leave(); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }

private:
    bool Enter() {
        // With maxDepth 1, "[1]" reaches depth 1 and passes, while "[[1]]" reaches 2 and stops the
        // walk, so no later event can clear the flag.
        tooDeep = ++depth_ > maxDepth_;
        return !tooDeep;
    }
    bool Leave() {
        --depth_;
        return true;
    }
    int maxDepth_;
    int depth_ = 0;
};
}  // namespace

std::optional<ordered_json> JsonReader::Parse(const std::string& text, Limits limits, std::string& error,
                                              const ordered_json::parser_callback_t& callback) {
    if (text.size() > limits.maxBytes) {
        error = "longer than " + std::to_string(limits.maxBytes) + " bytes";
        return std::nullopt;
    }
    DepthCheck check(limits.maxDepth);
    // The last argument makes the walk strict: text left over after the value fails it.
    bool wellFormed = ordered_json::sax_parse(text, &check, nlohmann::json::input_format_t::json, true);
    // Tested before wellFormed, because a walk stopped for depth also returns false and would
    // otherwise be reported as "not JSON".
    if (check.tooDeep) {
        error = "nested deeper than " + std::to_string(limits.maxDepth) + " levels";
        return std::nullopt;
    }
    if (!wellFormed) {
        error = "not JSON";
        return std::nullopt;
    }
    // With exceptions off, a failed parse comes back as a discarded value instead of throwing.
    ordered_json doc = ordered_json::parse(text, callback, false);
    if (doc.is_discarded()) {
        error = "not JSON";
        return std::nullopt;
    }
    return doc;
}

}  // namespace scopa
