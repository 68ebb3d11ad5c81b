// The result screen: its layout, the books of the battle's end (gold for
// the score, the high score, the commander-game quests, finished quests
// paid and replaced, the review counter and request), the share mark, the
// continue's price and the continue itself.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/action/Actions.h"
#include "game/battle/units/Character.h"
#include "game/battle/units/Unit.h"
#include "game/data/LabelText.h"
#include "game/data/StoreEncoding.h"
#include "tests/game/scenes/battle/BattleInputFixture.h"

using eng::Point;

namespace {

// The tests reach the screen in two ways: CreateResult() builds it at once on a battle in play,
// while gameOver() and gameOverAndWait() go through the end of the battle, which the timed
// payments, the input lock and the continue need.
class ResultScreen : public battletest::BattleInput {
protected:
    DataManager* data() { return DataManager::get_instance(); }
    // A battle in play whose score is `score`.
    void playWithScore(int score) {
        startWithInput();
        tap(nowhere());
        // SetScore() adds to the running score, so the result equals the argument because the
        // battle has just begun.
        hud()->SetScore(score);
    }
    // Reads back what was saved for a slot. QuestLoad() writes into the live quest_data entry, so
    // that entry is set aside first and put back afterwards; the caller sees no change in the
    // quest being played.
    static int storedProgress(int slot) {
        const g_QuestData kept = quest_data[slot];
        DataManager::get_instance()->QuestLoad(slot, false);
        const int progress = quest_data[slot].progress;
        quest_data[slot] = kept;
        return progress;
    }
};

// Finished quests take the first colour; quests that have just replaced a finished one take the
// second.
const eng::Color3B kDone(255, 90, 90);
const eng::Color3B kNew(255, 221, 44);

}  // namespace

