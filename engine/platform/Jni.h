#pragma once
#include <cstdint>
#include <mutex>
#include <string>
#include <type_traits>
#include <unordered_set>
#include <vector>

// Our own small JNI-style types, for the Java side's calls into the game and
// the game's calls out to the Java side (see JavaBridge). They follow the
// shapes a JNI caller knows (JNIEnv*, jobject, jint, jstring, a local class
// reference released after use) but are written for this engine and include
// no platform header.
namespace eng {

using jint = std::int32_t;
using jboolean = std::uint8_t;
using jsize = jint;

constexpr jboolean JNI_FALSE = 0;
constexpr jboolean JNI_TRUE = 1;

// Every reference the environment hands out.
class JniObject {
public:
    virtual ~JniObject() = default;
    JniObject(const JniObject&) = delete;
    JniObject& operator=(const JniObject&) = delete;

protected:
    JniObject() = default;
};

// A class, named by its path ("com/example/Activity").
class JniClass : public JniObject {
public:
    explicit JniClass(std::string path) : m_path(std::move(path)) {}
    const std::string& path() const { return m_path; }

private:
    std::string m_path;
};

// An immutable text, held as UTF-8.
class JniString : public JniObject {
public:
    explicit JniString(std::string utf8) : m_utf8(std::move(utf8)) {}
    const std::string& utf8() const { return m_utf8; }

private:
    std::string m_utf8;
};

struct JniMethod;  // a registered static method; defined by JavaBridge

using jobject = JniObject*;
using jclass = JniClass*;
using jstring = JniString*;
using jmethodID = JniMethod*;

class JavaBridge;

// The environment handed to the game's exported callbacks and given by the
// bridge's look-ups. Every member may be called from any thread.
//
// References (jclass, jstring) are local references: each one the
// environment hands out must be given back once with DeleteLocalRef. Texts
// from GetStringUTFChars are copies that must be given back with
// ReleaseStringUTFChars. The counts of both let tests check that nothing
// leaks.
struct JNIEnv {
public:
    JNIEnv(const JNIEnv&) = delete;
    JNIEnv& operator=(const JNIEnv&) = delete;
    ~JNIEnv();

    // A new local reference to a copy of `utf8` (null for a null text).
    jstring NewStringUTF(const char* utf8);
    // Length in bytes of the UTF-8 text (0 for null).
    jsize GetStringUTFLength(jstring text);
    // A NUL-terminated copy of the text, valid until ReleaseStringUTFChars;
    // null for a null string. *isCopy, when given, is set to JNI_TRUE.
    const char* GetStringUTFChars(jstring text, jboolean* isCopy);
    void ReleaseStringUTFChars(jstring text, const char* chars);
    // Gives a local reference back; null is ignored.
    void DeleteLocalRef(jobject ref);

    // A local reference to the class, or null when no method of it is
    // registered.
    jclass FindClass(const char* classPath);
    // The static method of `cls` with this name and signature, or null.
    jmethodID GetStaticMethodID(jclass cls, const char* name, const char* signature);

    // Calls a "(I...)V" method with as many int arguments as its signature
    // names. A method unregistered since its look-up is not called.
    template <class... Args>
    void CallStaticVoidMethod(jclass cls, jmethodID method, Args... args) {
        static_assert(allInts<Args...>(), "our Java methods take int arguments only");
        callStatic(cls, method, 'V', {static_cast<jint>(args)...});
    }
    // Calls a "(I...)Z" method; JNI_FALSE when the method was unregistered
    // since its look-up.
    template <class... Args>
    jboolean CallStaticBooleanMethod(jclass cls, jmethodID method, Args... args) {
        static_assert(allInts<Args...>(), "our Java methods take int arguments only");
        return callStatic(cls, method, 'Z', {static_cast<jint>(args)...}) ? JNI_TRUE : JNI_FALSE;
    }

    // Local references handed out and not yet given back.
    int localRefCount() const;
    // UTF-8 copies handed out and not yet released.
    int utfCharsOutstanding() const;

private:
    friend class JavaBridge;
    explicit JNIEnv(JavaBridge& bridge);

    template <class... Args>
    static constexpr bool allInts() {
        return (true && ... && (std::is_integral<Args>::value || std::is_enum<Args>::value));
    }
    bool callStatic(jclass cls, jmethodID method, char returns, std::vector<jint> args);
    // Takes ownership of `ref` and counts it as handed out.
    template <class T>
    T* track(T* ref);
    bool isLive(const JniObject* ref) const;

    JavaBridge& m_bridge;
    mutable std::mutex m_mutex;
    std::unordered_set<JniObject*> m_live;
    std::unordered_set<const char*> m_utfChars;
};

}  // namespace eng
