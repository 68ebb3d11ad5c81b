// The pause popup: its table, buttons and quest rows in the device's
// language, the finished quests, the pop-in and its removal.
#include <string>
#include <vector>

#include "game/data/LabelText.h"
#include "game/scenes/battle/BattleGlobals.h"
#include "tests/game/scenes/battle/BattleInputFixture.h"

using eng::Point;

namespace {

// Calling pause() starts a new battle, so a test that wants a second popup in the same battle uses
// pauseByButton() instead, and one that calls pause() again leaves the old battle first.
class PausePopup : public battletest::BattleInput {
protected:
    // A battle in play, paused by its button.
    void pause() {
        startWithInput();
        pauseByButton();
        // The assertion returns from the function on failure, which is why pause() has to return
        // void.
        ASSERT_NE(hud()->m_PauseTable, nullptr);
    }
};

}  // namespace

TEST_F(PausePopup, TheTableHoldsTheTitleAndTheTwoButtonsAndPopsIn) {
    pause();
    InGameInterface* top = hud();
    eng::Sprite* table = top->m_PauseTable->m_Sprite;
    EXPECT_EQ(table->getParent(), top);
    EXPECT_EQ(imageOf(top->m_PauseTable), "table_background.png");
    EXPECT_EQ(table->getPosition(), Point(284, 160));
    EXPECT_EQ(table->getAnchorPoint(), Point(0.5f, 0.5f));
    EXPECT_EQ(table->getLocalZOrder(), 30);
    // While the popup is up the pause button is dimmed to 100; taking the popup down brings it
    // back to 255.
    EXPECT_EQ(top->m_PauseButton->m_Sprite->getOpacity(), 100);

    struct Element {
        const char* what;
        ImageDraw* holder;
        const char* image;
        Point anchor;
        Point position;
    };
    // Positions are in the table's own space, since the table is the parent. Resume is anchored at
    // its bottom right corner and quit at its bottom left, each 5 above the bottom; the title and
    // rows are centred on x 230, midway between 5 and 455. The rows step down by 40.
    const Element elements[] = {
        {"title", top->m_PauseTitle, "title_pause.png", Point(0.5f, 0.5f), Point(230, 230)},
        {"resume", top->m_ResumeButton, "button_resume.png", Point(1, 0), Point(455, 5)},
        {"quit", top->i_QuitBt, "button_quit.png", Point(0, 0), Point(5, 5)},
        {"row 0", top->m_PauseQuestRow[0], "list_friend.png", Point(0.5f, 0.5f), Point(230, 190)},
        {"row 1", top->m_PauseQuestRow[1], "list_friend.png", Point(0.5f, 0.5f), Point(230, 150)},
        {"row 2", top->m_PauseQuestRow[2], "list_friend.png", Point(0.5f, 0.5f), Point(230, 110)},
    };
    for (const Element& e : elements) {
        SCOPED_TRACE(e.what);
        ASSERT_NE(e.holder, nullptr);
        EXPECT_EQ(e.holder->m_Sprite->getParent(), table);
        EXPECT_EQ(imageOf(e.holder), e.image);
        EXPECT_EQ(e.holder->m_Sprite->getAnchorPoint(), e.anchor);
        EXPECT_EQ(e.holder->m_Sprite->getPosition(), e.position);
        EXPECT_EQ(e.holder->m_Sprite->getLocalZOrder(), 31);
    }

    // The pop-in: from nothing to full size in 0.4 s with a bounce; a touch
    // meanwhile is judged against the full-size layout.
    EXPECT_LT(table->getScale(), 0.1f);
    // The table is still almost invisible here, yet the tap on the full-size position of the
    // resume button has to resume the battle.
    tap(onTableButton(top->m_ResumeButton));
    EXPECT_EQ(battle()->m_GameState, GAME_PLAY);
    pauseByButton();
    // The resume took the first table away, so the pointer must be read again before the second
    // pop-in is measured.
    table = hud()->m_PauseTable->m_Sprite;
    // At 60 frames a second 0.4 s is 24 frames. The touch-up frame is the first, these 22 make 23,
    // and the single step below completes the 24.
    engine().step(22);  // 0.4 s from the frame of the touch-up, less a frame
    EXPECT_LT(table->getScale(), 1.0f);
    engine().step(1);
    EXPECT_FLOAT_EQ(table->getScale(), 1.0f);
}