TEST_F(ResultScreen, TheTableShowsTheWaveTheGoldAndTheScoreWithItsButtons) {
    // Five bucks cover the first continue's price of 1, so the continue button is undimmed and
    // passes the opacity check of 255 with the other elements.
    data()->CSave(5);
    playWithScore(4321);
    // The wave is set before CreateResult(), whose labels are compared with it below.
    CCountFunc::instance->m_Wave = 17;
    hud()->CreateResult();
    InGameInterface* top = hud();
    ASSERT_NE(top->m_ResultTable, nullptr);
    eng::Sprite* table = top->m_ResultTable->m_Sprite;
    EXPECT_EQ(table->getParent(), top);
    EXPECT_EQ(table->getPosition(), Point(284, 160));
    EXPECT_EQ(table->getLocalZOrder(), 30);
    EXPECT_EQ(imageOf(top->m_ResultTable), "table_background.png");

    struct Caption {
        const char* what;
        ImageLabel* label;
        const char* text;
        Point anchor;
        Point position;
        eng::Color3B colour;
    };
    const eng::Color3B white = eng::Color3B::WHITE;
    // Captions end at x 210 and values begin at x 250, so both columns stay aligned for numbers of
    // any length. The gold is a tenth of the score, rounded down: 4321 gives 432.
    const Caption captions[] = {
        {"wave caption", top->m_ResultWaveCaption, "The FINAL WAVE", Point(1, 0.5f), Point(210, 228),
         eng::Color3B(0, 228, 255)},
        {"wave", top->m_ResultWaveValue, "17", Point(0, 0.5f), Point(250, 228), eng::Color3B(0, 228, 255)},
        {"gold caption", top->m_ResultRewardCaption, "REWARDS", Point(1, 0.5f), Point(210, 208),
         eng::Color3B(255, 125, 18)},
        {"score caption", top->m_ResultScoreCaption, "SCORE", Point(1, 0.5f), Point(210, 188),
         eng::Color3B(255, 125, 18)},
        {"gold", top->m_ResultRewardValue, "432 G", Point(0, 0.5f), Point(250, 208), white},
        {"score", top->m_ResultScoreValue, "4321", Point(0, 0.5f), Point(250, 188), white},
    };
    for (const Caption& c : captions) {
        SCOPED_TRACE(c.what);
        ASSERT_NE(c.label, nullptr);
        EXPECT_EQ(textsOf(c.label), std::vector<std::string>(5, c.text));
        EXPECT_EQ(c.label->m_Label->getParent(), table);
        EXPECT_EQ(c.label->m_Label->getFontName(), FontPath[1]);
        EXPECT_FLOAT_EQ(c.label->m_Label->getFontSize(), 18.0f);
        EXPECT_EQ(c.label->m_Label->getAnchorPoint(), c.anchor);
        EXPECT_EQ(c.label->m_Label->getPosition(), c.position);
        EXPECT_EQ(c.label->m_Label->getLocalZOrder(), 3);
        EXPECT_EQ(colourOf(c.label), c.colour);
    }

    struct Element {
        const char* what;
        ImageDraw* holder;
        eng::Node* parent;
        const char* image;
        Point anchor;
        Point position;
        int z;
    };
    // The share mark hangs on the share button rather than on the table, so its position is
    // relative to that button. The three quest rows are 40 apart, as in the pause popup, but start
    // lower, at y 157.
    const Element elements[] = {
        {"title", top->m_ResultTitle, table, "title_result.png", Point(0.5f, 0.5f), Point(230, 264), 11},
        {"OK", top->m_ResultOkButton, table, "button_ok.png", Point(1, 0), Point(455, 5), 11},
        {"share", top->m_ResultShareButton, table, "button_share.png", Point(0, 0), Point(5, 5), 11},
        {"share mark", top->m_ResultShareIcon, top->m_ResultShareButton->m_Sprite, "icon_share.png", Point(0.5f, 0),
         Point(67, 0), 11},
        {"continue", top->m_ResultContinueButton, table, "button_continue.png", Point(0.5f, 0), Point(230, 1), 11},
        {"row 0", top->m_ResultQuestRow[0], table, "list_friend.png", Point(0.5f, 0.5f), Point(230, 157), 31},
        {"row 1", top->m_ResultQuestRow[1], table, "list_friend.png", Point(0.5f, 0.5f), Point(230, 117), 31},
        {"row 2", top->m_ResultQuestRow[2], table, "list_friend.png", Point(0.5f, 0.5f), Point(230, 77), 31},
    };
    for (const Element& e : elements) {
        SCOPED_TRACE(e.what);
        ASSERT_NE(e.holder, nullptr);
        EXPECT_EQ(e.holder->m_Sprite->getParent(), e.parent);
        EXPECT_EQ(imageOf(e.holder), e.image);
        EXPECT_EQ(e.holder->m_Sprite->getAnchorPoint(), e.anchor);
        EXPECT_EQ(e.holder->m_Sprite->getPosition(), e.position);
        EXPECT_EQ(e.holder->m_Sprite->getLocalZOrder(), e.z);
        EXPECT_EQ(e.holder->m_Sprite->getOpacity(), 255);
    }
    ImageLabel* price = top->m_ResultContinueCost;
    EXPECT_EQ(textsOf(price), std::vector<std::string>(5, "1"));
    // As a child of the continue button the price moves and scales with it.
    EXPECT_EQ(price->m_Label->getParent(), top->m_ResultContinueButton->m_Sprite);
    EXPECT_EQ(price->m_Label->getPosition(), Point(40, 0));
    EXPECT_FLOAT_EQ(price->m_Label->getFontSize(), 16.0f);

    // The pop-in: everything on the table grows with it in 0.4 s.
    EXPECT_FLOAT_EQ(table->getScale(), 0.0f);
    // CreateResult() was called directly, so no touch frame counts towards the pop-in: 23 frames
    // fall just short of the 24 that make 0.4 s.
    engine().step(23);
    EXPECT_LT(table->getScale(), 1.0f);
    engine().step(1);
    EXPECT_FLOAT_EQ(table->getScale(), 1.0f);
}

