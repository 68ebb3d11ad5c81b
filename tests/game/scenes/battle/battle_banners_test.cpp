// The battle banners on the battle screen's HUD: the change-commander
// banner's toggle, the best-condition badge from the scene's entry to its
// exit, the boss warning and the boss card in English and with its
// illustration, frame by frame and sampled on their ways.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/platform/DeviceLanguage.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "game/app/AppGlobals.h"
#include "game/battle/director/CountFunc.h"
#include "game/data/DataManager.h"
#include "game/data/LabelText.h"
#include "game/scenes/battle/InGameInterface.h"
#include "game/ui/ImageDraw.h"
#include "game/ui/ImageLabel.h"
#include "tests/game/scenes/battle/BattleFixture.h"
#include "tests/support/EaseCurves.h"

using eng::Point;
using harness::ease::backIn;
using harness::ease::backOut;
using harness::ease::bounceOut;
using harness::ease::rateOut;

namespace {

// The window is 568 x 320 design points.
constexpr float kW = 568;
constexpr float kH = 320;

// Every image the battle banners load by name.
std::vector<std::string> bannerImages() {
    std::vector<std::string> names = {"effect_cmd.png", "effect_boss.png", "effect_bossbg.png",
                                      "effect_bossillubg.png"};
    char name[40];
    for (int n = 0; n < 12; ++n) {
        std::snprintf(name, sizeof name, "effect_bestcondition%02d.png", n);
        names.push_back(name);
    }
    for (int n = 1; n <= 8; ++n) {
        std::snprintf(name, sizeof name, "BB1_%d.png", n);
        names.push_back(name);
    }
    return names;
}

// A battle on the screen (after its tutorial) with the banners' art, its
// HUD at hand.
class BannerTest : public battletest::BattleFixture {
protected:
    BannerTest() {
        writeMaps();
        for (const std::string& name : bannerImages()) engine().writePng(name, 160, 60);
        DataManager::get_instance()->TutoSave(1);
    }

    InGameInterface* start() {
        startBattle();
        h = hud();
        return h;
    }

    static std::vector<eng::Label*> labelsOf(const ImageLabel* l) {
        return {l->m_Label, l->m_Shadow[0], l->m_Shadow[1], l->m_Shadow[2], l->m_Shadow[3]};
    }
    // Whether the main label stands at `main` and each outline one point
    // off it diagonally.
    static void expectAt(const ImageLabel* l, Point main) {
        EXPECT_EQ(l->m_Label->getPosition(), main);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(l->m_Shadow[i]->getPosition(), main + Point(-1.0f + 2 * (i % 2), 1.0f - 2 * (i / 2))) << i;
    }
    static void expectSprite(const ImageDraw* holder, const std::string& image, Point anchor, Point position, int z,
                             int opacity) {
        ASSERT_NE(holder, nullptr);
        ASSERT_NE(holder->m_Sprite, nullptr);
        EXPECT_EQ(imageOf(holder), image);
        EXPECT_EQ(holder->m_Sprite->getAnchorPoint(), anchor);
        EXPECT_EQ(holder->m_Sprite->getPosition(), position);
        EXPECT_EQ(holder->m_Sprite->getLocalZOrder(), z);
        EXPECT_EQ(holder->m_Sprite->getOpacity(), opacity);
    }

    InGameInterface* h = nullptr;  // held by the battle screen
};

}  // namespace

// --- change-commander banner ------------------------------------------------------

TEST_F(BannerTest, TheChangeCommanderBannerBouncesInOnOneCallAndSlidesOutOnTheNext) {
    start();
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        h->CreateChangeCommander();
        expectSprite(h->m_ChangeCommanderBanner, "effect_cmd.png", Point(0.5f, 0.5f), Point(kW / 2 - kW, kH / 2 + 30),
                     21, 255);
        eng::Sprite* banner = h->m_ChangeCommanderBanner->m_Sprite;
        EXPECT_EQ(banner->getParent(), h);
        banner->retain();  // looked at after its removal
        engine().step(6);  // half the time: a bounce-out has come three quarters of the way
        EXPECT_NEAR(banner->getPositionX(), kW / 2 - kW + kW * float(bounceOut(0.5)), 1e-3);
        engine().step(5);
        EXPECT_NE(banner->getPosition(), Point(kW / 2, kH / 2 + 30));
        engine().step(1);  // 0.2 s: in the centre
        EXPECT_EQ(banner->getPosition(), Point(kW / 2, kH / 2 + 30));
        // It waits there as long as the pan takes, however long.
        engine().step(600);
        EXPECT_EQ(banner->getPosition(), Point(kW / 2, kH / 2 + 30));

        h->CreateChangeCommander();
        EXPECT_EQ(h->m_ChangeCommanderBanner->m_Sprite, banner);
        engine().step(6);  // half the time of a rate 0.1 ease-out: hardly moved
        EXPECT_NEAR(banner->getPositionX(), kW / 2 + kW * float(rateOut(0.5, 0.1)), 1e-3);
        engine().step(5);
        ASSERT_NE(h->m_ChangeCommanderBanner, nullptr);
        EXPECT_GT(banner->getPositionX(), kW / 2);
        EXPECT_LT(banner->getPositionX(), kW / 2 + kW);
        EXPECT_EQ(banner->getPositionY(), kH / 2 + 30);
        engine().step(1);  // 0.2 s: out to the right, and gone
        EXPECT_EQ(h->m_ChangeCommanderBanner, nullptr);
        EXPECT_EQ(banner->getPosition(), Point(kW / 2 + kW, kH / 2 + 30));
        EXPECT_EQ(banner->getParent(), nullptr);
        banner->release();
        // The next call makes a fresh banner (the next round).
    }
}

