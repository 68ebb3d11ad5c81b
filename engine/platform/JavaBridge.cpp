#include "engine/platform/JavaBridge.h"

#include <cassert>

#include "engine/platform/Log.h"

namespace eng {

struct JniMethod {
    std::string classPath;
    std::string name;
    std::string signature;
    int argCount = 0;
    char returns = 'V';
    // Null while unregistered.
    std::shared_ptr<const JavaBridge::BooleanMethod> code;
};

namespace {

// "(" + "I" * n + ")" + "V" or "Z": n, or -1 for any other shape.
int intArgCount(const std::string& signature, char& returns) {
    if (signature.size() < 3 || signature[0] != '(') return -1;
    size_t i = 1;
    while (i < signature.size() && signature[i] == 'I') ++i;
    if (i + 2 != signature.size() || signature[i] != ')') return -1;
    returns = signature[i + 1];
    if (returns != 'V' && returns != 'Z') return -1;
    return static_cast<int>(i - 1);
}

}  // namespace

JavaBridge::JavaBridge() : m_env(new JNIEnv(*this)) {}

JavaBridge::~JavaBridge() = default;

JavaBridge& JavaBridge::shared() {
    static JavaBridge* bridge = new JavaBridge();  // never freed, see the header
    return *bridge;
}

bool JavaBridge::add(const std::string& classPath, const std::string& name,
                     const std::string& signature, char returns, BooleanMethod method) {
    char shapeReturns = 0;
    const int argCount = intArgCount(signature, shapeReturns);
    if (argCount < 0 || shapeReturns != returns || !method) {
        logDebug("Java bridge: cannot register %s.%s%s (only int arguments and a %s result)",
                 classPath.c_str(), name.c_str(), signature.c_str(),
                 returns == 'V' ? "void" : "boolean");
        return false;
    }
    std::lock_guard<std::mutex> lock(m_mutex);
    std::unique_ptr<JniMethod>& slot = m_methods[Key(classPath, name, signature)];
    if (!slot) {
        slot.reset(new JniMethod);
        slot->classPath = classPath;
        slot->name = name;
        slot->signature = signature;
        slot->argCount = argCount;
        slot->returns = returns;
    }
    slot->code = std::make_shared<const BooleanMethod>(std::move(method));
    return true;
}

bool JavaBridge::registerVoidMethod(const std::string& classPath, const std::string& name,
                                    const std::string& signature, VoidMethod method) {
    BooleanMethod wrapped;
    if (method)
        wrapped = [m = std::move(method)](const std::vector<jint>& args) {
            m(args);
            return false;
        };
    return add(classPath, name, signature, 'V', std::move(wrapped));
}

bool JavaBridge::registerBooleanMethod(const std::string& classPath, const std::string& name,
                                       const std::string& signature, BooleanMethod method) {
    return add(classPath, name, signature, 'Z', std::move(method));
}

void JavaBridge::unregisterMethod(const std::string& classPath, const std::string& name,
                                  const std::string& signature) {
    std::lock_guard<std::mutex> lock(m_mutex);
    auto it = m_methods.find(Key(classPath, name, signature));
    if (it != m_methods.end()) it->second->code.reset();
}

void JavaBridge::clear() {
    std::lock_guard<std::mutex> lock(m_mutex);
    for (auto& entry : m_methods) entry.second->code.reset();
}

bool JavaBridge::hasClass(const std::string& classPath) const {
    std::lock_guard<std::mutex> lock(m_mutex);
    for (auto it = m_methods.lower_bound(Key(classPath, "", ""));
         it != m_methods.end() && std::get<0>(it->first) == classPath; ++it)
        if (it->second->code) return true;
    return false;
}

JniMethod* JavaBridge::find(const std::string& classPath, const std::string& name,
                            const std::string& signature) const {
    std::lock_guard<std::mutex> lock(m_mutex);
    auto it = m_methods.find(Key(classPath, name, signature));
    if (it == m_methods.end() || !it->second->code) return nullptr;
    return it->second.get();
}

bool JavaBridge::invoke(const JniMethod* method, char returns, const std::vector<jint>& args) {
    std::shared_ptr<const BooleanMethod> code;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        code = method->code;
    }
    if (!code) return false;  // unregistered since the look-up
    if (method->returns != returns || method->argCount != static_cast<int>(args.size())) {
        logDebug("Java bridge: %s.%s%s called as a %s method with %d arguments; not called",
                 method->classPath.c_str(), method->name.c_str(), method->signature.c_str(),
                 returns == 'V' ? "void" : "boolean", static_cast<int>(args.size()));
        assert(false && "a Java method called with a signature other than its own");
        return false;
    }
    return (*code)(args);
}

bool JavaBridge::getStaticMethodInfo(JavaMethodInfo& info, const char* classPath,
                                     const char* methodName, const char* signature) {
    info = JavaMethodInfo();
    JNIEnv* e = m_env.get();
    jclass cls = e->FindClass(classPath);
    if (!cls) return false;
    jmethodID method = e->GetStaticMethodID(cls, methodName, signature);
    if (!method) {
        e->DeleteLocalRef(cls);
        return false;
    }
    info.env = e;
    info.classID = cls;
    info.methodID = method;
    return true;
}

}  // namespace eng
