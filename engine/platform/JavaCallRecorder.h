#pragma once
#include <mutex>
#include <string>
#include <tuple>
#include <vector>

#include "engine/platform/JavaEnvStandIn.h"

namespace eng {

// One call that reached a recorded Java method.
struct JavaCall {
    std::string classPath;
    std::string method;
    std::string signature;
    std::vector<jint> args;

    // The method, its signature and its arguments: "openLeaderboard(I)V 0",
    // "CallSNS(IIII)V 1,3,10,500", "isGPGSupported()Z".
    std::string text() const;
};

// Fake Java methods for tests, on a JavaEnvStandIn: each one registered
// through the recorder keeps its calls, from any thread, in the order they
// arrived. Methods not added stay unregistered, so their look-ups fail.
class JavaCallRecorder {
public:
    // `javaSide` must outlive the recorder.
    explicit JavaCallRecorder(JavaEnvStandIn& javaSide = JavaEnvStandIn::shared());
    // Unregisters every method it added.
    ~JavaCallRecorder();
    JavaCallRecorder(const JavaCallRecorder&) = delete;
    JavaCallRecorder& operator=(const JavaCallRecorder&) = delete;

    void addVoidMethod(const std::string& classPath, const std::string& name,
                       const std::string& signature);
    // A boolean method that answers `answer`.
    void addBooleanMethod(const std::string& classPath, const std::string& name,
                          const std::string& signature, bool answer);
    // A void method that, once called (and recorded), throws a Java
    // exception whose toString is `description`.
    void addThrowingMethod(const std::string& classPath, const std::string& name,
                           const std::string& signature, const std::string& description);

    std::vector<JavaCall> calls() const;
    // The calls as JavaCall::text() lines.
    std::vector<std::string> lines() const;
    void clear();

private:
    void remember(const std::string& classPath, const std::string& name,
                  const std::string& signature);
    void record(const std::string& classPath, const std::string& name,
                const std::string& signature, const std::vector<jint>& args);

    JavaEnvStandIn& m_javaSide;
    mutable std::mutex m_mutex;
    std::vector<JavaCall> m_calls;
    std::vector<std::tuple<std::string, std::string, std::string>> m_added;
};

}  // namespace eng
