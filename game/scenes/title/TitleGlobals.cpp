#include "game/scenes/title/TitleGlobals.h"

int m_WhoSelect = 1;
int m_WaveSelect = 0;
int m_WhoFriendSelect = 0;
int d_bestconditionKind = 0;
int isSound = 1;
int isMusic = 1;
int MainTutoState = 0;
