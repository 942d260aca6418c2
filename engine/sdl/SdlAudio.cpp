/*
 * Turns play requests into SDL_mixer calls. The constructor sets open_ only once the device and
 * its channels are ready; without it the other public calls leave the mixer alone. Effects go
 * through Chunk, a cache by file name that lives until the destructor, while music keeps one
 * loaded stream beside the name it came from. Pause and Resume also record paused_, which
 * PlayMusic consults for a stream started in between.
 */
#include "engine/sdl/SdlAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/Log.h"

namespace engine {

namespace {
// Maps 0..1 to the mixer's 0..128, rounded: 0.3 gives 38.4, so 38. The clamp matters below zero,
// where the mixer would keep the old volume and only report it.
int MixVolume(float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }
}  // namespace

SdlAudio::SdlAudio() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning(std::string("no audio, playing silently: ") + SDL_GetError());
        return;
    }
    // A 1024-frame buffer keeps the click of a card under 25 ms on phones.
    if (Mix_OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        Log::Warning(std::string("cannot open the audio device, playing silently: ") + Mix_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    Mix_AllocateChannels(kChannels);
    open_ = true;
}

SdlAudio::~SdlAudio() {
    if (!open_) return;
    // Playback ends before the chunks and the music it reads are freed, and the device closes
    // after that.
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    if (music_) Mix_FreeMusic(music_);
    for (auto& [file, chunk] : chunks_)
        if (chunk) Mix_FreeChunk(chunk);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlAudio::Chunk(const std::string& file) {
    if (auto it = chunks_.find(file); it != chunks_.end()) return it->second;
    Mix_Chunk* chunk = Mix_LoadWAV(file.c_str());
    if (!chunk) Log::Warning("cannot decode sound " + file + ": " + Mix_GetError());
    // A failed decode is stored as null too, so the file is read and warned about just once.
    chunks_.emplace(file, chunk);
    return chunk;
}

void SdlAudio::PlayOneShot(const AudioClip& clip, float volume) {
    if (!open_ || !clip) return;
    Mix_Chunk* chunk = Chunk(clip.get()->file);
    if (!chunk) return;
    // The volume is set on the channel before it starts, so that no sample plays louder.
    int channel = -1;
    for (int c = 0; c < kChannels && channel < 0; ++c)
        if (!Mix_Playing(c)) channel = c;
    if (channel < 0) {
        channel = Mix_GroupOldest(-1);  // all busy: the oldest effect gives way
        if (channel < 0) return;
        Mix_HaltChannel(channel);
    }
    Mix_Volume(channel, MixVolume(volume));
    Mix_PlayChannel(channel, chunk, 0);
}

void SdlAudio::PlayMusic(const AudioClip& clip, bool loop, float volume) {
    if (!open_ || !clip) return;
    Mix_HaltMusic();
    // The same file restarts without being loaded again; after a failed load music_ is null, so
    // the next request tries afresh.
    if (!music_ || musicFile_ != clip.get()->file) {
        if (music_) Mix_FreeMusic(music_);
        music_ = Mix_LoadMUS(clip.get()->file.c_str());
        musicFile_ = music_ ? clip.get()->file : std::string();
        if (!music_) {
            Log::Warning("cannot decode music " + clip.get()->file + ": " + Mix_GetError());
            return;
        }
    }
    Mix_VolumeMusic(MixVolume(volume));
    if (Mix_PlayMusic(music_, loop ? -1 : 1) != 0) Log::Warning(std::string("cannot play music: ") + Mix_GetError());
    else if (paused_) Mix_PauseMusic();
}

void SdlAudio::StopMusic() {
    if (open_) Mix_HaltMusic();
}

void SdlAudio::Pause() {
    paused_ = true;
    if (!open_) return;
    Mix_Pause(-1);
    Mix_PauseMusic();
}

void SdlAudio::Resume() {
    paused_ = false;
    if (!open_) return;
    Mix_Resume(-1);
    Mix_ResumeMusic();
}

}  // namespace engine
