#pragma once
#include <jni.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace eng {

// The app's Java side played in C++, for the desktop program and the tests:
// a real JNIEnv (a JNINativeInterface_ table of <jni.h>) whose functions run
// registered C++ stand-ins for static methods of Java classes.
//
// The entries played are the ones the game and its stand-ins call:
// FindClass, GetStaticMethodID, CallStaticVoidMethod(V/A),
// CallStaticBooleanMethod(V/A), NewStringUTF, NewString, GetStringLength,
// GetStringRegion, GetStringUTFLength, GetStringUTFChars,
// ReleaseStringUTFChars, DeleteLocalRef, ExceptionCheck, ExceptionOccurred,
// ExceptionClear, and, to describe an exception, GetObjectClass,
// GetMethodID and CallObjectMethod(V/A) for its "toString". Every other
// entry stops the program with a message naming it.
//
// It keeps the rules a Java VM checks: a class or method that is not there
// is a null answer with a Java exception pending on the calling thread
// (NoClassDefFoundError, NoSuchMethodError); a function other than the
// exception and release ones called while one is pending, a reference used
// after it was given back, or a method called with the wrong kind of call,
// stops the program with a message. Texts are held as UTF-16, as Java holds
// them: NewStringUTF reads modified UTF-8 (also plain UTF-8's four-byte
// sequences; a byte that starts no character becomes U+FFFD) and
// GetStringUTFChars gives modified UTF-8.
//
// One environment serves every thread; every member and every entry may be
// called from any thread. A registered method runs on the calling thread
// with no lock of the stand-in held, so it may itself call through env().
// Local references (classes, texts, exceptions) live until DeleteLocalRef
// gives them back, and texts from GetStringUTFChars until
// ReleaseStringUTFChars; both are counted, so tests can check that nothing
// is left over.
class JavaEnvStandIn {
public:
    using VoidMethod = std::function<void(const std::vector<jint>& args)>;
    using BooleanMethod = std::function<bool(const std::vector<jint>& args)>;

    JavaEnvStandIn();
    // References still live are freed with it.
    ~JavaEnvStandIn();
    JavaEnvStandIn(const JavaEnvStandIn&) = delete;
    JavaEnvStandIn& operator=(const JavaEnvStandIn&) = delete;

    // The process's stand-in, which JavaBridge::shared() uses until a Java VM
    // loads the library; never freed, so callbacks that arrive while the
    // program ends still find it.
    static JavaEnvStandIn& shared();

    // The environment; lives as long as the stand-in.
    JNIEnv* env();

    // Registers (or replaces) a static method of `classPath` whose signature
    // takes ints only and returns void ("()V", "(I)V", "(IIII)V") or a
    // boolean ("()Z"). False, with a log line, for any other shape. A class
    // exists while some method of it is registered.
    bool registerVoidMethod(const std::string& classPath, const std::string& name,
                            const std::string& signature, VoidMethod method);
    bool registerBooleanMethod(const std::string& classPath, const std::string& name,
                               const std::string& signature, BooleanMethod method);
    // Method ids stay valid: a call of a method unregistered since its
    // look-up runs nothing (a boolean one answers false).
    void unregisterMethod(const std::string& classPath, const std::string& name,
                          const std::string& signature);
    void clear();

    // For the code of a registered method: it throws, as Java code would.
    // The exception is pending on the calling thread once the method
    // returns; its "toString" is `description`
    // ("java.lang.IllegalStateException: no store").
    void throwException(const std::string& description);

    // Local references handed out and not yet given back.
    int localRefCount() const;
    // Texts from GetStringUTFChars not yet released.
    int utfCharsOutstanding() const;

    struct Impl;

private:
    std::unique_ptr<Impl> m_impl;
};

}  // namespace eng
