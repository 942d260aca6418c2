#pragma once
// Sound output: one-shot effects (which may overlap) and one music source. A backend plays
// them (SDL_mixer) or only records them (headless); the record is what tests read. While
// the app is away (Application) everything is paused: effects are dropped, and music,
// started or not, waits to go on where it stood.
#include <string>
#include <vector>

#include "engine/Sprite.h"

namespace engine {

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual void PlayOneShot(const AudioClip& clip, float volume) = 0;
    virtual void PlayMusic(const AudioClip& clip, bool loop, float volume) = 0;
    virtual void StopMusic() = 0;
    // Holds every sound where it stands, and lets it go on; music started in between starts held.
    virtual void Pause() {}
    virtual void Resume() {}
};

struct AudioEvent {
    enum Kind { OneShot, MusicStart, MusicStop } kind;
    std::string clip;
    double time;
};

class Audio {
public:
    static void SetBackend(AudioBackend* backend);
    static void PlayOneShot(const AudioClip& clip, float volume = 1.0f);
    static void PlayMusic(const AudioClip& clip, bool loop = true, float volume = 1.0f);
    static void StopMusic();
    static bool musicPlaying();
    static const std::string& musicClip();
    // Called by Application.
    static void SetPaused(bool paused);
    static bool paused();

    static const std::vector<AudioEvent>& history();
    static int CountOneShots(const std::string& clip);
    static void ClearHistory();
};

}  // namespace engine
