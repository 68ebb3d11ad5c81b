#pragma once
#include <string>

namespace eng {

// Where the player's data lives. In order of precedence:
//  1. the folder given to setOverride (the programs' --data-dir option),
//  2. the environment variable SQUAD_DATA_DIR,
//  3. the default: $XDG_DATA_HOME/squad-battle, or ~/.local/share/squad-battle
//     when XDG_DATA_HOME is unset, empty or not an absolute path.
class DataFolder {
public:
    static std::string defaultPath();
    // The folder in use (see the order above).
    static std::string path();
    // An empty text clears the override.
    static void setOverride(const std::string& folder);
    // The progress database in the folder in use: path() + "/progress.sqlite".
    static std::string storeFilePath();
    // Makes `folder` and any missing parents (mode 0700); true when it exists
    // as a folder afterwards.
    static bool ensureExists(const std::string& folder);
};

}  // namespace eng
