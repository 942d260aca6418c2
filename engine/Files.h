#pragma once
// Files read and written through SDL_RWops, the one way to reach a file on every platform: on
// Android a relative path opens an asset inside the app's package. Resources, scripts, dumps
// and the backends go through here; nothing throws, a file that cannot be read is nullopt.
// Files from outside are read bounded, so that a device or a huge file given by mistake cannot
// fill memory, and writes are checked to the last byte, so that a full disk or a closed pipe is
// reported instead of taken for success; both name the reason.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class Files {
public:
    static std::optional<std::string> Read(const std::string& path);
    // At most the first `count` bytes.
    static std::optional<std::string> ReadPrefix(const std::string& path, size_t count);
    // Size in bytes; -1 when the file cannot be opened.
    static int64_t Size(const std::string& path);

    // The file's bytes; nullopt and the reason ("Is a directory", "larger than 1024 bytes")
    // when it cannot be read or holds more than maxBytes.
    static std::optional<std::string> Read(const std::string& path, size_t maxBytes, std::string& error);
    // Creates or replaces the file with `bytes`; false and the reason ("No space left on
    // device") when any of it failed.
    static bool Write(const std::string& path, std::string_view bytes, std::string& error);
};

}  // namespace engine
