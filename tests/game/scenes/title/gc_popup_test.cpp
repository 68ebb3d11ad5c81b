// The game-services popup: achievements, leaderboards with the player's
// records, and its closing.
#include <string>
#include <vector>

#include "game/data/DataManager.h"
#include "game/scenes/title/CommonInterface.h"
#include "tests/game/scenes/title/TitleFixture.h"

using eng::Point;
using Strings = std::vector<std::string>;

namespace {

// Window points of the title's game-services button and of the popup's
// buttons (the popup's origin lies at (144, 30) on a 568 x 320 window).
const Point kGameServicesButton(374, 35);
// Each point is the popup's origin plus the button's place on the background. The back button
// hangs by its bottom edge at (140, 5), so that edge lies at window y 35 and the tap lands 22
// points above it.
const Point kBack(284, 57);
// (140, 160) on the background plus the origin (144, 30) gives (284, 190); moving the button means
// moving this point with it.
const Point kAchievements(284, 190);
const Point kLeaderboards(284, 120);

// Starts each test on a running title with an empty Java call log, so the lines a test compares
// come from its own taps.
class GameServicesPopup : public titletest::TitleFixture {
protected:
    MainScene* title = nullptr;
    CommonInterface* popups = nullptr;
    DataManager* data = nullptr;

    void SetUp() override {
        data = DataManager::get_instance();
        title = startLaterTitle();
        // Taps sent before the title takes input would be lost, so the steps come before any test
        // body.
        engine().step(30);  // input is back
        popups = CommonInterface::get_instance();
        // Cleared last, so that calls made while the title starts do not count.
        java().clear();
    }
    void open() {
        tap(kGameServicesButton);
        engine().step(24);  // popped in
    }
    // The whole log of one leaderboards press, in order. The support question and openLeaderboard
    // stand both before and after the five submissions, and the wave goes to board 5 before the
    // commander code goes to board 4.
    static Strings leaderboardCalls(int highScore, int multiKill, int totalKill, int wave, int info) {
        return {"isGPGSupported()Z",
                "openLeaderboard(I)V 0",
                "submitScoreToLeaderboard1(I)V " + std::to_string(highScore),
                "submitScoreToLeaderboard2(I)V " + std::to_string(multiKill),
                "submitScoreToLeaderboard3(I)V " + std::to_string(totalKill),
                "submitScoreToLeaderboard5(I)V " + std::to_string(wave),
                "submitScoreToLeaderboard4(I)V " + std::to_string(info),
                "isGPGSupported()Z",
                "openLeaderboard(I)V 0",
                "openLeaderboardUI()V"};
    }
};

}  // namespace

TEST_F(GameServicesPopup, TheButtonOpensTheSmallTableWithItsThreeButtons) {
    tap(kGameServicesButton);
    EXPECT_EQ(title->m_PopupState, PS_GAMECENTER);
    ASSERT_NE(popups->m_GCBg, nullptr);
    eng::Sprite* bg = popups->m_GCBg->m_Sprite;
    EXPECT_EQ(popups->m_Parent, title);
    EXPECT_EQ(bg->getParent(), title);
    EXPECT_EQ(imageOf(popups->m_GCBg), "tablesmall_background.png");
    EXPECT_EQ(bg->getPosition(), Point(284, 160));
    EXPECT_EQ(bg->getLocalZOrder(), 100);
    // Checked before any further step: the pop-in is still growing the background, and 24 steps
    // later it has its full size.
    EXPECT_LT(bg->getScale(), 1.0f);
    engine().step(24);
    EXPECT_FLOAT_EQ(bg->getScale(), 1.0f);
    // Opening the popup asks the Java side nothing; the calls wait for a press.
    EXPECT_TRUE(java().lines().empty());

    struct Element {
        const char* what;
        ImageDraw* holder;
        const char* image;
        Point position;
        Point anchor;
        int z;
    };
    // Positions are in the background's own space, because all four are its children. The back
    // button is anchored at its bottom middle, the others at their centre.
    const Element elements[] = {
        {"title", popups->m_GCTitle, "gamecenter_title.png", Point(140, 235), Point(0.5f, 0.5f), 100},
        {"achievements", popups->m_GCButton[0], "button_achievements_and.png", Point(140, 160), Point(0.5f, 0.5f),
         101},
        {"leaderboards", popups->m_GCButton[1], "button_leaderboards_and.png", Point(140, 90), Point(0.5f, 0.5f),
         101},
        {"back", popups->m_GCBackButton, "button_back.png", Point(140, 5), Point(0.5f, 0), 100},
    };
    ASSERT_EQ(bg->getChildrenCount(), 4u);
    for (size_t i = 0; i < 4; ++i) {
        const Element& e = elements[i];
        SCOPED_TRACE(e.what);
        ASSERT_NE(e.holder, nullptr);
        eng::Sprite* s = e.holder->m_Sprite;
        EXPECT_EQ(s->getParent(), bg);
        EXPECT_EQ(imageOf(e.holder), e.image);
        EXPECT_EQ(s->getPosition(), e.position);
        EXPECT_EQ(s->getAnchorPoint(), e.anchor);
        EXPECT_EQ(s->getLocalZOrder(), e.z);
        EXPECT_EQ(s->getOpacity(), 255);
    }
}

