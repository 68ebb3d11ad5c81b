// The player's commander codes and the friend slots' codes, packed and
// decoded, and the slot code a friend selection reads. Which commander
// stands for the player is tested where the title sends its code: its start,
// the info panel's level-ups and the leaderboards.
#include <gtest/gtest.h>

#include "game/data/CommanderCodes.h"
#include "game/data/DataManager.h"
#include "tests/support/GameFixture.h"

namespace {

using CommanderCodes = harness::GameFixture;

TEST_F(CommanderCodes, APlayersCodeAndItsSlotCodesPackAndDecodeBack) {
    struct Case {
        int characterInfo;
        int status;
        int code;
        int kind;
        int level;
    };
    const Case cases[] = {
        {1202, FRIEND_AVAILABLE, 12021, 2, 12},
        {1202, FRIEND_RESTING, 12022, 2, 12},
        {101, FRIEND_AVAILABLE, 1011, 1, 1},
        {9908, FRIEND_RESTING, 99082, 8, 99},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(MakeCharacterInfo(c.level, c.kind), c.characterInfo);
        EXPECT_EQ(CharacterInfoClass(c.characterInfo), c.kind);
        EXPECT_EQ(CharacterInfoLevel(c.characterInfo), c.level);
        EXPECT_EQ(FriendSlotInfo(c.characterInfo, c.status), c.code);
        EXPECT_EQ(FriendSlotStatus(c.code), c.status);
        EXPECT_EQ(FriendSlotClass(c.code), c.kind);
        EXPECT_EQ(FriendSlotLevel(c.code), c.level);
    }
    // An empty slot.
    EXPECT_EQ(FriendSlotStatus(0), 0);
}

TEST_F(CommanderCodes, AFriendSelectionReadsItsSlotAndNoOtherNumberReadsOne) {
    DataManager* data = DataManager::get_instance();
    const int stored[DataManager::kFriendSlots] = {12021, 3052, 1011, 99082};
    for (int f = 0; f < DataManager::kFriendSlots; ++f) data->FriendListInfoSave(stored[f], f);
    const struct {
        int selection;
        int code;
    } cases[] = {{0, 0}, {1, 12021}, {2, 3052}, {3, 1011}, {4, 99082}, {5, 0}, {-1, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.selection);
        EXPECT_EQ(ChosenFriendSlotInfo(c.selection), c.code);
    }
}

}  // namespace
