// The battle HUD: what its init builds, the score, wave and squad counters,
// the wind indicator, the kill combo's books, the books of a lost battle and
// the HUD's removal when the battle is left.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/Texture.h"
#include "game/app/AppGlobals.h"
#include "game/app/FontPath.h"
#include "game/battle/director/CountFunc.h"
#include "game/data/DataManager.h"
#include "game/data/QuestData.h"
#include "game/scenes/battle/InGameInterface.h"
#include "game/scenes/battle/InGameScene.h"
#include "game/scenes/title/CommonInterface.h"
#include "game/ui/ImageDraw.h"
#include "game/ui/ImageLabel.h"
#include "tests/support/GameFixture.h"

using eng::Point;

namespace {

// A HUD made as the battle screen makes it, on a running scene, with its
// images and the caption font in the asset root. The quests are put back at
// the end.
class HudTest : public harness::GameFixture {
protected:
    // The asset files must exist before any HUD is made, since its init loads them. The font
    // matters most: without one, an outlined label has a null m_Label, which textsOf and
    // opacitiesOf would dereference.
    HudTest() {
        engine().writeFile(FontPath[1], std::string("OTTO" "font", 8));
        engine().writePng("wavein.png", 4, 8);
        engine().writePng("wavebg.png", 2, 8);
        engine().writePng("button_pause.png", 40, 40);
        engine().writePng("weather_arrow.png", 24, 24);
        engine().writePng("weather_windsymbol.png", 20, 16);
        engine().writePng("mark.png", 8, 8);
        scene = eng::Scene::create();
        engine().runScene(scene);
    }
    // The hud pointer is null until makeHud has run, hence the check. Some tests have already
    // called Deinit themselves, so Deinit must stand a second call on an emptied HUD. It runs
    // before LeaveBattle, while the battle the HUD belongs to still exists.
    ~HudTest() override {
        if (hud) hud->Deinit();  // frees the holders a test put on it
        InGameScene::LeaveBattle(nullptr);
    }
    // The scene takes its hold on the HUD through addChild, so the fixture keeps a plain pointer
    // and never releases it. Making the HUD is left to each test, because some must store data or
    // pick a wave before init reads it.
    InGameInterface* makeHud() {
        hud = InGameInterface::create();
        scene->addChild(hud, 10, 10);
        return hud;
    }
    // An outlined counter label on the HUD, as the HUD draws its counters.
    ImageLabel* label(const char* text, int opacity = 255, eng::Node* parent = nullptr) {
        // The caller gets a bare new holder and has to hand it to a HUD field, whose clean-up then
        // frees it. With no parent given the labels go on the HUD itself, so makeHud must have run
        // first.
        return new ImageLabel(parent ? parent : hud, text, FontPath[1], 17, Point(0, 1), opacity, Point(10, 300), 1);
    }
    // A sprite element on `parent` (the HUD when null).
    ImageDraw* image(eng::Node* parent = nullptr) {
        return new ImageDraw(parent ? parent : hud, "mark.png", Point(0.5f, 0.5f), 255, Point(20, 20), 1);
    }
    // Gives the main label's text first and then the four outlines', so comparing with a vector of
    // five equal strings proves that the outlines were rewritten together with the text.
    static std::vector<std::string> textsOf(ImageLabel* l) {
        std::vector<std::string> out{l->m_Label->getString()};
        for (eng::Label* s : l->m_Shadow) out.push_back(s->getString());
        return out;
    }
    // The same order as textsOf: an outline left visible behind a hidden text, or the other way
    // round, shows up as an unequal entry.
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
    // No battle state may be left from an earlier test. Otherwise the pointer compared below could
    // be an old one and would not prove that making the HUD created it.
    ASSERT_EQ(CCountFunc::instance, nullptr);
    makeHud();
    ASSERT_NE(hud, nullptr);
    EXPECT_EQ(hud->m_CountFunc, CCountFunc::instance);
    EXPECT_EQ(hud->m_DataManager, DataManager::get_instance());
    // A new popup builder for the review request, which the title keeps.
    ASSERT_NE(CommonInterface::instance, nullptr);
    EXPECT_EQ(hud->m_CommonInterface, CommonInterface::instance);
    EXPECT_EQ(hud->m_Score, 0);
    EXPECT_EQ(hud->m_HowtoPageIndex, 1);
    EXPECT_EQ(hud->m_KillCombo, 0);
}

// SetScore adds to the running score, while SetWave and SetAlly show the number they are given.
// The expected totals below therefore depend on the order of the calls.
TEST_F(HudTest, TheCountersShowTheRunningScoreTheWaveAndTheSquad) {
    makeHud();
    // Three additions on the 0 set by init: 30 + 12 + 100 = 142. An assignment instead of a sum
    // would leave 100.
    hud->SetScore(30);
    hud->SetScore(12);
    hud->SetScore(100);
    EXPECT_EQ(hud->m_Score, 142);
    EXPECT_EQ(textsOf(hud->m_ScoreLabel), std::vector<std::string>(5, "Score      142"));
    hud->SetWave(7);
    EXPECT_EQ(textsOf(hud->m_WaveLabel), std::vector<std::string>(5, "7 WAVE"));
    // The squad's limit is the two maxima plus one: 4 + 2 + 1 = 7. It is read at the SetAlly call,
    // so the fields have to be set before it.
    hud->m_CountFunc->m_MaxAlly = 4;
    hud->m_CountFunc->m_MaxRescue = 2;
    hud->SetAlly(0);
    EXPECT_EQ(textsOf(hud->m_TeamLabel), std::vector<std::string>(5, "Team 0/7"));
    // Init builds the squad counter with opacity 0; the SetAlly call is what makes it visible,
    // even for a count of 0.
    EXPECT_EQ(opacitiesOf(hud->m_TeamLabel), std::vector<int>(5, 255));
    // With both maxima at 0 the limit is 1, and the count is not clamped to it: 3 is shown as 3/1.
    hud->m_CountFunc->m_MaxAlly = 0;
    hud->m_CountFunc->m_MaxRescue = 0;
    hud->SetAlly(3);
    EXPECT_EQ(textsOf(hud->m_TeamLabel), std::vector<std::string>(5, "Team 3/1"));
    hud->Deinit();
    EXPECT_EQ(hud->m_ScoreLabel, nullptr);
    EXPECT_EQ(hud->getChildrenCount(), 0u);
}

TEST_F(HudTest, EachKillRaisesTheComboItsQuestAndItsAchievements) {
    makeHud();
    // A counter already in place is kept and only gets a new text, so every kill below rewrites
    // this one.
    hud->m_KillComboLabel = label("1 KILL");
    // The entries are kind, goal and progress. Kind 33 follows the combo and is capped at its
    // goal, so 501 kills leave 10 of 10 in the first slot and 500 of 500 in the third. Kind 8 has
    // to stay at 3.
    quest_data[0] = {33, 10, 0};
    quest_data[1] = {8, 50, 3};
    quest_data[2] = {33, 500, 0};
    struct Case {
        int kill;
        int achievement;  // 0 = none
    };
    // From 30 kills on, each listed kill reports the highest tier reached, not just the kill that
    // reaches it: 31 reports 10 again and 99 still reports 11. The tiers start at 30, 50, 100,
    // 200, 300 and 500, and the pairs around them pin down both sides of a limit.
    const Case cases[] = {{1, 0}, {29, 0}, {30, 10}, {31, 10}, {50, 11}, {99, 11}, {100, 12},
                          {200, 13}, {300, 14}, {499, 14}, {500, 15}, {501, 15}};
    size_t next = 0;
    // The combo can only grow by one per call, so all 501 kills are played and only the listed
    // ones are checked. The list must stay in ascending order: the cursor moves on a match alone,
    // and an entry out of order would keep all later ones from being checked.
    for (int kill = 1; kill <= 501; ++kill) {
        // A value other than 0, so that the check for 0 below proves that the kill restarted the
        // timer. The Java call log is cleared for the same reason: only this kill's calls may be
        // in it.
        hud->m_KillComboTimer = 123;
        java().clear();
        hud->CreateKillCombo();
        if (next < sizeof cases / sizeof cases[0] && cases[next].kill == kill) {
            const Case& c = cases[next++];
            SCOPED_TRACE("kill " + std::to_string(kill));
            std::vector<std::string> expected;
            // The Java side gets the table's number less one, so achievement 10 is opened as 9.
            // Below 30 kills the list stays empty, which means that not even the support query may
            // be made.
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
    CCountFunc* battle = hud->m_CountFunc;
    // The fill's horizontal scale is the kill count as a percentage of the need: 100 * 2 / 8 = 25,
    // and 100 at 8 of 8. Init leaves both scales at 0, so the kill must also raise the vertical
    // one to 1 for the bar to be seen.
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
    // The starting gold and the lower high score are stored first, so that the result has
    // something to add to and something to beat.
    data->GSave(500);
    data->HighScoreSave(900);
    m_WhoSelect = 2;
    quest_data[0] = {35, 3, 1};  // games with commander kind 2
    quest_data[1] = {34, 3, 1};  // games with kind 1: not this one
    quest_data[2] = {20, 5, 2};
    hud->SetScore(1234);
    // Zero, in spite of the name, is the setting under which the sound effect below is expected.
    isSound = 0;
    hud->CreateResult();
    EXPECT_EQ(audio().effects(), std::vector<std::string>{"win.wav"});
    // The share is a tenth of the score in whole gold: 1234 / 10 = 123, the remainder dropped, on
    // top of the 500 already stored.
    EXPECT_EQ(data->GLoad(), 500 + 123);
    EXPECT_EQ(data->HighScoreLoad(), 1234);
    // Only the quest for the selected commander kind moves, from 1 to 2; the one for the other
    // kind keeps its 1.
    EXPECT_EQ(quest_data[0].progress, 2);
    EXPECT_EQ(quest_data[1].progress, 1);
    // What was stored comes back.
    for (g_QuestData& q : quest_data) q.progress = -1;
    // The progress in memory was just overwritten with -1, so the right values can only come from
    // the store. The third quest did not advance, yet its 2 must have been written as well.
    for (int s = 0; s < 3; ++s) data->QuestLoad(s, false);
    EXPECT_EQ(quest_data[0].progress, 2);
    EXPECT_EQ(quest_data[1].progress, 1);
    EXPECT_EQ(quest_data[2].progress, 2);
}

TEST_F(HudTest, ItsInitLaysOutTheCountersWithTheStoredHighScoreAndTheStartingWave) {
    // Both the high score and the selected wave have to be in place before makeHud, because init
    // takes them over into the labels and the battle state.
    DataManager::get_instance()->HighScoreSave(4321);
    m_WaveSelect = 20;
    makeHud();
    ASSERT_EQ(hud->m_CountFunc->m_Wave, 20);

    struct Sprite {
        const char* what;
        ImageDraw* holder;
        const char* image;
        Point anchor;
        Point position;
        int z;
        float scaleX, scaleY;
    };
    // The bar is centred on x = 284, half of the 568 point width. The frame starts at 284 - 52
    // with scale 104 and the fill at 284 - 50, growing to scale 100, which leaves a margin of 2 on
    // each side. The fill starts at scale 0 and so is invisible until a kill is reported.
    const Sprite sprites[] = {
        {"pause button", hud->m_PauseButton, "button_pause.png", {1, 1}, {568, 320}, 0, 1, 1},
        {"wave bar frame", hud->m_WaveBarBg, "wavebg.png", {0, 0.5f}, {232, 15}, 0, 104, 1},
        {"wave bar fill", hud->m_WaveBarFill, "wavein.png", {0, 0.5f}, {234, 15}, 0, 0, 0},
    };
    for (const Sprite& e : sprites) {
        SCOPED_TRACE(e.what);
        ASSERT_NE(e.holder, nullptr);
        eng::Sprite* s = e.holder->m_Sprite;
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->getParent(), hud);
        EXPECT_EQ(s->getTexture()->getSourceName(), e.image);
        EXPECT_EQ(s->getAnchorPoint(), e.anchor);
        EXPECT_EQ(s->getPosition(), e.position);
        EXPECT_EQ(s->getLocalZOrder(), e.z);
        EXPECT_EQ(s->getOpacity(), 255);
        EXPECT_FLOAT_EQ(s->getScaleX(), e.scaleX);
        EXPECT_FLOAT_EQ(s->getScaleY(), e.scaleY);
    }

    struct Text {
        const char* what;
        ImageLabel* label;
        const char* text;
        Point anchor;
        Point position;
        int opacity;
        eng::Color3B colour;
    };
    // The three labels on the left hang from their top edge in steps of 20 points: 310, 290 and
    // 270. The squad counter is fully built, text included, but transparent until SetAlly is
    // called.
    const Text texts[] = {
        {"high score", hud->m_HighScoreLabel, "High score 4321", {0, 1}, {10, 310}, 255, eng::Color3B(128, 128, 128)},
        {"score", hud->m_ScoreLabel, "Score      0", {0, 1}, {10, 290}, 255, eng::Color3B::WHITE},
        {"wave", hud->m_WaveLabel, "20 WAVE", {0.5f, 0}, {284, 20}, 255, eng::Color3B(0, 255, 228)},
        {"squad counter", hud->m_TeamLabel, "Team 1/1", {0, 1}, {10, 270}, 0, eng::Color3B(0, 255, 228)},
    };
    for (const Text& e : texts) {
        SCOPED_TRACE(e.what);
        ASSERT_NE(e.label, nullptr);
        ASSERT_NE(e.label->m_Label, nullptr);
        EXPECT_EQ(textsOf(e.label), std::vector<std::string>(5, e.text));
        EXPECT_EQ(opacitiesOf(e.label), std::vector<int>(5, e.opacity));
        EXPECT_EQ(e.label->m_Label->getParent(), hud);
        EXPECT_EQ(e.label->m_Label->getAnchorPoint(), e.anchor);
        EXPECT_EQ(e.label->m_Label->getPosition(), e.position);
        EXPECT_EQ(e.label->m_Label->getLocalZOrder(), 1);
        EXPECT_EQ(e.label->m_Label->getColor(), e.colour);
        // The outlines are siblings of the main label, not its children. That is why each label
        // adds five nodes to the HUD, and why whoever moves, hides or removes a label has to treat
        // all five.
        for (int i = 0; i < 4; ++i) {
            eng::Label* outline = e.label->m_Shadow[i];
            EXPECT_EQ(outline->getParent(), hud);
            EXPECT_EQ(outline->getColor(), eng::Color3B::BLACK);
            EXPECT_EQ(outline->getLocalZOrder(), 1);
        }
    }
    // Nothing else: no wind indicator, no overlay.
    EXPECT_EQ(hud->getChildrenCount(), 3u + 4u * 5u);
    EXPECT_EQ(hud->m_WindArrow, nullptr);
}

TEST_F(HudTest, TheWindIndicatorIsBuiltOnlyInAWindBattle) {
    makeHud();
    // Taken as the baseline, so that the test does not depend on how many elements init lays out.
    const size_t counters = hud->getChildrenCount();
    for (int weather : {WEATHER_NONE, WEATHER_CLOUD}) {
        // The weather kind is read when CreateWindInterface is called, so one HUD can go through
        // the kinds in turn. The wind kind comes last because it is the one that leaves elements
        // behind.
        hud->m_CountFunc->m_WeatherKind = weather;
        hud->CreateWindInterface();
        EXPECT_EQ(hud->m_WindArrow, nullptr) << weather;
        EXPECT_EQ(hud->m_WindSymbol, nullptr) << weather;
        EXPECT_EQ(hud->m_WindLabel, nullptr) << weather;
        EXPECT_EQ(hud->getChildrenCount(), counters) << weather;
    }
    hud->m_CountFunc->m_WeatherKind = WEATHER_WIND;
    hud->CreateWindInterface();
    ASSERT_NE(hud->m_WindArrow, nullptr);
    ASSERT_NE(hud->m_WindSymbol, nullptr);
    ASSERT_NE(hud->m_WindLabel, nullptr);
    struct Sprite {
        const char* what;
        ImageDraw* holder;
        const char* image;
        Point position;
    };
    for (const Sprite& e : {Sprite{"arrow", hud->m_WindArrow, "weather_arrow.png", {518, 50}},
                            Sprite{"symbol", hud->m_WindSymbol, "weather_windsymbol.png", {488, 10}}}) {
        SCOPED_TRACE(e.what);
        eng::Sprite* s = e.holder->m_Sprite;
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->getParent(), hud);
        EXPECT_EQ(s->getTexture()->getSourceName(), e.image);
        EXPECT_EQ(s->getAnchorPoint(), Point(0.5f, 0.5f));
        EXPECT_EQ(s->getPosition(), e.position);
        EXPECT_EQ(s->getLocalZOrder(), 1);
        EXPECT_EQ(s->getOpacity(), 255);
        EXPECT_FLOAT_EQ(s->getRotation(), 0.0f);
    }
    EXPECT_EQ(textsOf(hud->m_WindLabel), std::vector<std::string>(5, "WIND"));
    EXPECT_EQ(opacitiesOf(hud->m_WindLabel), std::vector<int>(5, 255));
    EXPECT_EQ(hud->m_WindLabel->m_Label->getPosition(), Point(528, 10));
    EXPECT_EQ(hud->m_WindLabel->m_Label->getAnchorPoint(), Point(0.5f, 0.5f));
    EXPECT_EQ(hud->m_WindLabel->m_Label->getColor(), eng::Color3B::WHITE);
    // Two sprites plus one label of five nodes.
    EXPECT_EQ(hud->getChildrenCount(), counters + 2 + 5);
}

TEST_F(HudTest, TheWindArrowTurnsByTheHorizontalDriftFirstAndKeepsItsTurnInACalm) {
    makeHud();
    hud->updateWindDirec(Point(-1, 0));  // no arrow yet: nothing to turn
    hud->m_CountFunc->m_WeatherKind = WEATHER_WIND;
    hud->CreateWindInterface();
    eng::Sprite* arrow = hud->m_WindArrow->m_Sprite;
    // The horizontal part decides whenever it is not 0: negative gives 90 and positive 270,
    // however strong the vertical part is, so (0.01, 9) still gives 270. Only at exactly 0 does
    // the vertical part count, negative giving 0 and positive 180. With both at 0 the rotation is
    // not touched.
    struct Case {
        Point wind;
        float rotation;
    };
    // In order: each calm keeps the turn before it.
    const Case cases[] = {
        {{0, 0}, 0},         {{-0.3f, 0.2f}, 90}, {{0.3f, -0.2f}, 270}, {{0, 0}, 270}, {{0, -0.5f}, 0},
        {{0, 0.5f}, 180},    {{0, 0}, 180},       {{-2, -3}, 90},       {{0.01f, 9}, 270},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.wind.x) + ", " + std::to_string(c.wind.y));
        hud->updateWindDirec(c.wind);
        EXPECT_FLOAT_EQ(arrow->getRotation(), c.rotation);
    }
}

