/*
 * Reads a text manifest into entries, stopping at the first line it can't accept. loadManifest
 * splits a line into name, size and description, and parseSize turns the size into pixels or
 * seconds on the same entry. Entries are appended as they pass, so after a failure the vector
 * still holds those from earlier lines.
 */
#include "tools/assetgen/Manifest.h"

#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>

namespace assetgen {

namespace {
// Fills in either width and height or seconds. "-" leaves them all at 0, so the entry counts as
// neither image nor audio.
bool parseSize(const std::string& field, ManifestEntry& e) {
    if (field == "-") return true;
    if (field.size() > 1 && field.back() == 's') {
        char* end = nullptr;
        const double v = std::strtod(field.c_str(), &end);
        // The number must end right at the final 's', as in "1.5s". Writing !(v > 0) rather than v
        // <= 0 also rejects NaN.
        if (end != field.c_str() + field.size() - 1 || !(v > 0)) return false;
        e.seconds = v;
        return true;
    }
    const size_t x = field.find('x');
    if (x == std::string::npos || x == 0 || x + 1 >= field.size()) return false;
    char* end = nullptr;
    const long w = std::strtol(field.c_str(), &end, 10);
    if (end != field.c_str() + x) return false;
    const long h = std::strtol(field.c_str() + x + 1, &end, 10);
    // "64x32x2" fails here because the second number stops at an 'x'. Numbers too big for long are
    // clamped by strtol and so fail the 4096 limit.
    if (*end != '\0' || w <= 0 || h <= 0 || w > 4096 || h > 4096) return false;
    e.width = static_cast<int>(w);
    e.height = static_cast<int>(h);
    return true;
}
}  // namespace

bool loadManifest(const std::string& path, std::vector<ManifestEntry>& entries, std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = "cannot open " + path;
        return false;
    }
    std::set<std::string> seen;
    std::string text;
    int lineNo = 0;
    while (std::getline(in, text)) {
        ++lineNo;
        const size_t first = text.find_first_not_of(" \t\r");
        if (first == std::string::npos || text[first] == '#') continue;
        std::istringstream fields(text);
        ManifestEntry e;
        std::string size;
        fields >> e.name >> size;
        std::getline(fields, e.description);
        const size_t d = e.description.find_first_not_of(" \t");
        e.description = d == std::string::npos ? "" : e.description.substr(d);
        e.line = lineNo;
        // A line with a name alone leaves size empty and is reported as a bad size.
        if (size.empty() || !parseSize(size, e)) {
            error = path + ":" + std::to_string(lineNo) + ": bad size \"" + size + "\"";
            return false;
        }
        if (!seen.insert(e.name).second) {
            error = path + ":" + std::to_string(lineNo) + ": \"" + e.name + "\" listed twice";
            return false;
        }
        entries.push_back(e);
    }
    return true;
}

}  // namespace assetgen
