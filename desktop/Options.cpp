/*
 * Turns the command-line arguments into an Options value in one pass from left to right, and
 * supplies the help text. Each option is matched by its exact name; those that take a value pull
 * in the next argument, and small helpers turn that text into numbers, writing their result only
 * once the whole text has proved valid. The first error ends the pass, so the output may be half
 * filled by then. A repeated option replaces the earlier one, except --screenshot, whose requests
 * add up.
 */
#include "desktop/Options.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>


namespace eng {

namespace {

// The window may be small but not degenerate, and no larger than SDL and a
// software frame can reasonably hold.
constexpr long kMinSidePx = 16;
// Both limits fit an int, which the narrowing casts in parseSize rely on.
constexpr long kMaxSidePx = 8192;
// The clock may start as late as the year 9999.
constexpr long kMaxClockSec = 253402300799L;

// A whole decimal number that fills `text`.
bool parseLong(const std::string& text, long& out) {
    // strtol would skip leading blanks; a value must not have any.
    if (text.empty() || std::isspace(static_cast<unsigned char>(text[0]))) return false;
    // strtol sets errno on overflow but does not clear it on success, so an old value would make a
    // good number fail.
    errno = 0;
    char* end = nullptr;
    const long value = std::strtol(text.c_str(), &end, 10);
    // The end test refuses trailing text: for "12x" strtol stops after two of three characters. A
    // lone "-" fails too, as nothing is converted.
    if (errno != 0 || end != text.c_str() + text.size()) return false;
    out = value;
    return true;
}

// Signs are refused here because parseLong would take "+5". The test for at least 1 comes before
// the cast, so a negative number cannot wrap to a huge one.
bool parsePositive(const std::string& text, unsigned long& out) {
    long value = 0;
    if (text.empty() || text[0] == '+' || text[0] == '-' || !parseLong(text, value) || value < 1) return false;
    out = static_cast<unsigned long>(value);
    return true;
}

// "WxH" with both sides in range.
bool parseSize(const std::string& text, int& width, int& height) {
    // The first x splits the text, so "800x600" gives "800" and "600". In "8x6x4" the right part
    // is "6x4", which parsePositive refuses, as it does an empty side.
    const size_t x = text.find_first_of("xX");
    if (x == std::string::npos) return false;
    unsigned long w = 0, h = 0;
    if (!parsePositive(text.substr(0, x), w) || !parsePositive(text.substr(x + 1), h)) return false;
    if (w < static_cast<unsigned long>(kMinSidePx) || w > static_cast<unsigned long>(kMaxSidePx) ||
        h < static_cast<unsigned long>(kMinSidePx) || h > static_cast<unsigned long>(kMaxSidePx))
        return false;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

}  // namespace

bool Options::parse(const std::vector<std::string>& args, const std::string& defaultAssetDir, Options& out,
                    std::string& error) {
    // Start from the defaults so that nothing from an earlier parse stays; --assets may then
    // replace the folder set here.
    out = Options();
    out.assetDir = defaultAssetDir;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& name = args[i];
        // Moves the loop on by one, so the value is not read as an option next. The argument is
        // taken whatever it looks like, which is what lets "--seed -5" work. `name` still refers
        // to the option itself in the error texts.
        auto value = [&](std::string& v) {
            if (i + 1 >= args.size()) {
                error = name + " needs a value";
                return false;
            }
            v = args[++i];
            return true;
        };
        // A value that names a file or folder must not be empty.
        auto path = [&](std::string& v) {
            if (!value(v)) return false;
            if (v.empty()) {
                error = name + " needs a file or folder name";
                return false;
            }
            return true;
        };
        std::string v;
        if (name == "--help" || name == "-h") {
            // The pass goes on after --help, so a bad option later on still makes the parse fail.
            out.help = true;
        } else if (name == "--headless") {
            out.headless = true;
        } else if (name == "--size") {
            if (!value(v)) return false;
            if (!parseSize(v, out.widthPx, out.heightPx)) {
                error = "--size wants WxH with each side from " + std::to_string(kMinSidePx) + " to " +
                        std::to_string(kMaxSidePx) + " pixels, not \"" + v + "\"";
                return false;
            }
        } else if (name == "--assets") {
            if (!path(out.assetDir)) return false;
        } else if (name == "--data-dir") {
            if (!path(out.dataDir)) return false;
        } else if (name == "--lang") {
            if (!value(v)) return false;
            if (v != "ko" && v != "en" && v != "ja") {
                error = "--lang wants ko, en or ja, not \"" + v + "\"";
                return false;
            }
            out.language = v;
        } else if (name == "--seed") {
            if (!value(v)) return false;
            // A minus sign and 0 are both valid here, so seedFixed, not the number, tells whether
            // a seed was given.
            if (!parseLong(v, out.seed)) {
                error = "--seed wants a whole number, not \"" + v + "\"";
                return false;
            }
            out.seedFixed = true;
        } else if (name == "--clock") {
            if (!value(v)) return false;
            long seconds = 0;
            // The sign test also turns down "-0" and "+5"; with it the range is 0 to kMaxClockSec.
            if (v.empty() || v[0] == '-' || v[0] == '+' || !parseLong(v, seconds) || seconds > kMaxClockSec) {
                error = "--clock wants the seconds since 1970 as a whole number from 0 to " +
                        std::to_string(kMaxClockSec) + ", not \"" + v + "\"";
                return false;
            }
            out.clockFixed = true;
            out.clockStart = seconds;
        } else if (name == "--frames") {
            if (!value(v)) return false;
            // 0 is refused, so a 0 in `frames` can only mean that no limit was given.
            if (!parsePositive(v, out.frames)) {
                error = "--frames wants a number of frames from 1 up, not \"" + v + "\"";
                return false;
            }
        } else if (name == "--script") {
            if (!path(out.scriptFile)) return false;
        } else if (name == "--screenshot") {
            if (!value(v)) return false;
            // Only the first colon splits, so the file name may hold more: "120:out/a:b.png" is
            // frame 120 and path "out/a:b.png". With no colon the test below ends before substr is
            // used; "120:" fails for its empty name.
            const size_t colon = v.find(':');
            ScreenshotRequest shot;
            if (colon == std::string::npos || !parsePositive(v.substr(0, colon), shot.frame) ||
                colon + 1 == v.size()) {
                error = "--screenshot wants FRAME:FILE.png with a frame from 1 up, not \"" + v + "\"";
                return false;
            }
            shot.path = v.substr(colon + 1);
            out.screenshots.push_back(shot);
        } else if (name == "--services-log") {
            if (!path(out.servicesLog)) return false;
        } else if (name == "--friends") {
            if (!path(out.friendsFile)) return false;
        } else if (name == "--purchases") {
            if (!value(v)) return false;
            if (v != "succeed" && v != "fail") {
                error = "--purchases wants succeed or fail, not \"" + v + "\"";
                return false;
            }
            out.purchasesFail = v == "fail";
        } else {
            // Plain words without dashes and joined forms such as "--size=800x600" end here too,
            // since names must match in full.
            error = "unknown option \"" + name + "\"";
            return false;
        }
    }
    return true;
}

// The default size in this text is written out by hand, so it must be changed together with
// widthPx and heightPx in Options.
std::string Options::usage() {
    return "usage: squad [options]\n"
           "  --size WxH             window size in pixels (default 1136x640); the game is\n"
           "                         568 points wide, its height follows the window's\n"
           "  --assets DIR           the asset pack (default: the build tree's)\n"
           "  --data-dir DIR         folder of the stored progress\n"
           "  --lang ko|en|ja        the device language (default: the environment's)\n"
           "  --seed N               every random seeding uses N (default: the clock)\n"
           "  --clock SECONDS        the clock starts at SECONDS since 1970 (UTC) and runs\n"
           "                         with the frames, 60 a second, in a headless run\n"
           "  --friends FILE         friend records, one a line: code id\n"
           "  --services-log FILE    write the leaderboard and achievement record at exit\n"
           "  --purchases succeed|fail  how the store answers a purchase (default succeed)\n"
           "  --headless             no window (also without a display)\n"
           "  --frames N             stop after N frames\n"
           "  --script FILE          timed input, one event a line: frame down|move|up|back x y\n"
           "  --screenshot F:FILE.png  write frame F as a PNG file (repeatable)\n"
           "  --help                 this text\n";
}

}  // namespace eng
