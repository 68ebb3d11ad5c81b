#pragma once
// The player's three active quests: slot 0 easy, 1 medium, 2 hard.

// One quest slot.
struct g_QuestData {
    int kind = 0;      // quest kind 1-39; 0 = no quest yet
    int goal = 0;      // count needed; never stored, set from the kind and the slot
    int progress = 0;  // count reached; complete when progress >= goal
};

// Filled by the title at every entry, advanced by the battle, stored by
// DataManager::QuestSave.
extern g_QuestData quest_data[3];
