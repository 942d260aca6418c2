/*
 * Moves whole files through C stdio in binary mode and turns errno into the reason text. errno is
 * cleared before the calls that are reported on, so that a value left by earlier work is not taken
 * for their cause.
 */
#include "engine/FileIO.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

namespace engine {

namespace {
struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

std::string Reason(int err) { return err ? std::strerror(err) : "unknown error"; }
}  // namespace

std::optional<std::string> FileIO::Read(const std::string& path, size_t maxBytes, std::string& error) {
    errno = 0;
    FilePtr f(std::fopen(path.c_str(), "rb"));
    if (!f) {
        error = Reason(errno);
        return std::nullopt;
    }
    std::string out;
    char buf[16384];
    for (;;) {
        errno = 0;
        size_t n = std::fread(buf, 1, sizeof buf, f.get());
        // Compared by subtraction, which cannot wrap because out stays within maxBytes. With a
        // limit of 20000 and 16384 bytes held, 3616 more fit and 3617 fail.
        if (n > maxBytes - out.size()) {
            error = "larger than " + std::to_string(maxBytes) + " bytes";
            return std::nullopt;
        }
        out.append(buf, n);
        if (n < sizeof buf) break;
    }
    // A folder opens, then fails its first read.
    if (std::ferror(f.get())) {
        error = Reason(errno);
        return std::nullopt;
    }
    return out;
}

bool FileIO::Write(const std::string& path, std::string_view bytes, std::string& error) {
    errno = 0;
    std::FILE* raw = std::fopen(path.c_str(), "wb");
    if (!raw) {
        error = Reason(errno);
        return false;
    }
    errno = 0;
    // Flushing here brings out errors of buffered bytes while errno still belongs to them.
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), raw) == bytes.size() && std::fflush(raw) == 0;
    int err = errno;
    // Closing flushes what is left; its failure is the write's failure.
    if (std::fclose(raw) != 0 && ok) {
        ok = false;
        err = errno;
    }
    if (!ok) error = Reason(err);
    return ok;
}

}  // namespace engine