// --- best-condition badge ----------------------------------------------------------

TEST_F(BannerTest, TheBadgeOfTheBattlesBonusGrowsAtTheEntryAndShrinksAwayAfterTheFirstTouch) {
    d_bestconditionKind = 12;
    m_WhoSelect = 3;
    DataManager::get_instance()->CBestBattleSave(2, 3);
    start();
    // The scene's entry showed it, growing from nothing.
    expectSprite(h->m_BestConditionBadge, "effect_bestcondition11.png", Point(0.5f, 0.5f),
                 Point(kW / 2, kH / 2 - 100), 21, 255);
    eng::Sprite* badge = h->m_BestConditionBadge->m_Sprite;
    badge->retain();  // looked at after its removal
    EXPECT_EQ(badge->getParent(), h);
    EXPECT_FLOAT_EQ(badge->getScale(), 0.0f);
    engine().step(12);  // half the time of its bounce-out
    EXPECT_NEAR(badge->getScale(), float(bounceOut(0.5)), 1e-4);
    engine().step(12);  // 0.4 s: full size
    EXPECT_FLOAT_EQ(badge->getScaleX(), 1.0f);
    EXPECT_FLOAT_EQ(badge->getScaleY(), 1.0f);
    engine().step(200);
    EXPECT_FLOAT_EQ(badge->getScale(), 1.0f);

    // The first touch-up of the ready battle.
    h->DeleteBestCondition();
    engine().step(24);  // 0.4 s of waiting
    EXPECT_FLOAT_EQ(badge->getScale(), 1.0f);
    EXPECT_EQ(badge->getOpacity(), 255);
    engine().step(6);  // half of the 0.2 s exit
    EXPECT_NEAR(badge->getScale(), 0.5f, 1e-4);
    EXPECT_NEAR(badge->getOpacity(), 128, 1);
    // Once its fade has begun a badge is left to its exit.
    h->DeleteBestCondition();
    EXPECT_EQ(badge->getNumberOfRunningActions(), 1);
    engine().step(5);
    ASSERT_NE(h->m_BestConditionBadge, nullptr);
    engine().step(1);  // 0.6 s after the touch: gone
    EXPECT_EQ(h->m_BestConditionBadge, nullptr);
    EXPECT_EQ(badge->getParent(), nullptr);
    EXPECT_FLOAT_EQ(badge->getScale(), 0.0f);
    EXPECT_EQ(badge->getOpacity(), 0);
    h->DeleteBestCondition();  // nothing left: nothing happens
    badge->release();
}

TEST_F(BannerTest, ABattleWithoutABonusOrWithoutAChargeShowsNoBadge) {
    d_bestconditionKind = 5;
    m_WhoSelect = 1;
    DataManager::get_instance()->CBestBattleSave(0, 0);  // the bonus of a spent charge
    start();
    EXPECT_EQ(h->m_BestConditionBadge, nullptr);
    const size_t children = h->getChildrenCount();
    h->DeleteBestCondition();
    EXPECT_EQ(h->getChildrenCount(), children);
}

