#pragma once
// The player's commanders as numbers: the code that stands for one player
// (CharacterInfo), as the game service, the leaderboards and the friends see
// it, and the code of a friend slot (FriendSlotInfo), each with its
// decoding; the commander that stands for the player (BestCommanderScan);
// and the sum of the commander levels. The title's start, the info panel's
// level-ups, the leaderboards, the shop, the friend records and slots and
// the battle's friend commander all take them from here.

// --- a player's code -------------------------------------------------------------
//
// level x 100 + commander kind (1-8): a level 12 swat is 1202.

// The kind index (kind - 1) of the commander that stands for the player:
// starting at 0, each of the first six kinds becomes the pick when its level
// is above the level of the kind just before it. It compares neighbours only
// (levels 5, 1, 2, 0, 0, 0 pick index 2) and never picks kinds 7 or 8.
int BestCommanderScan();

// The code of kind index `kindIndex` (0-7) at its stored level.
int CharacterInfo(int kindIndex);
// The code of commander kind `kind` (1-8) at `level`.
int MakeCharacterInfo(int level, int kind);

// The parts of a player's code: commander kind (code % 100) and level
// (code / 100).
int CharacterInfoClass(int code);
int CharacterInfoLevel(int code);

// The sum of the eight stored commander levels, locked kinds counting 0. At
// least 1, since the first kind is never locked. It sizes the shop's gold
// packs and picks the feature notices after a level-up.
int TotalCommanderLevel();

// --- a friend slot's code -------------------------------------------------------------
//
// A friend's code x 10 + status (1 available, 2 resting), or 0 when the
// slot is empty: a level 12 swat that is available is 12021. The slots are
// stored progress (DataManager::FriendListInfoLoad).

enum e_FriendStatus {
    FRIEND_AVAILABLE = 1,
    FRIEND_RESTING = 2,
};

// A slot code from a friend's commander code and e_FriendStatus.
int FriendSlotInfo(int characterInfo, int status);
// The parts of a slot code: e_FriendStatus (code % 10), commander kind
// ((code / 10) % 100) and level (code / 1000).
int FriendSlotStatus(int code);
int FriendSlotClass(int code);
int FriendSlotLevel(int code);

// The stored code of the slot a friend selection names (m_WhoFriendSelect:
// 1-4 the slot index + 1); 0, an empty slot, for 0 (no friend) and for any
// number that names no slot.
int ChosenFriendSlotInfo(int selection);
