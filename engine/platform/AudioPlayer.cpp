#include "engine/platform/AudioPlayer.h"

#include "engine/platform/SilentAudioPlayer.h"

namespace eng {

namespace {

std::unique_ptr<AudioPlayer>& sharedSlot() {
    static std::unique_ptr<AudioPlayer> slot;
    return slot;
}

}  // namespace

AudioPlayer& AudioPlayer::shared() {
    std::unique_ptr<AudioPlayer>& slot = sharedSlot();
    if (!slot) slot = std::make_unique<SilentAudioPlayer>();
    return *slot;
}

void AudioPlayer::setShared(std::unique_ptr<AudioPlayer> player) {
    std::unique_ptr<AudioPlayer>& slot = sharedSlot();
    // The old player stops and lets go of the audio device before the new
    // one takes over.
    slot.reset();
    slot = player ? std::move(player) : std::make_unique<SilentAudioPlayer>();
}

}  // namespace eng
