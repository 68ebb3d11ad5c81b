// The commander info panel inside the select popup: its layout, the stats
// by level and lock, the level-up and unlock for gold with the
// not-enough-gold question, achievements, the player's code, the feature
// notices, the seventh portrait's shared id and the card's done button.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/platform/DeviceLanguage.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/scene/Label.h"
#include "game/app/AppGlobals.h"
#include "game/data/CommanderCodes.h"
#include "game/data/LabelText.h"
#include "game/scenes/title/InappPending.h"
#include "tests/game/scenes/title/SelectFixture.h"

using eng::Point;
using Strings = std::vector<std::string>;
using namespace titletest;

namespace {

// The panel's button (120 x 50 here) is centred on (370, 101) in the popup.
const Point kUpgrade = InSelect(370, 101);
// The message popup's buttons on a 568 x 320 window.
const Point kMessageOk(284, 103);
const Point kMessageNo(177, 103);

// LabelInfo rows of the commander names, by kind index.
const int kNameRows[8] = {0, 1, 2, 3, 4, 5, 29, 30};

class InfoPanel : public SelectFixture {
protected:
    MainScene* title = nullptr;
    CommonInterface* popups = nullptr;

    // A returning player with `levels` and `gold`, the popup open with kind
    // index `selected` chosen, sounds and Java calls forgotten.
    void open(const std::vector<int>& levels, int gold, int selected = 0) {
        data->TutoSave(1);
        setLevels(levels);
        data->GSave(gold);
        data->RecentSelectCharSave(selected + 1);
        if (!title) {
            title = startWithInput();
            popups = CommonInterface::get_instance();
        } else {
            popups->DeletePopup();
            popups->DeleteCommanderSelectPopup();
            title->m_PopupState = PS_NONE;
        }
        openSelect();
        audio().clear();
        java().clear();
    }
    void touchDown(Point p) {
        engine().touchDown(p);
        engine().step();
    }
    void touchUp(Point p) {
        engine().touchUp(p);
        engine().step();
    }
    void upgrade() {
        touchDown(kUpgrade);
        touchUp(kUpgrade);
    }
    static eng::Sprite* sprite(const ImageDraw* d) { return d->m_Sprite; }
    static float scaleOf(const ImageDraw* d) { return d->m_Sprite->getScale(); }

    // The five stat texts in table order.
    Strings stats() const {
        return {textOf(popups->m_InfoHp), textOf(popups->m_InfoAttack), textOf(popups->m_InfoSpeed),
                textOf(popups->m_InfoAllies), textOf(popups->m_InfoRescues)};
    }
    // Every outlined label of the panel says the same as its main label.
    void expectOutlinesAgree() const {
        const ImageLabel* labels[] = {popups->m_InfoName,   popups->m_InfoHp,     popups->m_InfoAttack,
                                      popups->m_InfoSpeed,  popups->m_InfoAllies, popups->m_InfoRescues,
                                      popups->m_UpgradePrice};
        for (const ImageLabel* l : labels)
            for (const eng::Label* shadow : l->m_Shadow) EXPECT_EQ(shadow->getString(), l->m_Label->getString());
    }
    static std::string nameOf(int k, int level, int lang = 1) {
        return "Lv" + std::to_string(level) + " " + LabelInfo[kNameRows[k] * 3 + lang];
    }
    std::vector<int> startOpacities() const {
        return {opacityOf(popups->m_StartButton), opacityOf(popups->m_Start10Button),
                opacityOf(popups->m_Start20Button)};
    }
    std::vector<int> levels() const {
        std::vector<int> l;
        for (int k = 0; k < 8; ++k) l.push_back(data->CLVLoad(k));
        return l;
    }
    std::string messageText() const { return textOf(popups->m_PopupText); }
};

}  // namespace

