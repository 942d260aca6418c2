#pragma once
// HeadlessBackend: no window and no sound device; a virtual clock at 60 frames per second.
// Input comes from scripts and tests through engine::Input; sounds are only recorded.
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
    bool PumpEvents() override { return true; }
    double NextFrameDelta() override { return 1.0 / kTargetFrameRate; }
    void Render(World&) override {}
    void WaitForNextFrame() override {}
    bool virtualClock() const override { return true; }

private:
    HeadlessAudio audio_;
};

}  // namespace engine
