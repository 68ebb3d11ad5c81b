#pragma once
#include <string>

namespace eng {

// The device's language as a lower-case ISO 639 code ("ko", "en", "ja").
// It reads "en" until a test or the program sets it; the desktop program
// takes it from the environment, and its --lang option overrides that.
// Safe to use from any thread.
class DeviceLanguage {
public:
    static std::string current();
    // Takes a code or a locale name ("ja", "ko_KR.UTF-8"). Answers false, and
    // keeps the current language, when `value` names no language ("C",
    // "POSIX", "").
    static bool setCurrent(const std::string& value);
    // The language of a locale name: "ko_KR.UTF-8" -> "ko", "en-US" -> "en",
    // "ja" -> "ja"; "" when it names none ("C", "C.UTF-8", "POSIX", "").
    static std::string fromLocale(const std::string& locale);
    // The language the environment asks for: the first of LC_ALL,
    // LC_MESSAGES and LANG that is set and not empty decides, as for the C
    // library's messages; "" when that one names no language or none is set.
    static std::string fromEnvironment();
    // setCurrent(fromEnvironment()); false when the environment names none.
    static bool setFromEnvironment();
};

}  // namespace eng
