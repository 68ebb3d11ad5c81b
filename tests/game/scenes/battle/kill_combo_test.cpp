// The kill combo and the wave-up banner on the battle screen's HUD: the
// combo's end after 300 frames of play without a kill, its books and bonus,
// the bonus banner's slide, the wave bar's fill and flash, and the wave-up
// banner with its rewards, frame by frame.
#include <cstdio>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "game/battle/director/CountFunc.h"
#include "game/data/DataManager.h"
#include "game/data/QuestData.h"
#include "game/scenes/battle/InGameInterface.h"
#include "game/ui/ImageDraw.h"
#include "game/ui/ImageLabel.h"
#include "tests/game/scenes/battle/BattleFixture.h"
#include "tests/support/EaseCurves.h"

using eng::Point;
using harness::ease::rateIn;
using harness::ease::rateOut;

namespace {

// The window is 568 x 320 design points.
constexpr float kW = 568;
constexpr float kH = 320;

const eng::Color3B kYellow(254, 222, 0);
const eng::Color3B kCyan(0, 228, 255);

// A battle on the screen (after its tutorial), its HUD at hand. The quests
// are put back afterwards.
class ComboTest : public battletest::BattleFixture {
protected:
    ComboTest() {
        writeMaps();
        engine().writePng("tuto6.png", 300, 60);
        DataManager::get_instance()->TutoSave(1);
        startBattle();
        h = hud();
    }
    ~ComboTest() override {
        for (g_QuestData& q : quest_data) q = g_QuestData();
    }

    void kill(int n = 1) {
        for (int i = 0; i < n; ++i) h->CreateKillCombo();
    }
    // Frames of normal play: the frame loop runs the combo timer once each.
    void playFrames(int n) {
        for (int i = 0; i < n; ++i) h->KillComboCheck();
    }

    // The five labels of an outlined label, the main label first.
    static std::vector<eng::Label*> labelsOf(const ImageLabel* l) {
        return {l->m_Label, l->m_Shadow[0], l->m_Shadow[1], l->m_Shadow[2], l->m_Shadow[3]};
    }
    static std::vector<std::string> textsOf(const ImageLabel* l) {
        std::vector<std::string> out;
        for (eng::Label* x : labelsOf(l)) out.push_back(x->getString());
        return out;
    }
    static std::vector<int> opacitiesOf(const ImageLabel* l) {
        std::vector<int> out;
        for (eng::Label* x : labelsOf(l)) out.push_back(x->getOpacity());
        return out;
    }
    // Whether the main label stands at `main` and each outline one point
    // off it diagonally, as the outlined label placed them.
    static void expectAt(const ImageLabel* l, Point main) {
        EXPECT_EQ(l->m_Label->getPosition(), main);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(l->m_Shadow[i]->getPosition(), main + Point(-1.0f + 2 * (i % 2), 1.0f - 2 * (i / 2))) << i;
    }
    // The same on the way, to a thousandth of a point.
    static void expectNear(const ImageLabel* l, Point main) {
        EXPECT_NEAR(l->m_Label->getPositionX(), main.x, 1e-3);
        EXPECT_NEAR(l->m_Label->getPositionY(), main.y, 1e-3);
        for (int i = 0; i < 4; ++i) {
            EXPECT_NEAR(l->m_Shadow[i]->getPositionX(), main.x - 1.0f + 2 * (i % 2), 1e-3) << i;
            EXPECT_NEAR(l->m_Shadow[i]->getPositionY(), main.y + 1.0f - 2 * (i / 2), 1e-3) << i;
        }
    }
    // Whether none of the five labels is still on the HUD.
    bool offTheHud(const std::vector<eng::Label*>& labels) const {
        for (eng::Label* x : labels)
            for (eng::Node* child : h->getChildren())
                if (child == x) return false;
        return true;
    }

    InGameInterface* h = nullptr;  // held by the battle screen
};

}  // namespace

