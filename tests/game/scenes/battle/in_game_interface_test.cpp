// The battle HUD as far as the unit manager reports to it: the score, wave
// and squad counters, the kill combo's books and the books of a lost battle.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "game/app/FontPath.h"
#include "game/battle/director/CountFunc.h"
#include "game/data/DataManager.h"
#include "game/data/QuestData.h"
#include "game/scenes/battle/InGameInterface.h"
#include "game/scenes/title/TitleGlobals.h"
#include "game/ui/ImageDraw.h"
#include "game/ui/ImageLabel.h"
#include "tests/support/GameFixture.h"

using eng::Point;

namespace {

// A HUD made as the battle screen makes it, on a running scene, with the
// caption font in the asset root. The quests are put back at the end.
class HudTest : public harness::GameFixture {
protected:
    HudTest() {
        engine().writeFile(FontPath[1], std::string("OTTO" "font", 8));
        engine().writePng("wavein.png", 4, 8);
        scene = eng::Scene::create();
        engine().runScene(scene);
    }
    ~HudTest() override {
        if (hud) hud->Deinit();  // frees the holders a test put on it
        CCountFunc::release_instance();
        for (g_QuestData& q : quest_data) q = g_QuestData();
    }
    InGameInterface* makeHud() {
        hud = InGameInterface::create();
        scene->addChild(hud, 10, 10);
        return hud;
    }
    // An outlined counter label on the HUD, as the HUD draws its counters.
    ImageLabel* label(const char* text, int opacity = 255) {
        return new ImageLabel(hud, text, FontPath[1], 17, Point(0, 1), opacity, Point(10, 300), 1);
    }
    static std::vector<std::string> textsOf(ImageLabel* l) {
        std::vector<std::string> out{l->m_Label->getString()};
        for (eng::Label* s : l->m_Shadow) out.push_back(s->getString());
        return out;
    }
    static std::vector<int> opacitiesOf(ImageLabel* l) {
        std::vector<int> out{l->m_Label->getOpacity()};
        for (eng::Label* s : l->m_Shadow) out.push_back(s->getOpacity());
        return out;
    }

    eng::Scene* scene = nullptr;
    InGameInterface* hud = nullptr;  // held by the scene
};

}  // namespace

TEST_F(HudTest, ItsInitMakesTheBattleState) {
    ASSERT_EQ(CCountFunc::instance, nullptr);
    makeHud();
    ASSERT_NE(hud, nullptr);
    EXPECT_EQ(hud->m_CountFunc, CCountFunc::instance);
    EXPECT_EQ(hud->m_DataManager, DataManager::get_instance());
    EXPECT_EQ(hud->m_Score, 0);
    EXPECT_EQ(hud->m_HowtoPageIndex, 1);
    EXPECT_EQ(hud->m_KillCombo, 0);
}

TEST_F(HudTest, TheCountersShowTheRunningScoreTheWaveAndTheSquad) {
    makeHud();
    hud->SetScore(30);  // no label yet: only counted
    hud->m_ScoreLabel = label("Score      0");
    hud->m_WaveLabel = label("1 WAVE");
    hud->m_TeamLabel = label("", 0);
    hud->SetScore(12);
    hud->SetScore(100);
    EXPECT_EQ(hud->m_Score, 142);
    EXPECT_EQ(textsOf(hud->m_ScoreLabel), std::vector<std::string>(5, "Score      142"));
    hud->SetWave(7);
    EXPECT_EQ(textsOf(hud->m_WaveLabel), std::vector<std::string>(5, "7 WAVE"));
    hud->m_CountFunc->m_MaxAlly = 4;
    hud->m_CountFunc->m_MaxRescue = 2;
    hud->SetAlly(0);
    EXPECT_EQ(textsOf(hud->m_TeamLabel), std::vector<std::string>(5, "Team 0/7"));
    EXPECT_EQ(opacitiesOf(hud->m_TeamLabel), std::vector<int>(5, 255));
    hud->Deinit();
    EXPECT_EQ(hud->m_ScoreLabel, nullptr);
    EXPECT_EQ(hud->getChildrenCount(), 0u);
}