TEST_F(BannerTest, EachBestConditionKindShowsItsOwnBadgeAndOtherValuesShowNone) {
    start();
    struct Case {
        int kind;
        const char* image;  // "" = no badge
    };
    const Case cases[] = {{1, "effect_bestcondition00.png"}, {2, "effect_bestcondition01.png"},
                          {9, "effect_bestcondition08.png"}, {10, "effect_bestcondition09.png"},
                          {12, "effect_bestcondition11.png"}, {0, ""}, {13, ""}, {-1, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE("kind " + std::to_string(c.kind));
        d_bestconditionKind = c.kind;
        const size_t children = h->getChildrenCount();
        h->CreateBestCondition();
        if (*c.image) {
            expectSprite(h->m_BestConditionBadge, c.image, Point(0.5f, 0.5f), Point(kW / 2, kH / 2 - 100), 21, 255);
            EXPECT_EQ(h->getChildrenCount(), children + 1);
            h->DeleteBestConditionImage();
        } else {
            EXPECT_EQ(h->m_BestConditionBadge, nullptr);
            EXPECT_EQ(h->getChildrenCount(), children);
        }
        EXPECT_EQ(h->getChildrenCount(), children);
    }
}

// --- boss warning ---------------------------------------------------------------------

TEST_F(BannerTest, TheBossWarningFadesInBlinksAndIsGoneAfterFourPointSixSeconds) {
    start();
    h->CreateBossEffect();
    const Point at(kW / 2, kH / 2 + 100);
    expectSprite(h->m_BossWarning, "effect_boss.png", Point(0.5f, 0.5f), at, 22, 0);
    expectSprite(h->m_BossWarningBg, "effect_bossbg.png", Point(0.5f, 0.5f), at, 21, 0);
    eng::Sprite* warning = h->m_BossWarning->m_Sprite;
    eng::Sprite* bg = h->m_BossWarningBg->m_Sprite;
    warning->retain();  // looked at after their removal
    bg->retain();
    // The opacities of both images at whole frames since the boss spawned.
    struct Step {
        int frame;
        int warning;
        int bg;
    };
    const Step steps[] = {
        {30, 128, 128}, {60, 255, 255},   // both fade in over 1 s
        {102, 255, 0},  {144, 255, 255},  // the background: out 0.7 s, in 0.7 s,
        {186, 255, 0},  {228, 255, 255},  // out, in,
        {252, 255, 0},                    // and out in 0.4 s: unseen from 4.2 s
        {264, 128, 0},  {275, 11, 0},     // the warning fades out in 0.4 s
    };
    int frame = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE("frame " + std::to_string(s.frame));
        engine().step(s.frame - frame);
        frame = s.frame;
        ASSERT_NE(h->m_BossWarning, nullptr);
        ASSERT_NE(h->m_BossWarningBg, nullptr);
        EXPECT_NEAR(warning->getOpacity(), s.warning, 1);
        EXPECT_NEAR(bg->getOpacity(), s.bg, 1);
    }
    engine().step(1);  // 4.6 s: both gone
    EXPECT_EQ(h->m_BossWarning, nullptr);
    EXPECT_EQ(h->m_BossWarningBg, nullptr);
    EXPECT_EQ(warning->getParent(), nullptr);
    EXPECT_EQ(bg->getParent(), nullptr);
    warning->release();
    bg->release();
}

TEST_F(BannerTest, LeavingTheBattleTakesTheWarningAndTheBannerOffTheHud) {
    start();
    const size_t counters = h->getChildrenCount();
    h->CreateBossEffect();
    h->CreateChangeCommander();
    engine().step(30);
    EXPECT_EQ(h->getChildrenCount(), counters + 3);
    h->Deinit();
    EXPECT_EQ(h->m_BossWarning, nullptr);
    EXPECT_EQ(h->m_BossWarningBg, nullptr);
    EXPECT_EQ(h->m_ChangeCommanderBanner, nullptr);
    EXPECT_EQ(h->getChildrenCount(), 0u);
    engine().step(300);  // nothing left to run
    EXPECT_EQ(h->getChildrenCount(), 0u);
}

// --- boss card ----------------------------------------------------------------------------

