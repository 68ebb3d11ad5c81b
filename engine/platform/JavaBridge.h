#pragma once
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <tuple>
#include <vector>

#include "engine/platform/Jni.h"

namespace eng {

// What a successful look-up gives: the environment to call through, a local
// reference to the class, which the caller gives back with
// env->DeleteLocalRef(classID) after the call, and the method.
struct JavaMethodInfo {
    JNIEnv* env = nullptr;  // owned by the bridge, lives as long as it
    jclass classID = nullptr;
    jmethodID methodID = nullptr;
};

// The game's way to the app's Java side: static methods of a class, looked
// up by class path, name and JNI signature, then called with int arguments.
//
// On this machine the Java side is a registry of stand-ins: the desktop
// program registers its own, tests register fakes (see JavaCallRecorder).
// Signatures are "(" + one "I" per int argument + ")" + "V" (returns
// nothing) or "Z" (returns a boolean): "()V", "(I)V", "(IIII)V", "()Z".
// A failed look-up is an answer, not an error.
//
// Every member may be called from any thread. A registered method runs on
// the calling thread, with no lock of the bridge held, so it may itself use
// the bridge.
//
// A caller does what a JNI caller does:
//   JavaMethodInfo t;
//   if (JavaBridge::shared().getStaticMethodInfo(t, cls, "openLeaderboard", "(I)V")) {
//       t.env->CallStaticVoidMethod(t.classID, t.methodID, 0);
//       t.env->DeleteLocalRef(t.classID);
//   }
class JavaBridge {
public:
    using VoidMethod = std::function<void(const std::vector<jint>& args)>;
    using BooleanMethod = std::function<bool(const std::vector<jint>& args)>;

    JavaBridge();
    ~JavaBridge();
    JavaBridge(const JavaBridge&) = delete;
    JavaBridge& operator=(const JavaBridge&) = delete;

    // The process's bridge; never freed, so callbacks that arrive while the
    // program ends still find it.
    static JavaBridge& shared();

    // Registers (or replaces) a method whose signature ends in "V" / "Z".
    // False, with a log line, for a signature of another shape.
    bool registerVoidMethod(const std::string& classPath, const std::string& name,
                            const std::string& signature, VoidMethod method);
    bool registerBooleanMethod(const std::string& classPath, const std::string& name,
                               const std::string& signature, BooleanMethod method);
    void unregisterMethod(const std::string& classPath, const std::string& name,
                          const std::string& signature);
    // Unregisters every method.
    void clear();

    // Looks the method up; when found, fills `info` (with a new local class
    // reference) and answers true; otherwise leaves `info` empty and
    // answers false.
    bool getStaticMethodInfo(JavaMethodInfo& info, const char* classPath, const char* methodName,
                             const char* signature);

    // The environment of this bridge, for the game's exported callbacks.
    JNIEnv* env() { return m_env.get(); }
    // Local references handed out by env() and not yet given back.
    int outstandingLocalRefs() const { return m_env->localRefCount(); }

private:
    friend struct JNIEnv;
    using Key = std::tuple<std::string, std::string, std::string>;

    bool add(const std::string& classPath, const std::string& name, const std::string& signature,
             char returns, BooleanMethod method);
    bool hasClass(const std::string& classPath) const;
    JniMethod* find(const std::string& classPath, const std::string& name,
                    const std::string& signature) const;
    // Runs `method` when it is still registered and its signature takes
    // `args`; its answer, or false.
    bool invoke(const JniMethod* method, char returns, const std::vector<jint>& args);

    mutable std::mutex m_mutex;
    // Entries stay once made (an unregistered one only loses its code), so a
    // method id is never left dangling.
    std::map<Key, std::unique_ptr<JniMethod>> m_methods;
    std::unique_ptr<JNIEnv> m_env;
};

}  // namespace eng