TEST_F(HudTest, EachKillRaisesTheComboItsQuestAndItsAchievements) {
    makeHud();
    hud->m_KillComboLabel = label("1 KILL");
    quest_data[0] = {33, 10, 0};
    quest_data[1] = {8, 50, 3};
    quest_data[2] = {33, 500, 0};
    struct Case {
        int kill;
        int achievement;  // 0 = none
    };
    const Case cases[] = {{1, 0}, {29, 0}, {30, 10}, {31, 10}, {50, 11}, {99, 11}, {100, 12},
                          {200, 13}, {300, 14}, {499, 14}, {500, 15}, {501, 15}};
    size_t next = 0;
    for (int kill = 1; kill <= 501; ++kill) {
        hud->m_KillComboTimer = 123;
        java().clear();
        hud->CreateKillCombo();
        if (next < sizeof cases / sizeof cases[0] && cases[next].kill == kill) {
            const Case& c = cases[next++];
            SCOPED_TRACE("kill " + std::to_string(kill));
            std::vector<std::string> expected;
            if (c.achievement)
                expected = {"isGPGSupported()Z", "openAchievement(I)V " + std::to_string(c.achievement - 1),
                            "updateAchievement(I)V 100"};
            EXPECT_EQ(java().lines(), expected);
            EXPECT_EQ(hud->m_KillCombo, kill);
            EXPECT_EQ(hud->m_KillComboTimer, 0);
            EXPECT_EQ(textsOf(hud->m_KillComboLabel), std::vector<std::string>(5, std::to_string(kill) + " KILL"));
        }
    }
    EXPECT_EQ(quest_data[0].progress, 10);  // stops at its goal
    EXPECT_EQ(quest_data[1].progress, 3);   // not a combo quest
    EXPECT_EQ(quest_data[2].progress, 500);
}

TEST_F(HudTest, TheWaveBarShowsTheKillsTowardsTheBoss) {
    makeHud();
    hud->m_WaveBarFill = new ImageDraw(hud, "wavein.png", Point(0, 0.5f), 255, Point(234, 15), 0);
    CCountFunc* battle = hud->m_CountFunc;
    battle->m_BossKillNeed = 8;
    battle->m_BossKillCount = 2;
    hud->CreateKillCombo();
    EXPECT_FLOAT_EQ(hud->m_WaveBarFill->m_Sprite->getScaleX(), 25.0f);
    EXPECT_FLOAT_EQ(hud->m_WaveBarFill->m_Sprite->getScaleY(), 1.0f);
    battle->m_BossKillCount = 8;
    hud->CreateKillCombo();
    EXPECT_FLOAT_EQ(hud->m_WaveBarFill->m_Sprite->getScaleX(), 100.0f);
    hud->Deinit();
}

TEST_F(HudTest, ALostBattlePaysTheGoldShareStoresTheHighScoreAndTheQuests) {
    makeHud();
    DataManager* data = DataManager::get_instance();
    data->GSave(500);
    data->HighScoreSave(900);
    m_WhoSelect = 2;
    quest_data[0] = {35, 3, 1};  // games with commander kind 2
    quest_data[1] = {34, 3, 1};  // games with kind 1: not this one
    quest_data[2] = {20, 5, 2};
    hud->SetScore(1234);
    isSound = 0;
    hud->CreateResult();
    EXPECT_EQ(audio().effects(), std::vector<std::string>{"win.wav"});
    EXPECT_EQ(data->GLoad(), 500 + 123);
    EXPECT_EQ(data->HighScoreLoad(), 1234);
    EXPECT_EQ(quest_data[0].progress, 2);
    EXPECT_EQ(quest_data[1].progress, 1);
    // What was stored comes back.
    for (g_QuestData& q : quest_data) q.progress = -1;
    for (int s = 0; s < 3; ++s) data->QuestLoad(s, false);
    EXPECT_EQ(quest_data[0].progress, 2);
    EXPECT_EQ(quest_data[1].progress, 1);
    EXPECT_EQ(quest_data[2].progress, 2);
}
