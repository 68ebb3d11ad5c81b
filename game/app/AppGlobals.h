#pragma once
// Values the application's life cycle hands to the scenes, and the start
// values of every global of the game.

// Set by the background handler; a battle clears it on its next frame (and
// pauses itself when it is in play) and when it is set up. False at load.
extern bool b_homebutton;

// Every global of the game back at its start value, the one it has when the
// program loads: the life cycle's flag above, the battle's values
// (BattleGlobals.h), the title's hand-over values and switches, the intro
// flag and the title's first-run hint (TitleGlobals.h), the store's answers
// to purchases (TitleCallbacks.h), the friend records (FriendRecords.h) and
// the three active quests (QuestData.h). Each of those files keeps its own
// part beside its definitions; where a definition has no value of its own,
// the program loads through that part. For a run that plays one game after
// another in the same program, as the tests do; the game itself never needs
// it.
void ResetGameGlobals();
