#include "engine/render/FontFinder.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <unordered_map>

#include "engine/platform/Log.h"

namespace eng {

namespace {

namespace fs = std::filesystem;

enum class Script { Other, Korean, Japanese };

// System font names the game may ask for, and the installed file each
// stands for.
struct SystemFont {
    const char* name;
    const char* file;
};
constexpr SystemFont kSystemFonts[] = {
    {"Marker Felt", "DejaVuSans.ttf"},
    {"Arial", "DejaVuSans.ttf"},
    {"Helvetica", "DejaVuSans.ttf"},
};
constexpr const char* kDefaultFont = "DejaVuSans.ttf";
constexpr const char* kKoreanFonts[] = {"NanumGothic.ttf", "NanumBarunGothic.ttf"};
constexpr const char* kJapaneseFonts[] = {"ipag.ttf", "ipagp.ttf"};

// Where Debian's font packages put these files.
constexpr const char* kKnownFolders[] = {
    "/usr/share/fonts/truetype/dejavu",
    "/usr/share/fonts/truetype/nanum",
    "/usr/share/fonts/opentype/ipafont-gothic",
};

std::vector<std::string> g_folders;  // replaced by tests; empty: the system's

std::vector<std::string> searchFolders() {
    if (!g_folders.empty()) return g_folders;
    std::vector<std::string> folders = {"/usr/share/fonts", "/usr/local/share/fonts"};
    if (const char* home = std::getenv("HOME")) {
        folders.push_back(std::string(home) + "/.local/share/fonts");
        folders.push_back(std::string(home) + "/.fonts");
    }
    return folders;
}

std::unordered_map<std::string, std::string>& foundCache() {
    static std::unordered_map<std::string, std::string> cache;
    return cache;
}

bool isFile(const fs::path& p) {
    std::error_code ec;
    return fs::is_regular_file(p, ec);
}

// Files under `folder` (recursively, in name order) whose name is `fileName`,
// or any font file when `fileName` is empty.
std::string searchFolder(const std::string& folder, const std::string& fileName) {
    std::error_code ec;
    std::vector<fs::path> hits;
    for (fs::recursive_directory_iterator it(folder, fs::directory_options::skip_permission_denied, ec), end;
         !ec && it != end; it.increment(ec)) {
        const fs::path& p = it->path();
        if (!isFile(p)) continue;
        const std::string name = p.filename().string();
        if (fileName.empty()) {
            const std::string ext = p.extension().string();
            if (ext == ".ttf" || ext == ".otf" || ext == ".TTF" || ext == ".OTF") hits.push_back(p);
        } else if (name == fileName) {
            hits.push_back(p);
        }
    }
    if (hits.empty()) return std::string();
    std::sort(hits.begin(), hits.end());
    return hits.front().string();
}

// Decodes the next code point of UTF-8 `s` at `i` (a stray byte passes as itself).
unsigned nextCodePoint(const std::string& s, size_t& i) {
    const unsigned char c = static_cast<unsigned char>(s[i++]);
    int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
    unsigned cp = extra == 3 ? (c & 0x07u) : extra == 2 ? (c & 0x0Fu) : extra == 1 ? (c & 0x1Fu) : c;
    while (extra-- > 0 && i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80)
        cp = (cp << 6) | (static_cast<unsigned char>(s[i++]) & 0x3Fu);
    return cp;
}

Script scriptOf(const std::string& text) {
    Script found = Script::Other;
    for (size_t i = 0; i < text.size();) {
        const unsigned cp = nextCodePoint(text, i);
        if ((cp >= 0x1100 && cp <= 0x11FF) || (cp >= 0x3130 && cp <= 0x318F) || (cp >= 0xAC00 && cp <= 0xD7AF))
            return Script::Korean;
        if ((cp >= 0x3000 && cp <= 0x30FF) || (cp >= 0x4E00 && cp <= 0x9FFF) || (cp >= 0xFF00 && cp <= 0xFFEF))
            found = Script::Japanese;
    }
    return found;
}

template <size_t N>
std::string firstInstalled(const char* const (&files)[N]) {
    for (const char* f : files) {
        std::string path = FontFinder::findInstalled(f);
        if (!path.empty()) return path;
    }
    return std::string();
}

}  // namespace

void FontFinder::setSearchFolders(const std::vector<std::string>& folders) {
    g_folders = folders;
    foundCache().clear();
}

std::string FontFinder::findInstalled(const std::string& fileName) {
    auto& cache = foundCache();
    auto it = cache.find(fileName);
    if (it != cache.end()) return it->second;
    std::string found;
    if (g_folders.empty()) {
        for (const char* folder : kKnownFolders) {
            const fs::path p = fs::path(folder) / fileName;
            if (!fileName.empty() && isFile(p)) {
                found = p.string();
                break;
            }
        }
    }
    for (const std::string& folder : searchFolders()) {
        if (!found.empty()) break;
        found = searchFolder(folder, fileName);
    }
    cache.emplace(fileName, found);
    return found;
}

std::string FontFinder::systemFontFile(const std::string& fontName, const std::string& text) {
    const Script script = scriptOf(text);
    if (script == Script::Korean) {
        std::string path = firstInstalled(kKoreanFonts);
        if (!path.empty()) return path;
    } else if (script == Script::Japanese) {
        std::string path = firstInstalled(kJapaneseFonts);
        if (!path.empty()) return path;
    }
    const char* file = kDefaultFont;
    for (const SystemFont& f : kSystemFonts)
        if (fontName == f.name) file = f.file;
    std::string path = findInstalled(file);
    if (path.empty() && file != kDefaultFont) path = findInstalled(kDefaultFont);
    if (path.empty()) {
        // Any installed font beats no text at all.
        path = findInstalled("");
        static bool reported = false;
        if (!reported) {
            reported = true;
            logDebug("FontFinder: no \"%s\" installed, system fonts use \"%s\"", kDefaultFont,
                     path.empty() ? "(none)" : path.c_str());
        }
    }
    return path;
}

}  // namespace eng
