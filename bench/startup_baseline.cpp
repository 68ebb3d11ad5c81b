// The yardstick of the start-up benchmark: a program that loads the same
// shared libraries as the game (SDL2 and its image, font and mixer
// libraries, libpng, libdeflate, fontconfig, SQLite) and only initialises
// SDL, then ends.
#include <SDL.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>
#include <libdeflate.h>
#include <png.h>
#include <sqlite3.h>

#include <cstdio>

int main() {
    if (SDL_Init(0) != 0) return 1;
    // A call into each library, so that the loader maps every one of them.
    const long versions = static_cast<long>(TTF_Linked_Version()->major) + Mix_Linked_Version()->major +
                          static_cast<long>(png_access_version_number()) + sqlite3_libversion_number() +
                          static_cast<long>(libdeflate_adler32(1, "", 0)) + FcGetVersion();
    SDL_Quit();
    return versions > 0 ? 0 : 1;
}
