#pragma once
// AudioManager: the named sounds and the music. One instance lives for the whole process
// (it survives scene changes; a later copy destroys itself). Effects follow "Sound On",
// the music loop follows "Music On".
#include "engine/Behaviour.h"
#include "engine/Sprite.h"

namespace scopa {

class AudioManager : public engine::Component<AudioManager> {
public:
    static AudioManager* single;

    engine::AudioClip bgm1, click, switchbtn, getcatdtrick, dropcard, spadebroken, gameWin, gameLose, finish;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    void PlaySound(const engine::AudioClip& sounds, float volume = 1.0f);
    void SwitchSound();

    // The named sounds; each does nothing when no audio manager exists.
    static void PlayClick();
    static void sound_switch();
    static void sound_catchCard();
    static void sound_dropCard();
    static void sound_giveCard();
    static void sound_GameWin();
    static void sound_GameLose();
    static void sound_GameFinish();
    static void sound_bonus();

private:
    bool duplicate_ = false;
};

}  // namespace scopa
