#pragma once
// Files read through SDL_RWops, the one way to reach a file on every platform: on Android a
// relative path opens an asset inside the app's package. Resources, scripts and the
// backends read through here; nothing throws, a file that cannot be read is nullopt.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace engine {

class Files {
public:
    static std::optional<std::string> Read(const std::string& path);
    // At most the first `count` bytes.
    static std::optional<std::string> ReadPrefix(const std::string& path, size_t count);
    // Size in bytes; -1 when the file cannot be opened.
    static int64_t Size(const std::string& path);
};

}  // namespace engine
