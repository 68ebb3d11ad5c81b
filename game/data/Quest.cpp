// The three quest operations of DataManager: load, draw and store a slot of
// quest_data. They work on the key-value store and the random generator
// alone.
#include <cassert>
#include <cstdio>
#include <string>

#include "engine/platform/KeyValueStore.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "game/data/DataManager.h"
#include "game/data/QuestData.h"

namespace {

// Kinds 1-16 count the events of one battle only; 17-39 keep their
// progress from battle to battle.
constexpr int kLastOneBattleKind = 16;
// Kept progress grows by one event at a time from a goal of at most 1000;
// a stored one beyond this is from an edited store.
constexpr int kMaxProgress = 1000000000;

std::string questKindKey(int s) {
    char key[64];
    std::snprintf(key, sizeof key, "bbhiubujgbqg781u1nf18h%daavvqveq", s);
    return key;
}

std::string questProgressKey(int s) {
    char key[64];
    std::snprintf(key, sizeof key, "nvunvbqinvqub%dgmnbivqnxaxvvxqk", s);
    return key;
}

bool isQuestSlot(int s) {
    if (s >= 0 && s < kQuestSlots) return true;
    assert(false && "quest slot outside 0-2");
    return false;
}

}  // namespace

void DataManager::QuestLoad(int s, bool reset) {
    if (!isQuestSlot(s)) return;
    eng::KeyValueStore& store = eng::KeyValueStore::shared();
    g_QuestData& quest = quest_data[s];
    eng::StoreStep step;

    quest.kind = store.getInt(questKindKey(s));
    if (quest.kind < 0 || quest.kind > kQuestKinds) {
        // Only an edited or damaged store holds such a kind; it counts as
        // no quest, so the slot draws a new one and no text lookup leaves
        // the quest tables.
        eng::logDebug("quest slot %d: stored kind %d is no quest, drawing a new one", s, quest.kind);
        quest.kind = 0;
    }
    if (quest.kind == 0 || reset) QuestSetting(s);

    quest.goal = QuestGoal(quest.kind, s);
    quest.progress = 0;
    if (quest.kind > kLastOneBattleKind) {
        const int stored = store.getInt(questProgressKey(s));
        quest.progress = stored < 0 ? 0 : stored > kMaxProgress ? kMaxProgress : stored;
        if (quest.progress != stored)
            eng::logDebug("quest slot %d: stored progress %d is out of range, read as %d", s, stored, quest.progress);
    }
    QuestSave(s);
}

void DataManager::QuestSetting(int s) {
    if (!isQuestSlot(s)) return;
    g_QuestData& quest = quest_data[s];
    quest.kind = eng::rand() % kQuestKinds + 1;
    quest.progress = 0;
    QuestSave(s);
}

// The kind and its progress commit together, so a new kind never stands
// with the progress of the one it replaced.
void DataManager::QuestSave(int s) {
    if (!isQuestSlot(s)) return;
    eng::KeyValueStore& store = eng::KeyValueStore::shared();
    eng::StoreStep step;
    store.setInt(questKindKey(s), quest_data[s].kind);
    store.flush();
    store.setInt(questProgressKey(s), quest_data[s].progress);
    store.flush();
}
