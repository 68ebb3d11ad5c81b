#include "engine/platform/Jni.h"

#include <cassert>
#include <cstring>

#include "engine/platform/JavaBridge.h"

namespace eng {

JNIEnv::JNIEnv(JavaBridge& bridge) : m_bridge(bridge) {}

JNIEnv::~JNIEnv() {
    for (JniObject* ref : m_live) delete ref;
    for (const char* chars : m_utfChars) delete[] chars;
}

template <class T>
T* JNIEnv::track(T* ref) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_live.insert(ref);
    return ref;
}

bool JNIEnv::isLive(const JniObject* ref) const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_live.count(const_cast<JniObject*>(ref)) != 0;
}

jstring JNIEnv::NewStringUTF(const char* utf8) {
    if (!utf8) return nullptr;
    return track(new JniString(utf8));
}

jsize JNIEnv::GetStringUTFLength(jstring text) {
    return text ? static_cast<jsize>(text->utf8().size()) : 0;
}

const char* JNIEnv::GetStringUTFChars(jstring text, jboolean* isCopy) {
    if (isCopy) *isCopy = JNI_TRUE;
    if (!text) return nullptr;
    const std::string& utf8 = text->utf8();
    char* copy = new char[utf8.size() + 1];
    std::memcpy(copy, utf8.c_str(), utf8.size() + 1);
    std::lock_guard<std::mutex> lock(m_mutex);
    m_utfChars.insert(copy);
    return copy;
}

void JNIEnv::ReleaseStringUTFChars(jstring, const char* chars) {
    if (!chars) return;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        const bool known = m_utfChars.erase(chars) != 0;
        assert(known && "ReleaseStringUTFChars of a text that was not handed out");
        if (!known) return;
    }
    delete[] chars;
}

void JNIEnv::DeleteLocalRef(jobject ref) {
    if (!ref) return;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        const bool known = m_live.erase(ref) != 0;
        assert(known && "DeleteLocalRef of a reference that is not live");
        if (!known) return;
    }
    delete ref;
}

jclass JNIEnv::FindClass(const char* classPath) {
    if (!classPath || !m_bridge.hasClass(classPath)) return nullptr;
    return track(new JniClass(classPath));
}

jmethodID JNIEnv::GetStaticMethodID(jclass cls, const char* name, const char* signature) {
    if (!cls || !name || !signature) return nullptr;
    assert(isLive(cls) && "GetStaticMethodID with a class reference that was given back");
    return m_bridge.find(cls->path(), name, signature);
}

bool JNIEnv::callStatic(jclass cls, jmethodID method, char returns, std::vector<jint> args) {
    assert(cls && isLive(cls) && "a static call needs a live class reference");
    (void)cls;
    if (!method) return false;
    return m_bridge.invoke(method, returns, args);
}

int JNIEnv::localRefCount() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return static_cast<int>(m_live.size());
}

int JNIEnv::utfCharsOutstanding() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return static_cast<int>(m_utfChars.size());
}

}  // namespace eng
