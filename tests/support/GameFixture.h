#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/platform/JavaCallRecorder.h"
#include "engine/platform/ManualClock.h"
#include "engine/platform/RecordingAudioPlayer.h"
#include "engine/platform/RecordingKeyValueStore.h"
#include "tests/support/EngineHarness.h"

class InGameScene;

namespace harness {

// A static Java method of the app's activity.
struct ActivityMethod {
    const char* name;
    const char* signature;
};

// The ground of every game test: a fresh engine (EngineHarness), an empty
// in-memory store, a clock standing at kStartTime, recorded audio, recorded
// Java calls with every activity method present ("isGPGSupported" answers
// true), the language "en", a seeded random generator and the game's
// globals at their start values (ResetGameGlobals).
//
// At the end of each test it checks that the test left the battle it made
// (no battle state, unit manager or effect manager is left) and, once the
// engine is gone, that no node is left either but the game's singletons
// that live for the whole run. What a failed test left behind is then
// cleared, so the next test starts as the first. Afterwards the shared
// services are reset, the popup builder is released, the texture cache
// emptied, an application object a test made is deleted and the globals
// are back at their start values.
class GameFixture : public ::testing::Test {
protected:
    // 2023-11-14 22:13:20 UTC.
    static constexpr std::int64_t kStartTime = 1700000000;
    static constexpr long kSeed = 1;

    GameFixture();
    ~GameFixture() override;

    // Every static method of the activity the game calls.
    static const std::vector<ActivityMethod>& activityMethods();

    EngineHarness& engine() { return *m_engine; }
    // The battle layer of the battle screen on stage; null when none is.
    InGameScene* runningBattle() const;
    // Owned by eng::Clock::shared(); lives until the fixture ends.
    eng::ManualClock& clock() { return *m_clock; }
    // Owned by eng::AudioPlayer::shared(); lives until the fixture ends.
    eng::RecordingAudioPlayer& audio() { return *m_audio; }
    eng::JavaCallRecorder& java() { return *m_java; }
    // Puts a fresh recording store in place of the shared store and gives
    // it (owned by eng::KeyValueStore::shared(), valid until the next swap).
    eng::RecordingKeyValueStore& useRecordingStore();

    // Takes one activity method away, so its look-ups fail.
    void leaveOut(const char* name, const char* signature);
    // "isGPGSupported" answers `answer` from now on.
    void setGPGSupported(bool answer);

private:
    // Checks that the battle is left and nothing of it lives on, and clears
    // what a test left behind.
    void checkBattleLeft();
    // Tears the engine down and checks that no node lives on.
    void checkNoNodeLeft();

    std::unique_ptr<EngineHarness> m_engine;
    int m_nodesBefore = 0;  // nodes alive before the test's engine
    eng::ManualClock* m_clock = nullptr;
    eng::RecordingAudioPlayer* m_audio = nullptr;
    std::unique_ptr<eng::JavaCallRecorder> m_java;
};

}  // namespace harness
