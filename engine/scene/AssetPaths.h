#pragma once
#include <string>
#include <vector>

namespace eng {

// Where the game's files are found: names like "button1.png" or
// "fonts/number.fnt" are relative to one asset root.
class AssetPaths {
public:
    static void setRoot(const std::string& root);
    static const std::string& getRoot();
    // The root joined with `name`; an absolute `name` is returned as it is.
    static std::string fullPath(const std::string& name);
    static bool exists(const std::string& name);
    // Reads a whole file; false when it cannot be read.
    static bool readFile(const std::string& name, std::vector<unsigned char>& out);
    static bool readText(const std::string& name, std::string& out);
};

}  // namespace eng
