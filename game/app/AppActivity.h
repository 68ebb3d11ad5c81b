#pragma once
#include "engine/platform/JavaBridge.h"

// The app's Java activity, whose static methods the game calls: look the
// method up by name and signature, call it with int arguments, give the
// class reference back. A method the Java side lacks is skipped, alone.
class AppActivity {
public:
    // Every static method the game calls lives on this class.
    static constexpr const char* ClassPath = "com/tellorinegames/quarnvexolt/AppActivity";

    // Calls a "(I...)V" method; false (and nothing called) when it is missing.
    template <class... Args>
    static bool CallStaticVoid(const char* method, const char* signature, Args... args) {
        eng::JavaMethodInfo t;
        if (!eng::JavaBridge::shared().getStaticMethodInfo(t, ClassPath, method, signature)) return false;
        t.env->CallStaticVoidMethod(t.classID, t.methodID, args...);
        t.env->DeleteLocalRef(t.classID);
        return true;
    }

    // Calls a "()Z" method and gives its answer; false when it is missing.
    static bool CallStaticBoolean(const char* method, const char* signature);
};
