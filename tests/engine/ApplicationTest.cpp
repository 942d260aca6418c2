// The app going away and coming back: onPause is raised once for each change, and while the
// app is away the audio backend is held, effects are dropped and music started meanwhile
// waits in the held backend to go on when the app returns.
#include "engine/Application.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Audio.h"

using namespace engine;

namespace {

// Writes down what it is asked to do, in order.
class RecordingAudio : public AudioBackend {
public:
    void PlayOneShot(const AudioClip& clip, float) override { calls.push_back("effect " + clip.name()); }
    void PlayMusic(const AudioClip& clip, bool, float) override { calls.push_back("music " + clip.name()); }
    void StopMusic() override { calls.push_back("stop"); }
    void Pause() override { calls.push_back("pause"); }
    void Resume() override { calls.push_back("resume"); }
    std::vector<std::string> calls;
};

AudioClip Clip(const std::string& name) { return AudioClip(std::make_shared<AudioClipData>(AudioClipData{name, name})); }

class ApplicationTest : public ::testing::Test {
protected:
    void SetUp() override {
        Audio::ClearHistory();
        Audio::SetBackend(&audio);
        token = Application::onPause.Subscribe([this](bool away) { told.push_back(away); });
    }
    void TearDown() override {
        Application::SetPaused(false);
        Application::onPause.Unsubscribe(token);
        Audio::SetBackend(nullptr);
        Audio::ClearHistory();
    }
    RecordingAudio audio;
    std::vector<bool> told;
    uint64_t token = 0;
};

TEST_F(ApplicationTest, AwayHoldsTheSoundAndBackLetsItGoOn) {
    Audio::PlayMusic(Clip("bgm"));
    Application::SetPaused(true);
    Application::SetPaused(true);  // a second report of the same state changes nothing
    EXPECT_TRUE(Application::paused());
    EXPECT_TRUE(Audio::paused());
    Audio::PlayOneShot(Clip("click"));
    Audio::PlayMusic(Clip("bgm2"));
    Application::SetPaused(false);
    Audio::PlayOneShot(Clip("click"));

    EXPECT_EQ(told, (std::vector<bool>{true, false}));
    EXPECT_EQ(audio.calls, (std::vector<std::string>{"music bgm", "pause", "music bgm2", "resume", "effect click"}));
    EXPECT_EQ(Audio::CountOneShots("click"), 1) << "the effect played while away is not heard";
    EXPECT_TRUE(Audio::musicPlaying());
    EXPECT_EQ(Audio::musicClip(), "bgm2");
}

TEST_F(ApplicationTest, ABackendSetWhileAwayStartsHeld) {
    Application::SetPaused(true);
    RecordingAudio later;
    Audio::SetBackend(&later);
    Application::SetPaused(false);
    EXPECT_EQ(later.calls, (std::vector<std::string>{"pause", "resume"}));
    Audio::SetBackend(&audio);
}

}  // namespace
