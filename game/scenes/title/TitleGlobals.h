#pragma once
// The player's choices that the title hands to the next battle, and the two
// sound switches (0 means on).

// Commander kind 1-8 of the next battle.
extern int m_WhoSelect;
// Starting wave of the next battle: 1, 10 or 20, set by the start button
// that starts it; 0 at load.
extern int m_WaveSelect;
// 0: no friend; 1-4: the friend slot (index + 1) that joins the battle.
extern int m_WhoFriendSelect;
// Best-condition bonus of the next battle: 0 none, 1-12.
extern int d_bestconditionKind;
// Sound effects play only while 0; 1 at load.
extern int isSound;
// Background music plays only while 0; 1 at load.
extern int isMusic;
// 2 while the commander select popup's first-run hint lets only its wave-1
// start button answer; 0 otherwise.
extern int MainTutoState;
// True at program start: the intro is still to be played in this run. The
// first title clears it.
extern bool d_isLogoEffect;

// All of them at their start values, as at load (ResetGameGlobals,
// game/app/AppGlobals.h).
void ResetTitleGlobals();