TEST_F(BannerTest, TheBossCardNamesTheBossOfItsClassInTheDevicesLanguage) {
    start();
    CCountFunc::instance->m_Wave = 7;
    struct Language {
        const char* code;
        int index;
    };
    struct Boss {
        int bossClass;
        int row;
    };
    const Language languages[] = {{"ko", 0}, {"en", 1}, {"ja", 2}};
    const Boss bosses[] = {{1, 9}, {2, 10}, {6, 14}, {7, 31}, {8, 32}};
    for (const Language& l : languages) {
        eng::DeviceLanguage::setCurrent(l.code);
        for (const Boss& b : bosses) {
            SCOPED_TRACE(std::string(l.code) + " class " + std::to_string(b.bossClass));
            h->AppearBossEffect(b.bossClass);
            ASSERT_NE(h->m_BossCardWave, nullptr);
            ASSERT_NE(h->m_BossCardName, nullptr);
            for (eng::Label* x : labelsOf(h->m_BossCardWave)) {
                EXPECT_EQ(x->getString(), "WAVE 7 BOSS");
                EXPECT_EQ(x->getFontName(), FontPath[1]);
            }
            for (eng::Label* x : labelsOf(h->m_BossCardName)) {
                EXPECT_EQ(x->getString(), LabelInfo[b.row * 3 + l.index]);
                EXPECT_EQ(x->getFontName(), FontPath[l.index]);
            }
            EXPECT_EQ(h->m_BossCardWave->m_Label->getColor(), eng::Color3B(255, 0, 0));
            EXPECT_EQ(h->m_BossCardWave->m_Shadow[1]->getColor(), eng::Color3B::BLACK);
            EXPECT_EQ(h->m_BossCardName->m_Label->getColor(), eng::Color3B::WHITE);
            if (l.index == 1) {
                EXPECT_EQ(h->m_BossCardBg, nullptr);
                EXPECT_EQ(h->m_BossCardPicture, nullptr);
            } else {
                ASSERT_NE(h->m_BossCardPicture, nullptr);
                EXPECT_EQ(imageOf(h->m_BossCardPicture), "BB1_" + std::to_string(b.bossClass) + ".png");
                ASSERT_NE(h->m_BossCardBg, nullptr);
            }
            h->DisappearBossEffect();
        }
    }
}

TEST_F(BannerTest, InEnglishTheBossCardsTextsBlinkStandBlinkAndVanishAfterTwoPointSevenSeconds) {
    start();
    CCountFunc::instance->m_Wave = 12;
    const size_t counters = h->getChildrenCount();
    h->AppearBossEffect(3);
    EXPECT_EQ(h->getChildrenCount(), counters + 10);
    ImageLabel* caption = h->m_BossCardWave;
    ImageLabel* name = h->m_BossCardName;
    expectAt(caption, Point(kW / 2, kH / 2 - 30));
    expectAt(name, Point(kW / 2, kH / 2 - 50));
    std::vector<eng::Label*> labels = labelsOf(caption);
    for (eng::Label* x : labelsOf(name)) labels.push_back(x);
    for (eng::Label* x : labels) {
        EXPECT_EQ(x->getParent(), h);
        EXPECT_EQ(x->getLocalZOrder(), 20);
        EXPECT_FLOAT_EQ(x->getFontSize(), 16);
        EXPECT_EQ(x->getAnchorPoint(), Point(0.5f, 0.5f));
        EXPECT_EQ(x->getOpacity(), 255);
    }
    // Whole frames since the card appeared: each blink of 0.2 s (12 frames)
    // hides the texts for its first half.
    struct Step {
        int frame;
        bool visible;
        int opacity;
    };
    const Step steps[] = {
        {3, false, 255},  {9, true, 255},    {15, false, 255}, {21, true, 255},  {27, false, 255},
        {33, true, 255},  {36, true, 255},   {80, true, 255},  {125, true, 255},  // the stand
        {129, false, 255}, {135, true, 255}, {153, false, 255}, {159, true, 255}, {161, true, 255},
        {162, true, 0},   // 2.7 s: opacity 0 at once
        {300, true, 0},   // and nothing removes the card by itself
    };
    int frame = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE("frame " + std::to_string(s.frame));
        engine().step(s.frame - frame);
        frame = s.frame;
        for (eng::Label* x : labels) {
            EXPECT_EQ(x->isVisible(), s.visible);
            EXPECT_EQ(x->getOpacity(), s.opacity);
            EXPECT_EQ(x->getParent(), h);
        }
    }
    h->DisappearBossEffect();
    EXPECT_EQ(h->m_BossCardWave, nullptr);
    EXPECT_EQ(h->m_BossCardName, nullptr);
    EXPECT_EQ(h->getChildrenCount(), counters);
    h->DisappearBossEffect();  // nothing left: nothing happens
}

