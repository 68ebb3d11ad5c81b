#pragma once
#include "engine/platform/AudioPlayer.h"

namespace eng {

// Plays nothing: for headless runs and machines without sound.
class SilentAudioPlayer : public AudioPlayer {
public:
    void playMusic(const std::string&, bool) override {}
    void stopMusic(bool) override {}
    void pauseMusic() override {}
    void resumeMusic() override {}
    void setMusicVolume(float) override {}
    void playEffect(const std::string&, float, float, float) override {}
};

}  // namespace eng
