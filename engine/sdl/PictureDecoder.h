#pragma once
// PictureDecoder: decodes picture files on a thread of its own, ahead of their first use, so
// that the first showing of a panel or of the victory does not stop to decode its pictures
// (a 512-pixel picture takes about 5 ms). SdlTextureCache asks it for a file when it needs
// the picture: a file already decoded is handed over, one being decoded is waited for, one
// still queued or never asked for is decoded at once on the caller's thread.
// In a build without threads the queue waits for DecodeQueued, which the renderer calls in
// the frames that draw nothing.
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "engine/sdl/SoftImage.h"

struct SDL_Surface;
struct SDL_Thread;

namespace engine {

class PictureDecoder {
public:
    struct FreeSurface {
        void operator()(SDL_Surface* s) const;
    };
    using Surface = std::unique_ptr<SDL_Surface, FreeSurface>;

    // A decoded file: premultiplied pixels (soft), or 32-bit ARGB pixels to make a texture of.
    struct Decoded {
        SoftImage image;  // soft only
        Surface surface;  // textures only
        int width = 0, height = 0;
        bool opaque = false;
        std::string error;  // why nothing was decoded
    };
    // Any thread.
    static Decoded Decode(const std::string& file, bool soft);

    explicit PictureDecoder(bool soft) : soft_(soft) {}
    ~PictureDecoder();
    PictureDecoder(const PictureDecoder&) = delete;
    PictureDecoder& operator=(const PictureDecoder&) = delete;

    // Queues a file to be decoded in the background (once; the thread starts with the first).
    void Request(const std::string& file);
    // Without threads, the thread's work on the caller's: decodes queued files for about
    // `seconds` (one file at least, when any is queued).
    void DecodeQueued(double seconds);
    // The file's decoded picture: at once when done, after waiting when under way; none when
    // it was never requested or is still queued (it leaves the queue: the caller decodes it).
    std::optional<Decoded> Take(const std::string& file);
    // Forgets everything requested and decoded (the resources changed).
    void Cancel();
    size_t pending() const;

private:
    void Run();

    bool soft_;
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<std::string> queue_;
    std::unordered_set<std::string> requested_;  // queued, under way or done
    std::unordered_map<std::string, Decoded> done_;
    std::string busy_;      // under way, when not empty
    uint64_t epoch_ = 0;    // advanced by Cancel: a result from an older epoch is dropped
    bool stop_ = false;
    // SDL's, not std::thread: SDL frees what it keeps for a thread (its error text) only
    // for its own threads.
    SDL_Thread* thread_ = nullptr;
};

}  // namespace engine
