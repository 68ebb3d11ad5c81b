/*
 * Checks how the sound helpers turn into audio calls, by comparing recorded lines. Effects depend
 * on the isSound global, while the music helpers are checked for their order and their loop and
 * release choices.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/app/AppGlobals.h"
#include "game/app/GameSound.h"
#include "tests/support/GameFixture.h"

namespace {

using Strings = std::vector<std::string>;
using GameSoundCalls = harness::GameFixture;

TEST_F(GameSoundCalls, EffectsPlayOnceAtFullGainOnlyWhileSoundIsOn) {
    struct Case {
        int isSoundFlag;
        Strings audio;
    };
    // Sound is on only at 0; the row with 2 shows that any other value tried is silent, not just
    // 1.
    const Case cases[] = {
        {0, {"playEffect button1.wav pitch=1 pan=0 gain=1"}},
        {1, {}},
        {2, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.isSoundFlag);
        audio().clear();
        isSound = c.isSoundFlag;
        GameSound::PlayEffect("button1.wav");
        EXPECT_EQ(audio().lines(), c.audio);
    }
}

TEST_F(GameSoundCalls, MusicHelpersLoopStopPauseAndResume) {
    GameSound::PlayMusic("bgm1.mp3");
    GameSound::PauseMusic();
    GameSound::ResumeMusic();
    GameSound::StopMusic();
    GameSound::StopMusic(true);
    // PlayMusic loops without being asked, and StopMusic keeps the music unless it is passed true.
    EXPECT_EQ(audio().lines(), Strings({"playMusic bgm1.mp3 loop", "pauseMusic", "resumeMusic", "stopMusic keep",
                                        "stopMusic release"}));
}

}  // namespace
