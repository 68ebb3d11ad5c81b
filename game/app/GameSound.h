#pragma once

// The game's way to the engine's audio player. Callers decide whether the
// music is on (isMusic); effects check isSound themselves.
class GameSound {
public:
    // Plays `file` once at pitch 1.0, pan 0 and gain 1.0, only while isSound is 0.
    static void PlayEffect(const char* file);
    // Starts `file` looped, in place of any music that was playing.
    static void PlayMusic(const char* file);
    // `release` also frees the track's decoded data.
    static void StopMusic(bool release = false);
    static void PauseMusic();
    static void ResumeMusic();
};
