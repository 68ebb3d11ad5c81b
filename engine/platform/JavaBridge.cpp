#include "engine/platform/JavaBridge.h"

#include <cstdint>
#include <vector>

#include "engine/platform/JavaEnvStandIn.h"
#include "engine/platform/Log.h"

namespace eng {

namespace {

constexpr jint kJniVersion = JNI_VERSION_1_6;

// A thread the bridge attached to the VM; detached when the thread ends.
struct Attachment {
    JavaVM* vm = nullptr;
    ~Attachment() {
        if (vm) vm->DetachCurrentThread();
    }
};
// env() sets vm only after it has attached the thread itself, so a thread that Java owns, or that
// other code attached, is not detached from here.
thread_local Attachment t_attachment;

// Clears what a failed look-up left pending (NoClassDefFoundError,
// NoSuchMethodError): the answer is the failure itself.
void clearSilently(JNIEnv* env) {
    if (env->ExceptionCheck()) env->ExceptionClear();
}

// The exception's toString, or a stand-in text when it has none.
std::string describe(JNIEnv* env, jthrowable exception) {
    std::string text = "an exception without a description";
    jclass cls = env->GetObjectClass(exception);
    jmethodID toString = cls ? env->GetMethodID(cls, "toString", "()Ljava/lang/String;") : nullptr;
    if (toString) {
        jstring s = static_cast<jstring>(env->CallObjectMethod(exception, toString));
        if (!env->ExceptionCheck() && s) JavaBridge::readUtf8(env, s, text);
        env->DeleteLocalRef(s);
    }
    clearSilently(env);  // toString itself may throw
    env->DeleteLocalRef(cls);
    return text;
}

}  // namespace

JavaBridge::JavaBridge(JavaEnvStandIn* standIn) : m_standIn(standIn) {}

JavaBridge::~JavaBridge() {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_vm && !m_classes.empty()) {
        JNIEnv* e = nullptr;
        if (m_vm->GetEnv(reinterpret_cast<void**>(&e), kJniVersion) == JNI_OK)
            for (auto& held : m_classes) e->DeleteGlobalRef(held.second);
    }
}

JavaBridge& JavaBridge::shared() {
    static JavaBridge* bridge = new JavaBridge(&JavaEnvStandIn::shared());  // never freed, see the header
    return *bridge;
}

jint JavaBridge::onLoad(JavaVM* vm, std::initializer_list<const char*> classPaths) {
    JNIEnv* e = nullptr;
    if (!vm || vm->GetEnv(reinterpret_cast<void**>(&e), kJniVersion) != JNI_OK) return JNI_ERR;
    std::map<std::string, jclass> classes;
    for (const char* path : classPaths) {
        jclass local = e->FindClass(path);
        if (!local) {
            clearSilently(e);
            logDebug("Java bridge: class %s not found at load; its look-ups will search for it", path);
            continue;
        }
        // The reference from FindClass is local: it belongs to this thread and ends with the
        // native call. Only a global one can be kept in the map and used from other threads.
        classes[path] = static_cast<jclass>(e->NewGlobalRef(local));
        e->DeleteLocalRef(local);
    }
    std::lock_guard<std::mutex> lock(m_mutex);
    for (auto& held : m_classes) e->DeleteGlobalRef(held.second);  // a second load
    m_classes = std::move(classes);
    m_vm = vm;
    return kJniVersion;
}

JNIEnv* JavaBridge::env() {
    JavaVM* vm;
    JavaEnvStandIn* standIn;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        vm = m_vm;
        standIn = m_standIn;
    }
    if (!vm) return standIn ? standIn->env() : nullptr;
    JNIEnv* e = nullptr;
    const jint got = vm->GetEnv(reinterpret_cast<void**>(&e), kJniVersion);
    if (got == JNI_OK) return e;
    // Attaching helps a detached thread only; any other result, such as an unsupported version,
    // means there is no environment to give.
    if (got != JNI_EDETACHED) return nullptr;
    if (vm->AttachCurrentThread(reinterpret_cast<void**>(&e), nullptr) != JNI_OK) return nullptr;
    t_attachment.vm = vm;
    return e;
}

jclass JavaBridge::heldClass(const char* classPath) const {
    std::lock_guard<std::mutex> lock(m_mutex);
    auto it = m_classes.find(classPath);
    return it == m_classes.end() ? nullptr : it->second;
}

bool JavaBridge::getStaticMethodInfo(JavaMethodInfo& info, const char* classPath, const char* methodName,
                                     const char* signature) {
    info = JavaMethodInfo();
    if (!classPath || !methodName || !signature) return false;
    JNIEnv* e = env();
    if (!e) return false;
    jclass held = heldClass(classPath);
    // Both ways yield a new local reference, so endCall can delete classID without knowing where
    // it came from, and the global one in the map stays. Held classes go first because FindClass
    // on a thread attached from native code searches the system class loader, which does not know
    // the app's own classes.
    jclass cls = held ? static_cast<jclass>(e->NewLocalRef(held)) : e->FindClass(classPath);
    if (!cls) {
        clearSilently(e);
        return false;
    }
    jmethodID method = e->GetStaticMethodID(cls, methodName, signature);
    if (!method) {
        clearSilently(e);
        e->DeleteLocalRef(cls);
        return false;
    }
    info.env = e;
    info.classID = cls;
    info.methodID = method;
    info.classPath = classPath;
    info.methodName = methodName;
    info.signature = signature;
    return true;
}

bool JavaBridge::endCall(const JavaMethodInfo& info) {
    JNIEnv* e = info.env;
    const bool threw = e->ExceptionCheck() == JNI_TRUE;
    if (threw) {
        jthrowable exception = e->ExceptionOccurred();
        // Cleared before describe, whose JNI calls may not run with an exception pending; the
        // local reference just taken keeps the exception reachable.
        e->ExceptionClear();
        const std::string text = describe(e, exception);
        e->DeleteLocalRef(exception);
        logDebug("Java bridge: %s.%s%s threw %s; cleared", info.classPath, info.methodName, info.signature,
                 text.c_str());
    }
    e->DeleteLocalRef(info.classID);
    return !threw;
}

bool JavaBridge::readUtf8(JNIEnv* env, jstring text, std::string& utf8) {
    utf8.clear();
    if (!env || !text) return false;
    const jsize length = env->GetStringLength(text);
    std::vector<jchar> units(static_cast<size_t>(length > 0 ? length : 0));
    if (length > 0) env->GetStringRegion(text, 0, length, units.data());
    if (env->ExceptionCheck()) {
        env->ExceptionClear();
        return false;
    }
    std::string out;
    for (size_t i = 0; i < units.size(); ++i) {
        std::uint32_t c = units[i];
        if (c >= 0xD800 && c <= 0xDBFF) {
            // A high half needs a low half right after it. The end of the text is tested first, so
            // units[i + 1] stays in range.
            if (i + 1 == units.size() || units[i + 1] < 0xDC00 || units[i + 1] > 0xDFFF) return false;
            // For D83D DE00: 0x10000 + (0x3D << 10) + 0x200 = 0x1F600. The ++i steps over the low
            // half.
            c = 0x10000 + ((c - 0xD800) << 10) + (units[++i] - 0xDC00);
        } else if (c >= 0xDC00 && c <= 0xDFFF) {
            return false;
        }
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            // U+1F600 comes out as F0 9F 98 80.
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    // Handed over only once the whole text has passed, so a lone surrogate near the end leaves
    // utf8 empty and not half filled.
    utf8 = std::move(out);
    return true;
}

}  // namespace eng
