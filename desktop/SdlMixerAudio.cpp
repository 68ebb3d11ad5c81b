/*
 * Plays music and effects through SDL_mixer. open() brings up SDL audio and then the mixer, and
 * the destructor takes them down in reverse. One piece of music is held at a time, while effects
 * stay decoded in a map until the player ends. Files that cannot be found or loaded are
 * remembered, so later plays stay silent without trying again.
 */
#include "desktop/SdlMixerAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>

#include "engine/platform/Log.h"
#include "engine/scene/AssetPaths.h"

namespace eng {

namespace {

const int kEffectChannels = 16;

// Adding 0.5 rounds to the nearest step: with a maximum of 128, 0.3 gives 38.9 and so 38.
int mixerVolume(float volume) {
    return static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f);
}

}  // namespace

std::unique_ptr<SdlMixerAudio> SdlMixerAudio::open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        logDebug("Audio: no sound, SDL audio cannot start: %s", SDL_GetError());
        return nullptr;
    }
    // Not fatal: without MP3 support other formats can still play, so opening goes on.
    if ((Mix_Init(MIX_INIT_MP3) & MIX_INIT_MP3) == 0)
        logDebug("Audio: MP3 files cannot be decoded here: %s", Mix_GetError());
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, MIX_DEFAULT_CHANNELS, 1024) != 0) {
        logDebug("Audio: no sound, the audio device cannot be opened: %s", Mix_GetError());
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Mix_AllocateChannels(kEffectChannels);
    return std::unique_ptr<SdlMixerAudio>(new SdlMixerAudio());
}

SdlMixerAudio::~SdlMixerAudio() {
    // Sounds stop before their data is freed, and the data is freed before the mixer closes.
    Mix_HaltChannel(-1);
    freeMusic();
    for (auto& entry : m_effects)
        if (entry.second) Mix_FreeChunk(entry.second);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlMixerAudio::reportOnce(const std::string& file, const char* error) {
    if (!m_reported.insert(file).second) return;
    logDebug("Audio: cannot play \"%s\", it stays silent: %s", file.c_str(), error);
}

void SdlMixerAudio::freeMusic() {
    Mix_HaltMusic();
    if (m_music) Mix_FreeMusic(m_music);
    m_music = nullptr;
    m_musicFile.clear();
}

bool SdlMixerAudio::findable(const std::string& file) {
    if (m_failed.count(file)) return false;
    if (AssetPaths::exists(file)) return true;
    m_failed.insert(file);
    reportOnce(file, "no such file");
    return false;
}

void SdlMixerAudio::playMusic(const std::string& file, bool loop) {
    // The same file is not loaded again, just started from its beginning.
    if (!m_music || m_musicFile != file) {
        freeMusic();
        if (!findable(file)) return;
        m_music = Mix_LoadMUS(AssetPaths::fullPath(file).c_str());
        if (!m_music) {
            m_failed.insert(file);  // not decoded again on every play
            reportOnce(file, Mix_GetError());
            return;
        }
        m_musicFile = file;
    }
    // -1 repeats until stopped; 1 plays it through once.
    if (Mix_PlayMusic(m_music, loop ? -1 : 1) != 0) reportOnce(file, Mix_GetError());
}

// Without `release` the music stays loaded, so playing the same file again needs no load.
void SdlMixerAudio::stopMusic(bool release) {
    if (release)
        freeMusic();
    else
        Mix_HaltMusic();
}

void SdlMixerAudio::pauseMusic() { Mix_PauseMusic(); }

void SdlMixerAudio::resumeMusic() { Mix_ResumeMusic(); }

void SdlMixerAudio::setMusicVolume(float volume) { Mix_VolumeMusic(mixerVolume(volume)); }

Mix_Chunk* SdlMixerAudio::effect(const std::string& file) {
    auto it = m_effects.find(file);
    if (it != m_effects.end()) return it->second;
    Mix_Chunk* chunk = nullptr;
    if (findable(file)) {
        chunk = Mix_LoadWAV(AssetPaths::fullPath(file).c_str());
        if (!chunk) reportOnce(file, Mix_GetError());
    }
    // A null is stored too, so a failed effect is looked up once and then skipped.
    m_effects[file] = chunk;
    return chunk;
}

void SdlMixerAudio::playEffect(const std::string& file, float, float pan, float gain) {
    Mix_Chunk* chunk = effect(file);
    if (!chunk) return;
    const int channel = Mix_PlayChannel(-1, chunk, 0);
    if (channel < 0) return;  // every channel busy: this sound is dropped
    // A channel keeps its last volume, so it is set for each effect.
    Mix_Volume(channel, mixerVolume(gain));
    const float p = std::clamp(pan, -1.0f, 1.0f);
    // Panning only lowers the far side: for 0.5, left is 128 and right stays 255.
    const auto left = static_cast<Uint8>(255.0f * std::min(1.0f, 1.0f - p) + 0.5f);
    const auto right = static_cast<Uint8>(255.0f * std::min(1.0f, 1.0f + p) + 0.5f);
    Mix_SetPanning(channel, left, right);  // 255, 255 (centre) clears any earlier panning
}

bool SdlMixerAudio::isMusicPlaying() const { return Mix_PlayingMusic() != 0; }

bool SdlMixerAudio::isMusicPaused() const { return Mix_PausedMusic() != 0; }

int SdlMixerAudio::effectsPlaying() const { return Mix_Playing(-1); }

}  // namespace eng
