/*
 * Checks the player that records its calls, and the switching of the process-wide shared player.
 * The recorder keeps each call in two forms, a text line and a structured entry, and the first
 * test compares both for one series of calls. The second test puts the recorder in as the shared
 * player and resets it at the end, because the shared player outlives the test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/platform/AudioPlayer.h"
#include "engine/platform/RecordingAudioPlayer.h"
#include "engine/platform/SilentAudioPlayer.h"

TEST(RecordingAudioPlayer, ReadsEveryCallBackInOrder) {
    eng::RecordingAudioPlayer audio;
    // The boolean selects "keep" or "release" in the line, as the one of playMusic selects "loop"
    // or "once"; both values of each are used.
    audio.stopMusic(false);
    audio.playMusic("bgm1.mp3", true);
    audio.playEffect("button1.wav", 1.0f, 0.0f, 1.0f);
    audio.pauseMusic();
    audio.resumeMusic();
    audio.playEffect("girl2.wav", 1.5f, -0.25f, 0.5f);
    audio.setMusicVolume(0.5f);
    audio.stopMusic(true);
    audio.playMusic("win.mp3", false);

    EXPECT_EQ(audio.lines(), (std::vector<std::string>{
                                 "stopMusic keep",
                                 "playMusic bgm1.mp3 loop",
                                 "playEffect button1.wav pitch=1 pan=0 gain=1",
                                 "pauseMusic",
                                 "resumeMusic",
                                 "playEffect girl2.wav pitch=1.5 pan=-0.25 gain=0.5",
                                 "musicVolume 0.5",
                                 "stopMusic release",
                                 "playMusic win.mp3 once",
                             }));
    // Entries count from 0 in call order, so 5 is the second effect, 1 and 8 are the two playMusic
    // calls and 7 is the releasing stop.
    const eng::AudioCall& effect = audio.calls()[5];
    EXPECT_EQ(effect.op, eng::AudioOp::PlayEffect);
    EXPECT_EQ(effect.file, "girl2.wav");
    EXPECT_FLOAT_EQ(effect.pitch, 1.5f);
    EXPECT_FLOAT_EQ(effect.pan, -0.25f);
    EXPECT_FLOAT_EQ(effect.gain, 0.5f);
    EXPECT_TRUE(audio.calls()[1].loop);
    EXPECT_FALSE(audio.calls()[8].loop);
    EXPECT_TRUE(audio.calls()[7].release);
    // The effects list leaves out music calls but keeps the order of the rest.
    EXPECT_EQ(audio.effects(), (std::vector<std::string>{"button1.wav", "girl2.wav"}));

    audio.clear();
    EXPECT_TRUE(audio.calls().empty());
}

TEST(SharedAudioPlayer, IsSilentUntilAnotherPlayerIsSet) {
    eng::AudioPlayer::setShared(nullptr);
    // The cast gives null for any other kind of player, so this checks the type behind the
    // reference.
    EXPECT_NE(dynamic_cast<eng::SilentAudioPlayer*>(&eng::AudioPlayer::shared()), nullptr);
    eng::AudioPlayer::shared().playEffect("hit.wav", 1, 0, 1);  // goes nowhere

    auto recording = std::make_unique<eng::RecordingAudioPlayer>();
    // The plain pointer has to be taken before the move, which empties the unique_ptr. It is used
    // only while the recorder is the shared player, and not after the reset below.
    eng::RecordingAudioPlayer* audio = recording.get();
    eng::AudioPlayer::setShared(std::move(recording));
    eng::AudioPlayer::shared().playMusic("bgm2.mp3", true);
    eng::AudioPlayer::shared().playEffect("fire.wav", 1, 0, 1);
    EXPECT_EQ(audio->lines(), (std::vector<std::string>{"playMusic bgm2.mp3 loop",
                                                        "playEffect fire.wav pitch=1 pan=0 gain=1"}));
    eng::AudioPlayer::setShared(nullptr);
    EXPECT_NE(dynamic_cast<eng::SilentAudioPlayer*>(&eng::AudioPlayer::shared()), nullptr);
}