TEST_F(GameServicesPopup, AchievementsAsksForSupportThenShowsThemAndTheButtonsStayUsable) {
    open();
    tap(kAchievements);
    EXPECT_EQ(java().lines(), Strings({"isGPGSupported()Z", "showAchievements()V"}));
    tap(kAchievements);
    // The log was not cleared in between, so two presses of two calls each make four lines.
    EXPECT_EQ(java().lines().size(), 4u);
    EXPECT_EQ(title->m_PopupState, PS_GAMECENTER);
    EXPECT_NE(popups->m_GCBg, nullptr);
    // Unsupported game services change nothing.
    setGPGSupported(false);
    java().clear();
    tap(kAchievements);
    // The same two lines as with support: the answer to isGPGSupported does not hold back
    // showAchievements.
    EXPECT_EQ(java().lines(), Strings({"isGPGSupported()Z", "showAchievements()V"}));
}

TEST_F(GameServicesPopup, LeaderboardsSubmitEveryRecordInOrderThenShowTheBoards) {
    data->HighScoreSave(12345);
    data->MultiKillSave(17);
    data->WaveSave(23);
    data->TotalKillSave(4321);
    // The last value expected below, 604, is level times 100 plus kind: kind 4 at level 6.
    setLevels({1, 4, 3, 6, 2, 1});
    open();
    java().clear();
    tap(kLeaderboards);
    EXPECT_EQ(java().lines(), leaderboardCalls(12345, 17, 4321, 23, 604));
    // Every press submits again.
    java().clear();
    tap(kLeaderboards);
    EXPECT_EQ(java().lines(), leaderboardCalls(12345, 17, 4321, 23, 604));
    EXPECT_EQ(title->m_PopupState, PS_GAMECENTER);
}

TEST_F(GameServicesPopup, TheCommanderCodeComesFromTheNeighbourScanOfTheFirstSixKinds) {
    struct Case {
        const char* what;
        std::vector<int> levels;
        int info;
    };
    // In {5, 1, 2} kind 3 wins with level 2 because it rises above its neighbour's 1, although
    // kind 1 has level 5: 2 * 100 + 3 = 203. In the last case nothing rises within the first six,
    // so kind 1 stays: 201.
    const Case cases[] = {
        {"only the rifle", {1}, 101},
        {"rises and falls", {1, 4, 3, 6, 2, 1}, 604},
        {"not the highest level", {5, 1, 2}, 203},
        {"kinds 7 and 8 never count", {2, 1, 1, 1, 1, 1, 30, 40}, 201},
    };
    // Opened once for all cases: the levels are read at the press, not when the popup is built.
    open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        setLevels(c.levels);
        java().clear();
        tap(kLeaderboards);
        EXPECT_EQ(java().lines(), leaderboardCalls(0, 0, 0, 0, c.info));
    }
}

