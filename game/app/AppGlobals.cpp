/*
 * Defines the globals that outlive a scene and puts them back together with those of the battle,
 * title, purchases, friends and quests. One function supplies the start values at load and at a
 * reset, so the two cannot drift apart.
 */
#include "game/app/AppGlobals.h"

#include "game/data/QuestData.h"
#include "game/scenes/battle/BattleGlobals.h"
#include "game/scenes/title/FriendRecords.h"
#include "game/scenes/title/TitleCallbacks.h"
#include "game/scenes/title/TitleGlobals.h"

// Their start values are the ones ResetAppGlobals sets, at load too.
bool b_homebutton;
int m_WhoSelect;
int m_WaveSelect;
int m_WhoFriendSelect;
int d_bestconditionKind;
int isSound;
int isMusic;
int d_GameBGResizeWidth;
int d_GameBGResizeHeight;
int d_ContinueBuckCost;

namespace {

void ResetAppGlobals() {
    b_homebutton = false;
    m_WhoSelect = 1;
    m_WaveSelect = 0;
    m_WhoFriendSelect = 0;
    d_bestconditionKind = 0;
    isSound = 1;
    isMusic = 1;
    d_GameBGResizeWidth = 0;
    d_GameBGResizeHeight = 0;
    d_ContinueBuckCost = 0;
}

// Runs during static initialisation: an initialiser elsewhere that comes earlier still reads
// zeros, such as m_WhoSelect 0 instead of 1.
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
