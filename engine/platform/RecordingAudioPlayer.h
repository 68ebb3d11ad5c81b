#pragma once
#include <string>
#include <vector>

#include "engine/platform/AudioPlayer.h"

namespace eng {

enum class AudioOp { PlayMusic, StopMusic, PauseMusic, ResumeMusic, SetMusicVolume, PlayEffect };

// One call made on a RecordingAudioPlayer; fields that the call does not
// take stay at their defaults.
struct AudioCall {
    AudioOp op;
    std::string file = {};
    bool loop = false;     // PlayMusic
    bool release = false;  // StopMusic
    float volume = 0.0f;   // SetMusicVolume
    float pitch = 0.0f;    // PlayEffect
    float pan = 0.0f;
    float gain = 0.0f;

    // "playMusic bgm1.mp3 loop", "playMusic win.mp3 once", "stopMusic keep",
    // "stopMusic release", "pauseMusic", "resumeMusic", "musicVolume 0.5",
    // "playEffect button1.wav pitch=1 pan=0 gain=1".
    std::string text() const;
};

// Plays nothing and keeps every call, in order, for a test to read back.
class RecordingAudioPlayer : public AudioPlayer {
public:
    void playMusic(const std::string& file, bool loop) override;
    void stopMusic(bool release) override;
    void pauseMusic() override;
    void resumeMusic() override;
    void setMusicVolume(float volume) override;
    void playEffect(const std::string& file, float pitch, float pan, float gain) override;

    const std::vector<AudioCall>& calls() const { return m_calls; }
    // The calls as AudioCall::text() lines.
    std::vector<std::string> lines() const;
    // The files of the effects played, in order.
    std::vector<std::string> effects() const;
    void clear() { m_calls.clear(); }

private:
    std::vector<AudioCall> m_calls;
};

}  // namespace eng
