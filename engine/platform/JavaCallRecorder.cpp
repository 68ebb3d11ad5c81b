#include "engine/platform/JavaCallRecorder.h"

#include <algorithm>

namespace eng {

std::string JavaCall::text() const {
    std::string out = method + signature;
    for (size_t i = 0; i < args.size(); ++i) out += (i == 0 ? " " : ",") + std::to_string(args[i]);
    return out;
}

JavaCallRecorder::JavaCallRecorder(JavaEnvStandIn& javaSide) : m_javaSide(javaSide) {}

JavaCallRecorder::~JavaCallRecorder() {
    std::lock_guard<std::mutex> lock(m_mutex);
    for (const auto& key : m_added)
        m_javaSide.unregisterMethod(std::get<0>(key), std::get<1>(key), std::get<2>(key));
}

void JavaCallRecorder::record(const std::string& classPath, const std::string& name,
                              const std::string& signature, const std::vector<jint>& args) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_calls.push_back(JavaCall{classPath, name, signature, args});
}

void JavaCallRecorder::remember(const std::string& classPath, const std::string& name,
                                const std::string& signature) {
    std::lock_guard<std::mutex> lock(m_mutex);
    const auto key = std::make_tuple(classPath, name, signature);
    if (std::find(m_added.begin(), m_added.end(), key) == m_added.end()) m_added.push_back(key);
}

void JavaCallRecorder::addVoidMethod(const std::string& classPath, const std::string& name,
                                     const std::string& signature) {
    // Remembered only when the registration succeeds; a refused signature leaves nothing to undo.
    if (m_javaSide.registerVoidMethod(classPath, name, signature,
                                    [this, classPath, name, signature](const std::vector<jint>& a) {
                                        record(classPath, name, signature, a);
                                    }))
        remember(classPath, name, signature);
}

void JavaCallRecorder::addBooleanMethod(const std::string& classPath, const std::string& name,
                                        const std::string& signature, bool answer) {
    if (m_javaSide.registerBooleanMethod(
            classPath, name, signature,
            [this, classPath, name, signature, answer](const std::vector<jint>& a) {
                record(classPath, name, signature, a);
                return answer;
            }))
        remember(classPath, name, signature);
}

void JavaCallRecorder::addThrowingMethod(const std::string& classPath, const std::string& name,
                                         const std::string& signature, const std::string& description) {
    if (m_javaSide.registerVoidMethod(classPath, name, signature,
                                      [this, classPath, name, signature, description](const std::vector<jint>& a) {
                                          record(classPath, name, signature, a);
                                          // Marks the exception pending on this thread and
                                          // returns; no C++ exception is thrown.
                                          m_javaSide.throwException(description);
                                      }))
        remember(classPath, name, signature);
}

std::vector<JavaCall> JavaCallRecorder::calls() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_calls;
}

std::vector<std::string> JavaCallRecorder::lines() const {
    std::vector<std::string> out;
    // Works on the copy that calls() returns, so the texts are built without holding the lock.
    for (const JavaCall& call : calls()) out.push_back(call.text());
    return out;
}

void JavaCallRecorder::clear() {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_calls.clear();
}

}  // namespace eng
