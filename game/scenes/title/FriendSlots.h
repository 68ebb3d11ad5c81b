#pragma once
#include "game/scenes/title/FriendRecords.h"

// The four friend slots the friend popup shows, built by the title's frame
// update from the friend records (FriendRecords.h). Each slot holds a
// friend's id and slot code (FriendSlotInfo, game/data/CommanderCodes.h) in
// the stored progress (DataManager::FriendListIDLoad, FriendListInfoLoad);
// the title empties the codes at each entry.

// The built-in friend, always a candidate: a medic at the level of the
// player's commander (BestCommanderScan) + 5.
extern const char* const d_BuiltInFriendId;  // "tellorine"

// The built-in friend's slot code with e_FriendStatus `status`:
// (level of the player's commander + 5) x 1000 + 60 + status.
int BuiltInFriendSlotInfo(int status);

// The slot build: fills slots 0.. with the available friends (the built-in
// one first, then the records by index), then the resting ones in the same
// order, four at most; slots after the last one filled are not written.
// Each slot gets its id, then its code. Engine thread.
void BuildFriendSlots(const FriendList& list);
