#pragma once
// The images and the number font a benchmark loads: the build tree's
// generated pack when it holds them, else a folder of stand-ins (a build
// without the asset generator).
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/scene/Image.h"

namespace benchassets {

// Appends pattern % i for every i from `first` to `last`.
inline void addNumbered(std::vector<std::string>& out, const char* pattern, int first, int last) {
    char name[64];
    for (int i = first; i <= last; ++i) {
        std::snprintf(name, sizeof name, pattern, i);
        out.emplace_back(name);
    }
}

// The frames of the battle's effects: damage, bullet, big boom, heal, medic.
inline std::vector<std::string> effectFrames() {
    std::vector<std::string> names;
    addNumbered(names, "Aeffect_damage%d.png", 0, 2);
    addNumbered(names, "attackeff_bullet%02d.png", 1, 6);
    addNumbered(names, "attackeff_bigboom%02d.png", 1, 9);
    addNumbered(names, "Aeffect_heal%d.png", 0, 6);
    addNumbered(names, "Beffect_medic%d.png", 0, 2);
    return names;
}

// The pack when it has every one of `names` and fonts/number.fnt; else the
// temporary folder `folder`, holding a grey 32 x 32 image under each name
// and a small number font of digits, signs and the space.
inline std::string folderWith(const std::string& folder, const std::vector<std::string>& names) {
    namespace fs = std::filesystem;
    const std::string pack = std::string(SQUAD_BINARY_DIR) + "/assets";
    bool complete = fs::exists(pack + "/fonts/number.fnt");
    for (const std::string& n : names) complete = complete && fs::exists(pack + "/" + n);
    if (complete) return pack;

    const std::string tmp = (fs::temp_directory_path() / folder).string();
    fs::create_directories(tmp + "/fonts");
    eng::Image image;
    image.initWithRgba(32, 32, std::vector<uint8_t>(32 * 32 * 4, 200));
    for (const std::string& n : names) image.saveToPng(tmp + "/" + n);
    image.saveToPng(tmp + "/fonts/number.png");
    std::string fnt = "common lineHeight=16 base=13 scaleW=32 scaleH=32 pages=1\npage id=0 file=\"number.png\"\n";
    for (const char* c = "0123456789+- "; *c; ++c)
        fnt += "char id=" + std::to_string(int(*c)) + " x=0 y=0 width=8 height=12 xoffset=0 yoffset=2 xadvance=9 page=0\n";
    if (FILE* f = std::fopen((tmp + "/fonts/number.fnt").c_str(), "wb")) {
        std::fputs(fnt.c_str(), f);
        std::fclose(f);
    }
    return tmp;
}

}  // namespace benchassets
