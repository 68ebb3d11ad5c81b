#pragma once
// Values the battle scene owns and the battle's other parts read.

// Whole 32-point tiles taken off the battlefield's width and height for the
// battle at hand, half on each side; chosen when a battle is set up and kept
// until the next one.
extern int d_GameBGResizeWidth;
extern int d_GameBGResizeHeight;

// Step of the first battle's tutorial: 0 when none runs, 1-12 its steps,
// 100 while its how-to pages show.
extern int TutorialState;