TEST_F(ComboTest, TheFirstKillPutsUpTheKillCounterAndEveryKillRaisesIt) {
    ASSERT_NE(h, nullptr);
    kill();
    ASSERT_NE(h->m_KillComboLabel, nullptr);
    ImageLabel* counter = h->m_KillComboLabel;
    EXPECT_EQ(textsOf(counter), std::vector<std::string>(5, "1 KILL"));
    EXPECT_EQ(opacitiesOf(counter), std::vector<int>(5, 255));
    EXPECT_EQ(counter->m_Label->getAnchorPoint(), Point(1, 0.5f));
    expectAt(counter, Point(kW - 20, kH / 2 + 50));
    EXPECT_EQ(counter->m_Label->getColor(), kYellow);
    EXPECT_EQ(counter->m_Shadow[0]->getColor(), eng::Color3B::BLACK);
    EXPECT_EQ(counter->m_Label->getFontName(), FontPath[1]);
    EXPECT_FLOAT_EQ(counter->m_Label->getFontSize(), 17);
    for (eng::Label* x : labelsOf(counter)) {
        EXPECT_EQ(x->getParent(), h);
        EXPECT_EQ(x->getLocalZOrder(), 23);
    }
    playFrames(120);
    kill(2);
    // The same counter, the new count; the timer starts again.
    EXPECT_EQ(h->m_KillComboLabel, counter);
    EXPECT_EQ(textsOf(counter), std::vector<std::string>(5, "3 KILL"));
    EXPECT_EQ(h->m_KillCombo, 3);
    EXPECT_EQ(h->m_KillComboTimer, 0);
}

TEST_F(ComboTest, TheThreeHundredthFrameOfPlayWithoutAKillEndsTheCombo) {
    playFrames(500);  // no combo: the timer stands still
    EXPECT_EQ(h->m_KillComboTimer, 0);
    EXPECT_EQ(h->m_BonusLabel, nullptr);

    kill();
    playFrames(299);
    kill();  // within 299 frames: the combo goes on
    EXPECT_EQ(h->m_KillCombo, 2);
    playFrames(299);
    EXPECT_EQ(h->m_KillCombo, 2);
    EXPECT_EQ(h->m_BonusLabel, nullptr);
    playFrames(1);
    EXPECT_EQ(h->m_KillCombo, 0);
    EXPECT_EQ(h->m_KillComboLabel, nullptr);
    ASSERT_NE(h->m_BonusLabel, nullptr);
    EXPECT_EQ(textsOf(h->m_BonusLabel), std::vector<std::string>(5, "Double KILL"));
    // The timer keeps its count until the next kill.
    EXPECT_EQ(h->m_KillComboTimer, 300);
    playFrames(50);
    EXPECT_EQ(h->m_KillComboTimer, 300);
    kill();
    EXPECT_EQ(h->m_KillComboTimer, 0);
}

TEST_F(ComboTest, AnEndedComboIsStoredAndPaysItsBonusWithItsBanner) {
    DataManager* data = DataManager::get_instance();
    struct Case {
        int kills;
        int points;
        const char* text;
        eng::Color3B colour;
        int bestMultiKill;  // stored afterwards
    };
    const Case cases[] = {
        {1, 0, "", kYellow, 1},
        {3, 20, "Triple KILL", kYellow, 3},
        {2, 10, "Double KILL", kYellow, 3},  // not a better multi-kill
        {4, 50, "Quadra KILL", kYellow, 4},
        {5, 100, "Penta KILL", kYellow, 5},
        {6, 200, "Hexa KILL", kCyan, 6},
        {7, 588, "Fantastic KILL\n7 * 7 * 12 = 588", kCyan, 7},
        {12, 1728, "Fantastic KILL\n12 * 12 * 12 = 1728", kCyan, 12},
    };
    int total = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.kills) + " kills");
        const int score = h->m_Score;
        kill(c.kills);
        playFrames(300);
        total += c.kills;
        EXPECT_EQ(h->m_Score - score, c.points);
        EXPECT_EQ(textsOf(h->m_ScoreLabel), std::vector<std::string>(5, "Score      " + std::to_string(h->m_Score)));
        EXPECT_EQ(data->MultiKillLoad(), c.bestMultiKill);
        EXPECT_EQ(data->TotalKillLoad(), total);
        ASSERT_NE(h->m_BonusLabel, nullptr);
        EXPECT_EQ(textsOf(h->m_BonusLabel), std::vector<std::string>(5, c.text));
        EXPECT_EQ(opacitiesOf(h->m_BonusLabel), std::vector<int>(5, 255));
        EXPECT_EQ(h->m_BonusLabel->m_Label->getColor(), c.colour);
        EXPECT_EQ(h->m_BonusLabel->m_Shadow[3]->getColor(), eng::Color3B::BLACK);
        EXPECT_EQ(h->m_BonusLabel->m_Label->getAnchorPoint(), Point(1, 0.5f));
        EXPECT_EQ(h->m_BonusLabel->m_Label->getLocalZOrder(), 23);
        // Even an empty banner slides in and out and goes.
        engine().stepSeconds(1.4);
        EXPECT_EQ(h->m_BonusLabel, nullptr);
    }
}

