#pragma once
#include <jni.h>

#include <initializer_list>
#include <map>
#include <mutex>
#include <string>

namespace eng {

class JavaEnvStandIn;

// What a successful look-up gives: the calling thread's environment, a local
// reference to the class and the method. The caller calls the method
// through env and then ends the call with JavaBridge::endCall, which gives
// the class reference back.
struct JavaMethodInfo {
    JNIEnv* env = nullptr;  // the calling thread's; valid on that thread only
    jclass classID = nullptr;
    jmethodID methodID = nullptr;
    // The look-up's own texts, for the log; they must outlive the call.
    const char* classPath = nullptr;
    const char* methodName = nullptr;
    const char* signature = nullptr;
};

// The way to the app's Java side: static methods of a class, looked up by
// class path, name and JNI signature ("()V", "(I)V", "(IIII)V", "()Z"),
// then called through real JNI. A failed look-up is an answer, not an error:
// it leaves no Java exception pending and writes nothing to the log.
//
// Inside a Java VM, JNI_OnLoad hands the bridge the VM (onLoad), and the
// bridge takes a global reference to each class named there, so look-ups of
// those classes work from any thread, the game's own ones too: a thread that
// is not attached to the VM is attached at its first look-up and detached
// when it ends. Other classes are found with FindClass.
// On the desktop and in tests the Java side is a JavaEnvStandIn, whose one
// environment serves every thread.
//
// A caller does what a JNI caller does:
//   JavaMethodInfo t;
//   if (JavaBridge::shared().getStaticMethodInfo(t, cls, "openLeaderboard", "(I)V")) {
//       t.env->CallStaticVoidMethod(t.classID, t.methodID, 0);
//       JavaBridge::endCall(t);
//   }
// Every member may be called from any thread.
class JavaBridge {
public:
    // Look-ups through `standIn`, which must outlive the bridge; with none,
    // every look-up fails until onLoad.
    explicit JavaBridge(JavaEnvStandIn* standIn = nullptr);
    // Gives the global class references back.
    ~JavaBridge();
    JavaBridge(const JavaBridge&) = delete;
    JavaBridge& operator=(const JavaBridge&) = delete;

    // The process's bridge: on JavaEnvStandIn::shared() until a Java VM loads
    // the library and JNI_OnLoad calls onLoad. Never freed.
    static JavaBridge& shared();

    // For JNI_OnLoad: from now on the bridge speaks to `vm`, and holds a
    // global reference to each class of `classPaths` that the loading thread
    // finds (one it cannot find is a log line, and its look-ups use
    // FindClass). Answers the JNI version the library needs, or JNI_ERR when
    // the loading thread has no environment.
    jint onLoad(JavaVM* vm, std::initializer_list<const char*> classPaths);

    // The calling thread's environment: in a VM, attaching the thread when it
    // is not attached yet; the stand-in's otherwise. Null when there is no
    // Java side.
    JNIEnv* env();

    // Looks the method up; when found, fills `info` (with a new local class
    // reference) and answers true; otherwise leaves `info` empty, no Java
    // exception pending, and answers false.
    bool getStaticMethodInfo(JavaMethodInfo& info, const char* classPath, const char* methodName,
                             const char* signature);

    // After the call: an exception the method threw is described in the log
    // and cleared, then the class reference is given back. True when the
    // method returned without throwing.
    static bool endCall(const JavaMethodInfo& info);

    // The UTF-8 text of a Java string, read as the UTF-16 it is (so
    // characters beyond U+FFFF come out as plain four-byte UTF-8, not as
    // the modified UTF-8 of GetStringUTFChars). False, with `utf8` empty,
    // for a null string or one that is not valid UTF-16 (a lone surrogate).
    static bool readUtf8(JNIEnv* env, jstring text, std::string& utf8);

private:
    // The classes named at load, by path: global references.
    jclass heldClass(const char* classPath) const;

    mutable std::mutex m_mutex;
    JavaEnvStandIn* m_standIn = nullptr;
    JavaVM* m_vm = nullptr;
    std::map<std::string, jclass> m_classes;
};

}  // namespace eng
