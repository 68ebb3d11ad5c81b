#include "game/scenes/title/TitleCallbacks.h"

#include "game/scenes/title/InappPending.h"

std::atomic<int> d_InappSuccessState{0};
std::atomic<bool> d_InappFailState{false};

void ResetPurchaseAnswers() {
    d_InappSuccessState.store(0);
    d_InappFailState.store(false);
}

extern "C" {

JNIEXPORT jint JNICALL Java_com_tellorinegames_quarnvexolt_AppActivity_InappFaild(JNIEnv*, jobject) {
    d_InappFailState.store(true);
    return 0;
}

// The count comes first, so a frame that sees the pack number also finds
// its purchase counted.
JNIEXPORT jint JNICALL Java_com_tellorinegames_quarnvexolt_AppActivity_InappSuccess(JNIEnv*, jobject, jint pack) {
    InappPending::Report(pack);
    d_InappSuccessState.store(pack);
    return 0;
}

}  // extern "C"