TEST_F(ComboTest, TheBonusBannerSlidesInRestsASecondAndSlidesOutWithItsOutlines) {
    kill(4);
    playFrames(300);
    ASSERT_NE(h->m_BonusLabel, nullptr);
    const std::vector<eng::Label*> labels = labelsOf(h->m_BonusLabel);
    for (eng::Label* x : labels) x->retain();  // looked at after their removal
    const Point away(kW + 180, kH / 2 + 30);
    const Point rest(kW - 20, kH / 2 + 30);
    expectAt(h->m_BonusLabel, away);

    engine().step(6);  // half the time, t^10 of the way: hardly moved yet
    EXPECT_GT(h->m_BonusLabel->m_Label->getPositionX(), away.x - 1);
    EXPECT_LT(h->m_BonusLabel->m_Label->getPositionX(), away.x);
    expectNear(h->m_BonusLabel, away - Point(200 * float(rateOut(0.5, 0.1)), 0));
    engine().step(6);  // 0.2 s: in place
    expectAt(h->m_BonusLabel, rest);
    engine().step(60);  // the rest of a second
    expectAt(h->m_BonusLabel, rest);
    engine().step(6);  // on the way out, as slow to start
    expectNear(h->m_BonusLabel, rest + Point(200 * float(rateOut(0.5, 0.1)), 0));
    engine().step(5);
    ASSERT_NE(h->m_BonusLabel, nullptr);
    EXPECT_GT(h->m_BonusLabel->m_Label->getPositionX(), rest.x);
    EXPECT_LT(h->m_BonusLabel->m_Label->getPositionX(), away.x);
    for (int i = 0; i < 4; ++i) {  // the outlines stay round the text on the way
        const Point main = h->m_BonusLabel->m_Label->getPosition();
        const Point outline = h->m_BonusLabel->m_Shadow[i]->getPosition();
        EXPECT_NEAR(outline.x - main.x, -1.0f + 2 * (i % 2), 1e-3) << i;
        EXPECT_FLOAT_EQ(outline.y - main.y, 1.0f - 2 * (i / 2)) << i;
    }
    engine().step(1);  // 1.4 s: out, and gone
    EXPECT_EQ(h->m_BonusLabel, nullptr);
    EXPECT_TRUE(offTheHud(labels));
    // The main label finished first and took the whole banner with it.
    EXPECT_EQ(labels[0]->getPosition(), away);
    EXPECT_EQ(labels[0]->getNumberOfRunningActions(), 0);
    EXPECT_EQ(labels[4]->getNumberOfRunningActions(), 0);
    for (eng::Label* x : labels) x->release();
}

TEST_F(ComboTest, ANewComboRunsWhileTheLastBannerStillSlides) {
    kill(2);
    playFrames(300);
    ImageLabel* banner = h->m_BonusLabel;
    ASSERT_NE(banner, nullptr);
    engine().step(30);
    kill();
    ASSERT_NE(h->m_KillComboLabel, nullptr);
    EXPECT_EQ(textsOf(h->m_KillComboLabel), std::vector<std::string>(5, "1 KILL"));
    EXPECT_EQ(h->m_BonusLabel, banner);
    engine().step(54);
    EXPECT_EQ(h->m_BonusLabel, nullptr);
    EXPECT_EQ(h->m_KillCombo, 1);
    ASSERT_NE(h->m_KillComboLabel, nullptr);
}

TEST_F(ComboTest, TheMultiKillQuestCountsOneComboAndStartsAgainWhenItFallsShort) {
    struct Case {
        int kills;
        int during;  // progress before the combo ends
        int after;
    };
    const Case cases[] = {{12, 10, 10}, {7, 7, 0}, {10, 10, 10}, {9, 9, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.kills) + " kills");
        quest_data[0] = {33, 10, 0};
        quest_data[1] = {8, 50, 4};  // another kind: untouched
        quest_data[2] = {33, 20, 0};
        kill(c.kills);
        EXPECT_EQ(quest_data[0].progress, c.during);
        EXPECT_EQ(quest_data[2].progress, c.kills);
        playFrames(300);
        EXPECT_EQ(quest_data[0].progress, c.after);
        EXPECT_EQ(quest_data[1].progress, 4);
        EXPECT_EQ(quest_data[2].progress, 0);  // its goal of 20 was not reached
        engine().stepSeconds(1.4);
    }
}

