#pragma once
#include <jni.h>

#include <string>
#include <thread>
#include <vector>

#include "desktop/GameEntryPoints.h"

namespace desktoptest {

// The class path the recording game gives, where the tests look the Java
// stand-in's methods up: the game's own.
constexpr const char* kActivityClass = "com/tellorinegames/quarnvexolt/AppActivity";

// One call that reached the recording game, with the thread it came on.
struct Arrival {
    std::string text;
    std::thread::id thread;
};

// A game for the desktop program's tests: its entry points record every
// answer of the Java side ("success 2", "failed", "friend 1202 alice 0", and
// "friend 0  0" for the closing call of a list), its friend list takes 30
// records with ids of up to 64 characters, and it starts with `startUp`
// (none by default).
eng::GameEntryPoints RecordingGame(void (*startUp)(JNIEnv*, jobject) = nullptr);

// What has reached the recording game since the last ClearArrivals.
std::vector<Arrival> Arrivals();
std::vector<std::string> ArrivalTexts();
void ClearArrivals();

}  // namespace desktoptest
