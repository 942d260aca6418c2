/*
 * Reads, measures and writes files through SDL streams. The calls that report a reason clear both
 * errno and SDL's error text first, then let Reason choose between them, so a message left by
 * earlier work is not blamed. Each opened stream is closed before its function returns.
 */
#include "engine/Files.h"

#include <SDL_error.h>
#include <SDL_rwops.h>
#include <SDL_stdinc.h>

#include <cerrno>
#include <cstring>

namespace engine {

namespace {
// The system's word for what failed when it said one, else SDL's.
std::string Reason(int err) {
    if (err) return std::strerror(err);
    const char* sdl = SDL_GetError();
    return sdl && *sdl ? sdl : "unknown error";
}
}  // namespace

std::optional<std::string> Files::Read(const std::string& path) {
    size_t size = 0;
    void* data = SDL_LoadFile(path.c_str(), &size);
    if (!data) return std::nullopt;
    // Built with the explicit size, so zero bytes inside the file survive. The buffer is SDL's and
    // goes back through SDL_free.
    std::string out(static_cast<const char*>(data), size);
    SDL_free(data);
    return out;
}

std::optional<std::string> Files::ReadPrefix(const std::string& path, size_t count) {
    SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
    if (!rw) return std::nullopt;
    std::string out(count, '\0');
    size_t got = 0;
    // A read may deliver less than asked, so it repeats until count is reached or nothing comes.
    // Asking for 16 bytes of a 5-byte file returns 5.
    while (got < count) {
        size_t n = SDL_RWread(rw, out.data() + got, 1, count - got);
        if (n == 0) break;
        got += n;
    }
    SDL_RWclose(rw);
    out.resize(got);
    return out;
}

int64_t Files::Size(const std::string& path) {
    SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
    if (!rw) return -1;
    Sint64 size = SDL_RWsize(rw);
    SDL_RWclose(rw);
    return size < 0 ? -1 : static_cast<int64_t>(size);
}

std::optional<std::string> Files::Read(const std::string& path, size_t maxBytes, std::string& error) {
    errno = 0;
    SDL_ClearError();
    SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
    if (!rw) {
        error = Reason(errno);
        return std::nullopt;
    }
    std::string out;
    char buf[16384];
    bool failed = false, tooLong = false;
    for (;;) {
        errno = 0;
        SDL_ClearError();
        size_t n = SDL_RWread(rw, buf, 1, sizeof buf);
        // The remaining room is compared, as out.size() + n could overflow for a huge limit; out
        // stays within maxBytes, so the subtraction cannot wrap.
        if (n > maxBytes - out.size()) {
            tooLong = true;
            break;
        }
        out.append(buf, n);
        if (n == 0) {
            // End of file, or a read that failed (a folder opens, then fails its first read).
            const char* sdl = SDL_GetError();
            // A count of 0 means both end and failure. Since both error sources were cleared just
            // before this read, anything found in them now marks a failure.
            failed = errno != 0 || (sdl && *sdl);
            break;
        }
    }
    // Saved before the close, which may change errno.
    int err = errno;
    SDL_RWclose(rw);
    if (tooLong) {
        error = "larger than " + std::to_string(maxBytes) + " bytes";
        return std::nullopt;
    }
    if (failed) {
        error = Reason(err);
        return std::nullopt;
    }
    return out;
}

bool Files::Write(const std::string& path, std::string_view bytes, std::string& error) {
    errno = 0;
    SDL_ClearError();
    SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "wb");
    if (!rw) {
        error = Reason(errno);
        return false;
    }
    errno = 0;
    bool ok = SDL_RWwrite(rw, bytes.data(), 1, bytes.size()) == bytes.size();
    int err = errno;
    // Closing flushes what is left; its failure is the write's failure.
    errno = 0;
    if (SDL_RWclose(rw) != 0 && ok) {
        ok = false;
        err = errno;
    }
    if (!ok) error = Reason(err);
    return ok;
}

}  // namespace engine