TEST_F(BannerTest, InKoreanAndJapaneseTheIllustratedCardMeetsItsPictureForAWhileAndLeaves) {
    for (const char* language : {"ko", "ja"}) {
        SCOPED_TRACE(language);
        eng::DeviceLanguage::setCurrent(language);
        if (!h) start();
        CCountFunc::instance->m_Wave = 20;
        const size_t counters = h->getChildrenCount();
        h->AppearBossEffect(8);
        EXPECT_EQ(h->getChildrenCount(), counters + 12);
        expectSprite(h->m_BossCardBg, "effect_bossillubg.png", Point(0.5f, 0), Point(kW / 2 - kW, 0), 21, 255);
        expectSprite(h->m_BossCardPicture, "BB1_8.png", Point(0, 0), Point(kW, 0), 22, 255);
        ImageLabel* caption = h->m_BossCardWave;
        ImageLabel* name = h->m_BossCardName;
        expectAt(caption, Point(-20, 70));
        expectAt(name, Point(-20, 30));
        for (eng::Label* x : labelsOf(caption)) {
            EXPECT_FLOAT_EQ(x->getFontSize(), 24);
            EXPECT_EQ(x->getLocalZOrder(), 21);
            EXPECT_EQ(x->getAnchorPoint(), Point(1, 0));
        }
        for (eng::Label* x : labelsOf(name)) {
            EXPECT_FLOAT_EQ(x->getFontSize(), 33);
            EXPECT_EQ(x->getLocalZOrder(), 21);
            EXPECT_EQ(x->getAnchorPoint(), Point(1, 0));
        }
        // The card's texts are drawn over its background.
        const std::vector<eng::Node*>& order = h->getChildren();
        const auto at = [&](const eng::Node* n) { return std::find(order.begin(), order.end(), n) - order.begin(); };
        EXPECT_LT(at(h->m_BossCardBg->m_Sprite), at(caption->m_Shadow[0]));
        EXPECT_LT(at(h->m_BossCardBg->m_Sprite), at(name->m_Label));

        eng::Sprite* bg = h->m_BossCardBg->m_Sprite;
        eng::Sprite* picture = h->m_BossCardPicture->m_Sprite;
        engine().step(15);  // half the time: the back-out ease has overshot
        EXPECT_GT(bg->getPositionX(), 0.0f);
        EXPECT_NEAR(bg->getPositionX(), kW / 2 - kW + kW * float(backOut(0.5)), 1e-2);
        EXPECT_NEAR(caption->m_Label->getPositionX(), -20 + kW * float(backOut(0.5)), 1e-2);
        EXPECT_NEAR(picture->getPositionX(), kW - kW * float(backOut(0.5)), 1e-2);
        engine().step(15);  // 0.5 s: the card and its texts meet the picture
        EXPECT_EQ(bg->getPosition(), Point(kW / 2, 0));
        EXPECT_EQ(picture->getPosition(), Point(0, 0));
        expectAt(caption, Point(kW - 20, 70));
        expectAt(name, Point(kW - 20, 30));
        engine().step(102);  // the 1.7 s rest
        EXPECT_EQ(bg->getPosition(), Point(kW / 2, 0));
        EXPECT_EQ(picture->getPosition(), Point(0, 0));
        expectAt(caption, Point(kW - 20, 70));
        engine().step(15);  // half the way out: the back-in ease first draws back
        EXPECT_NEAR(bg->getPositionX(), kW / 2 + 2 * kW * float(backIn(0.5)), 1e-2);
        EXPECT_NEAR(name->m_Label->getPositionX(), kW - 20 + 2 * kW * float(backIn(0.5)), 1e-2);
        EXPECT_NEAR(picture->getPositionX(), -kW * float(backIn(0.5)), 1e-2);
        engine().step(15);  // 2.7 s: the card and texts out to the right, the picture to the left
        EXPECT_EQ(bg->getPosition(), Point(kW / 2 - kW + 3 * kW, 0));
        EXPECT_EQ(picture->getPosition(), Point(-kW, 0));
        expectAt(caption, Point(-20 + 3 * kW, 70));
        expectAt(name, Point(-20 + 3 * kW, 30));
        engine().step(60);  // nothing removes the card by itself
        ASSERT_NE(h->m_BossCardBg, nullptr);
        EXPECT_EQ(h->getChildrenCount(), counters + 12);
        h->DisappearBossEffect();
        EXPECT_EQ(h->m_BossCardBg, nullptr);
        EXPECT_EQ(h->m_BossCardPicture, nullptr);
        EXPECT_EQ(h->m_BossCardWave, nullptr);
        EXPECT_EQ(h->m_BossCardName, nullptr);
        EXPECT_EQ(h->getChildrenCount(), counters);
    }
}

#ifdef SQUAD_ASSET_DIR
// Every image the battle banners and the kill combo's banners load by name
// is in the game's pack.
TEST(BannerAssetsTest, EveryImageTheBannersLoadIsInThePack) {
    namespace fs = std::filesystem;
    std::vector<std::string> names = bannerImages();
    names.push_back("wavewhite.png");
    names.push_back("tuto6.png");
    for (const std::string& name : names) EXPECT_TRUE(fs::exists(fs::path(SQUAD_ASSET_DIR) / name)) << name;
}
#endif
