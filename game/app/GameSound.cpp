/*
 * Passes sound requests to the shared audio player; effects are filtered here by isSound, while
 * the music calls go through whatever isMusic holds.
 */
#include "game/app/GameSound.h"

#include "engine/platform/AudioPlayer.h"
#include "game/app/AppGlobals.h"

void GameSound::PlayEffect(const char* file) {
    // The start value 1 keeps effects silent until the switch is set to 0.
    if (isSound != 0) return;
    eng::AudioPlayer::shared().playEffect(file, 1.0f, 0.0f, 1.0f);
}

void GameSound::PlayMusic(const char* file) { eng::AudioPlayer::shared().playMusic(file, true); }

void GameSound::StopMusic(bool release) { eng::AudioPlayer::shared().stopMusic(release); }

void GameSound::PauseMusic() { eng::AudioPlayer::shared().pauseMusic(); }

void GameSound::ResumeMusic() { eng::AudioPlayer::shared().resumeMusic(); }
