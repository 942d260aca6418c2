#pragma once
// HeadlessBackend: no window and no sound device; a virtual clock at 60 frames per second.
// Input comes from scripts and tests through engine::Input; sounds are only recorded. Tests
// post the app going away and coming back, as a window or a phone would report it.
#include <optional>

#include "engine/Audio.h"
#include "engine/Backend.h"

namespace engine {

class HeadlessAudio : public AudioBackend {
public:
    void PlayOneShot(const AudioClip&, float) override {}
    void PlayMusic(const AudioClip&, bool, float) override {}
    void StopMusic() override {}
};

class HeadlessBackend : public Backend {
public:
    HeadlessBackend();
    ~HeadlessBackend() override;
    bool PumpEvents() override;
    double NextFrameDelta() override { return 1.0 / kTargetFrameRate; }
    void Render(World&) override {}
    void WaitForNextFrame() override {}
    bool virtualClock() const override { return true; }

    // The focus lost or the app sent to the background (true), or back (false); handed to
    // engine::Application by the next PumpEvents.
    void PostAway(bool away) { pendingAway_ = away; }

private:
    HeadlessAudio audio_;
    std::optional<bool> pendingAway_;
};

}  // namespace engine