TEST_F(GameServicesPopup, AMethodTheJavaSideLacksIsSkippedAndTheOthersStillRun) {
    leaveOut("submitScoreToLeaderboard2", "(I)V");
    leaveOut("isGPGSupported", "()Z");
    open();
    tap(kLeaderboards);
    // Nothing was saved, so the four records go out as 0 and the commander is the level 1 rifle,
    // 101.
    Strings expected = leaderboardCalls(0, 0, 0, 0, 101);
    Strings kept;
    // rfind with position 0 matches at the start of the line alone. Of the ten lines, one
    // submission and both support questions drop out, which leaves seven in their old order.
    for (const std::string& line : expected)
        if (line.rfind("submitScoreToLeaderboard2", 0) != 0 && line != "isGPGSupported()Z") kept.push_back(line);
    EXPECT_EQ(java().lines(), kept);
}

TEST_F(GameServicesPopup, AchievementsPressedAndReleasedOverLeaderboardsDoesNothing) {
    open();
    // The press picks the button and enlarges it; the release elsewhere must trigger neither
    // button, and the steps after it let the scale return to 1.
    engine().touchDown(kAchievements);
    engine().step();
    EXPECT_EQ(title->m_TouchButton, TB_ACHIEVEMENTS);
    EXPECT_FLOAT_EQ(popups->m_GCButton[0]->m_Sprite->getScale(), 1.1f);
    engine().touchUp(kLeaderboards);
    engine().step(13);
    EXPECT_TRUE(java().lines().empty());
    EXPECT_EQ(title->m_TouchButton, TB_NONE);
    EXPECT_FLOAT_EQ(popups->m_GCButton[0]->m_Sprite->getScale(), 1.0f);
    EXPECT_FLOAT_EQ(popups->m_GCButton[1]->m_Sprite->getScale(), 1.0f);
}

TEST_F(GameServicesPopup, BackButtonAndBackKeyCloseItWithoutALock) {
    struct Case {
        const char* what;
        bool key;
    };
    // The second round opens the popup again through the same button, so it also needs the first
    // close to have finished.
    for (const Case& c : {Case{"back button", false}, Case{"back key", true}}) {
        SCOPED_TRACE(c.what);
        open();
        if (c.key) {
            engine().keyRelease(eng::KeyCode::Back);
            engine().step();
        } else {
            tap(kBack);
        }
        // The state is free at once, while the background remains until its shrinking ends; the
        // holders become null after that.
        EXPECT_EQ(title->m_PopupState, PS_NONE);
        EXPECT_TRUE(input()->isEnabled());
        ASSERT_NE(popups->m_GCBg, nullptr);  // shrinking away
        // Pressed again while it closes, the button opens nothing.
        tap(kGameServicesButton);
        EXPECT_EQ(title->m_PopupState, PS_NONE);
        engine().step(10);
        EXPECT_EQ(popups->m_GCBg, nullptr);
        EXPECT_EQ(popups->m_GCTitle, nullptr);
        EXPECT_EQ(popups->m_GCBackButton, nullptr);
        EXPECT_EQ(popups->m_GCButton[0], nullptr);
        EXPECT_EQ(popups->m_GCButton[1], nullptr);
        EXPECT_TRUE(java().lines().empty());
    }
}

TEST_F(GameServicesPopup, CreateAndDeleteKeepToTheirPopup) {
    eng::Layer* other = eng::Layer::create();
    title->addChild(other);
    popups->CreateGCPopup(title);
    ImageDraw* bg = popups->m_GCBg;
    // A second create must keep the same holder, otherwise the first background would stay on
    // screen with nothing pointing to it.
    popups->CreateGCPopup(other);  // open already: only the parent changes
    EXPECT_EQ(popups->m_GCBg, bg);
    EXPECT_EQ(popups->m_Parent, other);
    // Unlike the closing by button, this clears the holder at once, without a step.
    popups->DeleteGCPopup();
    EXPECT_EQ(popups->m_GCBg, nullptr);
    // With no popup left, both deleting and closing must do nothing; the steps afterwards would
    // run any action they had wrongly started.
    popups->DeleteGCPopup();
    popups->CloseGCPopup();
    engine().step(20);
    EXPECT_EQ(popups->m_GCBg, nullptr);
}
