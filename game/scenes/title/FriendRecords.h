#pragma once
// The player's commander code as the game service and the friends see it.
// A code is level x 100 + commander kind (1-8): a level 12 swat is 1202.

// The kind index (kind - 1) of the commander that stands for the player:
// starting at 0, each of the first six kinds becomes the pick when its level
// is above the level of the kind just before it. It compares neighbours only
// (levels 5, 1, 2, 0, 0, 0 pick index 2) and never picks kinds 7 or 8.
int BestCommanderScan();

// The code of kind index `kindIndex` (0-7) at its stored level.
int CharacterInfo(int kindIndex);

// The sum of the eight stored commander levels, locked kinds counting 0. At
// least 1, since the first kind is never locked. It sizes the shop's gold
// packs and picks the feature notices after a level-up.
int TotalCommanderLevel();
