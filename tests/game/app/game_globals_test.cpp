// The start values of the game's globals: what ResetGameGlobals puts back
// after a title and a battle changed them.
#include <gtest/gtest.h>

#include "game/app/AppGlobals.h"
#include "game/data/QuestData.h"
#include "game/scenes/battle/BattleGlobals.h"
#include "game/scenes/title/FriendRecords.h"
#include "game/scenes/title/TitleCallbacks.h"
#include "game/scenes/title/TitleGlobals.h"
#include "tests/support/GameFixture.h"

namespace {

using GameGlobals = harness::GameFixture;

// Gives the globals values that differ from their start values, so that a check after
// ResetGameGlobals() passes only if the reset really wrote that global. A new global needs a line
// in both halves, a change above the call and a check below it.
TEST_F(GameGlobals, TheResetPutsBackEveryValueAGameChanges) {
    // What a title, a purchase, the friend list and a battle leave.
    b_homebutton = true;
    m_WhoSelect = 7;
    m_WaveSelect = 20;
    m_WhoFriendSelect = 3;
    d_bestconditionKind = 11;
    isSound = 0;
    isMusic = 0;
    MainTutoState = 2;
    d_isLogoEffect = false;
    d_InappSuccessState = 2;
    d_InappFailState = true;
    // Entry 4 stands for the whole friend list; the other entries are neither changed nor checked
    // here.
    _andpvpyourname[4] = "bob";
    _andpvpyourinfo[4] = 12021;
    AndPVPYourInfoCheck = true;
    d_GameBGResizeWidth = 12;
    d_GameBGResizeHeight = 10;
    TutorialState = TUTO_FIGHT;
    d_ContinueBuckCost = 3;
    for (int s = 0; s < kQuestSlots; ++s) quest_data[s] = {8, QuestGoal(8, s), 4};

    ResetGameGlobals();

    EXPECT_FALSE(b_homebutton);
    // Starts at 1 while the selections next to it start at 0, so a reset that merely zeroed
    // everything would fail here.
    EXPECT_EQ(m_WhoSelect, 1);
    EXPECT_EQ(m_WaveSelect, 0);
    EXPECT_EQ(m_WhoFriendSelect, 0);
    EXPECT_EQ(d_bestconditionKind, 0);
    // For sound and music 1 is off and 0 is on, which is why the first half set both to 0.
    EXPECT_EQ(isSound, 1) << "off";
    EXPECT_EQ(isMusic, 1) << "off";
    EXPECT_EQ(MainTutoState, 0);
    EXPECT_TRUE(d_isLogoEffect) << "the intro is still to come";
    EXPECT_EQ(d_InappSuccessState, 0);
    EXPECT_FALSE(d_InappFailState);
    EXPECT_EQ(_andpvpyourname[4], "");
    EXPECT_EQ(_andpvpyourinfo[4], 0);
    EXPECT_FALSE(AndPVPYourInfoCheck);
    EXPECT_EQ(d_GameBGResizeWidth, 0);
    EXPECT_EQ(d_GameBGResizeHeight, 0);
    EXPECT_EQ(TutorialState, TUTO_NONE);
    EXPECT_EQ(d_ContinueBuckCost, 0);
    for (int s = 0; s < kQuestSlots; ++s) {
        SCOPED_TRACE(s);
        EXPECT_EQ(quest_data[s].kind, 0) << "no quest yet";
        EXPECT_EQ(quest_data[s].goal, 0);
        EXPECT_EQ(quest_data[s].progress, 0);
    }
}

}  // namespace