TEST_F(ResultScreen, TheGoldShareIsPaidAndTheBadgeShowsOnlyForAScoreStrictlyAboveTheBest) {
    struct Case {
        int best;
        int score;
        bool badge;
        int bestAfter;
    };
    // A score of 0 against a best of 0 and an equal 500 earn no badge; 501 against 500 does. The
    // score of 89 checks the rounding of the gold: 8 is paid, not 9.
    const Case cases[] = {{0, 0, false, 0}, {500, 500, false, 500}, {500, 501, true, 501}, {900, 89, false, 900}};
    for (const Case& c : cases) {
        SCOPED_TRACE("best " + std::to_string(c.best) + ", score " + std::to_string(c.score));
        useRecordingStore();
        data()->GSave(250);
        // The best is saved before the battle starts because the HUD takes its high score line
        // from it then.
        data()->HighScoreSave(c.best);
        playWithScore(c.score);
        hud()->CreateResult();
        InGameInterface* top = hud();
        EXPECT_EQ(data()->GLoad(), 250 + c.score / 10);
        EXPECT_EQ(textOf(top->m_ResultRewardValue), std::to_string(c.score / 10) + " G");
        EXPECT_EQ(data()->HighScoreLoad(), c.bestAfter);
        EXPECT_EQ(top->m_ResultHighScoreBadge != nullptr, c.badge);
        EXPECT_EQ(top->m_ResultHighScoreFlash != nullptr, c.badge);
        // The HUD's own high score line stays as the battle began.
        EXPECT_EQ(textOf(top->m_HighScoreLabel), "High score " + std::to_string(c.best));
        // The flash lies one level above the badge. Both start transparent and fade in together;
        // 1.4 s in, the flash is transparent again and the badge is left.
        if (c.badge) {
            eng::Sprite* badge = top->m_ResultHighScoreBadge->m_Sprite;
            eng::Sprite* flash = top->m_ResultHighScoreFlash->m_Sprite;
            EXPECT_EQ(imageOf(top->m_ResultHighScoreBadge), "highscore.png");
            EXPECT_EQ(imageOf(top->m_ResultHighScoreFlash), "highscorew.png");
            EXPECT_EQ(badge->getPosition(), Point(80, 189));
            EXPECT_EQ(flash->getLocalZOrder(), 4);
            EXPECT_EQ(badge->getLocalZOrder(), 3);
            EXPECT_EQ(badge->getOpacity(), 0);
            EXPECT_EQ(flash->getOpacity(), 0);
            engine().stepSeconds(0.9);  // faded in
            EXPECT_EQ(badge->getOpacity(), 255);
            EXPECT_EQ(flash->getOpacity(), 255);
            engine().stepSeconds(0.5);  // the flash has gone, the badge stays
            EXPECT_EQ(badge->getOpacity(), 255);
            EXPECT_EQ(flash->getOpacity(), 0);
        }
        leaveBattle();
        engine().step();
    }
}

