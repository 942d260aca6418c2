#include "engine/Files.h"

#include <SDL_rwops.h>
#include <SDL_stdinc.h>

namespace engine {

std::optional<std::string> Files::Read(const std::string& path) {
    size_t size = 0;
    void* data = SDL_LoadFile(path.c_str(), &size);
    if (!data) return std::nullopt;
    std::string out(static_cast<const char*>(data), size);
    SDL_free(data);
    return out;
}

std::optional<std::string> Files::ReadPrefix(const std::string& path, size_t count) {
    SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
    if (!rw) return std::nullopt;
    std::string out(count, '\0');
    size_t got = 0;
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

}  // namespace engine
