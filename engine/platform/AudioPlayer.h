#pragma once
#include <memory>
#include <string>

namespace eng {

// Background music and sound effects. Files are asset names ("bgm1.mp3",
// "button1.wav") found under the asset root. A file that is missing or
// cannot be decoded is reported once in the log and plays as silence.
// Used from the engine's thread only.
class AudioPlayer {
public:
    virtual ~AudioPlayer() = default;

    // Starts `file` from its beginning, looped forever or played once, in
    // place of any music that was playing.
    virtual void playMusic(const std::string& file, bool loop) = 0;
    // Stops the music; `release` also frees its decoded data (otherwise a
    // later play of the same file reuses it).
    virtual void stopMusic(bool release) = 0;
    virtual void pauseMusic() = 0;
    // Continues paused music where it was paused; nothing when none is.
    virtual void resumeMusic() = 0;
    // 0 (silent) .. 1 (full).
    virtual void setMusicVolume(float volume) = 0;

    // Plays `file` once over whatever sounds already: `pitch` 1 is the
    // recorded speed, `pan` -1 left .. 0 centre .. 1 right, `gain` 0 .. 1.
    virtual void playEffect(const std::string& file, float pitch, float pan, float gain) = 0;

    // The one player the game uses: silent until the program or a test sets
    // another one.
    static AudioPlayer& shared();
    // Takes ownership of `player` and frees the previous one, so no reference
    // to the old player may be held across this call. Null puts a silent
    // player in place.
    static void setShared(std::unique_ptr<AudioPlayer> player);
};

}  // namespace eng
