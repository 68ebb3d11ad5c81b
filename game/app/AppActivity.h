#pragma once
#include <jni.h>

#include <type_traits>

#include "engine/platform/JavaBridge.h"

// The app's Java activity, whose static methods the game calls: look the
// method up by name and signature, call it with int arguments, end the call
// (an exception it threw is logged and cleared) and give the class
// reference back. A method the Java side lacks is skipped, alone.
class AppActivity {
public:
    // Every static method the game calls lives on this class. The library's
    // JNI_OnLoad hands it to the bridge, which holds it for every thread.
    static constexpr const char* ClassPath = "com/tellorinegames/quarnvexolt/AppActivity";

    // Calls a "(I...)V" method; false (and nothing called) when it is missing.
    template <class... Args>
    static bool CallStaticVoid(const char* method, const char* signature, Args... args) {
        static_assert((true && ... && (std::is_integral<Args>::value || std::is_enum<Args>::value)),
                      "the activity's methods take int arguments only");
        eng::JavaMethodInfo t;
        if (!eng::JavaBridge::shared().getStaticMethodInfo(t, ClassPath, method, signature)) return false;
        t.env->CallStaticVoidMethod(t.classID, t.methodID, static_cast<jint>(args)...);
        eng::JavaBridge::endCall(t);
        return true;
    }

    // Calls a "()Z" method and gives its answer; false when it is missing or
    // threw.
    static bool CallStaticBoolean(const char* method, const char* signature);
};