TEST_F(HudTest, DeinitRemovesTheOverlaysAndEveryHudElement) {
    makeHud();
    hud->m_CountFunc->m_WeatherKind = WEATHER_WIND;
    hud->CreateWindInterface();
    // Whatever the overlays may show when the battle is left, built as they
    // build it: the tables and buttons carry their own elements.
    hud->m_PauseButton->m_Sprite->setOpacity(100);
    hud->m_PauseTable = image();
    // A borrowed node, valid only as long as the table's holder keeps its sprite; it serves as
    // parent for the popup's elements and must not be used after Deinit.
    eng::Node* pause = hud->m_PauseTable->m_Sprite;
    hud->m_PauseTitle = image(pause);
    hud->m_ResumeButton = image(pause);
    hud->i_QuitBt = image(pause);
    hud->m_ResultTable = image();
    eng::Node* result = hud->m_ResultTable->m_Sprite;
    for (int i = 0; i < 3; ++i) {
        hud->m_PauseQuestRow[i] = image(pause);
        hud->m_PauseQuestText[i] = label("quest", 255, pause);
        hud->m_PauseQuestReward[i] = label("Done", 255, pause);
        hud->m_ResultQuestRow[i] = image(result);
        hud->m_ResultQuestText[i] = label("quest", 255, result);
        hud->m_ResultQuestProgress[i] = label("Done", 255, result);
    }
    // Only the middle reward is filled, so Deinit has to cope with empty slots beside a used one.
    hud->m_ResultQuestReward[1] = label("1000 G", 255, result);
    hud->m_ResultTitle = image(result);
    hud->m_ResultWaveCaption = label("The FINAL WAVE", 255, result);
    hud->m_ResultWaveValue = label("3", 255, result);
    hud->m_ResultRewardCaption = label("REWARDS", 255, result);
    hud->m_ResultRewardValue = label("12 G", 255, result);
    hud->m_ResultScoreCaption = label("SCORE", 255, result);
    hud->m_ResultScoreValue = label("120", 255, result);
    hud->m_ResultHighScoreBadge = image(result);
    hud->m_ResultHighScoreFlash = image(result);
    hud->m_ResultOkButton = image(result);
    hud->m_ResultShareButton = image(result);
    // The icon, like the cost label below, sits on a button that itself sits on the table, two
    // levels below the HUD's own child. Removing the table detaches the whole branch, but each
    // holder still has to be freed and its field cleared.
    hud->m_ResultShareIcon = image(hud->m_ResultShareButton->m_Sprite);
    hud->m_ResultContinueButton = image(result);
    hud->m_ResultContinueCost = label("1", 255, hud->m_ResultContinueButton->m_Sprite);
    hud->m_KillCombo = 5;
    hud->m_KillComboLabel = label("5 KILL");
    hud->m_BonusLabel = label("Penta KILL");
    hud->m_WaveBarFlash = image();
    hud->m_WaveUpTitle = label("WAVE");
    hud->m_WaveUpNumber = label("4");
    hud->m_WaveUpBanner = image();
    hud->m_ChangeCommanderBanner = image();
    hud->m_BossWarning = image();
    hud->m_BossWarningBg = image();

    hud->Deinit();
    // Counts direct children only. Elements on a table or a button do not show up here, so the
    // check of the fields below is what covers them.
    EXPECT_EQ(hud->getChildrenCount(), 0u);
    EXPECT_EQ(hud->m_KillCombo, 0);
    // The pointers have to be read after Deinit, since the array holds copies of them. As plain
    // void pointers, sprite and label holders fit in one array, and the printed index tells which
    // entry failed.
    const void* handles[] = {hud->m_PauseButton.get(), hud->m_ScoreLabel.get(), hud->m_HighScoreLabel.get(),
                             hud->m_WaveLabel.get(), hud->m_WaveBarBg.get(), hud->m_WaveBarFill.get(),
                             hud->m_TeamLabel.get(), hud->m_WindArrow.get(), hud->m_WindSymbol.get(),
                             hud->m_WindLabel.get(), hud->m_PauseTable.get(), hud->m_PauseTitle.get(),
                             hud->m_ResumeButton.get(), hud->i_QuitBt.get(), hud->m_ResultTable.get(),
                             hud->m_ResultTitle.get(), hud->m_ResultWaveCaption.get(), hud->m_ResultWaveValue.get(),
                             hud->m_ResultRewardCaption.get(), hud->m_ResultRewardValue.get(),
                             hud->m_ResultScoreCaption.get(), hud->m_ResultScoreValue.get(),
                             hud->m_ResultHighScoreBadge.get(), hud->m_ResultHighScoreFlash.get(),
                             hud->m_ResultOkButton.get(), hud->m_ResultShareButton.get(),
                             hud->m_ResultShareIcon.get(), hud->m_ResultContinueButton.get(),
                             hud->m_ResultContinueCost.get(), hud->m_KillComboLabel.get(), hud->m_BonusLabel.get(),
                             hud->m_WaveBarFlash.get(), hud->m_WaveUpTitle.get(), hud->m_WaveUpNumber.get(),
                             hud->m_WaveUpBanner.get(), hud->m_ChangeCommanderBanner.get(), hud->m_BossWarning.get(),
                             hud->m_BossWarningBg.get()};
    for (size_t i = 0; i < sizeof handles / sizeof handles[0]; ++i) EXPECT_EQ(handles[i], nullptr) << i;
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(hud->m_PauseQuestRow[i], nullptr) << i;
        EXPECT_EQ(hud->m_PauseQuestText[i], nullptr) << i;
        EXPECT_EQ(hud->m_PauseQuestReward[i], nullptr) << i;
        EXPECT_EQ(hud->m_ResultQuestRow[i], nullptr) << i;
        EXPECT_EQ(hud->m_ResultQuestText[i], nullptr) << i;
        EXPECT_EQ(hud->m_ResultQuestProgress[i], nullptr) << i;
        EXPECT_EQ(hud->m_ResultQuestReward[i], nullptr) << i;
    }
}

