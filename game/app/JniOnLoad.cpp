// The load entry of the game's shared library, libsquadgame.so, which the
// app's Java side loads with System.loadLibrary("squadgame"). Only that
// library holds this file (game/CMakeLists.txt): the programs and tests that
// link the game statically never load into a Java VM.
#include <jni.h>

#include "engine/platform/JavaBridge.h"
#include "game/app/AppActivity.h"

// The bridge keeps the VM and holds the activity class, so the game's look-ups
// work from every thread.
extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
    return eng::JavaBridge::shared().onLoad(vm, {AppActivity::ClassPath});
}
