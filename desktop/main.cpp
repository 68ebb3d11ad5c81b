// The program a player runs: reads the command line and hands it, with the
// game's entry points, to DesktopApp, which plays the part of the app's
// Android entry and of its Java side.
//   squad [--size WxH] [--headless] [--frames N] ... (squad --help lists all)
#include <cstdio>
#include <string>
#include <vector>

#include "desktop/DesktopApp.h"
#include "desktop/Options.h"
#include "game/app/DesktopEntryPoints.h"

#ifndef SQUAD_DEFAULT_ASSET_DIR
#define SQUAD_DEFAULT_ASSET_DIR "assets"
#endif

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    eng::Options options;
    std::string error;
    if (!eng::Options::parse(args, SQUAD_DEFAULT_ASSET_DIR, options, error)) {
        std::fprintf(stderr, "squad: %s\n%s", error.c_str(), eng::Options::usage().c_str());
        return 2;
    }
    if (options.help) {
        std::fputs(eng::Options::usage().c_str(), stdout);
        return 0;
    }
    eng::DesktopApp app(options, DesktopEntryPoints());
    return app.run();
}
