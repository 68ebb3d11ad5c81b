#pragma once
#include <map>
#include <memory>
#include <set>
#include <string>

#include "engine/platform/AudioPlayer.h"

struct Mix_Chunk;
struct _Mix_Music;

namespace eng {

// The desktop's audio player, on SDL_mixer: WAV and MP3 files, music on the
// mixer's music channel, effects on 16 mixing channels (an effect that finds
// every channel busy is dropped). SDL_mixer has no pitch control, so effects
// play at their recorded speed whatever pitch they are given. Only one
// player may be open at a time.
class SdlMixerAudio : public AudioPlayer {
public:
    // Opens SDL's audio and the mixer; null, after one log line, when no
    // audio device can be opened.
    static std::unique_ptr<SdlMixerAudio> open();
    // Stops every sound and closes the device.
    ~SdlMixerAudio() override;
    SdlMixerAudio(const SdlMixerAudio&) = delete;
    SdlMixerAudio& operator=(const SdlMixerAudio&) = delete;

    void playMusic(const std::string& file, bool loop) override;
    void stopMusic(bool release) override;
    void pauseMusic() override;
    void resumeMusic() override;
    void setMusicVolume(float volume) override;
    void playEffect(const std::string& file, float pitch, float pan, float gain) override;

    // True while music plays, also while it is paused.
    bool isMusicPlaying() const;
    bool isMusicPaused() const;
    // Effects sounding now.
    int effectsPlaying() const;

private:
    SdlMixerAudio() = default;
    // The decoded effect, loaded on first use; null when it cannot be.
    Mix_Chunk* effect(const std::string& file);
    void freeMusic();
    // False, after one log line, for a file that is missing or failed before.
    bool findable(const std::string& file);
    // Logs a file that cannot be played, once per file.
    void reportOnce(const std::string& file, const char* error);

    _Mix_Music* m_music = nullptr;
    std::string m_musicFile;
    std::map<std::string, Mix_Chunk*> m_effects;  // null for files that failed
    std::set<std::string> m_failed;  // files that are missing or could not be decoded
    std::set<std::string> m_reported;
};

}  // namespace eng
