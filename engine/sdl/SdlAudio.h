#pragma once
// SdlAudio: sound on SDL_mixer. One-shot effects play on free mixing channels, each at its
// own volume; one music stream plays at a time. Decoded effects are kept by file. Without an
// audio device it warns once and stays silent.
#include <string>
#include <unordered_map>

#include "engine/Audio.h"

typedef struct Mix_Chunk Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace engine {

class SdlAudio : public AudioBackend {
public:
    SdlAudio();
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    void PlayOneShot(const AudioClip& clip, float volume) override;
    void PlayMusic(const AudioClip& clip, bool loop, float volume) override;
    void StopMusic() override;
    void Pause() override;
    void Resume() override;

    bool open() const { return open_; }

    static constexpr int kFrequency = 44100;
    static constexpr int kChannels = 16;

private:
    Mix_Chunk* Chunk(const std::string& file);

    bool open_ = false;
    bool paused_ = false;
    std::unordered_map<std::string, Mix_Chunk*> chunks_;  // null: the file could not be decoded
    Mix_Music* music_ = nullptr;
    std::string musicFile_;
};

}  // namespace engine
