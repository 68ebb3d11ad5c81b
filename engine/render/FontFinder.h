#pragma once
#include <string>
#include <vector>

namespace eng {

// Finds installed font files for the renderer's system fonts.
class FontFinder {
public:
    // The installed font file that a system font name stands for ("Marker
    // Felt" and every unknown name: DejaVu Sans). A text with Hangul takes a
    // Korean font, one with kana or CJK ideographs a Japanese font, when one
    // is installed. "" when no font is installed at all.
    static std::string systemFontFile(const std::string& fontName, const std::string& text);
    // An installed font file by its file name ("DejaVuSans.ttf"), searched in
    // the usual places first, then through the font folders; "" when absent.
    static std::string findInstalled(const std::string& fileName);
    // Replaces the folders searched (tests); empty restores the system's.
    static void setSearchFolders(const std::vector<std::string>& folders);
};

}  // namespace eng
