#include "game/app/AppGlobals.h"

#include "game/data/QuestData.h"
#include "game/scenes/battle/BattleGlobals.h"
#include "game/scenes/title/FriendRecords.h"
#include "game/scenes/title/TitleCallbacks.h"
#include "game/scenes/title/TitleGlobals.h"

// Its start value is the one ResetAppGlobals sets, at load too.
bool b_homebutton;

namespace {

void ResetAppGlobals() { b_homebutton = false; }

[[maybe_unused]] const bool g_Loaded = (ResetAppGlobals(), true);

}  // namespace

void ResetGameGlobals() {
    ResetAppGlobals();
    ResetBattleGlobals();
    ResetTitleGlobals();
    ResetPurchaseAnswers();
    ClearFriendRecords();
    ResetQuestData();
}
