/*
 * Keeps the sound state and a log of sound events in one shared record, and forwards calls to a
 * backend when one is set. State and log are updated before the backend is called, so they work
 * without one too. While paused, music requests are still recorded and forwarded, but one-shots
 * are dropped, not queued.
 */
#include "engine/Audio.h"

#include "engine/Time.h"

namespace engine {

namespace {
struct State {
    AudioBackend* backend = nullptr;
    bool musicPlaying = false;
    bool paused = false;
    std::string musicClip;
    std::vector<AudioEvent> history;
};
State& S() {
    static State s;
    return s;
}
constexpr size_t kHistoryLimit = 4096;
void Record(AudioEvent::Kind k, const std::string& clip) {
    auto& h = S().history;
    // At 4096 entries the oldest 2048 go at once, so the shift is paid once per 2048 further
    // events.
    if (h.size() >= kHistoryLimit) h.erase(h.begin(), h.begin() + kHistoryLimit / 2);
    h.push_back({k, clip, Time::time});
}
}  // namespace

void Audio::SetBackend(AudioBackend* backend) {
    S().backend = backend;
    // A backend set during a pause must be told here, as SetPaused passes on changes only.
    if (backend && S().paused) backend->Pause();
}

void Audio::PlayOneShot(const AudioClip& clip, float volume) {
    if (!clip || S().paused) return;
    Record(AudioEvent::OneShot, clip.name());
    if (S().backend) S().backend->PlayOneShot(clip, volume);
}

void Audio::PlayMusic(const AudioClip& clip, bool loop, float volume) {
    if (!clip) return;
    S().musicPlaying = true;
    S().musicClip = clip.name();
    Record(AudioEvent::MusicStart, clip.name());
    if (S().backend) S().backend->PlayMusic(clip, loop, volume);
}

void Audio::StopMusic() {
    if (!S().musicPlaying) return;
    S().musicPlaying = false;
    Record(AudioEvent::MusicStop, S().musicClip);
    if (S().backend) S().backend->StopMusic();
}

void Audio::SetPaused(bool paused) {
    if (S().paused == paused) return;
    S().paused = paused;
    if (!S().backend) return;
    if (paused) S().backend->Pause();
    else S().backend->Resume();
}

bool Audio::paused() { return S().paused; }

bool Audio::musicPlaying() { return S().musicPlaying; }
const std::string& Audio::musicClip() { return S().musicClip; }
const std::vector<AudioEvent>& Audio::history() { return S().history; }

// Counts only what the history still holds: one-shots trimmed by Record or cleared are missed.
int Audio::CountOneShots(const std::string& clip) {
    int n = 0;
    for (auto& e : S().history)
        if (e.kind == AudioEvent::OneShot && e.clip == clip) ++n;
    return n;
}

void Audio::ClearHistory() {
    S().history.clear();
    S().musicPlaying = false;
    S().musicClip.clear();
}

}  // namespace engine
