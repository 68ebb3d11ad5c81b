/*
 * Puts a yes-or-no question to the Java activity and ends the call before the answer counts,
 * whether that is yes or no.
 */
#include "game/app/AppActivity.h"

bool AppActivity::CallStaticBoolean(const char* method, const char* signature) {
    eng::JavaMethodInfo t;
    if (!eng::JavaBridge::shared().getStaticMethodInfo(t, ClassPath, method, signature)) return false;
    const bool answer = t.env->CallStaticBooleanMethod(t.classID, t.methodID) == JNI_TRUE;
    return eng::JavaBridge::endCall(t) && answer;
}
