// Checks of the generated asset pack: every file the manifest lists exists
// and decodes as what it claims to be, the manifest holds every numbered
// name the game builds, the unit art animates, and the generator draws the
// same bytes every time.
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/scene/AssetPaths.h"
#include "engine/scene/Image.h"

namespace {

const std::string kPackDir = SQUAD_ASSET_DIR;
const std::string kManifest = SQUAD_ASSET_MANIFEST;

// One manifest line. Width and height stay 0 unless the size reads as "WxH", and seconds stays 0
// unless it ends in "s", so the tests can tell a missing measure by a zero.
struct Entry {
    std::string name;
    std::string size;  // "WxH", "N.NNs" or "-"
    std::string description;
    int width = 0, height = 0;
    double seconds = 0;
    int line = 0;
};

bool endsWith(const std::string& s, const std::string& tail) {
    // The length test comes first: for a string shorter than the tail, the unsigned subtraction
    // would wrap round to a huge position.
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// A file that cannot be opened gives an empty vector, not an error, so callers check the size
// before they index.
std::vector<unsigned char> readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Little-endian whatever the host's byte order: 24 00 00 00 (hex) reads as 36. The top byte is
// widened to unsigned first, since shifting it as an int could run into the sign bit.
uint32_t le32(const unsigned char* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (uint32_t(p[3]) << 24); }
uint16_t le16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

// The manifest as the test reads it, independent of the generator's parser.
class AssetPack : public ::testing::Test {
protected:
    // Runs once for AssetPack and once more for UnitArt, which inherits it.
    static void SetUpTestSuite() {
        // Stands before the early return so that the root is set for either suite; after it,
        // images are opened by their pack-relative names.
        eng::AssetPaths::setRoot(kPackDir);
        if (!entries().empty()) return;  // the derived suites share the list
        std::ifstream in(kManifest);
        ASSERT_TRUE(in) << kManifest;
        std::string text;
        int lineNo = 0;
        while (std::getline(in, text)) {
            // Counted before the skip below, so blank and comment lines count too and e.line is
            // the true line in the manifest.
            ++lineNo;
            if (text.empty() || text[0] == '#') continue;
            std::istringstream fields(text);
            Entry e;
            // Fields end at white space, so a name cannot hold a blank; whatever follows the size,
            // leading blanks included, becomes the description.
            fields >> e.name >> e.size;
            std::getline(fields, e.description);
            e.line = lineNo;
            // For "1.25s" the scan stores 1 in the width and then stops at the missing "x",
            // returning 1. The reset clears that half-read value.
            if (std::sscanf(e.size.c_str(), "%dx%d", &e.width, &e.height) != 2) e.width = e.height = 0;
            // atof stops at the "s", so "1.25s" gives 1.25.
            if (endsWith(e.size, "s")) e.seconds = std::atof(e.size.c_str());
            entries().push_back(e);
        }
    }
    // The list lives in a static of this function, so it is built on first use and shared by both
    // fixtures.
    static std::vector<Entry>& entries() {
        static std::vector<Entry> list;
        return list;
    }
    // Builds a new set at each call, in which a name listed twice appears once; a caller with many
    // lookups should keep the result.
    static std::set<std::string> names() {
        std::set<std::string> out;
        for (const Entry& e : entries()) out.insert(e.name);
        return out;
    }
    // For readers that open files by themselves, such as readBytes and TTF_OpenFont. eng::Image
    // and AssetPaths::exists take the bare name instead.
    static std::string path(const std::string& name) { return kPackDir + "/" + name; }
};

TEST_F(AssetPack, ManifestLinesAreWellFormedAndUnique) {
    // Guards the other tests too: their loops over the entries would pass without checking a thing
    // if the list were empty.
    ASSERT_GT(entries().size(), 1400u);
    std::set<std::string> seen;
    for (const Entry& e : entries()) {
        SCOPED_TRACE("manifest line " + std::to_string(e.line) + ": " + e.name);
        EXPECT_TRUE(seen.insert(e.name).second) << "listed twice";
        // The description still starts with the blanks that separate it from the size, so an
        // empty() test would not notice a missing one.
        EXPECT_FALSE(e.description.find_first_not_of(" \t") == std::string::npos) << "no description";
        if (endsWith(e.name, ".png")) {
            EXPECT_GT(e.width, 0);
            EXPECT_GT(e.height, 0);
        } else if (endsWith(e.name, ".wav") || endsWith(e.name, ".mp3")) {
            EXPECT_GT(e.seconds, 0.0);
        } else {
            // Whatever is neither image nor sound, the fonts for instance, has no measure to check
            // and must carry a plain dash.
            EXPECT_EQ(e.size, "-");
        }
    }
}

// Every numbered name the game builds at run time, with the numbers its
// pattern runs over, must be in the manifest.
TEST_F(AssetPack, ManifestHoldsEveryNumberedName) {
    // Both ends are included.
    struct Range {
        int from, to;
    };
    struct Pattern {
        std::string format;  // with up to three %d
        // One range for each %d, in the order they stand in the format; with no ranges the format
        // is a complete name and is checked once.
        std::vector<Range> ranges;
    };
    std::vector<Pattern> patterns;
    for (const char* pose : {"wait", "go", "death"}) {
        // The numbers are view, class and frame, in this order: "AA" before the "wait" pattern
        // gives "AA%d_%d_wait%d.png", and the ranges below follow the same order.
        const std::string p = std::string("%d_%d_") + pose + "%d.png";
        patterns.push_back({"AA" + p, {{1, 3}, {1, 8}, {0, 3}}});
        patterns.push_back({"A" + p, {{1, 3}, {1, 6}, {0, 3}}});
        patterns.push_back({"BB" + p, {{1, 3}, {1, 8}, {0, 3}}});
        patterns.push_back({"B" + p, {{1, 3}, {1, 6}, {0, 3}}});
        patterns.push_back({"D" + p, {{1, 3}, {1, 2}, {0, 3}}});
    }
    for (const char* c : {"rifle", "swat", "sniper", "scout", "ranger", "medic"})
        patterns.push_back({std::string("title_") + c + "%d.png", {{1, 4}}});
    // Two more classes than the title list above, "fire" and "hitman". The language cards have no
    // number, hence their empty ranges.
    for (const char* c : {"rifle", "swat", "sniper", "scout", "ranger", "medic", "fire", "hitman"}) {
        patterns.push_back({std::string("cmd_") + c + "%d.png", {{1, 4}}});
        for (const char* lang : {"kr", "en", "jp"})
            patterns.push_back({std::string("cmd_") + c + "_" + lang + ".png", {}});
    }
    for (const char* lang : {"kr", "en", "jp"})
        patterns.push_back({std::string("tutohow0%d_") + lang + ".png", {{1, 5}}});
    for (const char* s : {"2x2", "2x4", "4x2"}) {
        patterns.push_back({std::string("obj_pass_") + s + "_0%d.png", {{0, 3}}});
        patterns.push_back({std::string("obj_nonpass_") + s + ".png", {}});
    }
    for (const char* s : {"3x4", "4x3"}) {
        patterns.push_back({std::string("obj_pollution_") + s + "_0%d.png", {{0, 6}}});
        patterns.push_back({std::string("obj_mud_") + s + ".png", {}});
    }
    for (const char* s : {"1x3", "3x1"}) patterns.push_back({std::string("obj_trapfire_") + s + "_0%d.png", {{0, 7}}});
    // In "effect_lvup_%d2.png" the 2 is part of the name, not of the number: 3 gives
    // "effect_lvup_32.png".
    const std::vector<Pattern> singles = {
        {"howtoplay_0%d.png", {{1, 5}}},     {"map0%d.png", {{0, 4}}},
        {"BB1_%d.png", {{1, 8}}},            {"attack03_0%d.png", {{1, 2}}},
        {"effect_poison0%d.png", {{0, 1}}},  {"effect_fire0%d.png", {{0, 1}}},
        {"lv_%d.png", {{1, 10}}},            {"lv_w%d.png", {{1, 4}}},
        {"effect_lvup_%d.png", {{1, 7}}},    {"effect_lvup_%d2.png", {{1, 7}}},
        {"Aeffect_damage%d.png", {{0, 2}}},  {"Aeffect_fire_swat%d.png", {{0, 9}}},
        {"Aeffect_heal%d.png", {{0, 6}}},    {"Beffect_heal%d.png", {{0, 6}}},
        {"Aeffect_medic%d.png", {{0, 2}}},   {"Beffect_medic%d.png", {{0, 2}}},
        {"attackeff_bullet0%d.png", {{1, 6}}}, {"attackeff_bigboom0%d.png", {{1, 9}}},
        {"weather_cloud0%d.png", {{1, 4}}},  {"weather_wind0%d.png", {{0, 1}}},
        {"girl%d.wav", {{1, 2}}},            {"man%d.wav", {{1, 2}}},
        {"cool%d.wav", {{1, 3}}},
    };
    patterns.insert(patterns.end(), singles.begin(), singles.end());
    char best[32];
    for (int k = 0; k < 12; ++k) {
        // Formatted here because the number is padded to two digits: a fixed 0 before %d, as in
        // other patterns, would turn 10 into "010". The finished name then goes in as a pattern
        // without numbers.
        std::snprintf(best, sizeof best, "effect_bestcondition%02d.png", k);
        patterns.push_back({best, {}});
    }

    // Taken once, since names() copies the whole list.
    const std::set<std::string> listed = names();
    size_t expanded = 0;
    for (const Pattern& p : patterns) {
        SCOPED_TRACE(p.format);
        std::vector<int> n(p.ranges.size());
        for (size_t i = 0; i < n.size(); ++i) n[i] = p.ranges[i].from;
        // Counts through all combinations like an odometer, the last number running fastest, and
        // checks one name on each turn.
        while (true) {
            char name[96];
            // Numbers the pattern does not have are passed as 0; snprintf ignores arguments beyond
            // those its format uses.
            const int a = n.size() > 0 ? n[0] : 0, b = n.size() > 1 ? n[1] : 0, c = n.size() > 2 ? n[2] : 0;
            std::snprintf(name, sizeof name, p.format.c_str(), a, b, c);
            EXPECT_TRUE(listed.count(name)) << name << " is missing";
            ++expanded;
            size_t i = n.size();
            // Carries from the right: a number at its end goes back to its start and the one to
            // its left moves on. For the AA frames, (1, 1, 3) becomes (1, 2, 0).
            while (i > 0 && n[i - 1] == p.ranges[i - 1].to) {
                n[i - 1] = p.ranges[i - 1].from;
                --i;
            }
            // No number was left to advance, so each combination has been seen; a pattern without
            // ranges ends here after its single name.
            if (i == 0) break;
            ++n[i - 1];
        }
    }
    // 1080 unit art frames among them: 30 art sets x 3 views x 3 poses x 4.
    EXPECT_GT(expanded, 1080u);
}

TEST_F(AssetPack, EveryListedFileExists) {
    for (const Entry& e : entries()) {
        // EXPECT lets the loop go on, so one run reports all the missing files.
        EXPECT_TRUE(eng::AssetPaths::exists(e.name)) << e.name << " (manifest line " << e.line << ") is missing";
    }
}

TEST_F(AssetPack, ImagesDecodeAtTheirListedSizeAndShowSomething) {
    for (const Entry& e : entries()) {
        if (!endsWith(e.name, ".png")) continue;
        SCOPED_TRACE(e.name);
        eng::Image image;
        // A failed decode ends the test here, as the size and pixel checks below would have no
        // picture to work on.
        ASSERT_TRUE(image.initWithFile(e.name));
        EXPECT_EQ(image.getWidth(), e.width);
        EXPECT_EQ(image.getHeight(), e.height);
        const auto& px = image.getPixels();
        bool visible = false;
        // Looks at the fourth byte of each pixel, the alpha, and stops at the first one above 0; a
        // single faint pixel is enough to pass.
        for (size_t i = 3; i < px.size() && !visible; i += 4) visible = px[i] > 0;
        EXPECT_TRUE(visible) << "fully transparent";
    }
}

TEST_F(AssetPack, SoundsAreAudiblePcmWavesOfTheirListedLength) {
    for (const Entry& e : entries()) {
        if (!endsWith(e.name, ".wav")) continue;
        SCOPED_TRACE(e.name);
        const auto bytes = readBytes(path(e.name));
        // 44 bytes is the smallest usual PCM header: 12 for RIFF and WAVE, 24 for the fmt chunk, 8
        // for the data chunk's head. It also makes the fixed offsets below readable.
        ASSERT_GE(bytes.size(), 44u);
        ASSERT_EQ(std::string(bytes.begin(), bytes.begin() + 4), "RIFF");
        ASSERT_EQ(std::string(bytes.begin() + 8, bytes.begin() + 12), "WAVE");
        // The RIFF size leaves out its own tag and length field: a file of 44 bytes stores 36.
        EXPECT_EQ(le32(&bytes[4]), bytes.size() - 8);
        // Walk the chunks: fmt first, then data.
        size_t pos = 12;
        int channels = 0, bits = 0;
        uint32_t rate = 0;
        const unsigned char* data = nullptr;
        uint32_t dataSize = 0;
        // Goes on while a whole chunk head, four letters and a length, is left to read.
        while (pos + 8 <= bytes.size()) {
            const std::string id(bytes.begin() + pos, bytes.begin() + pos + 4);
            const uint32_t size = le32(&bytes[pos + 4]);
            // Must come before the chunk's fields are read; it also keeps the data pointer and
            // size set below within the buffer for the peak scan.
            ASSERT_LE(pos + 8 + size, bytes.size()) << "chunk " << id << " runs past the end";
            if (id == "fmt ") {
                // The fields read next all lie in the first 16 bytes of the chunk body, which
                // starts at pos + 8; the last one, the bit depth, is at body offset 14.
                ASSERT_GE(size, 16u);
                EXPECT_EQ(le16(&bytes[pos + 8]), 1) << "not PCM";
                channels = le16(&bytes[pos + 10]);
                rate = le32(&bytes[pos + 12]);
                bits = le16(&bytes[pos + 22]);
            } else if (id == "data") {
                data = &bytes[pos + 8];
                dataSize = size;
            }
            // Chunks start on even offsets, so an odd size is followed by one pad byte: a size of
            // 5 moves on by 8 + 5 + 1 = 14.
            pos += 8 + size + (size & 1);
        }
        ASSERT_TRUE(data) << "no data chunk";
        ASSERT_GT(rate, 0u);
        EXPECT_TRUE(channels == 1 || channels == 2);
        // The length below counts 2 bytes a sample and the peak scan reads 16-bit values, so
        // another depth must stop the test here.
        ASSERT_EQ(bits, 16);
        // Bytes divided by bytes per second: 44100 bytes of mono at 22050 Hz last 44100 / (22050 *
        // 1 * 2) = 1 second.
        const double seconds = static_cast<double>(dataSize) / (rate * channels * 2);
        EXPECT_NEAR(seconds, e.seconds, 0.01);
        int peak = 0;
        // Steps through the samples of all channels alike; the i + 1 bound leaves out an odd last
        // byte. The absolute value is taken as an int, so the lowest sample, -32768, does not
        // overflow.
        for (uint32_t i = 0; i + 1 < dataSize; i += 2)
            peak = std::max(peak, std::abs(static_cast<int16_t>(le16(data + i))));
        // About a quarter of the 16-bit full scale of 32768.
        EXPECT_GT(peak, 8000) << "too quiet to hear";
    }
}

// MPEG audio: a chain of valid Layer III frame headers from the first frame
// to the end of the file, as long as the manifest says.
TEST_F(AssetPack, MusicIsAChainOfMp3FramesOfItsListedLength) {
    // Kilobits per second of MPEG-1 Layer III, by the top four bits of the third header byte.
    // Index 0 (free format) and 15 (not allowed) hold 0, which the check in the loop turns down.
    static const int kBitrates[16] = {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 0};
    // Sample rates in Hz by the two bits below the bitrate; the reserved index 3 holds 0 and fails
    // in the same way.
    static const int kRates[4] = {44100, 48000, 32000, 0};
    int files = 0;
    for (const Entry& e : entries()) {
        if (!endsWith(e.name, ".mp3")) continue;
        ++files;
        SCOPED_TRACE(e.name);
        const auto bytes = readBytes(path(e.name));
        size_t pos = 0;
        // Skips an ID3v2 tag at the start. Its length has seven bits a byte and leaves out the
        // 10-byte head: length bytes 0, 0, 2, 1 mean 2 * 128 + 1 = 257, so the first frame is at
        // 267.
        if (bytes.size() > 10 && bytes[0] == 'I' && bytes[1] == 'D' && bytes[2] == '3')
            pos = 10 + ((bytes[6] & 0x7f) << 21 | (bytes[7] & 0x7f) << 14 | (bytes[8] & 0x7f) << 7 | (bytes[9] & 0x7f));
        int frames = 0, sampleRate = 0;
        while (pos + 4 <= bytes.size()) {
            const unsigned char* h = &bytes[pos];
            if (bytes.size() - pos >= 3 && h[0] == 'T' && h[1] == 'A' && h[2] == 'G') break;  // ID3v1 at the end
            // The first eleven bits of a frame header are all set: this whole byte and, on the
            // next line, the top three bits of the second.
            ASSERT_EQ(h[0], 0xFF) << "lost frame sync at byte " << pos;
            ASSERT_EQ(h[1] & 0xE0, 0xE0) << "lost frame sync at byte " << pos;
            ASSERT_EQ((h[1] >> 3) & 3, 3) << "not MPEG-1";
            ASSERT_EQ((h[1] >> 1) & 3, 1) << "not Layer III";
            const int bitrate = kBitrates[h[2] >> 4];
            const int rate = kRates[(h[2] >> 2) & 3];
            // Both zero checks come before the division below, and a zero bitrate would give no
            // usable step to the next frame.
            ASSERT_GT(bitrate, 0);
            ASSERT_GT(rate, 0);
            sampleRate = rate;
            const int padding = (h[2] >> 1) & 1;
            // Frame length in bytes, rounded down: 128 kbit/s at 44100 Hz is 18432000 / 44100 =
            // 417, or 418 with the padding byte. One wrong length shows up as a lost sync on the
            // next turn.
            pos += 144000 * bitrate / rate + padding;
            ++frames;
        }
        // A last frame with bytes missing makes pos step past the end, so the two no longer agree.
        EXPECT_EQ(pos, bytes.size()) << "the last frame is cut short";
        ASSERT_GT(sampleRate, 0);
        // Frames of 1152 samples; the encoder adds about two frames of delay.
        const double seconds = frames * 1152.0 / sampleRate;
        // Two frames of delay at 44100 Hz are 2304 / 44100, about 0.05 seconds, well inside this
        // tolerance.
        EXPECT_NEAR(seconds, e.seconds, 0.15);
    }
    // Also fails when the manifest lists no music, in which case the loop above would have checked
    // nothing.
    EXPECT_EQ(files, 2);
}

TEST_F(AssetPack, LanguageFontsAreSfntFilesWithTheirScript) {
    struct Case {
        const char* file;
        std::vector<uint32_t> glyphs;  // code points the language needs
    };
    const Case cases[] = {
        {"fonts/BMHANNA_11yrs.ttf", {0xB9C8, 0xD06C, 0xACE8, 0xB4DC, '0', 'A'}},  // 마 크 골 드
        {"fonts/orbitron-black.otf", {'A', 'z', '0', '9', '%', '/'}},
        {"fonts/PixelMplus10-Regular.ttf", {0x30DE, 0x30FC, 0x30AF, 0x9032, '0', 'A'}},  // マ ー ク 進
    };
    // Returns 0 on success, and must come before any font is opened.
    ASSERT_EQ(TTF_Init(), 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const auto bytes = readBytes(path(c.file));
        // 12 bytes is the fixed table at the head of an sfnt font, so the four tag bytes below are
        // there to read.
        ASSERT_GE(bytes.size(), 12u);
        // Big-endian, unlike the sound files' numbers, so le32 does not serve here.
        const uint32_t tag = (uint32_t(bytes[0]) << 24) | (bytes[1] << 16) | (bytes[2] << 8) | bytes[3];
        EXPECT_TRUE(tag == 0x00010000u || tag == 0x4F54544Fu /* OTTO */ || tag == 0x74727565u /* true */)
            << "no sfnt magic";
        // A size is needed to open the font, but which characters it holds does not depend on it.
        TTF_Font* font = TTF_OpenFont(path(c.file).c_str(), 16);
        ASSERT_NE(font, nullptr) << TTF_GetError();
        // Checks by code point, so a font that opens well but lacks the language's script still
        // fails.
        for (uint32_t cp : c.glyphs) EXPECT_TRUE(TTF_GlyphIsProvided32(font, cp)) << "U+" << std::hex << cp;
        TTF_CloseFont(font);
    }
    TTF_Quit();
}

// The AngelCode text font of the floating numbers.
TEST_F(AssetPack, NumberFontParsesAndFindsItsPage) {
    std::ifstream in(path("fonts/number.fnt"));
    ASSERT_TRUE(in);
    // A later line with the same tag replaces the earlier one; only the char lines are kept one by
    // one, in the map below.
    std::map<std::string, std::map<std::string, std::string>> single;  // info, common, page, chars
    std::map<int, std::map<std::string, int>> chars;
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string tag;
        words >> tag;
        std::map<std::string, std::string> keys;
        // key=value pairs; quoted values may hold spaces.
        std::string rest;
        std::getline(words, rest);
        size_t i = 0;
        // Each turn takes one key=value pair and leaves i just behind its value; a line without a
        // further "=" ends the loop.
        while (i < rest.size()) {
            while (i < rest.size() && rest[i] == ' ') ++i;
            const size_t eq = rest.find('=', i);
            if (eq == std::string::npos) break;
            const std::string key = rest.substr(i, eq - i);
            std::string value;
            i = eq + 1;
            // For face="A B" the value is A B without its quotes, and i moves past the closing
            // one; cutting at the blank would split it.
            if (i < rest.size() && rest[i] == '"') {
                const size_t close = rest.find('"', i + 1);
                ASSERT_NE(close, std::string::npos) << line;
                value = rest.substr(i + 1, close - i - 1);
                i = close + 1;
            } else {
                // An unquoted value runs to the next blank or to the end of the line.
                const size_t end = rest.find(' ', i);
                value = rest.substr(i, end == std::string::npos ? std::string::npos : end - i);
                i = end == std::string::npos ? rest.size() : end;
            }
            keys[key] = value;
        }
        if (tag == "char") {
            std::map<std::string, int> c;
            for (const char* k : {"id", "x", "y", "width", "height", "xoffset", "yoffset", "xadvance", "page", "chnl"}) {
                // Checked first because a missing key would read as an empty string, which atoi
                // turns into a believable 0.
                ASSERT_TRUE(keys.count(k)) << "char line without " << k << ": " << line;
                c[k] = std::atoi(keys[k].c_str());
            }
            // Two lines with the same id leave one entry, so the comparison with the declared
            // count further down catches a repeated glyph.
            chars[c["id"]] = c;
        } else {
            single[tag] = keys;
        }
    }
    ASSERT_TRUE(single.count("info"));
    ASSERT_TRUE(single.count("common"));
    ASSERT_TRUE(single.count("page"));
    ASSERT_TRUE(single.count("chars"));
    auto& common = single["common"];
    for (const char* k : {"lineHeight", "base", "scaleW", "scaleH", "pages"}) ASSERT_TRUE(common.count(k)) << k;
    EXPECT_EQ(common["pages"], "1");
    const int scaleW = std::atoi(common["scaleW"].c_str()), scaleH = std::atoi(common["scaleH"].c_str());
    EXPECT_GT(std::atoi(common["lineHeight"].c_str()), 0);
    // The base line is measured from the top of the line, so it cannot lie below the line's
    // height.
    EXPECT_LE(std::atoi(common["base"].c_str()), std::atoi(common["lineHeight"].c_str()));
    EXPECT_EQ(single["page"]["id"], "0");
    EXPECT_EQ(std::atoi(single["chars"]["count"].c_str()), static_cast<int>(chars.size()));

    // The font description names its page relative to its own folder, while the image loader wants
    // the path from the pack's root.
    const std::string pageName = "fonts/" + single["page"]["file"];
    eng::Image page;
    ASSERT_TRUE(page.initWithFile(pageName)) << pageName;
    // The glyph boxes are given in pixels of a page of the declared size, so a picture of another
    // size would shift or cut them.
    EXPECT_EQ(page.getWidth(), scaleW);
    EXPECT_EQ(page.getHeight(), scaleH);
    for (char ch : std::string("0123456789+- ")) {
        SCOPED_TRACE(std::string("glyph '") + ch + "'");
        // Looked up before the [] below, which would quietly add an empty glyph for a missing
        // character. The id is the character's code, 48 for '0'.
        ASSERT_TRUE(chars.count(static_cast<unsigned char>(ch)));
        auto& c = chars[static_cast<unsigned char>(ch)];
        EXPECT_GE(c["x"], 0);
        EXPECT_GE(c["y"], 0);
        // A box may touch the right and bottom edges of the page but not pass them.
        EXPECT_LE(c["x"] + c["width"], scaleW);
        EXPECT_LE(c["y"] + c["height"], scaleH);
        // Holds for the space as well: it draws nothing but must still move the pen on.
        EXPECT_GT(c["xadvance"], 0);
        EXPECT_EQ(c["page"], 0);
        int opaque = 0;
        // Counts the pixels more than half opaque; the low byte of a pixel is its alpha.
        for (int y = c["y"]; y < c["y"] + c["height"]; ++y)
            for (int x = c["x"]; x < c["x"] + c["width"]; ++x) opaque += (page.pixelAt(x, y) & 0xFF) > 128;
        if (ch == ' ')
            EXPECT_EQ(opaque, 0);
        else
            EXPECT_GT(opaque, 20) << "the glyph's box is empty on the page";
    }
}

// ------------------------------------------------------------------ unit art

class UnitArt : public AssetPack {
protected:
    struct Set {
        const char* block;
        int classes;
    };
    // Art blocks and their class counts, 30 sets in all; the counts must agree with the AA, A, BB,
    // B and D ranges of the manifest test.
    static constexpr Set kSets[5] = {{"AA", 8}, {"A", 6}, {"BB", 8}, {"B", 6}, {"D", 2}};
    // The view comes before the class, as in the files: ("AA", 2, 3, "go", 1) gives
    // "AA2_3_go1.png".
    static std::string frameName(const std::string& block, int view, int cls, const std::string& pose, int frame) {
        return block + std::to_string(view) + "_" + std::to_string(cls) + "_" + pose + std::to_string(frame) + ".png";
    }
    // Counts the positions whose pixels are not identical, colour or alpha. It walks the size of
    // a, so b must be at least as large.
    static int differing(const eng::Image& a, const eng::Image& b) {
        int n = 0;
        for (int y = 0; y < a.getHeight(); ++y)
            for (int x = 0; x < a.getWidth(); ++x) n += a.pixelAt(x, y) != b.pixelAt(x, y);
        return n;
    }
    static eng::Image load(const std::string& name) {
        eng::Image image;
        // EXPECT, because the ASSERT macros return without a value and so cannot stand in a
        // function that returns one. After a failure the caller still gets an image.
        EXPECT_TRUE(image.initWithFile(name)) << name;
        return image;
    }
};

// Before C++17 a static constexpr member that is used by reference, as the range loops do, needs
// this definition; from C++17 on it is merely allowed.
constexpr UnitArt::Set UnitArt::kSets[5];

TEST_F(UnitArt, TheFourFramesOfEveryPoseDifferVisibly) {
    for (const Set& s : kSets)
        for (int cls = 1; cls <= s.classes; ++cls)
            for (int view = 1; view <= 3; ++view)
                for (const char* pose : {"wait", "go", "death"}) {
                    eng::Image frames[4];
                    // The four frames are loaded once and then compared in all six pairs.
                    for (int f = 0; f < 4; ++f) frames[f] = load(frameName(s.block, view, cls, pose, f));
                    for (int a = 0; a < 4; ++a)
                        for (int b = a + 1; b < 4; ++b)
                            EXPECT_GE(differing(frames[a], frames[b]), 12)
                                << frameName(s.block, view, cls, pose, a) << " and frame " << b << " look alike";
                }
}

TEST_F(UnitArt, SidesRanksClassesAndViewsLookDifferent) {
    struct Pair {
        std::string a, b;
    };
    std::vector<Pair> pairs;
    // Stops at class 6, the last one that blocks A and B have, though AA and BB go to 8.
    for (int cls = 1; cls <= 6; ++cls)
        for (int view = 1; view <= 3; ++view) {
            // Three pairs for each class and view: the two sides' soldiers, then each side's
            // soldier against its own commander or boss.
            pairs.push_back({frameName("A", view, cls, "wait", 0), frameName("B", view, cls, "wait", 0)});
            pairs.push_back({frameName("A", view, cls, "wait", 0), frameName("AA", view, cls, "wait", 0)});
            pairs.push_back({frameName("B", view, cls, "wait", 0), frameName("BB", view, cls, "wait", 0)});
        }
    // Neighbouring classes only, 1 with 2 up to 7 with 8; cls stops at 7 because the partner is
    // cls + 1.
    for (const char* block : {"AA", "BB"})
        for (int cls = 1; cls < 8; ++cls)
            for (int view = 1; view <= 3; ++view)
                pairs.push_back({frameName(block, view, cls, "go", 1), frameName(block, view, cls + 1, "go", 1)});
    // Class 1 stands for each block here: its three views are compared in all three pairs.
    for (const char* block : {"AA", "A", "BB", "B", "D"}) {
        pairs.push_back({frameName(block, 1, 1, "wait", 0), frameName(block, 2, 1, "wait", 0)});
        pairs.push_back({frameName(block, 1, 1, "wait", 0), frameName(block, 3, 1, "wait", 0)});
        pairs.push_back({frameName(block, 2, 1, "wait", 0), frameName(block, 3, 1, "wait", 0)});
    }
    // Block D has just two kinds, so this one pair covers it.
    pairs.push_back({frameName("D", 2, 1, "go", 0), frameName("D", 2, 2, "go", 0)});
    for (const Pair& p : pairs) {
        SCOPED_TRACE(p.a + " vs " + p.b);
        // A stricter bound than the 12 pixels asked between frames of one pose.
        EXPECT_GE(differing(load(p.a), load(p.b)), 40);
    }
}

// The art fits the unit geometry: a 64 x 64 frame standing on its bottom
// centre, the body filling the box (20, 18)-(44, 48) counted from the bottom
// left, and the foot point (32, 30) on the figure.
TEST_F(UnitArt, StandingFiguresFillTheBodyBoxAroundTheFootPoint) {
    for (const Set& s : kSets)
        for (int cls = 1; cls <= s.classes; ++cls)
            for (int view = 1; view <= 3; ++view) {
                const std::string name = frameName(s.block, view, cls, "wait", 0);
                SCOPED_TRACE(name);
                const eng::Image image = load(name);
                // alphaAt below flips rows with a fixed 63, which is right for a height of 64
                // only.
                ASSERT_EQ(image.getWidth(), 64);
                ASSERT_EQ(image.getHeight(), 64);
                // Image rows count from the top, the unit geometry from the bottom: yUp 18 is row
                // 45.
                auto alphaAt = [&](int x, int yUp) { return image.pixelAt(x, 63 - yUp) & 0xFF; };
                int inside = 0;
                // The box ImageDraw::GetSpriteRect gives for a sprite at (32, 0): origin (20, 18),
                // size 24 x 30. The upper bounds are left out, so 720 pixels are looked at.
                for (int yUp = 18; yUp < 48; ++yUp)
                    for (int x = 20; x < 44; ++x) inside += alphaAt(x, yUp) > 128;
                // 35 percent of the 720 pixels, which is 252.
                EXPECT_GE(inside, 24 * 30 * 35 / 100) << "the body box is mostly empty";
                EXPECT_GT(alphaAt(32, 30), 128) << "the foot point is off the figure";
                // Nothing stands above the marks over the head (y 52 and up).
                int above = 0;
                // The six top rows of the frame, image rows 5 to 0.
                for (int yUp = 58; yUp < 64; ++yUp)
                    for (int x = 0; x < 64; ++x) above += alphaAt(x, yUp) > 128;
                EXPECT_EQ(above, 0);
            }
}

// ------------------------------------------------------------------ generator

TEST_F(AssetPack, TheGeneratorDrawsTheSameBytesAgain) {
    // A writable array, because mkdtemp puts the folder's real name in place of the six X's; the
    // string copy below must therefore follow the call.
    char dirTemplate[] = "/tmp/squad-assets-XXXXXX";
    ASSERT_NE(mkdtemp(dirTemplate), nullptr);
    const std::string dir = dirTemplate;
    // Takes in the pack's different kinds: unit art, map, button, language card, tutorial page,
    // sound, music, and a font page with its description.
    const std::vector<std::string> sample = {"AA1_1_wait0.png", "D2_2_death3.png", "map03.png",   "button_ok.png",
                                             "cmd_swat_jp.png",  "tutohow02_kr.png", "gun.wav",    "cool2.wav",
                                             "bgm2.mp3",         "fonts/number.png", "fonts/number.fnt"};
    // The paths are quoted for the shell, so blanks in them do no harm. Fonts and encoder have to
    // be those the pack was made with, or the bytes compared below can differ.
    std::string cmd = std::string("\"") + SQUAD_ASSETGEN + "\" --manifest \"" + kManifest + "\" --out \"" + dir +
                      "\" --caption-font \"" SQUAD_FONT_CAPTION "\" --font-ko \"" SQUAD_FONT_KOREAN
                      "\" --font-en \"" SQUAD_FONT_CAPTION "\" --font-ja \"" SQUAD_FONT_JAPANESE
                      "\" --lame \"" SQUAD_LAME "\"";
    for (const auto& n : sample) cmd += " --only " + n;
    // Only standard output is dropped; what the generator writes to standard error still shows in
    // the test log.
    cmd += " > /dev/null";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
    for (const auto& n : sample) {
        SCOPED_TRACE(n);
        const auto again = readBytes(dir + "/" + n);
        // Two unreadable files would compare equal as empty vectors, so the new one must have
        // content first.
        EXPECT_FALSE(again.empty());
        // Compared with == inside EXPECT_TRUE so that a failure prints the short message, not two
        // long lists of bytes.
        EXPECT_TRUE(again == readBytes(path(n))) << "differs from the pack";
        std::remove((dir + "/" + n).c_str());
    }
    // A folder can be removed only when it is empty, so the sample files go first, then "fonts",
    // then the folder around it.
    std::remove((dir + "/fonts").c_str());
    std::remove(dir.c_str());
}

}  // namespace
