#pragma once
#include "engine/platform/Jni.h"

// The game's exported functions that the app's Java side calls back: the
// store's purchase answers and the friend records. The game defines them
// (they are looked up by these very names); the desktop's Java stand-in
// calls them. Each may be called from any thread.
//
// Until the game's title code defines them, weak stand-ins in
// desktop/fallback keep the program linking; they only log. The program
// links that library after the game, so the game's own definitions win.
extern "C" {

// The purchase of bucks pack `pack` (1-3) went through. Returns 0.
eng::jint Java_com_tellorinegames_quarnvexolt_AppActivity_InappSuccess(eng::JNIEnv* env, eng::jobject thiz,
                                                                        eng::jint pack);
// A purchase failed. Returns 0.
eng::jint Java_com_tellorinegames_quarnvexolt_AppActivity_InappFaild(eng::JNIEnv* env, eng::jobject thiz);
// One friend record (info: the friend's commander code, name: the friend's
// id, a local reference the caller releases; index 0-29); info 0 ends the
// list. Returns 0.
eng::jint Java_com_tellorinegames_quarnvexolt_AppActivity_YourInfoSend(eng::JNIEnv* env, eng::jobject thiz,
                                                                        eng::jint info, eng::jstring name,
                                                                        eng::jint index);
}
