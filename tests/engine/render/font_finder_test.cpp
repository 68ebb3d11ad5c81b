// System fonts on machines with other fonts installed: each case installs
// some of a Latin (L), a Korean (K) and a Japanese (J) font in a fontconfig
// configuration of its own and asks for a font for a text.
#include <gtest/gtest.h>

#include <fontconfig/fontconfig.h>

#include <string>

#include "engine/render/FontFinder.h"
#include "tests/engine/render/TemporaryFonts.h"

namespace {

using rendertest::TemporaryFonts;

// The family fontconfig reads from a font file.
std::string familyOf(const std::string& file) {
    int count = 0;
    FcPattern* font = FcFreeTypeQuery(reinterpret_cast<const FcChar8*>(file.c_str()), 0, nullptr, &count);
    FcChar8* family = nullptr;
    std::string out;
    if (font && FcPatternGetString(font, FC_FAMILY, 0, &family) == FcResultMatch) out = reinterpret_cast<char*>(family);
    if (font) FcPatternDestroy(font);
    return out;
}

TEST(FontFinder, EveryTextFindsAFontWhicheverFontsAreInstalled) {
    const std::string sources[3] = {TemporaryFonts::systemLatin(), TemporaryFonts::systemKorean(),
                                    TemporaryFonts::systemJapanese()};
    for (const std::string& s : sources) ASSERT_NE(s, "");
    // The fonts by their family names, as the game could ask for them.
    const std::string latinFamily = familyOf(sources[0]);
    const std::string koreanFamily = familyOf(sources[1]);
    const std::string japaneseFamily = familyOf(sources[2]);
    ASSERT_NE(latinFamily, "");

    const char* const latin = "Lv1 tellorine";
    const char* const korean = "\xec\xb9\x9c\xea\xb5\xac";     // two Hangul syllables
    const char* const kana = "\xe3\x81\x82\xe3\x82\x93";       // two hiragana
    const char* const kanji = "\xe9\x80\xb2\xe4\xba\xba 12";   // two ideographs and digits
    struct Case {
        const char* installed;  // of "LKJ"
        std::string family;
        const char* text;
        char expected;  // 'L', 'K' or 'J'; '*' any installed font; '-' none
    };
    const Case cases[] = {
        // Everything installed: the language decides, then the family.
        {"LKJ", "Marker Felt", latin, 'L'},
        {"LKJ", "Marker Felt", korean, 'K'},
        {"LKJ", "Marker Felt", kana, 'J'},
        {"LKJ", "Marker Felt", kanji, 'J'},
        {"LKJ", koreanFamily, latin, 'K'},
        {"LKJ", japaneseFamily, latin, 'J'},
        {"LKJ", latinFamily, kana, 'J'},
        {"LKJ", japaneseFamily, korean, 'K'},
        // Some fonts missing: still a font for every text.
        {"KJ", "Marker Felt", latin, '*'},
        {"LJ", "Marker Felt", korean, '*'},
        {"LK", "Marker Felt", kanji, '*'},
        {"L", "Marker Felt", korean, 'L'},
        {"K", "Marker Felt", latin, 'K'},
        {"J", "Marker Felt", korean, 'J'},
        {"", "Marker Felt", latin, '-'},
    };
    TemporaryFonts fonts;
    const char* const names[3] = {"latin/one/Sans.ttf", "korean/Gothic.ttf", "japanese/two/Gothic.ttf"};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.installed) + ", " + c.family + ": " + c.text);
        fonts.clear();
        const std::string installed = c.installed;
        for (int i = 0; i < 3; ++i)
            if (installed.find("LKJ"[i]) != std::string::npos) fonts.add(names[i], sources[i]);
        ASSERT_TRUE(fonts.use());
        const std::string found = eng::FontFinder::systemFontFile(c.family, c.text);
        if (c.expected == '-') {
            EXPECT_EQ(found, "");
        } else if (c.expected == '*') {
            bool isInstalled = false;
            for (int i = 0; i < 3; ++i)
                if (installed.find("LKJ"[i]) != std::string::npos && found == fonts.path(names[i])) isInstalled = true;
            EXPECT_TRUE(isInstalled) << found;
        } else {
            EXPECT_EQ(found, fonts.path(names[std::string("LKJ").find(c.expected)]));
        }
    }
}

// The configuration file a test names must load; one that does not finds
// no font, and the system's is back on asking for it.
TEST(FontFinder, AConfigurationThatCannotLoadFindsNothing) {
    EXPECT_FALSE(eng::FontFinder::useConfiguration("/nonexistent/fonts.conf"));
    EXPECT_EQ(eng::FontFinder::systemFontFile("Marker Felt", "Lv1"), "");
    EXPECT_TRUE(eng::FontFinder::useConfiguration(""));
    EXPECT_NE(eng::FontFinder::systemFontFile("Marker Felt", "Lv1"), "");
}

}  // namespace
