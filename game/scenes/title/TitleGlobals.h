#pragma once
// Values only the title reads. The choices it hands to the battle and the
// sound switches are the game's (game/app/AppGlobals.h).

// 2 while the commander select popup's first-run hint lets only its wave-1
// start button answer; 0 otherwise.
extern int MainTutoState;
// True at program start: the intro is still to be played in this run. The
// first title clears it.
extern bool d_isLogoEffect;

// Both at their start values, as at load (ResetGameGlobals,
// game/app/AppGlobals.h).
void ResetTitleGlobals();
