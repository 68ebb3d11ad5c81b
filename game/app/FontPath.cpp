/*
 * Holds the font files in e_Language order: Korean, English, Japanese.
 */
#include "game/app/FontPath.h"

const char* const FontPath[3] = {
    "fonts/BMHANNA_11yrs.ttf",
    "fonts/orbitron-black.otf",
    "fonts/PixelMplus10-Regular.ttf",
};
