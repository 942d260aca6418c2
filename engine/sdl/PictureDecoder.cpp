/*
 * Decodes pictures into pixels, either on a worker thread or on the caller's. Request puts a file
 * in queue_, Run or DecodeQueued moves its result to done_, and Take hands the result over and
 * forgets the file, so that it can be requested again. mutex_ guards the containers and is
 * released while a file is decoded, so that callers are not held up. changed_ works both ways: it
 * wakes the worker for work or to stop, and wakes Take when the file under way is finished.
 */
#include "engine/sdl/PictureDecoder.h"

#include <SDL.h>
#include <SDL_image.h>

#include "engine/Threads.h"

namespace engine {

void PictureDecoder::FreeSurface::operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }

PictureDecoder::Decoded PictureDecoder::Decode(const std::string& file, bool soft) {
    Decoded d;
    Surface decoded(IMG_Load(file.c_str()));
    // ARGB8888 puts alpha in the top byte of each 32-bit pixel, which the opacity scan below
    // relies on.
    Surface surface(decoded ? SDL_ConvertSurfaceFormat(decoded.get(), SDL_PIXELFORMAT_ARGB8888, 0) : nullptr);
    if (!surface) {
        d.error = SDL_GetError();
        return d;
    }
    d.width = surface->w;
    d.height = surface->h;
    if (soft) {
        d.image = SoftImageFromSurface(surface.get());
        d.opaque = d.image.opaque;
        if (d.image.empty()) d.error = SDL_GetError();
        return d;
    }
    d.opaque = true;
    for (int y = 0; y < surface->h && d.opaque; ++y) {
        // The pitch is in bytes and may include padding, so the row is found before the cast to
        // pixels.
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) + y * surface->pitch);
        for (int x = 0; x < surface->w; ++x)
            if ((row[x] >> 24) != 0xff) {
                d.opaque = false;
                break;
            }
    }
    d.surface = std::move(surface);
    return d;
}

// A decode under way is finished before the join returns; files still queued are dropped.
PictureDecoder::~PictureDecoder() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    changed_.notify_all();
    if (thread_) SDL_WaitThread(thread_, nullptr);
}

void PictureDecoder::Request(const std::string& file) {
    {
        std::lock_guard lock(mutex_);
        if (!requested_.insert(file).second) return;
        queue_.push_back(file);
        if (kThreadsAvailable && !thread_) {
            auto run = [](void* self) {
                static_cast<PictureDecoder*>(self)->Run();
                return 0;
            };
            thread_ = SDL_CreateThread(run, "pictures", this);
        }
    }
    changed_.notify_all();
}

void PictureDecoder::DecodeQueued(double seconds) {
    const uint64_t start = SDL_GetPerformanceCounter();
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    std::unique_lock lock(mutex_);
    // With a worker running the queue is left to it. If the thread could not be created, thread_
    // stays null and the files are decoded here.
    while (!queue_.empty() && !thread_) {
        std::string file = std::move(queue_.front());
        queue_.pop_front();
        lock.unlock();
        Decoded d = Decode(file, soft_);
        lock.lock();
        done_.emplace(std::move(file), std::move(d));
        if (static_cast<double>(SDL_GetPerformanceCounter() - start) / frequency >= seconds) break;
    }
}

std::optional<PictureDecoder::Decoded> PictureDecoder::Take(const std::string& file) {
    std::unique_lock lock(mutex_);
    if (!requested_.count(file)) return std::nullopt;
    // Waits only for this very file; the predicate is checked again after each wake-up, since
    // changed_ is also notified for other reasons.
    if (busy_ == file) changed_.wait(lock, [&] { return busy_ != file; });
    if (auto it = done_.find(file); it != done_.end()) {
        Decoded d = std::move(it->second);
        done_.erase(it);
        requested_.erase(file);
        return d;
    }
    // Still queued (or dropped by Cancel while it was under way).
    for (auto it = queue_.begin(); it != queue_.end(); ++it)
        if (*it == file) {
            queue_.erase(it);
            break;
        }
    requested_.erase(file);
    return std::nullopt;
}

void PictureDecoder::Cancel() {
    std::lock_guard lock(mutex_);
    queue_.clear();
    requested_.clear();
    done_.clear();
    ++epoch_;
}

size_t PictureDecoder::pending() const {
    std::lock_guard lock(mutex_);
    return queue_.size() + (busy_.empty() ? 0 : 1);
}

void PictureDecoder::Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [&] { return stop_ || !queue_.empty(); });
        if (stop_) return;
        busy_ = std::move(queue_.front());
        queue_.pop_front();
        uint64_t epoch = epoch_;
        lock.unlock();
        // busy_ may be read without the lock because only this thread writes it.
        Decoded d = Decode(busy_, soft_);
        lock.lock();
        // A Cancel during the decode has advanced epoch_, so the result is thrown away instead of
        // reappearing in the emptied done_.
        if (epoch == epoch_) done_.emplace(busy_, std::move(d));
        busy_.clear();
        changed_.notify_all();
    }
}

}  // namespace engine
