#pragma once
// Where the test programs write the pictures they take, for a person to look
// at: screenshots/ in the build folder, or the folder the environment's
// SQUAD_SCREENSHOTS names. The shuffled run of a whole program (tests/
// CMakeLists.txt) names a folder of its own, so that it never writes a
// picture that the same test, run at the same time in a process of its own,
// is reading back. The folder is made when it is missing. For test programs,
// which are built with SQUAD_BINARY_DIR.
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace harness {

inline std::string ScreenshotFolder() {
    const char* named = std::getenv("SQUAD_SCREENSHOTS");
    const std::string folder = named && *named ? named : std::string(SQUAD_BINARY_DIR) + "/screenshots";
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
    return folder;
}

}  // namespace harness
