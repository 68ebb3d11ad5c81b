#pragma once
// The first battle's tutorial step: the battle scene owns it and the units
// advance it. The values a battle keeps until the next one, and the ones the
// title hands it, are the game's (game/app/AppGlobals.h).

// Steps of the first battle's tutorial (the values of TutorialState).
enum e_TutorialState {
    TUTO_NONE = 0,
    TUTO_SWIPE_RIGHT = 1,
    TUTO_RUN_RIGHT = 2,
    TUTO_SWIPE_DOWN = 3,
    TUTO_GO_RESCUE = 4,
    TUTO_RESCUED = 5,
    TUTO_ENEMY = 6,
    TUTO_ENEMY_SEEN = 7,
    TUTO_FIGHT_HINT = 8,
    TUTO_FIGHT = 9,
    TUTO_ENEMY_DOWN = 10,
    TUTO_LAST_HINT = 11,
    TUTO_DONE = 12,
    TUTO_HOWTOPLAY = 100,
};

// Step of the first battle's tutorial: 0 when none runs, 1-12 its steps,
// 100 while its how-to pages show.
extern int TutorialState;

// No tutorial, as at load (ResetGameGlobals, game/app/AppGlobals.h).
void ResetBattleGlobals();
