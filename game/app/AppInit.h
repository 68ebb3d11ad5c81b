#pragma once
#include <jni.h>

// The library's start-up entry, called by the engine's Java side (on this
// machine the desktop program, or the JVM test's host) before anything else
// of the game runs. It writes one system-log line and creates the
// application delegate, which the engine then owns until the process ends.
// Neither argument is kept.
extern "C" void app_native_init(JNIEnv* env, jobject activity);
