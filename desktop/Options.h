#pragma once
#include <string>
#include <vector>

namespace eng {

// A frame to write out as a PNG file (--screenshot FRAME:FILE.png).
struct ScreenshotRequest {
    unsigned long frame = 0;  // counting from 1
    std::string path;
};

// What the player's command line asks of the desktop program. Every field
// left at its default means "as the game does on a phone".
struct Options {
    // The window (or the offscreen image) in pixels; the design height
    // follows its proportions (568 x heightPx / widthPx points).
    int widthPx = 1136;
    int heightPx = 640;
    std::string assetDir;    // --assets; the build tree's pack by default
    std::string dataDir;     // --data-dir; empty: the usual data folder
    std::string language;    // --lang; empty: the environment's
    bool seedFixed = false;  // --seed given
    long seed = 0;
    // --clock: the clock starts at clockStart seconds since the epoch and
    // runs with the frames in a headless run (60 a second), with real time
    // in a window.
    bool clockFixed = false;
    long long clockStart = 0;
    std::string servicesLog;  // --services-log; empty: not written
    std::string friendsFile;  // --friends; empty: no friends
    bool purchasesFail = false;  // --purchases fail
    bool headless = false;
    // --frames: 0 runs until the window closes (headless: see DesktopApp).
    unsigned long frames = 0;
    std::string scriptFile;  // --script
    std::vector<ScreenshotRequest> screenshots;
    bool help = false;  // --help: print the usage and stop

    // Reads the arguments after the program's name. `defaultAssetDir` is
    // the asset folder when --assets is not given. False, with `error` set
    // to one line that names the option, when an option is unknown, lacks
    // its value or has a value out of range; `out` is then not to be used.
    static bool parse(const std::vector<std::string>& args, const std::string& defaultAssetDir, Options& out,
                      std::string& error);
    // The usage text, several lines ending in a line break.
    static std::string usage();
};

}  // namespace eng