TEST_F(HudTest, ClosingThePausePopupMakesThePauseButtonUsableAgain) {
    makeHud();
    hud->m_PauseButton->m_Sprite->setOpacity(100);  // dimmed by the tutorial, say
    // No popup has been built in this test, so DeletePause also has to work with nothing to delete
    // and still restore the button.
    hud->DeletePause();
    EXPECT_EQ(hud->m_PauseButton->m_Sprite->getOpacity(), 255);
}

// Holders of overlays the battle leaves on the screen (a tutorial hint, the
// boss card) go with the HUD; nothing of it stays behind.
TEST_F(HudTest, TheHudFreesTheHoldersItStillHoldsWhenItGoes) {
    makeHud();  // makes the singletons a HUD fetches
    // Counted after the first HUD exists, so that nodes made along with the shared objects belong
    // to the baseline and not to the second HUD.
    const int before = eng::Node::liveCount();
    // This HUD is never added to a scene, so the retain below is its only lasting hold. The retain
    // has to come before the drain, which would otherwise destroy the HUD straight away.
    InGameInterface* other = InGameInterface::create();
    other->retain();
    eng::AutoreleasePool::drain();
    // None of these fields is cleared by a Deinit call here: the HUD's own destruction has to free
    // the holders.
    other->m_TutoImage = new ImageDraw(other, "mark.png", Point(0.5f, 0.5f), 255, Point(284, 160), 10);
    other->m_BossCardName = new ImageLabel(other, "boss", FontPath[1], 16, Point(0.5f, 0.5f), 255, Point(0, 0), 20);
    other->m_BestConditionBadge = new ImageDraw(other, "mark.png", Point(0.5f, 0.5f), 255, Point(284, 60), 21);
    // Makes sure that there is something to free, so that the final comparison cannot pass merely
    // because nothing was built.
    EXPECT_GT(eng::Node::liveCount(), before);
    // Drops the last hold and so destroys the HUD. The drain after it lets go of nodes still
    // waiting in the pool, which would otherwise be counted as left behind.
    other->release();
    eng::AutoreleasePool::drain();
    EXPECT_EQ(eng::Node::liveCount(), before);
}