TEST_F(PausePopup, TheQuestRowsShowTextProgressAndRewardInTheDeviceLanguage) {
    struct Language {
        const char* code;
        int index;
    };
    // The index is the language's column in the text tables and in FontPath. French has no column
    // of its own and gets the English one.
    const Language languages[] = {{"ko", 0}, {"en", 1}, {"ja", 2}, {"fr", 1}};
    const eng::Color3B done(255, 90, 90);
    for (const Language& l : languages) {
        SCOPED_TRACE(l.code);
        // The language is set before pause() starts the battle, so every label under test is built
        // with it in force.
        eng::DeviceLanguage::setCurrent(l.code);
        // The fields are kind, goal and progress.
        quest_data[0] = {5, 10, 12};   // past its goal
        quest_data[1] = {20, 7, 3};
        quest_data[2] = {9, 100, 0};
        pause();
        InGameInterface* top = hud();
        eng::Sprite* table = top->m_PauseTable->m_Sprite;
        const char* const* tables[3] = {LabelQuestText1, LabelQuestText2, LabelQuestText3};
        // A finished quest reads "Done" without its reward. The others show progress over goal
        // and, on a second line, the reward of their slot.
        const char* progress[3] = {"Done", "3/7\n1000 G", "0/100\n5000 G"};
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE("row " + std::to_string(i));
            const float y = 190.0f - 40.0f * static_cast<float>(i);
            ImageLabel* text = top->m_PauseQuestText[i];
            ImageLabel* reward = top->m_PauseQuestReward[i];
            ASSERT_NE(text, nullptr);
            ASSERT_NE(reward, nullptr);
            // Kinds count from 1 and take three entries each: kind 5 in Japanese is entry 4 * 3 +
            // 2 = 14. All five strings must agree, so a copy of the text left behind would fail.
            EXPECT_EQ(textsOf(text),
                      std::vector<std::string>(5, tables[i][(quest_data[i].kind - 1) * 3 + l.index]));
            EXPECT_EQ(textsOf(reward), std::vector<std::string>(5, progress[i]));
            for (const ImageLabel* label : {text, reward}) {
                EXPECT_EQ(label->m_Label->getParent(), table);
                EXPECT_EQ(label->m_Label->getFontName(), FontPath[l.index]);
                EXPECT_FLOAT_EQ(label->m_Label->getFontSize(), 16.0f);
                EXPECT_EQ(label->m_Label->getLocalZOrder(), 32);
                // One comparison checks both directions: row 0 must have the finished colour, the
                // other two must not.
                EXPECT_EQ(colourOf(label) == done, i == 0);
                EXPECT_EQ(label->m_Shadow[0]->getColor(), eng::Color3B::BLACK);
            }
            // The text grows rightwards from x 30 and the reward leftwards from x 425, whatever
            // their length in each language.
            EXPECT_EQ(text->m_Label->getAnchorPoint(), Point(0, 0.5f));
            EXPECT_EQ(text->m_Label->getPosition(), Point(30, y));
            EXPECT_EQ(reward->m_Label->getAnchorPoint(), Point(1, 0.5f));
            EXPECT_EQ(reward->m_Label->getPosition(), Point(425, y));
        }
        leaveBattle();
        engine().step();
    }
}

TEST_F(PausePopup, ResumeRemovesItAllAndTheNextPauseShowsTheProgressReachedMeanwhile) {
    quest_data[1] = {20, 7, 3};
    pause();
    InGameInterface* top = hud();
    const size_t onHudPaused = top->getChildrenCount();
    tap(onTableButton(top->m_ResumeButton));
    EXPECT_EQ(top->m_PauseTable, nullptr);
    EXPECT_EQ(top->m_PauseTitle, nullptr);
    EXPECT_EQ(top->i_QuitBt, nullptr);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(top->m_PauseQuestRow[i], nullptr);
        EXPECT_EQ(top->m_PauseQuestText[i], nullptr);
        EXPECT_EQ(top->m_PauseQuestReward[i], nullptr);
    }
    EXPECT_EQ(top->getChildrenCount(), onHudPaused - 1);  // only the table was on the HUD itself

    // The rows are rebuilt from quest_data at each pause. Progress equal to the goal, 7 of 7,
    // already counts as finished.
    quest_data[1].progress = 7;
    pauseByButton();
    EXPECT_EQ(textOf(top->m_PauseQuestReward[1]), "Done");
}

TEST_F(PausePopup, ItsRemovalMakesThePauseButtonUsableEvenWhenTheTutorialHadDimmedIt) {
    startWithInput();
    InGameScene* layer = battle();
    layer->setKeyboardEnabled(true);
    tap(nowhere());
    TutorialState = TUTO_FIGHT_HINT;
    // The opacity is set by hand to the dimmed value. The Back key then pauses in spite of it, and
    // a second Back resumes.
    hud()->m_PauseButton->m_Sprite->setOpacity(100);
    engine().keyRelease(eng::KeyCode::Back);
    engine().step();
    ASSERT_EQ(layer->m_GameState, GAME_PAUSE);
    engine().keyRelease(eng::KeyCode::Back);
    engine().step();
    ASSERT_EQ(layer->m_GameState, GAME_PLAY);
    // The removal sets full opacity; it does not put back the 100 found before the pause.
    EXPECT_EQ(hud()->m_PauseButton->m_Sprite->getOpacity(), 255);
}

TEST_F(PausePopup, ASecondPauseReplacesThePopupStillUp) {
    pause();
    InGameInterface* top = hud();
    eng::Sprite* first = top->m_PauseTable->m_Sprite;
    // The popup is built directly on top of the open one, without a resume between them.
    top->CreatePause(0);
    ASSERT_NE(top->m_PauseTable, nullptr);
    EXPECT_NE(top->m_PauseTable->m_Sprite, first);
    // A count of one shows that the first table left the HUD, and that more than the pointer to it
    // was replaced.
    EXPECT_EQ(countShowing(top, "table_background.png"), 1);
    EXPECT_EQ(top->m_PauseButton->m_Sprite->getOpacity(), 100);
}
