#include "game/data/QuestData.h"

#include <cassert>

g_QuestData quest_data[3];

void ResetQuestData() {
    for (g_QuestData& q : quest_data) q = g_QuestData();
}

namespace {

// Goal by kind (row = kind - 1) and slot (0 easy, 1 medium, 2 hard).
constexpr int kQuestGoal[kQuestKinds][kQuestSlots] = {
    {5, 20, 50},      // 1  rescue allies, one battle
    {2, 5, 30},       // 2  rescue riflemen, one battle
    {2, 5, 30},       // 3  swats
    {2, 5, 30},       // 4  snipers
    {2, 5, 30},       // 5  scouts
    {2, 5, 30},       // 6  rangers
    {2, 5, 30},       // 7  medics
    {20, 50, 300},    // 8  defeat enemies, one battle
    {5, 20, 100},     // 9  defeat riflemen, one battle
    {5, 20, 100},     // 10 swats
    {5, 20, 100},     // 11 snipers
    {5, 20, 100},     // 12 scouts
    {5, 20, 100},     // 13 rangers
    {5, 20, 100},     // 14 medics
    {3, 5, 30},       // 15 defeat dogs, one battle
    {3, 10, 20},      // 16 defeat bosses, one battle
    {30, 100, 500},   // 17 rescue allies, kept
    {10, 30, 100},    // 18 rescue riflemen, kept
    {10, 30, 100},    // 19 swats
    {10, 30, 100},    // 20 snipers
    {10, 30, 100},    // 21 scouts
    {10, 30, 100},    // 22 rangers
    {10, 30, 100},    // 23 medics
    {50, 200, 1000},  // 24 defeat enemies, kept
    {20, 100, 500},   // 25 defeat enemy riflemen, kept
    {20, 100, 500},   // 26 swats
    {20, 100, 500},   // 27 snipers
    {20, 100, 500},   // 28 scouts
    {20, 100, 500},   // 29 rangers
    {20, 100, 500},   // 30 medics
    {10, 30, 100},    // 31 defeat enemy dogs, kept
    {10, 30, 100},    // 32 defeat bosses, kept
    {10, 30, 50},     // 33 kills in one kill combo, kept
    {2, 5, 30},       // 34 games with commander kind 1, kept
    {2, 5, 30},       // 35 kind 2
    {2, 5, 30},       // 36 kind 3
    {2, 5, 30},       // 37 kind 4
    {2, 5, 30},       // 38 kind 5
    {2, 5, 30},       // 39 kind 6
};

constexpr int kMultiKillKind = 33;

// Adds 1 to every slot whose kind is `kind`.
void advanceKind(int kind) {
    for (g_QuestData& q : quest_data) {
        if (q.kind == kind) ++q.progress;
    }
}

}  // namespace

int QuestGoal(int kind, int slot) {
    if (kind < 1 || kind > kQuestKinds || slot < 0 || slot >= kQuestSlots) {
        assert(false && "quest goal asked for a kind outside 1-39 or a slot outside 0-2");
        return 0;
    }
    return kQuestGoal[kind - 1][slot];
}

void QuestCountRescue(int unitClass) {
    advanceKind(1);
    advanceKind(17);
    if (unitClass >= 1 && unitClass <= 6) {
        advanceKind(unitClass + 1);
        advanceKind(unitClass + 17);
    }
}

void QuestCountEnemyDeath(int unitClass, bool isBoss) {
    advanceKind(8);
    advanceKind(24);
    if (unitClass >= 1 && unitClass <= 6) {
        advanceKind(unitClass + 8);
        advanceKind(unitClass + 24);
    } else if (unitClass == 7 || unitClass == 8) {
        advanceKind(15);
        advanceKind(31);
    }
    if (isBoss) {
        advanceKind(16);
        advanceKind(32);
    }
}

void QuestCountComboKill() {
    for (g_QuestData& q : quest_data) {
        if (q.kind == kMultiKillKind && q.progress < q.goal) ++q.progress;
    }
}

void QuestEndCombo() {
    for (g_QuestData& q : quest_data) {
        if (q.kind == kMultiKillKind && q.progress < q.goal) q.progress = 0;
    }
}

void QuestCountBattleEnd(int commanderKind) {
    if (commanderKind >= 1 && commanderKind <= 6) advanceKind(commanderKind + 33);
}