TEST_F(ComboTest, AComboStillRunningWhenTheBattleIsLeftIsNeverEnded) {
    DataManager* data = DataManager::get_instance();
    quest_data[0] = {33, 10, 0};
    kill(6);
    playFrames(299);
    const int score = h->m_Score;
    h->Deinit();
    EXPECT_EQ(h->m_KillCombo, 0);
    EXPECT_EQ(h->m_KillComboLabel, nullptr);
    EXPECT_EQ(h->m_BonusLabel, nullptr);
    EXPECT_EQ(h->m_Score, score);
    EXPECT_EQ(data->MultiKillLoad(), 0);
    EXPECT_EQ(data->TotalKillLoad(), 0);
    EXPECT_EQ(quest_data[0].progress, 6);
}

TEST_F(ComboTest, TheWaveBarFillsWithTheKillsAndBlinksFullWhileTheBossIsDue) {
    CCountFunc* battle = CCountFunc::instance;
    ASSERT_NE(battle, nullptr);
    eng::Sprite* fill = h->m_WaveBarFill->m_Sprite;
    battle->m_BossKillNeed = 5;
    for (int count = 1; count <= 4; ++count) {
        SCOPED_TRACE(count);
        battle->m_BossKillCount = count;
        kill();
        EXPECT_FLOAT_EQ(fill->getScaleX(), 100.0f * count / 5);
        EXPECT_FLOAT_EQ(fill->getScaleY(), 1.0f);
        EXPECT_EQ(h->m_WaveBarFlash, nullptr);
    }
    const size_t children = h->getChildrenCount();
    battle->m_BossKillCount = 5;
    kill();
    EXPECT_FLOAT_EQ(fill->getScaleX(), 100.0f);
    ASSERT_NE(h->m_WaveBarFlash, nullptr);
    eng::Sprite* flash = h->m_WaveBarFlash->m_Sprite;
    ASSERT_NE(flash, nullptr);
    EXPECT_EQ(imageOf(h->m_WaveBarFlash), "wavewhite.png");
    EXPECT_EQ(flash->getParent(), h);
    EXPECT_EQ(flash->getAnchorPoint(), Point(0, 0.5f));
    EXPECT_EQ(flash->getPosition(), Point(kW / 2 - 50, 15));
    EXPECT_EQ(flash->getLocalZOrder(), 1);
    EXPECT_EQ(flash->getOpacity(), 255);
    EXPECT_FLOAT_EQ(flash->getScaleX(), 100.0f);
    EXPECT_FLOAT_EQ(flash->getScaleY(), 1.0f);
    EXPECT_EQ(h->getChildrenCount(), children + 1);

    // Out in a second, in in the next, and so on.
    engine().step(30);
    EXPECT_NEAR(flash->getOpacity(), 128, 1);
    engine().step(30);
    EXPECT_EQ(flash->getOpacity(), 0);
    // Kills while the bar stays full leave the running flash alone.
    kill(3);
    EXPECT_EQ(h->m_WaveBarFlash->m_Sprite, flash);
    EXPECT_EQ(flash->getNumberOfRunningActions(), 1);
    engine().step(60);
    EXPECT_EQ(flash->getOpacity(), 255);
    engine().step(60);
    EXPECT_EQ(flash->getOpacity(), 0);
    engine().step(60);
    EXPECT_EQ(flash->getOpacity(), 255);

    // The boss died and the new wave counts from 0: the flash goes at the
    // first kill reported.
    battle->m_BossKillNeed = 6;
    battle->m_BossKillCount = 0;
    kill();
    EXPECT_EQ(h->m_WaveBarFlash, nullptr);
    EXPECT_EQ(flash->getParent(), nullptr);
    EXPECT_FLOAT_EQ(fill->getScaleX(), 0.0f);
    EXPECT_EQ(h->getChildrenCount(), children);
    battle->m_BossKillCount = 3;
    kill();
    EXPECT_FLOAT_EQ(fill->getScaleX(), 50.0f);
}

