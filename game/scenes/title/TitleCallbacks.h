#pragma once
#include <atomic>

#include <jni.h>

// The store's answers to a bucks purchase, entered by the app's Java side on
// any thread. The title's frame update consumes them on the engine's thread.

// 0: nothing reported since the last title frame; otherwise the pack number
// of the last reported purchase, as the Java side gave it. The bucks
// themselves are counted per pack by InappPending, so that two purchases
// reported before one frame both count.
extern std::atomic<int> d_InappSuccessState;
// Set by a failed purchase, cleared by the next title frame; nothing else reads it.
extern std::atomic<bool> d_InappFailState;
// Both as at load: nothing reported (ResetGameGlobals, game/app/AppGlobals.h).
void ResetPurchaseAnswers();

// The activity's native methods "int InappFaild()" and "int InappSuccess(int)",
// exported from libsquadgame.so under the names a Java VM looks up.
extern "C" {
// A purchase failed. Returns 0.
JNIEXPORT jint JNICALL Java_com_tellorinegames_quarnvexolt_AppActivity_InappFaild(JNIEnv* env, jobject thiz);
// Bucks pack `pack` (1-3) was bought; another number credits nothing.
// Returns 0.
JNIEXPORT jint JNICALL Java_com_tellorinegames_quarnvexolt_AppActivity_InappSuccess(JNIEnv* env, jobject thiz,
                                                                                    jint pack);
}
