#pragma once
// LocalizationFile: one language file read into its texts, as the localisation service
// takes them: members in file order, the first text of a key repeated inside the file kept.
// Pure, so that it can be tested and fuzzed alone.
#include <optional>
#include <string>
#include <vector>

namespace scopa {

struct LocalizationFile {
    struct Member {
        std::string key;
        std::optional<std::string> text;  // nullopt: the value is not a string
        bool operator==(const Member&) const = default;
    };
    std::vector<Member> members;        // in file order, each key once
    std::vector<std::string> repeated;  // keys met again, in order

    // nullopt and the reason when the text is not a JSON object within the reader's bounds.
    static std::optional<LocalizationFile> Parse(const std::string& text, std::string& error);
};

}  // namespace scopa