TEST_F(ComboTest, AWaveUpPaysItsBonusStoresTheBestWaveAndUnlocksTheWaveAchievements) {
    DataManager* data = DataManager::get_instance();
    CCountFunc* battle = CCountFunc::instance;
    struct Case {
        int wave;
        int points;
        int achievement;  // 0 = none
        int bestWave;     // stored afterwards
    };
    const Case cases[] = {
        {2, 300, 0, 2},       {5, 1500, 1, 5},      {10, 5500, 2, 10},     {11, 6600, 0, 11},
        {20, 21000, 3, 20},   {30, 46500, 4, 30},   {50, 127500, 5, 50},   {100, 505000, 6, 100},
        {3, 600, 0, 100},  // a lower wave in a later battle keeps the best
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("wave " + std::to_string(c.wave));
        battle->m_Wave = c.wave;
        const int score = h->m_Score;
        java().clear();
        h->CreateWaveUp();
        std::vector<std::string> calls;
        if (c.achievement)
            calls = {"isGPGSupported()Z", "openAchievement(I)V " + std::to_string(c.achievement - 1),
                     "updateAchievement(I)V 100"};
        EXPECT_EQ(java().lines(), calls);
        EXPECT_EQ(h->m_Score - score, c.points);
        EXPECT_EQ(textsOf(h->m_ScoreLabel), std::vector<std::string>(5, "Score      " + std::to_string(h->m_Score)));
        EXPECT_EQ(data->WaveLoad(), c.bestWave);
        ASSERT_NE(h->m_WaveUpNumber, nullptr);
        EXPECT_EQ(textsOf(h->m_WaveUpNumber), std::vector<std::string>(5, std::to_string(c.wave)));
        engine().stepSeconds(2.0);
        EXPECT_EQ(h->m_WaveUpBanner, nullptr);
    }
}

TEST_F(ComboTest, TheWaveUpBannerCrossesTheScreenInTwoSecondsWithItsTextsShownWhileItRests) {
    CCountFunc::instance->m_Wave = 100;
    h->CreateWaveUp();
    ASSERT_NE(h->m_WaveUpBanner, nullptr);
    ASSERT_NE(h->m_WaveUpTitle, nullptr);
    ASSERT_NE(h->m_WaveUpNumber, nullptr);
    eng::Sprite* banner = h->m_WaveUpBanner->m_Sprite;
    ASSERT_NE(banner, nullptr);
    banner->retain();  // looked at after its removal
    EXPECT_EQ(imageOf(h->m_WaveUpBanner), "tuto6.png");
    EXPECT_EQ(banner->getParent(), h);
    EXPECT_EQ(banner->getAnchorPoint(), Point(0.5f, 0.5f));
    EXPECT_EQ(banner->getPosition(), Point(kW / 2 - 700, kH / 2));
    EXPECT_EQ(banner->getLocalZOrder(), 10);
    EXPECT_EQ(banner->getOpacity(), 200);

    struct Text {
        const char* what;
        ImageLabel* label;
        const char* text;
        Point position;
        float size;
        eng::Color3B colour;
    };
    const Text texts[] = {
        {"caption", h->m_WaveUpTitle, "WAVE", {kW / 2, kH / 2 + 40}, 17, kCyan},
        {"number", h->m_WaveUpNumber, "100", {kW / 2, kH / 2 - 5}, 55, kYellow},
    };
    std::vector<eng::Label*> labels;
    for (const Text& t : texts) {
        SCOPED_TRACE(t.what);
        EXPECT_EQ(textsOf(t.label), std::vector<std::string>(5, t.text));
        EXPECT_EQ(opacitiesOf(t.label), std::vector<int>(5, 0));
        expectAt(t.label, t.position);
        EXPECT_EQ(t.label->m_Label->getAnchorPoint(), Point(0.5f, 0.5f));
        EXPECT_EQ(t.label->m_Label->getColor(), t.colour);
        EXPECT_EQ(t.label->m_Shadow[2]->getColor(), eng::Color3B::BLACK);
        for (eng::Label* x : labelsOf(t.label)) {
            EXPECT_FLOAT_EQ(x->getFontSize(), t.size);
            EXPECT_EQ(x->getFontName(), FontPath[1]);
            EXPECT_EQ(x->getLocalZOrder(), 23);
            labels.push_back(x);
        }
    }

    engine().step(15);  // a rate 0.3 ease-out: a tenth of the way at half the time
    EXPECT_NEAR(banner->getPositionX(), kW / 2 - 700 + 700 * float(rateOut(0.5, 0.3)), 1e-2);
    engine().step(14);
    EXPECT_LT(banner->getPositionX(), kW / 2);
    EXPECT_EQ(opacitiesOf(h->m_WaveUpTitle), std::vector<int>(5, 0));
    engine().step(1);  // 0.5 s: in the centre, the texts at once
    EXPECT_EQ(banner->getPosition(), Point(kW / 2, kH / 2));
    EXPECT_EQ(opacitiesOf(h->m_WaveUpTitle), std::vector<int>(5, 255));
    EXPECT_EQ(opacitiesOf(h->m_WaveUpNumber), std::vector<int>(5, 255));
    engine().step(59);
    EXPECT_EQ(banner->getPosition(), Point(kW / 2, kH / 2));
    EXPECT_EQ(opacitiesOf(h->m_WaveUpNumber), std::vector<int>(5, 255));
    engine().step(1);  // 1.5 s: the texts go, the banner leaves
    EXPECT_EQ(opacitiesOf(h->m_WaveUpTitle), std::vector<int>(5, 0));
    EXPECT_EQ(opacitiesOf(h->m_WaveUpNumber), std::vector<int>(5, 0));
    engine().step(15);  // a rate 0.3 ease-in: four fifths of the way at half the time
    EXPECT_NEAR(banner->getPositionX(), kW / 2 + 700 * float(rateIn(0.5, 0.3)), 1e-2);
    engine().step(14);
    EXPECT_GT(banner->getPositionX(), kW / 2);
    EXPECT_LT(banner->getPositionX(), kW / 2 + 700);
    ASSERT_NE(h->m_WaveUpBanner, nullptr);
    engine().step(1);  // 2.0 s: across, and gone
    EXPECT_EQ(banner->getPosition(), Point(kW / 2 + 700, kH / 2));
    EXPECT_EQ(h->m_WaveUpBanner, nullptr);
    EXPECT_EQ(h->m_WaveUpTitle, nullptr);
    EXPECT_EQ(h->m_WaveUpNumber, nullptr);
    EXPECT_EQ(banner->getParent(), nullptr);
    EXPECT_TRUE(offTheHud(labels));
    banner->release();
}

