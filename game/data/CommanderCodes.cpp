/*
 * Packs a commander's level and kind into one decimal number, with a status digit added for a
 * friend slot, and takes it apart again by division and remainder. Levels and slot codes are read
 * from DataManager at each call, so nothing is kept here.
 */
#include "game/data/CommanderCodes.h"

#include "game/data/DataManager.h"

int BestCommanderScan() {
    DataManager* data = DataManager::get_instance();
    int best = 0;
    for (int j = 0; j < 5; ++j)
        if (data->CLVLoad(j) < data->CLVLoad(j + 1)) best = j + 1;
    return best;
}

int CharacterInfo(int kindIndex) {
    return MakeCharacterInfo(DataManager::get_instance()->CLVLoad(kindIndex), kindIndex + 1);
}
int MakeCharacterInfo(int level, int kind) { return level * 100 + kind; }
int CharacterInfoClass(int code) { return code % 100; }
int CharacterInfoLevel(int code) { return code / 100; }

int TotalCommanderLevel() {
    DataManager* data = DataManager::get_instance();
    int total = 0;
    for (int k = 0; k < 8; ++k) total += data->CLVLoad(k);
    return total;
}

int FriendSlotInfo(int characterInfo, int status) { return characterInfo * 10 + status; }
int FriendSlotStatus(int code) { return code % 10; }
// Dropping the status digit leaves the player's code, whose last two digits are the kind: 12021 /
// 10 = 1202, and 1202 % 100 = 2.
int FriendSlotClass(int code) { return (code / 10) % 100; }
int FriendSlotLevel(int code) { return code / 1000; }

int ChosenFriendSlotInfo(int selection) {
    if (selection < 1 || selection > DataManager::kFriendSlots) return 0;
    return DataManager::get_instance()->FriendListInfoLoad(selection - 1);
}
