/*
 * Turns each audio call into an AudioCall record appended to one list, and renders the records as
 * text only when they are read back. Each method fills in just the fields its operation takes, and
 * text() prints just those, so the two must be changed together.
 */
#include "engine/platform/RecordingAudioPlayer.h"

#include <cstdio>

namespace eng {

namespace {

// %g drops trailing zeros and keeps six significant digits: 1.0f gives "1", and 0.1f gives "0.1"
// although its exact value differs slightly.
std::string number(float value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%g", static_cast<double>(value));
    return buffer;
}

}  // namespace

std::string AudioCall::text() const {
    // There is no default case, so a compiler that checks enum switches can point out a new
    // AudioOp that has no text here; the return after the switch covers values outside the enum.
    switch (op) {
        case AudioOp::PlayMusic: return "playMusic " + file + (loop ? " loop" : " once");
        case AudioOp::StopMusic: return release ? "stopMusic release" : "stopMusic keep";
        case AudioOp::PauseMusic: return "pauseMusic";
        case AudioOp::ResumeMusic: return "resumeMusic";
        case AudioOp::SetMusicVolume: return "musicVolume " + number(volume);
        case AudioOp::PlayEffect:
            return "playEffect " + file + " pitch=" + number(pitch) + " pan=" + number(pan) +
                   " gain=" + number(gain);
    }
    return std::string();
}

void RecordingAudioPlayer::playMusic(const std::string& file, bool loop) {
    AudioCall call{AudioOp::PlayMusic, file};
    call.loop = loop;
    m_calls.push_back(call);
}

void RecordingAudioPlayer::stopMusic(bool release) {
    AudioCall call{AudioOp::StopMusic};
    call.release = release;
    m_calls.push_back(call);
}

void RecordingAudioPlayer::pauseMusic() { m_calls.push_back(AudioCall{AudioOp::PauseMusic}); }

void RecordingAudioPlayer::resumeMusic() { m_calls.push_back(AudioCall{AudioOp::ResumeMusic}); }

void RecordingAudioPlayer::setMusicVolume(float volume) {
    AudioCall call{AudioOp::SetMusicVolume};
    call.volume = volume;
    m_calls.push_back(call);
}

void RecordingAudioPlayer::playEffect(const std::string& file, float pitch, float pan, float gain) {
    AudioCall call{AudioOp::PlayEffect, file};
    call.pitch = pitch;
    call.pan = pan;
    call.gain = gain;
    m_calls.push_back(call);
}

std::vector<std::string> RecordingAudioPlayer::lines() const {
    std::vector<std::string> out;
    for (const AudioCall& call : m_calls) out.push_back(call.text());
    return out;
}

std::vector<std::string> RecordingAudioPlayer::effects() const {
    std::vector<std::string> out;
    // Repeated effects stay in the list, once per call.
    for (const AudioCall& call : m_calls)
        if (call.op == AudioOp::PlayEffect) out.push_back(call.file);
    return out;
}

}  // namespace eng