TEST_F(ComboTest, TheWaveTextOpacityIsTakenModulo256OnAllTenLabels) {
    h->WaveTextOpacity(300);  // nothing shown: nothing to set
    CCountFunc::instance->m_Wave = 4;
    h->CreateWaveUp();
    h->WaveTextOpacity(256 + 100);
    EXPECT_EQ(opacitiesOf(h->m_WaveUpTitle), std::vector<int>(5, 100));
    EXPECT_EQ(opacitiesOf(h->m_WaveUpNumber), std::vector<int>(5, 100));
}

TEST_F(ComboTest, LeavingTheBattleTakesTheBannersOffTheHud) {
    kill(3);
    playFrames(300);
    kill(2);
    CCountFunc::instance->m_Wave = 6;
    h->CreateWaveUp();
    CCountFunc::instance->m_BossKillNeed = 5;
    CCountFunc::instance->m_BossKillCount = 5;
    kill();
    engine().step(40);
    ASSERT_NE(h->m_BonusLabel, nullptr);
    ASSERT_NE(h->m_WaveUpBanner, nullptr);
    ASSERT_NE(h->m_WaveBarFlash, nullptr);
    h->Deinit();
    EXPECT_EQ(h->getChildrenCount(), 0u);
    EXPECT_EQ(h->m_KillCombo, 0);
    EXPECT_EQ(h->m_KillComboLabel, nullptr);
    EXPECT_EQ(h->m_BonusLabel, nullptr);
    EXPECT_EQ(h->m_WaveUpTitle, nullptr);
    EXPECT_EQ(h->m_WaveUpNumber, nullptr);
    EXPECT_EQ(h->m_WaveUpBanner, nullptr);
    EXPECT_EQ(h->m_WaveBarFlash, nullptr);
    engine().step(120);  // nothing left to run
    EXPECT_EQ(h->getChildrenCount(), 0u);
}

// Without a font the banners have no labels to carry their slides away; each
// new one takes the place of the last (the sanitizer build's leak check
// finds a holder left behind), and the HUD frees the one still up.
TEST_F(ComboTest, WithoutAFontEachBannerReplacesTheOneStillUp) {
    for (const char* font : FontPath) std::remove((engine().assetRoot() + "/" + font).c_str());
    for (int combo = 0; combo < 3; ++combo) {
        SCOPED_TRACE(combo);
        kill(3);
        playFrames(300);
        ASSERT_NE(h->m_BonusLabel, nullptr);
        EXPECT_EQ(h->m_BonusLabel->m_Label, nullptr);
    }
    h->CreateWaveUp();
    h->CreateWaveUp();
    EXPECT_NE(h->m_WaveUpTitle, nullptr);
}