TEST_F(ResultScreen, AGameCountsForTheQuestOfItsCommanderKindOnly) {
    struct Case {
        int commander;
        int advanced;  // the slot whose progress grows, -1 none
    };
    // In these slots the quest kind is 33 plus the commander: 34 for 1, 36 for 3 and 39 for 6.
    // Commander 7 would need kind 40, beyond the highest kind of 39, so games with 7 or 8 advance
    // nothing.
    const Case cases[] = {{1, 2}, {3, 0}, {6, 1}, {7, -1}, {8, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE("commander " + std::to_string(c.commander));
        m_WhoSelect = c.commander;
        // A goal of 5 keeps each quest unfinished even after the added game, so none is paid or
        // replaced and the progress can be compared directly.
        quest_data[0] = {36, 5, 1};   // games with kind 3
        quest_data[1] = {39, 5, 1};   // games with kind 6
        quest_data[2] = {34, 5, 1};   // games with kind 1
        playWithScore(0);
        hud()->CreateResult();
        for (int s = 0; s < 3; ++s) {
            SCOPED_TRACE("slot " + std::to_string(s));
            EXPECT_EQ(quest_data[s].progress, s == c.advanced ? 2 : 1);
            // The progress saved must match the live one, for the slots left alone as well as for
            // the one that advanced.
            EXPECT_EQ(storedProgress(s), quest_data[s].progress);
        }
        leaveBattle();
        engine().step();
    }
}

TEST_F(ResultScreen, EachFinishedQuestRaisesTheReviewCounterToFiveWhichOpensTheRequest) {
    struct Case {
        int counter;
        int finished;
        int after;
        bool request;
    };
    // The counter stops at 5, and at 5 the request opens even when no quest was finished in this
    // battle. With 2 and two finished quests it reaches 4, one short.
    const Case cases[] = {
        {3, 3, 5, true},   // 4, then 5, and the third quest does not count
        {4, 1, 5, true},
        {2, 2, 4, false},
        {5, 0, 5, true},
        {6, 3, 6, false},  // shown once already: never again
        {0, 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("counter " + std::to_string(c.counter) + ", " + std::to_string(c.finished) + " finished");
        useRecordingStore();
        data()->ReviewSave(c.counter);
        for (int s = 0; s < 3; ++s) {
            // The goal depends on the slot as well as the kind, so it is asked for each slot.
            // Progress equal to the goal makes the quest finished.
            const int goal = QuestGoal(8, s);
            quest_data[s] = {8, goal, s < c.finished ? goal : 0};
        }
        playWithScore(100);
        hud()->CreateResult();
        EXPECT_EQ(data()->ReviewLoad(), c.after);
        CommonInterface* popup = hud()->m_CommonInterface;
        ASSERT_NE(popup, nullptr);
        // The popup's builder exists in every case; its background pointer tells whether a message
        // is open.
        EXPECT_EQ(popup->m_PopupBg != nullptr, c.request);
        if (c.request) {
            EXPECT_EQ(popup->m_PopupBg->m_Sprite->getParent(), hud());
            EXPECT_EQ(popup->m_PopupBg->m_Sprite->getLocalZOrder(), 110);  // over the table
            // Messages take three entries each, one per language, and + 1 picks the English one.
            EXPECT_EQ(popup->m_PopupText->m_Label->getString(), LabelWarningText[PM_RATE_GAME * 3 + 1]);
            EXPECT_NE(popup->m_PopupYes, nullptr);
        }
        leaveBattle();
        engine().step();
        // quest_data is global, so the quests set up here are cleared rather than carried over.
        ResetQuestData();
    }
}

TEST_F(ResultScreen, TheShareMarkShowsWhileTheShareRewardIsAvailable) {
    struct Case {
        const char* what;
        std::int64_t sharedSecondsAgo;  // -1: never shared
        bool mark;
    };
    // The share reward returns after 20 hours, that is 72000 seconds. The last two cases lie one
    // second to either side of that limit.
    const Case cases[] = {
        {"never shared", -1, true},
        {"shared an hour ago", 3600, false},
        {"shared 20 hours less a second ago", 71999, false},
        {"shared 20 hours and a second ago", 72001, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        useRecordingStore();
        if (c.sharedSecondsAgo >= 0) {
            // ShareSave() records the current time, so the clock is set back for the save and then
            // brought to the start time before the battle begins.
            clock().set(kStartTime - c.sharedSecondsAgo);
            data()->ShareSave();
        }
        clock().set(kStartTime);
        playWithScore(10);
        hud()->CreateResult();
        EXPECT_EQ(hud()->m_ResultShareIcon != nullptr, c.mark);
        // The button itself is there in each case; the mark alone depends on the time.
        EXPECT_NE(hud()->m_ResultShareButton, nullptr);
        leaveBattle();
        engine().step();
    }
}

TEST_F(ResultScreen, TheContinueIsDimmedWithItsPriceWhenTheBucksDoNotCoverIt) {
    struct Case {
        int continuesBought;
        int bucks;
        const char* price;
        bool dimmed;
    };
    // The price doubles with each continue bought: 1, 2, 4, 8. Having exactly the price is enough,
    // as 4 bucks for a price of 4 show; 3 are one too few.
    const Case cases[] = {{0, 0, "1", true}, {0, 1, "1", false}, {1, 1, "2", true}, {1, 2, "2", false},
                          {2, 3, "4", true}, {2, 4, "4", false}, {3, 100, "8", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE("continues " + std::to_string(c.continuesBought) + ", bucks " + std::to_string(c.bucks));
        data()->CSave(c.bucks);
        playWithScore(0);
        // Despite its name this holds the number of continues bought, not a price. It must be set
        // before the game over, when the price is worked out and shown.
        d_ContinueBuckCost = c.continuesBought;
        gameOverAndWait();
        InGameInterface* top = hud();
        const int opacity = c.dimmed ? 100 : 255;
        EXPECT_EQ(textOf(top->m_ResultContinueCost), c.price);
        EXPECT_EQ(top->m_ResultContinueButton->m_Sprite->getOpacity(), opacity);
        // The price is dimmed together with the button, in all five copies of its text.
        EXPECT_EQ(opacitiesOf(top->m_ResultContinueCost), std::vector<int>(5, opacity));
        // A dimmed continue cannot be pressed.
        tap(onTableButton(top->m_ResultContinueButton));
        EXPECT_EQ(battle()->m_GameState, c.dimmed ? GAME_RESULT : GAME_PLAY);
        // A refused tap costs nothing. An accepted one takes the price shown, so 100 bucks become
        // 92 at a price of 8.
        EXPECT_EQ(data()->CLoad(), c.dimmed ? c.bucks : c.bucks - std::stoi(c.price));
        leaveBattle();
        engine().step();
    }
}

TEST_F(ResultScreen, FinishedQuestsArePaidAndReplacedOneSecondInBeforeInputReturns) {
    data()->GSave(1000);
    // The reward belongs to the slot, not to the kind: 300 for slot 0, 1000 for slot 1 and 5000
    // for slot 2.
    quest_data[0] = {5, 10, 10};                       // finished: 300 gold
    quest_data[1] = {20, 7, 3};                        // not finished
    // Progress beyond the goal earns nothing extra; the quest pays its 5000 once.
    quest_data[2] = {8, QuestGoal(8, 2), QuestGoal(8, 2) + 30};  // past its goal: 5000 gold
    playWithScore(1234);
    gameOver();
    InGameInterface* top = hud();
    // The share of the score, 1234 / 10 = 123, is there at once, while the quest rewards are still
    // to come.
    EXPECT_EQ(data()->GLoad(), 1000 + 123);
    for (int s : {0, 2}) {
        SCOPED_TRACE("slot " + std::to_string(s));
        EXPECT_EQ(textsOf(top->m_ResultQuestProgress[s]), std::vector<std::string>(5, "Done"));
        EXPECT_EQ(colourOf(top->m_ResultQuestProgress[s]), kDone);
        EXPECT_EQ(colourOf(top->m_ResultQuestText[s]), kDone);
    }
    EXPECT_EQ(textOf(top->m_ResultQuestProgress[1]), "3/7");
    EXPECT_EQ(colourOf(top->m_ResultQuestProgress[1]), eng::Color3B::WHITE);
    // Kind 20 is row 19 of the second slot's table, so its English text is entry 58.
    EXPECT_EQ(textOf(top->m_ResultQuestText[1]), LabelQuestText2[19 * 3 + 1]);

    // At 60 frames a second this stops one frame short of the full second at which the finished
    // quests are paid.
    engine().step(59);
    EXPECT_EQ(data()->GLoad(), 1123);  // not yet
    EXPECT_EQ(quest_data[0].kind, 5);
    // The row has all but faded out.
    EXPECT_LT(top->m_ResultQuestText[0]->m_Label->getOpacity(), 10);
    for (int opacity : opacitiesOf(top->m_ResultQuestProgress[2])) EXPECT_LT(opacity, 10);
    engine().step(1);
    // The balance becomes 1123 + 5300 = 6423. The gold line leaves out the 1000 owned before the
    // battle: 123 + 300 + 5000 = 5423.
    EXPECT_EQ(data()->GLoad(), 1123 + 300 + 5000);
    // The gold line shows the share and every reward paid.
    EXPECT_EQ(textsOf(top->m_ResultRewardValue), std::vector<std::string>(5, "5423 G"));
    const char* const* tables[3] = {LabelQuestText1, LabelQuestText2, LabelQuestText3};
    for (int s : {0, 2}) {
        SCOPED_TRACE("slot " + std::to_string(s));
        const g_QuestData& q = quest_data[s];
        // The new kind is not fixed in advance, so its range is checked instead. These checks must
        // stop the test on failure, because the kind is used as a table index below.
        ASSERT_GE(q.kind, 1);
        ASSERT_LE(q.kind, 39);
        EXPECT_EQ(q.progress, 0);
        EXPECT_EQ(q.goal, QuestGoal(q.kind, s));  // the new quest's own goal at once
        EXPECT_EQ(storedProgress(s), 0);
        EXPECT_EQ(textsOf(top->m_ResultQuestText[s]), std::vector<std::string>(5, tables[s][(q.kind - 1) * 3 + 1]));
        EXPECT_EQ(textsOf(top->m_ResultQuestProgress[s]), std::vector<std::string>(5, "NEW"));
        EXPECT_EQ(colourOf(top->m_ResultQuestText[s]), kNew);
        EXPECT_EQ(colourOf(top->m_ResultQuestProgress[s]), kNew);
        ImageLabel* reward = top->m_ResultQuestReward[s];
        ASSERT_NE(reward, nullptr);
        // The label shows the reward of the quest just paid, on its own row and above the row's
        // picture, while the row already carries the new quest.
        EXPECT_EQ(textsOf(reward), std::vector<std::string>(5, s == 0 ? "300 G" : "5000 G"));
        EXPECT_EQ(reward->m_Label->getParent(), top->m_ResultTable->m_Sprite);
        EXPECT_EQ(reward->m_Label->getPosition(), Point(425, s == 0 ? 157 : 77));
        EXPECT_EQ(reward->m_Label->getLocalZOrder(), 33);
    }
    // The unfinished quest gets no reward label and keeps its kind.
    EXPECT_EQ(top->m_ResultQuestReward[1], nullptr);
    EXPECT_EQ(quest_data[1].kind, 20);

    // The rows come back and the rewards rise away; input returns at 2.0 s.
    engine().step(59);
    // This is frame 119 since the game over, one short of the 2.0 s at which input returns.
    EXPECT_FALSE(input()->isEnabled());
    EXPECT_EQ(top->m_ResultQuestText[0]->m_Label->getOpacity(), 255);
    EXPECT_EQ(top->m_ResultQuestReward[2]->m_Label->getOpacity(), 0);
    // The reward has risen by 50, from y 77 to 127, while fading out.
    EXPECT_EQ(top->m_ResultQuestReward[2]->m_Label->getPosition(), Point(425, 127));
    engine().step(1);
    EXPECT_TRUE(input()->isEnabled());
    EXPECT_EQ(data()->GLoad(), 6423);  // paid once
}

TEST_F(ResultScreen, TheScoreStopsCountingOnceShownSoAContinueTakesBackExactlyWhatWasPaid) {
    data()->GSave(40);
    data()->CSave(5);
    playWithScore(1000);
    gameOverAndWait();
    // 40 owned plus 1000 / 10 = 100 for the score.
    EXPECT_EQ(data()->GLoad(), 140);
    // Kills of units still dying behind the screen.
    hud()->SetScore(250);
    // If the 250 counted, the score would be 1250 and its share 125; a continue taking that back
    // would leave 15 instead of the original 40.
    EXPECT_EQ(hud()->m_Score, 1000);
    EXPECT_EQ(textOf(hud()->m_ScoreLabel), "Score      1000");
    tap(onTableButton(hud()->m_ResultContinueButton));
    ASSERT_EQ(battle()->m_GameState, GAME_PLAY);
    EXPECT_EQ(data()->GLoad(), 40);
    // The battle goes on and so does the score.
    hud()->SetScore(5);
    EXPECT_EQ(hud()->m_Score, 1005);
}

TEST_F(ResultScreen, ContinuesCostOneTwoFourAndBringTheCommanderBackShieldedWithAtMostThreeAllies) {
    m_WhoSelect = 2;
    data()->CSave(10);
    data()->GSave(500);
    playWithScore(300);
    InGameScene* layer = battle();
    CCountFunc* director = CCountFunc::instance;
    // An enemy the game over halted.
    auto* enemy = new CUnit();
    enemy->m_Team = TEAM_B;
    enemy->m_isUser = USER_AI;
    // The unit is put in the halted state by hand, and again on each pass, to show that a continue
    // sets it going.
    enemy->m_UnitState = UNIT_STATE_HALT;
    CUnitManager::instance->AddUnit(enemy);

    struct Case {
        int room;    // allied soldiers the director still allows
        int allies;  // allies that drop in with the continue
        const char* price;
        int bucksAfter;
    };
    // Up to three allies come, fewer if there is less room: 5 places still give 3. The prices 1, 2
    // and 4 take the 10 bucks to 9, 7 and 3.
    const Case cases[] = {{5, 3, "1", 9}, {1, 1, "2", 7}, {0, 0, "4", 3}};
    int paidSoFar = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("price ") + c.price);
        // The limit is set relative to the allies already counted, so exactly c.room places are
        // free on each pass, whatever the earlier continues brought in.
        director->m_MaxAlly = director->m_AllyCount + c.room;
        director->m_MaxRescue = director->m_RescueCount;
        for (int& flag : director->m_RescueFlag) flag = 1;
        // Any value well away from zero will do: the check for 1 below then proves that the
        // continue restarted the count.
        director->m_PlayFrame = 777;
        // The place moves by 10 on each pass, so a commander dropped at the previous spot would be
        // noticed.
        director->m_DeadCommanderPos = Point(200 + 10 * paidSoFar, 120);
        enemy->m_UnitState = UNIT_STATE_HALT;
        gameOverAndWait();
        EXPECT_EQ(textOf(hud()->m_ResultContinueCost), c.price);
        // Read after the game over, so it includes the share of 300 / 10 = 30, which the continue
        // takes back. The share is paid anew at each game over, so a pass as a whole leaves the
        // gold unchanged.
        const int goldOnScreen = data()->GLoad();
        // New units are appended to the list, so the old size is the index of the commander, and
        // the allies follow it.
        const size_t before = CUnitManager::instance->m_UnitList.size();

        tap(onTableButton(hud()->m_ResultContinueButton));
        EXPECT_EQ(layer->m_GameState, GAME_PLAY);
        EXPECT_EQ(data()->CLoad(), c.bucksAfter);
        // The count of continues goes up inside this check, once per pass, and the next pass uses
        // it for the commander's position.
        EXPECT_EQ(d_ContinueBuckCost, ++paidSoFar);
        EXPECT_EQ(data()->GLoad(), goldOnScreen - 30);
        EXPECT_EQ(hud()->m_ResultTable, nullptr);
        EXPECT_EQ(enemy->m_UnitState, UNIT_STATE_ACTIVE);
        // The frame that delivered the tap also ran one frame of play.
        EXPECT_EQ(director->m_PlayFrame, 1);

        const std::vector<CUnit*>& units = CUnitManager::instance->m_UnitList;
        // Checked fatally because the lines below index the list by these numbers.
        ASSERT_EQ(units.size(), before + 1 + static_cast<size_t>(c.allies));
        auto* commander = dynamic_cast<Character*>(units[before]);
        ASSERT_NE(commander, nullptr);
        EXPECT_EQ(commander->m_isUser, USER_PLAYER);
        EXPECT_EQ(commander->m_Category, 0);
        // The commander that returns is the one chosen in m_WhoSelect.
        EXPECT_EQ(commander->m_Class, 2);
        EXPECT_EQ(commander->m_Direct, DIRECT_RIGHT);
        EXPECT_EQ(commander->m_ProtectTime, 599);  // 600, less that frame
        // The shield shows as a half-transparent commander at 150. The allies have no protection
        // time and are fully opaque.
        EXPECT_EQ(commander->m_UnitImage->m_Sprite->getOpacity(), 150);
        for (size_t i = before + 1; i < units.size(); ++i) {
            SCOPED_TRACE("ally " + std::to_string(i - before));
            EXPECT_EQ(units[i]->m_isUser, USER_AI);
            EXPECT_EQ(units[i]->m_Category, 1);
            EXPECT_GE(units[i]->m_Class, 1);
            EXPECT_LE(units[i]->m_Class, 6);
            EXPECT_EQ(units[i]->m_ProtectTime, 0);
            EXPECT_EQ(units[i]->m_UnitImage->m_Sprite->getOpacity(), 255);
        }
        // The commander lands where the last one fell.
        engine().stepSeconds(0.5);
        EXPECT_EQ(commander->m_UnitImage->m_Sprite->getPosition(), director->m_DeadCommanderPos);
    }
}

TEST_F(ResultScreen, TheReviewRequestIsGoneWhenTheBattleIsLeftDuringItsClosing) {
    // A counter of 5 opens the request by itself, so no finished quest is needed to reach the
    // review state.
    data()->ReviewSave(5);
    playWithScore(50);
    gameOverAndWait();
    CommonInterface* builder = hud()->m_CommonInterface;
    ASSERT_EQ(battle()->m_GameState, GAME_REVIEW);
    // The position is worked out while the result table is certain to exist, and used once the
    // request is closing.
    const Point ok = onTableButton(hud()->m_ResultOkButton);
    tap(onMessageButton(builder->m_PopupNo));
    // A popup being closed keeps its pointers until the closing has run, which is the moment this
    // test is about.
    ASSERT_NE(builder->m_PopupBg, nullptr);  // closing
    tap(ok);                                 // within its 0.2 s
    ASSERT_NE(runningTitle(), nullptr);
    // The builder outlives the battle, while the popup's sprites hung on the battle's HUD. The
    // pointers must therefore be cleared when the battle goes, or the builder would be left
    // holding sprites that went with it.
    EXPECT_EQ(builder->m_PopupBg, nullptr);
    EXPECT_EQ(builder->m_PopupNo, nullptr);
    EXPECT_EQ(builder->m_PopupYes, nullptr);
    EXPECT_EQ(builder->m_PopupText, nullptr);

    // The title keeps the builder, and its messages open.
    EXPECT_EQ(CommonInterface::instance, builder);
    MainScene* title = runningTitle();
    // A new message on another parent proves that the interrupted closing left nothing behind that
    // blocks the builder.
    builder->CreatePopup(title, PM_EXIT_GAME);
    ASSERT_NE(builder->m_PopupBg, nullptr);
    EXPECT_EQ(builder->m_PopupBg->m_Sprite->getParent(), title);
}

// What reaches the store: the books of the battle's end wait for the last
// finished quest's reward and commit with it, so a kill in that second
// leaves the progress of before the battle's end; without a finished quest
// they commit at once. The continue's gold and bucks commit together.
TEST_F(ResultScreen, TheBooksCommitWithTheRewardsOfTheFinishedQuestsInOneFlush) {
    eng::RecordingKeyValueStore& store = useRecordingStore();
    data()->CSave(5);
    quest_data[0] = {5, 10, 10};  // finished: 300 gold
    quest_data[1] = {20, 7, 3};
    quest_data[2] = {8, 300, 4};
    playWithScore(1234);
    auto flushes = [&] {
        // The copy gives std::count a begin and an end from the same vector.
        const std::vector<std::string> w = store.writes();
        return std::count(w.begin(), w.end(), std::string("flush"));
    };
    const std::string goldKey = "QVXoinviubqubaxq";
    // Clearing the record here keeps the writes of the setup and the start of the battle out of
    // the counts.
    store.clearCalls();
    gameOver();
    EXPECT_EQ(data()->GLoad(), 123);  // the game reads its own books
    engine().step(59);
    // After 59 frames not one write has reached the store, although GLoad() already reports the
    // 123.
    EXPECT_TRUE(store.writes().empty());
    engine().step(1);
    EXPECT_EQ(flushes(), 1);
    // The flush must come last, or a write after it would be left out of the commit.
    EXPECT_EQ(store.writes().back(), "flush");
    // 1234 / 10 = 123 for the score plus 300 for the quest.
    EXPECT_EQ(store.inner().getText(goldKey), StoreEncoding::CurrencyText(423));

    // A second more brings the time to 2.0 s, when input returns and the continue can be tapped.
    engine().step(60);
    store.clearCalls();
    tap(onTableButton(hud()->m_ResultContinueButton));
    ASSERT_EQ(battle()->m_GameState, GAME_PLAY);
    // The continue takes back the share and leaves the quest reward: 423 - 123 = 300. It costs one
    // of the 5 bucks. The comparison also fixes the order: gold, bucks, then a single flush for
    // both.
    EXPECT_EQ(store.writes(), (std::vector<std::string>{"setText " + goldKey + "=" + StoreEncoding::CurrencyText(300),
                                                        "setText nihncvubqubugyhqvgyhbqv1311dd1dsa=" +
                                                            StoreEncoding::CurrencyText(4),
                                                        "flush"}));

    // No quest finished this time: the books go at once, in one flush.
    store.clearCalls();
    // The score is still 1234, so its share is paid again: 300 + 123 = 423. No frame is stepped
    // before the checks, which shows that the commit does not wait for the one-second mark.
    gameOver();
    EXPECT_EQ(flushes(), 1);
    EXPECT_EQ(store.inner().getText(goldKey), StoreEncoding::CurrencyText(423));
}
