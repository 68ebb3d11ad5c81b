#include "game/scenes/title/TitleGlobals.h"

// Their start values are the ones ResetTitleGlobals sets, at load too.
int MainTutoState;
bool d_isLogoEffect;

void ResetTitleGlobals() {
    MainTutoState = 0;
    d_isLogoEffect = true;
}

namespace {
[[maybe_unused]] const bool g_Loaded = (ResetTitleGlobals(), true);
}  // namespace
