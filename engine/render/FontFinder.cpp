#include "engine/render/FontFinder.h"

#include <fontconfig/fontconfig.h>

#include <filesystem>
#include <map>
#include <mutex>

#include "engine/platform/Log.h"

namespace eng {

namespace {

enum class Script { Other, Korean, Japanese };

// Decodes the next code point of UTF-8 `s` at `i` (a stray byte passes as itself).
unsigned nextCodePoint(const std::string& s, size_t& i) {
    const unsigned char c = static_cast<unsigned char>(s[i++]);
    int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
    unsigned cp = extra == 3 ? (c & 0x07u) : extra == 2 ? (c & 0x0Fu) : extra == 1 ? (c & 0x1Fu) : c;
    while (extra-- > 0 && i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80)
        cp = (cp << 6) | (static_cast<unsigned char>(s[i++]) & 0x3Fu);
    return cp;
}

// Hangul anywhere makes a text Korean; otherwise kana, CJK ideographs or
// full-width forms make it Japanese.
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

// The language fontconfig is asked for. Every text names one, so that
// fontconfig does not take the program's locale in its place.
const char* languageOf(Script script) {
    switch (script) {
        case Script::Korean: return "ko";
        case Script::Japanese: return "ja";
        case Script::Other: break;
    }
    return "en";
}

// The configuration in use and the answers found through it.
struct Fonts {
    std::mutex mutex;
    bool loaded = false;     // `config` was made from `configFile`
    std::string configFile;  // "": the system's
    // Lives until it is replaced; never freed at exit, so that a label
    // drawn while the program ends still finds its font.
    FcConfig* config = nullptr;
    std::map<std::string, std::string> found;  // family, '\n', language -> file
    bool reportedNone = false;
};

Fonts& fonts() {
    static Fonts* f = new Fonts;
    return *f;
}

FcConfig* loadConfiguration(const std::string& file) {
    if (file.empty()) return FcInitLoadConfigAndFonts();
    FcConfig* config = FcConfigCreate();
    if (!config) return nullptr;
    if (!FcConfigParseAndLoad(config, reinterpret_cast<const FcChar8*>(file.c_str()), FcTrue) ||
        !FcConfigBuildFonts(config)) {
        FcConfigDestroy(config);
        return nullptr;
    }
    return config;
}

// The file fontconfig matches to `family` in `language`: the family binds
// strongly for a text of no particular language, weakly (after the
// language) for a Korean or Japanese one.
std::string match(FcConfig* config, const std::string& family, Script script) {
    FcPattern* pattern = FcPatternCreate();
    if (!pattern) return std::string();
    const FcChar8* name = reinterpret_cast<const FcChar8*>(family.c_str());
    FcValue value;
    value.type = FcTypeString;
    value.u.s = name;
    if (script == Script::Other)
        FcPatternAddString(pattern, FC_FAMILY, name);
    else
        FcPatternAddWeak(pattern, FC_FAMILY, value, FcTrue);
    FcPatternAddString(pattern, FC_LANG, reinterpret_cast<const FcChar8*>(languageOf(script)));
    // Labels are drawn at any size.
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* font = FcFontMatch(config, pattern, &result);
    FcPatternDestroy(pattern);
    std::string path;
    FcChar8* file = nullptr;
    if (font && FcPatternGetString(font, FC_FILE, 0, &file) == FcResultMatch && file)
        path = reinterpret_cast<const char*>(file);
    if (font) FcPatternDestroy(font);
    // One file under one name, however the font folders link to it.
    std::error_code ec;
    const std::filesystem::path real = std::filesystem::canonical(path, ec);
    if (!path.empty() && !ec) path = real.string();
    return path;
}

}  // namespace

bool FontFinder::useConfiguration(const std::string& configFile) {
    Fonts& f = fonts();
    std::lock_guard<std::mutex> lock(f.mutex);
    if (f.config) FcConfigDestroy(f.config);
    f.config = loadConfiguration(configFile);
    f.configFile = configFile;
    f.loaded = true;
    f.found.clear();
    f.reportedNone = false;
    return f.config != nullptr;
}

std::string FontFinder::systemFontFile(const std::string& fontName, const std::string& text) {
    const Script script = scriptOf(text);
    Fonts& f = fonts();
    std::lock_guard<std::mutex> lock(f.mutex);
    if (!f.loaded) {
        f.config = loadConfiguration(f.configFile);
        f.loaded = true;
    }
    const std::string key = fontName + "\n" + languageOf(script);
    auto it = f.found.find(key);
    if (it != f.found.end()) return it->second;
    const std::string path = f.config ? match(f.config, fontName, script) : std::string();
    if (path.empty() && !f.reportedNone) {
        f.reportedNone = true;
        logDebug("FontFinder: no font installed%s%s: system-font labels draw nothing",
                 f.configFile.empty() ? "" : " in ", f.configFile.c_str());
    }
    f.found.emplace(key, path);
    return path;
}

}  // namespace eng