TEST_F(InfoPanel, IsBuiltOnThePopupBackgroundAsItsLayoutSays) {
    open({1}, 0);
    eng::Sprite* bg = sprite(popups->m_SelectBg);
    ASSERT_NE(popups->m_InfoPanel, nullptr);
    EXPECT_EQ(imageOf(popups->m_InfoPanel), "cmd_info.png");
    eng::Sprite* panel = sprite(popups->m_InfoPanel);
    EXPECT_EQ(panel->getParent(), bg);
    EXPECT_EQ(panel->getPosition(), Point(17, 60));
    EXPECT_EQ(panel->getAnchorPoint(), Point(0, 0));
    EXPECT_EQ(panel->getLocalZOrder(), 101);
    EXPECT_EQ(panel->getOpacity(), 255);
    // The button above the panel at the same z: it was made after it.
    eng::Sprite* button = sprite(popups->m_UpgradeButton);
    EXPECT_EQ(imageOf(popups->m_UpgradeButton), "button_lvup.png");
    EXPECT_EQ(button->getAnchorPoint(), Point(0.5f, 0.5f));
    const std::vector<eng::Node*>& children = bg->getChildren();
    EXPECT_LT(std::find(children.begin(), children.end(), panel), std::find(children.begin(), children.end(), button));
    const eng::Label* price = popups->m_UpgradePrice->m_Label;
    EXPECT_EQ(price->getString(), "200G");
    EXPECT_EQ(price->getAnchorPoint(), Point(0.5f, 0.5f));
    EXPECT_EQ(price->getLocalZOrder(), 103);
    EXPECT_EQ(price->getFontSize(), 14);

    struct Row {
        const char* what;
        const ImageLabel* label;
        Point at;
        std::string font;
    };
    const Row rows[] = {
        {"name", popups->m_InfoName, Point(25, 143), FontPath[1]},
        {"hit points", popups->m_InfoHp, Point(86, 127), FontPath[1]},
        {"attack", popups->m_InfoAttack, Point(86, 112), FontPath[1]},
        {"speed", popups->m_InfoSpeed, Point(86, 98), FontPath[1]},
        {"allies", popups->m_InfoAllies, Point(86, 83), FontPath[1]},
        {"rescues", popups->m_InfoRescues, Point(168, 69), FontPath[1]},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        ASSERT_NE(r.label, nullptr);
        const eng::Label* main = r.label->m_Label;
        // On the popup's background, not on the panel image.
        EXPECT_EQ(main->getParent(), bg);
        EXPECT_EQ(main->getPosition(), r.at);
        EXPECT_EQ(main->getAnchorPoint(), Point(0, 0.5f));
        EXPECT_EQ(main->getLocalZOrder(), 103);
        EXPECT_EQ(main->getFontName(), r.font);
        EXPECT_EQ(main->getFontSize(), 14);
        EXPECT_EQ(main->getOpacity(), 255);
        for (const eng::Label* shadow : r.label->m_Shadow) {
            EXPECT_EQ(shadow->getParent(), bg);
            EXPECT_EQ(shadow->getColor(), eng::Color3B(0, 0, 0));
        }
    }
    EXPECT_EQ(popups->m_InfoName->m_Label->getColor(), eng::Color3B(0, 255, 228));
    EXPECT_EQ(popups->m_InfoHp->m_Label->getColor(), eng::Color3B(255, 255, 255));
    EXPECT_EQ(textOf(popups->m_InfoName), nameOf(0, 1));
    expectOutlinesAgree();
}

