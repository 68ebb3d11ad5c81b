#include "game/scenes/title/TitleGlobals.h"

// Their start values are the ones ResetTitleGlobals sets, at load too.
int m_WhoSelect;
int m_WaveSelect;
int m_WhoFriendSelect;
int d_bestconditionKind;
int isSound;
int isMusic;
int MainTutoState;
bool d_isLogoEffect;

void ResetTitleGlobals() {
    m_WhoSelect = 1;
    m_WaveSelect = 0;
    m_WhoFriendSelect = 0;
    d_bestconditionKind = 0;
    isSound = 1;
    isMusic = 1;
    MainTutoState = 0;
    d_isLogoEffect = true;
}

namespace {
[[maybe_unused]] const bool g_Loaded = (ResetTitleGlobals(), true);
}  // namespace
