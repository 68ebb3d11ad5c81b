/*
 * Keeps one process-wide language code behind a mutex and reduces locale names to such codes. Both
 * setters go through fromLocale, so what gets stored is two or three lower-case ASCII letters,
 * whatever text came in. Parsing is done before the lock is taken, and a rejected text leaves the
 * stored code as it was.
 */
#include "engine/platform/DeviceLanguage.h"

#include <cstdlib>
#include <mutex>

namespace eng {

namespace {

struct LanguageState {
    std::mutex mutex;
    std::string code = "en";
};

LanguageState& state() {
    static LanguageState s;
    return s;
}

}  // namespace

std::string DeviceLanguage::current() {
    LanguageState& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    return s.code;
}

bool DeviceLanguage::setCurrent(const std::string& value) {
    const std::string code = fromLocale(value);
    if (code.empty()) return false;
    LanguageState& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.code = code;
    return true;
}

std::string DeviceLanguage::fromLocale(const std::string& locale) {
    // language[_territory][.codeset][@modifier], or a tag like "en-US".
    const size_t end = locale.find_first_of("_-.@");
    const std::string head = locale.substr(0, end);
    // Length alone turns away "C" (1) and "POSIX" (5). Without a separator `end` is npos, so the
    // whole text is the head.
    if (head.size() < 2 || head.size() > 3) return std::string();
    std::string code;
    for (char c : head) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c < 'a' || c > 'z') return std::string();
        code += c;
    }
    return code;
}

std::string DeviceLanguage::fromEnvironment() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (value && *value) return fromLocale(value);
    }
    return std::string();
}

bool DeviceLanguage::setFromEnvironment() { return setCurrent(fromEnvironment()); }

}  // namespace eng
