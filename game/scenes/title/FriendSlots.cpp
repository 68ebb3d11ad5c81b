#include "game/scenes/title/FriendSlots.h"

#include "engine/platform/KeyValueStore.h"
#include "game/data/CommanderCodes.h"
#include "game/data/DataManager.h"

const char* const d_BuiltInFriendId = "tellorine";

namespace {

// The built-in friend is a medic.
constexpr int kBuiltInFriendClass = 6;
constexpr int kBuiltInFriendBonusLevels = 5;

}  // namespace

int BuiltInFriendSlotInfo(int status) {
    const int level = DataManager::get_instance()->CLVLoad(BestCommanderScan()) + kBuiltInFriendBonusLevels;
    return FriendSlotInfo(MakeCharacterInfo(level, kBuiltInFriendClass), status);
}

// Each friend's rest is read once per build, so a rest that ends between
// the two passes cannot leave that friend out of both.
void BuildFriendSlots(const FriendList& list) {
    DataManager* data = DataManager::get_instance();
    int count = 0;
    // A slot's id and code commit together.
    auto fill = [&](const char* id, int code) {
        eng::StoreStep step;
        data->FriendListIDSave(id, count);
        data->FriendListInfoSave(code, count);
        count += 1;
    };
    const bool builtInResting = data->YourIDLoad(d_BuiltInFriendId) != 0;
    bool resting[kFriendRecords] = {};
    bool restRead[kFriendRecords] = {};
    auto isResting = [&](int k) {
        if (!restRead[k]) {
            resting[k] = data->YourIDLoad(list.name[k].c_str()) != 0;
            restRead[k] = true;
        }
        return resting[k];
    };

    // Pass 1: the available friends.
    if (!builtInResting) fill(d_BuiltInFriendId, BuiltInFriendSlotInfo(FRIEND_AVAILABLE));
    for (int k = 0; k < kFriendRecords; ++k) {
        if (count > DataManager::kFriendSlots - 1) break;
        if (list.name[k].empty() || isResting(k)) continue;
        fill(list.name[k].c_str(), FriendSlotInfo(list.info[k], FRIEND_AVAILABLE));
    }
    if (count > DataManager::kFriendSlots - 1) return;

    // Pass 2: the resting ones.
    if (builtInResting) fill(d_BuiltInFriendId, BuiltInFriendSlotInfo(FRIEND_RESTING));
    for (int k = 0; k < kFriendRecords; ++k) {
        if (count > DataManager::kFriendSlots - 1) break;
        if (list.name[k].empty() || !isResting(k)) continue;
        fill(list.name[k].c_str(), FriendSlotInfo(list.info[k], FRIEND_RESTING));
    }
}
