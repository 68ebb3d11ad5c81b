#pragma once
#include <string>

namespace eng {

// Finds installed font files for the renderer's system fonts through
// fontconfig, the way the machine's font configuration has them.
class FontFinder {
public:
    // The installed font file for the system font `fontName` ("Marker
    // Felt") drawing `text`. A text with Hangul takes the font the
    // configuration gives for Korean, one with kana or CJK ideographs the
    // font for Japanese, `fontName` first among the fonts that have the
    // language. Any other text takes the font of the family `fontName`, or
    // the one the configuration puts in its place when that family is not
    // installed (DejaVu Sans on a machine set up by scripts/deps). The
    // locale the program runs in changes nothing. "" when no font is
    // installed at all.
    static std::string systemFontFile(const std::string& fontName, const std::string& text);

    // From now on fonts are found through the fontconfig configuration file
    // `configFile` (a test's, with only some fonts); "" goes back to the
    // system's configuration. Answers found before are forgotten. False
    // when the file cannot be loaded: then no font is found until the next
    // call.
    static bool useConfiguration(const std::string& configFile);
};

}  // namespace eng
