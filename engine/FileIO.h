#pragma once
// FileIO: whole files in and out with every failure named. A read is bounded, so that a
// device or a huge file given by mistake cannot fill memory; a write is checked to its last
// byte, so that a full disk or a closed pipe is reported instead of taken for success.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class FileIO {
public:
    FileIO() = delete;

    // The file's bytes; nullopt and the reason ("Is a directory", "larger than 1024 bytes")
    // when it cannot be read or holds more than maxBytes.
    static std::optional<std::string> Read(const std::string& path, size_t maxBytes, std::string& error);
    // Creates or replaces the file with `bytes`; false and the reason ("No space left on
    // device") when any of it failed.
    static bool Write(const std::string& path, std::string_view bytes, std::string& error);
};

}  // namespace engine
