#pragma once
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include "engine/render/FontFinder.h"

namespace rendertest {

// A machine with other fonts installed: a fontconfig configuration of the
// test's own that keeps the system's rules but knows only the fonts put
// into its folder. The system's configuration is back when it ends.
class TemporaryFonts {
public:
    TemporaryFonts() {
        char pattern[] = "/tmp/squad-fonts-XXXXXX";
        m_root = mkdtemp(pattern);
    }
    ~TemporaryFonts() {
        eng::FontFinder::useConfiguration("");
        std::error_code ignored;
        std::filesystem::remove_all(m_root, ignored);
    }
    TemporaryFonts(const TemporaryFonts&) = delete;
    TemporaryFonts& operator=(const TemporaryFonts&) = delete;

    // The installed fonts the system's configuration gives for a Latin, a
    // Korean and a Japanese text; ask before the first use().
    static std::string systemLatin() { return eng::FontFinder::systemFontFile("Marker Felt", "Lv1"); }
    static std::string systemKorean() { return eng::FontFinder::systemFontFile("Marker Felt", "\xea\xb0\x80"); }
    static std::string systemJapanese() { return eng::FontFinder::systemFontFile("Marker Felt", "\xe3\x81\x82"); }

    // The font folder; every file below it counts as installed.
    std::string folder() const { return m_root + "/fonts"; }
    std::string path(const std::string& name) const { return folder() + "/" + name; }

    // Installs a copy of the font file `from` as `name` (folders included).
    void add(const std::string& name, const std::string& from) {
        std::filesystem::create_directories(std::filesystem::path(path(name)).parent_path());
        std::error_code ec;
        std::filesystem::copy_file(from, path(name), std::filesystem::copy_options::overwrite_existing, ec);
        EXPECT_FALSE(ec) << from << ": " << ec.message();
    }
    // Puts a file that is no font at `name`.
    void addJunk(const std::string& name) {
        std::filesystem::create_directories(std::filesystem::path(path(name)).parent_path());
        std::ofstream(path(name)) << "x";
    }
    // Takes away every font put in so far.
    void clear() {
        std::error_code ignored;
        std::filesystem::remove_all(folder(), ignored);
        std::filesystem::remove_all(m_root + "/cache", ignored);
    }

    // Fonts are found through this configuration from now on.
    bool use() {
        std::filesystem::create_directories(folder());
        const std::string file = m_root + "/fonts.conf";
        std::ofstream(file) << "<?xml version=\"1.0\"?>\n"
                               "<!DOCTYPE fontconfig SYSTEM \"urn:fontconfig:fonts.dtd\">\n"
                               "<fontconfig>\n"
                               "  <dir>" << folder() << "</dir>\n"
                               "  <cachedir>" << m_root << "/cache</cachedir>\n"
                               "  <include ignore_missing=\"yes\">/etc/fonts/conf.d</include>\n"
                               "</fontconfig>\n";
        return eng::FontFinder::useConfiguration(file);
    }

private:
    std::string m_root;
};

}  // namespace rendertest
