/*
 * Keeps one audio manager alive across scenes and plays the game's music and sound effects through
 * it. The first instance to wake claims the static pointer and loads the clips; later ones destroy
 * their node. Update brings the music in line with the settings, while the static calls go through
 * the pointer and do nothing when no manager exists.
 */
#include "presentation/AudioManager.h"

#include "engine/Audio.h"
#include "engine/Node.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "settings/GameSettings.h"

namespace scopa {

using engine::Resources;

AudioManager* AudioManager::single = nullptr;

void AudioManager::Awake() {
    if (single && single != this) {
        // Keeps Update from touching the music while this extra instance, which loaded no clips,
        // still exists.
        duplicate_ = true;
        engine::Destroy(node());
        return;
    }
    single = this;
    engine::SceneManager::DontDestroyOnLoad(node());
    bgm1 = Resources::LoadClip("bgm1");
    click = Resources::LoadClip("click");
    switchbtn = Resources::LoadClip("switchbtn");
    getcatdtrick = Resources::LoadClip("getcatdtrick");
    dropcard = Resources::LoadClip("dropcard");
    spadebroken = Resources::LoadClip("spadebroken");
    gameWin = Resources::LoadClip("gameWin");
    gameLose = Resources::LoadClip("gameLose");
    finish = Resources::LoadClip("finish");
}

void AudioManager::Update() {
    if (duplicate_) return;
    // The setting is polled, so a change to it takes effect at the next Update; without a bgm1
    // clip, music counts as unwanted.
    bool want = GameSettings::music() && bgm1;
    if (want && !engine::Audio::musicPlaying()) engine::Audio::PlayMusic(bgm1, true, 0.55f);
    if (!want && engine::Audio::musicPlaying()) engine::Audio::StopMusic();
}

void AudioManager::OnDestroy() {
    // A duplicate fails this test, so its destruction neither clears the survivor's pointer nor
    // stops its music.
    if (single == this) {
        single = nullptr;
        engine::Audio::StopMusic();
    }
}

void AudioManager::PlaySound(const engine::AudioClip& sounds, float volume) {
    // Effects obey the sound setting alone, apart from the music one, and a clip that did not load
    // is skipped.
    if (GameSettings::sound() && sounds) engine::Audio::PlayOneShot(sounds, volume);
}

void AudioManager::SwitchSound() { GameSettings::SetSoundSwitch(!GameSettings::sound()); }

void AudioManager::PlayClick() {
    if (single) single->PlaySound(single->click);
}
void AudioManager::sound_switch() {
    if (single) single->PlaySound(single->switchbtn);
}
void AudioManager::sound_catchCard() {
    if (single) single->PlaySound(single->getcatdtrick);
}
void AudioManager::sound_dropCard() {
    if (single) single->PlaySound(single->dropcard);
}
// Dealing shares the clip of dropping a card.
void AudioManager::sound_giveCard() {
    if (single) single->PlaySound(single->dropcard);
}
void AudioManager::sound_GameWin() {
    if (single) single->PlaySound(single->gameWin);
}
void AudioManager::sound_GameLose() {
    if (single) single->PlaySound(single->gameLose);
}
void AudioManager::sound_GameFinish() {
    if (single) single->PlaySound(single->finish);
}
void AudioManager::sound_bonus() {
    if (single) single->PlaySound(single->spadebroken);
}

}  // namespace scopa
