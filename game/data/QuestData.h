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
// The three slots as at load: no quest yet (ResetGameGlobals,
// game/app/AppGlobals.h).
void ResetQuestData();

// Number of quest kinds (1-39) and of quest slots.
constexpr int kQuestKinds = 39;
constexpr int kQuestSlots = 3;

// The goal of quest kind 1-39 in slot 0-2 (the number its quest text
// states). A kind or slot outside those ranges is a programmer error
// (debug assert) and gives 0.
int QuestGoal(int kind, int slot);

// The battle's quest events. Each tests all three slots of quest_data on
// its own, so one event can advance several slots; progress is not capped
// (it can pass the goal) except for the multi-kill quest, kind 33.

// A captive of class 1-8 joined the squad: kinds 1 and 17 always, and for
// classes 1-6 the class kinds 2-7 and 18-23.
void QuestCountRescue(int unitClass);
// An enemy of class 1-8 died (soldier, guard, dog or boss): kinds 8 and 24
// always; for classes 1-6 the class kinds 9-14 and 25-30; for classes 7 and
// 8 (the dogs, and the fire and hitman bosses) kinds 15 and 31; for a boss
// kinds 16 and 32.
void QuestCountEnemyDeath(int unitClass, bool isBoss);
// One more kill in the running kill combo: kind 33 while below its goal.
void QuestCountComboKill();
// The kill combo ended: a kind-33 quest still below its goal goes back to
// 0, so it is done only when one single combo reaches the goal.
void QuestEndCombo();
// A battle ended with the player's commander kind 1-8: kinds 34-39 when the
// kind is kind - 33.
void QuestCountBattleEnd(int commanderKind);
