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

namespace harness {

// A static Java method of the app's activity.
struct ActivityMethod {
    const char* name;
    const char* signature;
};

// The ground of every game test: a fresh engine (EngineHarness), an empty
// in-memory store, a clock standing at kStartTime, recorded audio, recorded
// Java calls with every activity method present ("isGPGSupported" answers
// true), the language "en" and a seeded random generator. Afterwards the
// game's globals are back at their load values, the shared services are
// reset, the popup builder is released, the texture cache emptied and an
// application object a test made is deleted.
class GameFixture : public ::testing::Test {
protected:
    // 2023-11-14 22:13:20 UTC.
    static constexpr std::int64_t kStartTime = 1700000000;
    static constexpr long kSeed = 1;

    GameFixture();
    ~GameFixture() override;

    // Every static method of the activity the game calls.
    static const std::vector<ActivityMethod>& activityMethods();

    EngineHarness& engine() { return m_engine; }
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
    EngineHarness m_engine;
    eng::ManualClock* m_clock = nullptr;
    eng::RecordingAudioPlayer* m_audio = nullptr;
    std::unique_ptr<eng::JavaCallRecorder> m_java;
};

}  // namespace harness
