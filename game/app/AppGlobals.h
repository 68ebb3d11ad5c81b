#pragma once
// The game's globals that outlive a scene: what the life cycle, the title
// and a battle hand to each other, and the values a battle keeps until the
// next one. A scene's own file holds what only that scene reads
// (game/scenes/battle/BattleGlobals.h, game/scenes/title/TitleGlobals.h).
// Below them, the reset of every global of the game.

// Set by the background handler; a battle clears it on its next frame (and
// pauses itself when it is in play) and when it is set up. False at load.
extern bool b_homebutton;

// --- the player's choices the title hands to the next battle ---------------------

// Commander kind 1-8 of the next battle; 1 at load.
extern int m_WhoSelect;
// Starting wave of the next battle: 1, 10 or 20, set by the start button
// that starts it; 0 at load.
extern int m_WaveSelect;
// 0: no friend; 1-4: the friend slot (index + 1) that joins the battle.
extern int m_WhoFriendSelect;
// Best-condition bonus of the next battle: 0 none, 1-12.
extern int d_bestconditionKind;

// --- the sound switches (0 means on), set by the title ----------------------------

// Sound effects play only while 0; 1 at load.
extern int isSound;
// Background music plays only while 0; 1 at load.
extern int isMusic;

// --- what a battle keeps until the next one ---------------------------------------

// Whole 32-point tiles taken off the battlefield's width and height for the
// battle at hand, half on each side; chosen when a battle is set up and kept
// until the next one.
extern int d_GameBGResizeWidth;
extern int d_GameBGResizeHeight;

// Continues bought in the battle at hand (0 when it is set up); the next one
// costs 2 to this power in bucks.
extern int d_ContinueBuckCost;

// Every global of the game back at its start value, the one it has when the
// program loads: the values above, the battle's tutorial step
// (BattleGlobals.h), the title's first-run hint and intro flag
// (TitleGlobals.h), the store's answers to purchases (TitleCallbacks.h), the
// friend records (FriendRecords.h) and the three active quests
// (QuestData.h). Each of those files keeps its own part beside its
// definitions; where a definition has no value of its own, the program loads
// through that part. For a run that plays one game after another in the same
// program, as the tests do; the game itself never needs it.
void ResetGameGlobals();