TEST_F(InfoPanel, StatsFollowTheLevelAndTheLockBothWhenBuiltAndWhenRefreshed) {
    struct Case {
        int kind;
        int level;
        Strings stats;
    };
    // Rifle: hp 1000, attack 50, speed 128. Swat: 1090, 270, 147. Sniper:
    // 415, 450, 101 (415 / 10 truncates to 41). Fire: 1600, 11, 80 (11 / 10
    // is 1). Hitman: 280, 540, 94.
    const Case cases[] = {
        {0, 1, {"1000 (Next 1100)", "50 (Next 55)", "128", "3 (Next 3)", "0 (Next 0)"}},
        {0, 4, {"1300 (Next 1400)", "65 (Next 70)", "128", "4 (Next 5)", "0 (Next 1)"}},
        {0, 24, {"3300 (Next 3400)", "165 (Next 170)", "128", "14 (Next 15)", "4 (Next 5)"}},
        {0, 25, {"3400 (Next 3500)", "170 (Next 175)", "128", "15 (Next 15)", "5 (Next 5)"}},
        {0, 40, {"4900 (Next 5000)", "245 (Next 250)", "128", "22 (Next 23)", "5 (Next 5)"}},
        {1, 0, {"0 (Next 1090)", "0 (Next 270)", "147", "0 (Next 3)", "0 (Next 0)"}},
        {2, 2, {"456 (Next 497)", "495 (Next 540)", "101", "3 (Next 4)", "0 (Next 0)"}},
        {6, 3, {"1920 (Next 2080)", "13 (Next 14)", "80", "4 (Next 4)", "0 (Next 0)"}},
        {7, 0, {"0 (Next 280)", "0 (Next 540)", "94", "0 (Next 3)", "0 (Next 0)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind index " << c.kind << " at level " << c.level);
        std::vector<int> lv(8, 1);
        lv[c.kind] = c.level;
        open(lv, 0, c.kind);
        EXPECT_EQ(stats(), c.stats);
        EXPECT_EQ(textOf(popups->m_InfoName), nameOf(c.kind, c.level));
        // A touch beside everything refreshes the same commander.
        touchDown(kSelectEmpty);
        touchUp(kSelectEmpty);
        EXPECT_EQ(stats(), c.stats);
        EXPECT_EQ(textOf(popups->m_InfoName), nameOf(c.kind, c.level));
        EXPECT_EQ(imageOf(popups->m_UpgradeButton), c.level > 0 ? "button_lvup.png" : "button_unlock.png");
        expectOutlinesAgree();
    }
}

TEST_F(InfoPanel, ANewSelectionRewritesTheTextsInPlaceAndTheNameFollowsTheLanguage) {
    const struct {
        const char* language;
        int lang;
    } cases[] = {{"ko", 0}, {"en", 1}, {"ja", 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        eng::DeviceLanguage::setCurrent(c.language);
        open({3, 1}, 0);
        ImageLabel* name = popups->m_InfoName;
        ImageLabel* hp = popups->m_InfoHp;
        EXPECT_EQ(name->m_Label->getFontName(), FontPath[c.lang]);
        EXPECT_EQ(textOf(name), nameOf(0, 3, c.lang));
        touchDown(PortraitAt(1));
        touchUp(PortraitAt(1));
        // The same labels, with their fonts, places and colours.
        EXPECT_EQ(popups->m_InfoName, name);
        EXPECT_EQ(popups->m_InfoHp, hp);
        EXPECT_EQ(textOf(name), nameOf(1, 1, c.lang));
        EXPECT_EQ(name->m_Label->getFontName(), FontPath[c.lang]);
        EXPECT_EQ(name->m_Label->getColor(), eng::Color3B(0, 255, 228));
        EXPECT_EQ(name->m_Label->getPosition(), Point(25, 143));
        EXPECT_EQ(textOf(hp), "1090 (Next 1199)");
        EXPECT_EQ(hp->m_Label->getFontName(), FontPath[1]);
        expectOutlinesAgree();
    }
    // The names of the last two kinds come from their own rows.
    eng::DeviceLanguage::setCurrent("en");
    open({1, 1, 1, 1, 1, 1, 2, 5}, 0, 6);
    EXPECT_EQ(textOf(popups->m_InfoName), nameOf(6, 2));
    touchDown(PortraitAt(7));
    EXPECT_EQ(textOf(popups->m_InfoName), nameOf(7, 5));
}

TEST_F(InfoPanel, TheButtonPressesAtAnyOpacityAndShrinksBackWhenReleasedBesideIt) {
    open({1}, 1000);
    sprite(popups->m_UpgradeButton)->setOpacity(100);
    touchDown(kUpgrade);
    EXPECT_EQ(title->m_TouchButton, TB_UPGRADE);
    EXPECT_FLOAT_EQ(scaleOf(popups->m_UpgradeButton), 1.1f);
    EXPECT_EQ(audio().effects(), Strings({"button1.wav"}));
    touchUp(kSelectEmpty);
    EXPECT_EQ(title->m_TouchButton, TB_NONE);
    EXPECT_EQ(levels()[0], 1);
    EXPECT_EQ(data->GLoad(), 1000);
    // 0.2 s from 1.1 to 1: the release frame is the first of its 12.
    EXPECT_NEAR(scaleOf(popups->m_UpgradeButton), 1.1 - 0.1 / 12, 1e-4);
    engine().step(10);
    EXPECT_NEAR(scaleOf(popups->m_UpgradeButton), 1.0 + 0.1 / 12, 1e-4);
    engine().step();
    EXPECT_FLOAT_EQ(scaleOf(popups->m_UpgradeButton), 1.0f);

    // A press that began on another element does not upgrade either.
    touchDown(PortraitAt(0));
    touchUp(kUpgrade);
    EXPECT_EQ(levels()[0], 1);
    touchDown(kStart1);
    touchUp(kUpgrade);
    EXPECT_EQ(levels()[0], 1);
    EXPECT_EQ(title->m_LoadingImage, nullptr);
    EXPECT_TRUE(java().lines().empty());
}

// The panel is tested after the popup's own buttons: a touch-up that one of
// them answers leaves the panel's button alone, so a shrink back already
// under way runs on to its end on its own 0.2 s curve.
TEST_F(InfoPanel, TheButtonShrinksBackOnlyOnATouchUpThatReachesIt) {
    open({1}, 1000);
    touchDown(kUpgrade);
    touchUp(kSelectEmpty);  // frame 1 of the shrink
    engine().step(2);
    touchDown(kSelectBack);
    touchUp(kSelectBack);  // frame 5
    ASSERT_EQ(title->m_PopupState, PS_NONE);
    EXPECT_NEAR(scaleOf(popups->m_UpgradeButton), 1.1 - 0.1 * 5 / 12, 1e-4);
    engine().step(6);
    EXPECT_NEAR(scaleOf(popups->m_UpgradeButton), 1.1 - 0.1 * 11 / 12, 1e-4);
}

TEST_F(InfoPanel, ALevelUpWithExactlyThePriceStoresTheLevelSpendsTheGoldAndRefreshes) {
    open({1}, 200);
    upgrade();
    EXPECT_EQ(title->m_PopupState, PS_COMMANDER_SELECT);
    EXPECT_EQ(levels(), std::vector<int>({2, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(data->GLoad(), 0);
    EXPECT_EQ(textOf(title->m_GoldLabel), "0 G");
    for (const eng::Label* shadow : title->m_GoldLabel->m_Shadow) EXPECT_EQ(shadow->getString(), "0 G");
    // The panel, the button with its new price at scale 1, the portrait's label.
    EXPECT_EQ(textOf(popups->m_InfoName), nameOf(0, 2));
    EXPECT_EQ(stats(), Strings({"1100 (Next 1200)", "55 (Next 60)", "128", "3 (Next 4)", "0 (Next 0)"}));
    EXPECT_EQ(textOf(popups->m_UpgradePrice), "600G");
    EXPECT_FLOAT_EQ(scaleOf(popups->m_UpgradeButton), 1.0f);
    EXPECT_EQ(textOf(popups->m_CmdLevel[0]), "Lv.2");
    for (const eng::Label* shadow : popups->m_CmdLevel[0]->m_Shadow) EXPECT_EQ(shadow->getString(), "Lv.2");
    expectOutlinesAgree();
    // The player's code goes to the game service; nothing else.
    EXPECT_EQ(java().lines(), Strings({"isGPGSupported()Z", "submitScoreToLeaderboard4(I)V 201"}));
    EXPECT_EQ(popups->m_PopupBg, nullptr);
    // The rest timer is not touched by a level-up.
    EXPECT_TRUE(data->CBestLoad(0));
}

TEST_F(InfoPanel, OneGoldShortAsksForTheShopAndChangesNothing) {
    struct Case {
        const char* what;
        std::vector<int> levels;
        int selected;
        int gold;
        const char* button;
        const char* price;
    };
    const Case cases[] = {
        {"level-up", {3}, 0, 1199, "button_lvup.png", "1200G"},
        {"unlock", {1, 1, 1, 1, 1, 0}, 5, 9999, "button_unlock.png", "10000G"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        open(c.levels, c.gold, c.selected);
        const Strings before = stats();
        const std::vector<int> levelsBefore = levels();
        const std::string counterBefore = textOf(title->m_GoldLabel);
        upgrade();
        EXPECT_EQ(title->m_PopupState, PS_NO_GOLD);
        ASSERT_NE(popups->m_PopupBg, nullptr);
        EXPECT_EQ(popups->m_PopupBg->m_Sprite->getParent(), title);
        EXPECT_EQ(messageText(), LabelWarningText[PM_NOT_ENOUGH_GOLD * 3 + 1]);
        EXPECT_NE(popups->m_PopupYes, nullptr);
        EXPECT_EQ(levels(), levelsBefore);
        EXPECT_EQ(data->GLoad(), c.gold);
        EXPECT_EQ(textOf(title->m_GoldLabel), counterBefore);
        EXPECT_EQ(stats(), before);
        EXPECT_EQ(imageOf(popups->m_UpgradeButton), c.button);
        EXPECT_EQ(textOf(popups->m_UpgradePrice), c.price);
        EXPECT_TRUE(java().lines().empty());
        engine().step(12);
        EXPECT_FLOAT_EQ(scaleOf(popups->m_UpgradeButton), 1.0f);

        // Its no answer returns to the unchanged popup; with the gold it
        // lacked the same button then goes through.
        engine().step(12);  // the question's pop-in
        tap(kMessageNo);
        EXPECT_EQ(title->m_PopupState, PS_COMMANDER_SELECT);
        engine().step(31);  // the brief input lock
        data->GSave(c.gold + 1);
        upgrade();
        EXPECT_EQ(data->GLoad(), 0);
        EXPECT_EQ(levels()[c.selected], levelsBefore[c.selected] + 1);
    }
}

TEST_F(InfoPanel, AnUnlockStartsTheRestLightsThePortraitEnablesTheStartsAndClosesTheCard) {
    data->WaveSave(12);
    open({2, 1, 0, 0}, 1500);
    touchDown(PortraitAt(2));  // locked: selected, its card at once
    touchUp(PortraitAt(2));
    ASSERT_NE(popups->m_InfoCard, nullptr);
    EXPECT_EQ(startOpacities(), std::vector<int>({100, 100, 100}));
    upgrade();
    EXPECT_EQ(title->m_PopupState, PS_COMMANDER_SELECT);
    EXPECT_EQ(levels(), std::vector<int>({2, 1, 1, 0, 0, 0, 0, 0}));
    EXPECT_EQ(data->GLoad(), 500);
    EXPECT_EQ(textOf(title->m_GoldLabel), "500 G");
    EXPECT_EQ(imageOf(popups->m_UpgradeButton), "button_lvup.png");
    EXPECT_EQ(textOf(popups->m_UpgradePrice), "200G");
    EXPECT_EQ(textOf(popups->m_InfoName), nameOf(2, 1));
    EXPECT_EQ(stats(), Strings({"415 (Next 456)", "450 (Next 495)", "101", "3 (Next 3)", "0 (Next 0)"}));
    eng::Sprite* portrait = sprite(popups->m_CmdPortrait[2]);
    EXPECT_EQ(portrait->getColor(), eng::Color3B(255, 255, 255));
    EXPECT_EQ(textOf(popups->m_CmdLevel[2]), "Lv.1");
    EXPECT_EQ(popups->m_CmdLevel[2]->m_Label->getOpacity(), 255);
    for (const eng::Label* shadow : popups->m_CmdLevel[2]->m_Shadow) {
        EXPECT_EQ(shadow->getString(), "Lv.1");
        EXPECT_EQ(shadow->getOpacity(), 255);
        EXPECT_EQ(shadow->getColor(), eng::Color3B(100, 11, 1));
    }
    EXPECT_EQ(startOpacities(), std::vector<int>({255, 255, 100}));
    EXPECT_EQ(popups->m_InfoCard, nullptr);
    EXPECT_EQ(popups->m_InfoDoneButton, nullptr);
    // No code, no achievement (two kinds are still locked), no notice.
    EXPECT_TRUE(java().lines().empty());
    EXPECT_EQ(popups->m_PopupBg, nullptr);
    // Its first best-condition charge comes two hours later.
    clock().advance(7200);
    EXPECT_FALSE(data->CBestLoad(2));
    EXPECT_EQ(data->CBestBattleLoad(2), 0);
    clock().advance(1);
    EXPECT_TRUE(data->CBestLoad(2));
    // With the card gone, the portraits answer again.
    touchDown(PortraitAt(0));
    EXPECT_EQ(m_WhoSelect, 1);
}

TEST_F(InfoPanel, UnlockingTheLastLockedCommanderUnlocksTheAchievementAndEnablesTheStartsByTheBestWave) {
    struct Case {
        int bestWave;
        std::vector<int> opacities;
    };
    const Case cases[] = {{0, {255, 100, 100}}, {10, {255, 255, 100}}, {20, {255, 255, 255}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "best wave " << c.bestWave);
        data->WaveSave(c.bestWave);
        open({1, 1, 1, 1, 1, 1, 1, 0}, 500000);
        touchDown(PortraitAt(7));
        touchUp(PortraitAt(7));
        ASSERT_NE(popups->m_InfoCard, nullptr);
        upgrade();
        EXPECT_EQ(levels()[7], 1);
        EXPECT_EQ(data->GLoad(), 0);
        EXPECT_EQ(java().lines(),
                  Strings({"isGPGSupported()Z", "openAchievement(I)V 15", "updateAchievement(I)V 100"}));
        EXPECT_EQ(startOpacities(), c.opacities);
        EXPECT_EQ(popups->m_InfoCard, nullptr);
        // A total of 8 announces nothing, and an unlock never does.
        EXPECT_EQ(title->m_PopupState, PS_COMMANDER_SELECT);
    }
}

TEST_F(InfoPanel, ReachingLevelThirtyUnlocksThatCommandersAchievementOnce) {
    struct Case {
        int kind;
        int from;
        Strings calls;
    };
    const Case cases[] = {
        {0, 29, {"isGPGSupported()Z", "openAchievement(I)V 16", "updateAchievement(I)V 100", "isGPGSupported()Z",
                 "submitScoreToLeaderboard4(I)V 3001"}},
        {0, 30, {"isGPGSupported()Z", "submitScoreToLeaderboard4(I)V 3101"}},
        {7, 29, {"isGPGSupported()Z", "openAchievement(I)V 23", "updateAchievement(I)V 100", "isGPGSupported()Z",
                 "submitScoreToLeaderboard4(I)V 201"}},
        {7, 28, {"isGPGSupported()Z", "submitScoreToLeaderboard4(I)V 201"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind index " << c.kind << " from level " << c.from);
        // The others at 2, so the totals announce nothing.
        std::vector<int> lv(8, 2);
        lv[c.kind] = c.from;
        open(lv, 1000000, c.kind);
        upgrade();
        EXPECT_EQ(levels()[c.kind], c.from + 1);
        EXPECT_EQ(java().lines(), c.calls);
        EXPECT_EQ(title->m_PopupState, PS_COMMANDER_SELECT);
    }
}

TEST_F(InfoPanel, ThePlayersCodeComesFromTheNeighbourScanWithTheTieRule) {
    struct Case {
        const char* what;
        std::vector<int> levels;
        int raised;
        int code;
    };
    const Case cases[] = {
        {"a tie picks the raised swat", {5, 4}, 1, 502},
        {"the scan picks the sniper, not the highest rifle", {9, 1, 3}, 0, 303},
        {"no tie: the rifle stands", {3, 1}, 1, 301},
        {"a tie may pick a kind the scan never reaches", {2, 2, 2, 2, 2, 2, 2, 1}, 7, 208},
        {"the scan's pick above the raised one", {1, 1, 6, 1}, 3, 603},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        open(c.levels, 1000000, c.raised);
        upgrade();
        EXPECT_EQ(java().lines(),
                  Strings({"isGPGSupported()Z", "submitScoreToLeaderboard4(I)V " + std::to_string(c.code)}));
    }
}

TEST_F(InfoPanel, ALevelUpToEachMilestoneTotalAnnouncesItsFeature) {
    struct Case {
        int total;  // the sum of the levels after the level-up
        int message;
    };
    const Case cases[] = {
        {5, PM_FIELD_WIDENED}, {10, PM_MUD},        {20, PM_CONTAMINATION}, {30, PM_CLOUDY},
        {40, PM_FIRE_TRAP},    {50, PM_FIELD_WIDER}, {60, PM_WINDY},        {70, PM_FIELD_WIDEST},
        {4, -1},               {6, -1},             {11, -1},              {69, -1},
        {71, -1},              {80, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "total " << c.total);
        // The swat is raised; the rifle carries the rest of the total.
        open({c.total - 2, 1}, 1000000, 1);
        upgrade();
        EXPECT_EQ(levels()[1], 2);
        if (c.message < 0) {
            EXPECT_EQ(title->m_PopupState, PS_COMMANDER_SELECT);
            EXPECT_EQ(popups->m_PopupBg, nullptr);
            continue;
        }
        EXPECT_EQ(title->m_PopupState, PS_FEATURE_NOTICE);
        ASSERT_NE(popups->m_PopupBg, nullptr);
        EXPECT_EQ(messageText(), LabelWarningText[c.message * 3 + 1]);
        EXPECT_EQ(popups->m_PopupYes, nullptr);  // one OK button
        // The notice comes after the code.
        EXPECT_EQ(java().lines().back().rfind("submitScoreToLeaderboard4", 0), 0u);
    }
    // Its OK returns to the select popup.
    open({8, 1}, 1000000, 1);
    upgrade();
    engine().step(24);
    tap(kMessageOk);
    EXPECT_EQ(title->m_PopupState, PS_COMMANDER_SELECT);
}

TEST_F(InfoPanel, AnUnlockToAMilestoneTotalAnnouncesNothingNorDoesTheNextLevelUp) {
    open({9, 0}, 1000000, 1);
    touchDown(PortraitAt(1));  // the locked swat's card goes with the unlock
    touchUp(PortraitAt(1));
    upgrade();
    EXPECT_EQ(TotalCommanderLevel(), 10);
    EXPECT_EQ(title->m_PopupState, PS_COMMANDER_SELECT);
    EXPECT_EQ(popups->m_PopupBg, nullptr);
    EXPECT_TRUE(java().lines().empty());
    upgrade();
    EXPECT_EQ(TotalCommanderLevel(), 11);
    EXPECT_EQ(title->m_PopupState, PS_COMMANDER_SELECT);
    EXPECT_EQ(popups->m_PopupBg, nullptr);
    EXPECT_EQ(java().lines(), Strings({"isGPGSupported()Z", "submitScoreToLeaderboard4(I)V 901"}));
}

// The seventh portrait records the button's id (TB_PORTRAIT + 6 = 9).
TEST_F(InfoPanel, PressingTheSeventhPortraitAndReleasingOverTheButtonUpgradesTheSeventhKind) {
    struct Case {
        const char* what;
        int fireLevel;
        bool cardAfterPress;
    };
    const Case cases[] = {{"level-up", 3, false}, {"unlock", 0, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        open({1, 1, 1, 1, 1, 1, c.fireLevel}, 1000000);
        touchDown(PortraitAt(6));
        EXPECT_EQ(title->m_TouchButton, TB_UPGRADE);
        EXPECT_EQ(m_WhoSelect, 7);
        EXPECT_EQ(popups->m_InfoCard != nullptr, c.cardAfterPress);
        touchUp(kUpgrade);
        EXPECT_EQ(levels()[6], c.fireLevel + 1);
        EXPECT_EQ(levels()[0], 1);
        EXPECT_EQ(popups->m_InfoCard, nullptr);
        EXPECT_EQ(textOf(popups->m_InfoName), nameOf(6, c.fireLevel + 1));
    }
}

TEST_F(InfoPanel, TheButtonStillAnswersWhileACardIsOpenAndALevelUpKeepsTheCard) {
    open({2}, 600);
    touchDown(PortraitAt(0));  // the selected rifle: its card
    touchUp(PortraitAt(0));
    ASSERT_NE(popups->m_InfoCard, nullptr);
    upgrade();
    EXPECT_EQ(levels()[0], 3);
    EXPECT_NE(popups->m_InfoCard, nullptr);
    EXPECT_NE(popups->m_InfoDoneButton, nullptr);
}

// The done-button test runs after the portrait pass of the same touch, so a
// card the touch has just opened closes again when the touch lies on its
// done button as well.
TEST_F(InfoPanel, ATouchOnBothAPortraitAndTheDoneButtonOpensAndClosesTheCard) {
    open({1, 1}, 0, 1);
    sprite(popups->m_CmdPortrait[1])->setPosition(Point(408, 250));
    touchDown(kCardDone);  // inside the moved portrait: the selected one
    EXPECT_EQ(title->m_TouchButton, TB_PORTRAIT + 1);
    EXPECT_EQ(popups->m_InfoCard, nullptr);
    EXPECT_EQ(popups->m_InfoDoneButton, nullptr);
    touchUp(kCardDone);
}

TEST_F(InfoPanel, AQuestionThatCannotOpenLeavesThePopupAnswering) {
    open({3, 1}, 100, 1);
    // A message still shrinking away refuses the next one.
    popups->CreatePopup(title, PM_PLAY_ALONE);
    popups->ClosePopup();
    upgrade();
    EXPECT_EQ(title->m_PopupState, PS_COMMANDER_SELECT);
    engine().step(12);
    EXPECT_EQ(popups->m_PopupBg, nullptr);
    EXPECT_EQ(levels()[1], 1);
    // The level-up still goes through when its notice is refused: the
    // title does not wait on a message that is not there.
    data->GSave(200);
    popups->CreatePopup(title, PM_PLAY_ALONE);
    popups->ClosePopup();
    upgrade();  // total 5
    EXPECT_EQ(levels()[1], 2);
    EXPECT_EQ(title->m_PopupState, PS_COMMANDER_SELECT);
    engine().step(12);
    upgrade();  // the popup answers on, now with too little gold
    EXPECT_EQ(title->m_PopupState, PS_NO_GOLD);
}

TEST_F(InfoPanel, ThePanelGoesWithThePopupAndIsBuiltAnewWhenItOpensAgain) {
    open({1}, 0);
    touchDown(kSelectBack);
    touchUp(kSelectBack);
    engine().step(12);
    const void* handles[] = {popups->m_InfoPanel.get(), popups->m_UpgradeButton.get(), popups->m_UpgradePrice.get(),
                             popups->m_InfoName.get(), popups->m_InfoHp.get(), popups->m_InfoAttack.get(),
                             popups->m_InfoSpeed.get(), popups->m_InfoAllies.get(), popups->m_InfoRescues.get(),
                             popups->m_InfoCard.get(), popups->m_InfoDoneButton.get()};
    for (const void* h : handles) EXPECT_EQ(h, nullptr);
    // Opened again with a new level, the new panel shows it.
    data->CLVSave(0, 7);
    openSelect();
    ASSERT_NE(popups->m_InfoPanel, nullptr);
    EXPECT_EQ(textOf(popups->m_InfoName), nameOf(0, 7));
    EXPECT_EQ(textOf(popups->m_UpgradePrice), "5600G");
}

// Absurd stored numbers (an edited store) read within what the game stores,
// so nothing the title computes with them overflows: the panel's stats and
// price, the level sum, the shop's gold packs, a purchase and the credit of
// waiting bucks packs. (The sanitizer build stops at any signed overflow.)
TEST_F(InfoPanel, AbsurdStoredNumbersComputeWithoutOverflow) {
    open(std::vector<int>(8, 2147483647), 0);
    eng::KeyValueStore& store = eng::KeyValueStore::shared();
    store.setText("QVXoinviubqubaxq", "MjE0NzQ4MzY0Nw==");                   // gold 2147483647
    store.setText("nihncvubqubugyhqvgyhbqv1311dd1dsa", "MjE0NzQ4MzY0Nw==");  // bucks as much
    for (int pack = 1; pack <= 3; ++pack) store.setInt(InappPending::StoredKey(pack), 2147483647);
    const int maxLevel = DataManager::kMaxCommanderLevel;
    popups->CreateCommanderInfo(0);
    EXPECT_EQ(nameOf(0, maxLevel), textOf(popups->m_InfoName));
    upgrade();  // the next level costs more than the gold held
    EXPECT_EQ(data->CLVLoad(0), maxLevel);
    EXPECT_EQ(title->m_PopupState, PS_NO_GOLD);

    EXPECT_EQ(TotalCommanderLevel(), 8 * maxLevel);
    popups->DeletePopup();
    title->m_PopupState = PS_SHOP;
    engine().writePng("button_shopgold.png", 190, 50);
    popups->CreateShopPopup(title);
    engine().step();  // the title credits the waiting packs, up to the most it stores
    EXPECT_EQ(data->CLoad(), DataManager::kMaxCurrency);
    for (int pack = 1; pack <= 3; ++pack) EXPECT_EQ(store.getInt(InappPending::StoredKey(pack)), 0);
    touchDown(Point(184, 100));  // gold pack 2 for 1000 bucks
    touchUp(Point(184, 100));
    EXPECT_EQ(data->CLoad(), DataManager::kMaxCurrency - 1000);
    EXPECT_EQ(data->GLoad(), DataManager::kMaxCurrency);
}
