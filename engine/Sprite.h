#pragma once
// Picture and sound resources as the game sees them: a path and, for a picture, its native
// size in pixels. Decoding happens in the backend that draws or plays them.
#include <memory>
#include <string>

namespace engine {

struct SpriteData {
    std::string path;  // resource path without extension, as the game names it
    std::string file;  // the file under the resources root, as engine::Files opens it
    int width = 0;
    int height = 0;
    // Nine-slice borders in pixels (left, bottom, right, top); all 0 draws stretched.
    int border[4] = {0, 0, 0, 0};
};

// A shared, immutable picture; empty when the resource was missing.
class Sprite {
public:
    Sprite() = default;
    explicit Sprite(std::shared_ptr<const SpriteData> d) : data_(std::move(d)) {}
    explicit operator bool() const { return data_ != nullptr; }
    const SpriteData* get() const { return data_.get(); }
    const SpriteData* operator->() const { return data_.get(); }
    float width() const { return data_ ? static_cast<float>(data_->width) : 0.0f; }
    float height() const { return data_ ? static_cast<float>(data_->height) : 0.0f; }
    const std::string& path() const;
    bool operator==(const Sprite& o) const { return data_ == o.data_; }

private:
    std::shared_ptr<const SpriteData> data_;
};

struct AudioClipData {
    std::string name;
    std::string file;
};

class AudioClip {
public:
    AudioClip() = default;
    explicit AudioClip(std::shared_ptr<const AudioClipData> d) : data_(std::move(d)) {}
    explicit operator bool() const { return data_ != nullptr; }
    const AudioClipData* get() const { return data_.get(); }
    const std::string& name() const;

private:
    std::shared_ptr<const AudioClipData> data_;
};

}  // namespace engine
