/*
 * Reads a file in one go, with the folder case told apart first so that its error line can say so.
 */
#include "desktop/TextFile.h"

#include <sys/stat.h>

#include <fstream>
#include <sstream>

namespace eng {

bool readTextFile(const std::string& path, const char* what, std::string& text, std::string& error) {
    struct stat st;
    if (::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
        error = std::string("the ") + what + " \"" + path + "\" is a folder, not a file";
        return false;
    }
    std::ifstream file(path, std::ios::binary);
    std::ostringstream content;
    // An empty file still succeeds with empty text: only `content` gets the fail bit, and `file`
    // is what is tested.
    if (file) content << file.rdbuf();
    if (!file || file.bad()) {
        error = std::string("cannot read the ") + what + " \"" + path + "\"";
        return false;
    }
    text = content.str();
    return true;
}

}  // namespace eng
