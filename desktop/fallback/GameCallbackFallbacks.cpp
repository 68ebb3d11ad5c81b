// Weak stand-ins for the game's exported callbacks, for builds whose game
// library does not define them yet. They only log what arrived.
#include "desktop/GameCallbacks.h"
#include "engine/platform/Log.h"

extern "C" {

// The linker takes the game's own definition over this weak one without a duplicate symbol error.
// With extern "C" the link goes by name alone, so the two names must match letter for letter.
__attribute__((weak)) eng::jint Java_com_tellorinegames_quarnvexolt_AppActivity_InappSuccess(eng::JNIEnv*,
                                                                                             eng::jobject,
                                                                                             eng::jint pack) {
    // The cast fits the argument to %d whatever integer type jint is.
    eng::logDebug("Java stand-in: the game takes no purchase answers yet (pack %d bought)", static_cast<int>(pack));
    return 0;
}

// The name is the link symbol: under a changed name this would no longer give way to the game's
// definition.
__attribute__((weak)) eng::jint Java_com_tellorinegames_quarnvexolt_AppActivity_InappFaild(eng::JNIEnv*,
                                                                                            eng::jobject) {
    eng::logDebug("Java stand-in: the game takes no purchase answers yet (a purchase failed)");
    return 0;
}

// The code and the index are logged; the string is left unread and the answer is 0.
__attribute__((weak)) eng::jint Java_com_tellorinegames_quarnvexolt_AppActivity_YourInfoSend(eng::JNIEnv*,
                                                                                             eng::jobject,
                                                                                             eng::jint info,
                                                                                             eng::jstring,
                                                                                             eng::jint index) {
    eng::logDebug("Java stand-in: the game takes no friend records yet (code %d, index %d)", static_cast<int>(info),
                  static_cast<int>(index));
    return 0;
}
}
