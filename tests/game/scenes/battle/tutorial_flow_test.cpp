// The first battle's tutorial: played whole from a fresh store by touches;
// the gestures each waiting step takes; each step's work, the frame loop's
// stops and the checkpoints' timings; the back key during the tutorial; and
// leaving before its end.
#include <cmath>
#include <string>
#include <vector>

#include "game/battle/units/Character.h"
#include "game/battle/units/Enemy.h"
#include "tests/game/scenes/battle/TutorialFixture.h"

using battletest::StandInUnit;
using eng::Point;

namespace {

class TutorialFlow : public battletest::TutorialTest {
protected:
    void TearDown() override { TutorialState = TUTO_NONE; }
};

Point centre() { return Point(284, 160); }

// --- the whole tutorial ------------------------------------------------------------------------

TEST_F(TutorialFlow, AFreshPlayerPlaysTheTutorialFromThePagesToNormalPlay) {
    startBattle(false);
    InGameScene* layer = battle();
    InGameInterface* h = hud();
    EXPECT_EQ(TutorialState, TUTO_HOWTOPLAY);

    // The pages open when input returns, half a second after the set-up,
    // with the pause button dimmed.
    ASSERT_EQ(untilInputReturns(), 30);
    EXPECT_EQ(layer->m_GameState, GAME_HOWTOPLAY);
    ASSERT_NE(h->m_HowtoPage, nullptr);
    EXPECT_EQ(pauseOpacity(), 100);
    // The start button cannot be pressed before the last page.
    tap(onPageButton(h->m_HowtoStartButton));
    EXPECT_EQ(TutorialState, TUTO_HOWTOPLAY);
    for (int page = 2; page <= 5; ++page) {
        tap(onPageButton(h->m_HowtoRightArrow));
        ASSERT_EQ(h->m_HowtoPageIndex, page);
    }
    eng::Sprite* page = h->m_HowtoPage->m_Sprite;
    tap(onPageButton(h->m_HowtoStartButton));

    // Hint 1; a second later input, with the battle still waiting for its
    // first touch-up.
    EXPECT_EQ(TutorialState, TUTO_SWIPE_RIGHT);
    EXPECT_EQ(layer->m_GameState, GAME_READY);
    EXPECT_EQ(ImageLoading::get_instance()->m_Texture[60], nullptr);
    ASSERT_EQ(untilInputReturns(), 59);
    EXPECT_EQ(h->m_HowtoPage, nullptr);
    EXPECT_FALSE(inTree(h, page));
    ASSERT_NE(h->m_TutoImage, nullptr);
    EXPECT_EQ(imageOf(h->m_TutoImage), "tuto_arrow.png");
    EXPECT_EQ(pauseOpacity(), 100);
    CUnit* c = commander();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->m_UnitState, UNIT_STATE_HALT);

    // A tap only starts the play; the swipe right sends the commander off and
    // the soldier drops in ahead.
    tap(centre());
    EXPECT_EQ(layer->m_GameState, GAME_PLAY);
    EXPECT_EQ(TutorialState, TUTO_SWIPE_RIGHT);
    EXPECT_EQ(c->m_UnitState, UNIT_STATE_HALT);
    touch(centre(), centre() + Point(80, 0));
    EXPECT_EQ(TutorialState, TUTO_RUN_RIGHT);
    EXPECT_FALSE(input()->isEnabled());
    EXPECT_EQ(h->m_TutoImage, nullptr);
    CUnit* soldier = aiUnit(TEAM_A, UNIT_SOLDIER);
    ASSERT_NE(soldier, nullptr);

    // The commander runs past him; the battle stops and hint 2 waits.
    ASSERT_GT(stepUntil([] { return TutorialState == TUTO_SWIPE_DOWN; }, 200), 0);
    EXPECT_FALSE(loopRuns());
    EXPECT_GT(c->m_MapPos.x, soldier->m_MapPos.x);
    EXPECT_LE(c->m_MapPos.x - soldier->m_MapPos.x, c->m_Speed);
    EXPECT_EQ(soldier->m_UnitState, UNIT_STATE_WAIT_RESCUE);
    ASSERT_EQ(untilInputReturns(), 60);
    EXPECT_EQ(pauseOpacity(), 100);
    ASSERT_NE(h->m_TutoImage, nullptr);
    EXPECT_FLOAT_EQ(h->m_TutoImage->m_Sprite->getPositionX(), 384);

    // The swipe down: the squad runs into the soldier and rescues him; the
    // enemy parachutes in.
    touch(centre(), centre() + Point(-20, -80));
    EXPECT_EQ(TutorialState, TUTO_GO_RESCUE);
    EXPECT_TRUE(loopRuns());
    EXPECT_FALSE(input()->isEnabled());
    ASSERT_GT(stepUntil([&] { return TutorialState == TUTO_ENEMY; }, 100), 0);
    EXPECT_TRUE(state()->m_EnemySpawnOn);
    CUnit* enemy = aiUnit(TEAM_B, ENEMY_SOLDIER);
    ASSERT_NE(enemy, nullptr);
    EXPECT_EQ(enemy->m_UnitState, UNIT_STATE_DROP);

    // The soldier joins a second after his rescue: the battle freezes, the
    // enemy in mid-air, and hint 3 explains the fight.
    ASSERT_GT(stepUntil([] { return TutorialState == TUTO_FIGHT_HINT; }, 70), 0);
    EXPECT_EQ(soldier->m_UnitState, UNIT_STATE_ACTIVE);
    EXPECT_FALSE(loopRuns());
    eng::Sprite* falling = enemy->m_UnitImage->m_Sprite;
    const float height = falling->getPositionY();
    EXPECT_GT(height, 80);
    ASSERT_EQ(untilInputReturns(), 60);
    EXPECT_FLOAT_EQ(falling->getPositionY(), height);
    EXPECT_EQ(enemy->m_UnitState, UNIT_STATE_DROP);
    EXPECT_EQ(imageOf(h->m_TutoImage), "tuto4.png");
    EXPECT_EQ(pauseOpacity(), 100);

    // The tap: the battle runs until the enemy lands, then stops with the
    // range flashes standing still under hint 4.
    tap(centre());
    EXPECT_EQ(TutorialState, TUTO_FIGHT);
    EXPECT_FALSE(input()->isEnabled());
    ASSERT_GT(stepUntil([] { return TutorialState == TUTO_LAST_HINT; }, 200), 0);
    EXPECT_EQ(enemy->m_UnitState, UNIT_STATE_ACTIVE);
    EXPECT_FALSE(loopRuns());
    ASSERT_NE(enemy->m_RangeImage, nullptr);
    EXPECT_TRUE(enemy->m_RangeImage->m_Sprite->isPaused());
    ASSERT_EQ(untilInputReturns(), 60);
    EXPECT_EQ(imageOf(h->m_TutoImage), "tuto5.png");
    ASSERT_NE(enemy->m_RangeImage, nullptr);  // its fade stood still

    // The last tap: the closing banner for two seconds, then the end.
    tap(centre());
    EXPECT_EQ(TutorialState, TUTO_DONE);
    EXPECT_FALSE(input()->isEnabled());
    EXPECT_FALSE(enemy->m_RangeImage->m_Sprite->isPaused());
    ASSERT_EQ(untilInputReturns(), 119);
    EXPECT_EQ(TutorialState, TUTO_NONE);
    EXPECT_EQ(DataManager::get_instance()->TutoLoad(), 1);
    EXPECT_EQ(layer->m_GameState, GAME_PLAY);
    EXPECT_TRUE(loopRuns());
    EXPECT_EQ(pauseOpacity(), 255);
    EXPECT_EQ(h->m_TutoImage, nullptr);
    EXPECT_EQ(h->m_TutoText, nullptr);
    // Nothing was killed; the frame loop's next run is one of normal play.
    EXPECT_EQ(h->m_Score, 0);
    EXPECT_EQ(units().size(), 3u);
    EXPECT_EQ(state()->m_PlayFrame, 1);
    engine().step();
    EXPECT_EQ(state()->m_PlayFrame, 2);
    // And swipes steer the squad again.
    touch(centre(), centre() + Point(0, 80));
    EXPECT_EQ(c->m_Direct, DIRECT_UP);
}

// --- the touch steps ---------------------------------------------------------------------------

TEST_F(TutorialFlow, EachWaitingStepTakesOnlyItsGesture) {
    struct Gesture {
        const char* what;
        Point along;
    };
    const Gesture gestures[] = {
        {"tap", Point(0, 0)},           {"right", Point(80, 0)},           {"left", Point(-80, 0)},
        {"up", Point(0, 80)},           {"down", Point(0, -80)},           {"steep up-right", Point(40, 80)},
        {"even up-right", Point(60, 60)}, {"even down-right", Point(60, -60)}, {"steep down-left", Point(-40, -80)},
        {"flat down-right", Point(80, -40)},
    };
    struct Step {
        int step;
        int hint;  // the hint that waits; 0 none
        int next;
        std::vector<std::string> takes;  // the gestures that move it on; "*" every one
    };
    const Step steps[] = {
        {TUTO_SWIPE_RIGHT, 1, TUTO_RUN_RIGHT, {"right", "even up-right", "even down-right", "flat down-right"}},
        {TUTO_SWIPE_DOWN, 2, TUTO_GO_RESCUE, {"down", "steep down-left"}},
        {TUTO_FIGHT_HINT, 3, TUTO_FIGHT, {"*"}},
        {TUTO_LAST_HINT, 4, TUTO_DONE, {"*"}},
        // Steps that wait for no touch.
        {TUTO_RUN_RIGHT, 0, 0, {}},
        {TUTO_GO_RESCUE, 0, 0, {}},
        {TUTO_FIGHT, 0, 0, {}},
    };
    for (const Step& st : steps) {
        for (const Gesture& g : gestures) {
            SCOPED_TRACE("step " + std::to_string(st.step) + ", " + g.what);
            bool takes = false;
            for (const std::string& t : st.takes) takes = takes || t == "*" || t == g.what;
            inTutorialStep(st.step);
            if (st.hint) hud()->CreateControllTutorial(st.hint);

            touch(centre(), centre() + g.along);

            EXPECT_EQ(TutorialState, takes ? st.next : st.step);
            EXPECT_EQ(input()->isEnabled(), !takes);
            if (st.hint) {
                // The hint goes with an accepted gesture (the last tap shows
                // the closing banner in its place) and stays otherwise.
                const std::string shown = imageOf(hud()->m_TutoImage);
                if (!takes)
                    EXPECT_NE(shown, "");
                else
                    EXPECT_EQ(shown, st.step == TUTO_LAST_HINT ? "tuto6.png" : "");
            }
            TutorialState = TUTO_NONE;
            leaveBattle();
            engine().step();
        }
    }
}

TEST_F(TutorialFlow, TheRightSwipeSendsTheCommanderRightAndTheSoldierDropsInAhead) {
    inTutorialStep(TUTO_SWIPE_RIGHT);
    state()->m_AllyCount = 4;
    CUnit* c = commander();
    ASSERT_EQ(c->m_UnitState, UNIT_STATE_HALT);
    const size_t before = units().size();
    touch(centre(), centre() + Point(80, 0));
    EXPECT_EQ(c->m_Direct, DIRECT_RIGHT);
    EXPECT_EQ(c->m_UnitState, UNIT_STATE_ACTIVE);
    EXPECT_EQ(state()->m_AllyCount, 1);
    ASSERT_EQ(units().size(), before + 1);
    CUnit* soldier = units().back();
    EXPECT_NE(dynamic_cast<Character*>(soldier), nullptr);
    EXPECT_EQ(soldier->m_Team, TEAM_A);
    EXPECT_EQ(soldier->m_isUser, USER_AI);
    EXPECT_EQ(soldier->m_Category, UNIT_SOLDIER);
    EXPECT_EQ(soldier->m_Class, 1);
    EXPECT_EQ(soldier->m_Direct, DIRECT_DOWN);
    // (W/2 + 100, H/2 - 50) of the layer: map (420, 174) on the tutorial's
    // field; the sprite drops in from 50 above.
    EXPECT_EQ(soldier->m_MapPos, Point(420, 174));
    engine().step(30);
    EXPECT_EQ(soldier->m_UnitImage->m_Sprite->getPosition(), Point(384, 110));
    EXPECT_EQ(soldier->m_UnitState, UNIT_STATE_WAIT_RESCUE);
}

TEST_F(TutorialFlow, PassingAnAIUnitStopsTheBattleAndHintTwoComesWithInputASecondLater) {
    struct Case {
        const char* what;
        std::vector<float> offsets;  // AI units' map x minus the commander's
        bool stops;
    };
    const Case cases[] = {
        {"ahead", {10}, false},
        {"level with it", {0}, false},
        {"just passed", {-0.01f}, true},
        {"passed one of two", {10, -1}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        inTutorialStep(TUTO_RUN_RIGHT);
        input()->setEnabled(false);
        CUnit* cmd = commander();
        for (float dx : c.offsets) {
            auto* ai = addStandIn("ai", TEAM_A, UNIT_SOLDIER, USER_AI, UNIT_STATE_WAIT_RESCUE);
            ai->m_MapPos = Point(cmd->m_MapPos.x + dx, cmd->m_MapPos.y - 50);
        }
        engine().step();
        EXPECT_EQ(TutorialState, c.stops ? TUTO_SWIPE_DOWN : TUTO_RUN_RIGHT);
        EXPECT_EQ(loopRuns(), !c.stops);
        if (c.stops) {
            // The hint on the next frame, input 59 frames after it, with the
            // pause button dimmed.
            EXPECT_EQ(hud()->m_TutoImage, nullptr);
            engine().step();
            ASSERT_NE(hud()->m_TutoImage, nullptr);
            EXPECT_EQ(hud()->m_TutoImage->m_Sprite->getPosition(), Point(384, 160));
            EXPECT_EQ(untilInputReturns(), 59);
            EXPECT_EQ(pauseOpacity(), 100);
            EXPECT_EQ(TutorialState, TUTO_SWIPE_DOWN);
        } else {
            engine().step(60);
            EXPECT_FALSE(input()->isEnabled());
            EXPECT_EQ(hud()->m_TutoImage, nullptr);
        }
        TutorialState = TUTO_NONE;
        leaveBattle();
        engine().step();
    }
}

TEST_F(TutorialFlow, TheDownSwipeSendsTheSquadDownAndRunsTheBattleAgain) {
    inTutorialStep(TUTO_SWIPE_DOWN);
    battle()->unschedule(&InGameScene::callEveryFrame);  // as step 2 left it
    hud()->CreateControllTutorial(2);
    CUnit* c = commander();
    touch(centre(), centre() + Point(0, -80));
    EXPECT_EQ(c->m_Direct, DIRECT_DOWN);
    EXPECT_EQ(TutorialState, TUTO_GO_RESCUE);
    EXPECT_TRUE(loopRuns());
    EXPECT_FALSE(input()->isEnabled());
    EXPECT_EQ(hud()->m_TutoImage, nullptr);
    EXPECT_EQ(hud()->m_TutoHand, nullptr);
    // The squad walks.
    const Point from = c->m_MapPos;
    engine().step(10);
    EXPECT_LT(c->m_MapPos.y, from.y);
}

TEST_F(TutorialFlow, TheRescueBringsTheEnemyOfTheCurrentWaveInTheSameFrame) {
    inTutorialStep(TUTO_RESCUED);
    state()->m_Wave = 4;
    const size_t before = units().size();
    engine().step();
    EXPECT_EQ(TutorialState, TUTO_ENEMY);
    ASSERT_EQ(units().size(), before + 1);
    CUnit* enemy = units().back();
    EXPECT_NE(dynamic_cast<Enemy*>(enemy), nullptr);
    EXPECT_EQ(enemy->m_Team, TEAM_B);
    EXPECT_EQ(enemy->m_isUser, USER_AI);
    EXPECT_EQ(enemy->m_Category, ENEMY_SOLDIER);
    EXPECT_EQ(enemy->m_Class, 1);
    EXPECT_EQ(enemy->m_Level, 4);
    EXPECT_EQ(enemy->m_Direct, DIRECT_UP);
    EXPECT_EQ(enemy->m_UnitState, UNIT_STATE_DROP);
    // (W/2 + 50, H/2 - 80) of the layer: map (370, 144); the sprite comes
    // down from 200 above.
    EXPECT_EQ(enemy->m_MapPos, Point(370, 144));
    EXPECT_EQ(enemy->m_UnitImage->m_Sprite->getPosition(), Point(334, 280));
    // Only one.
    engine().step(10);
    EXPECT_EQ(units().size(), before + 1);
    EXPECT_TRUE(loopRuns());
}

TEST_F(TutorialFlow, TheSoldierJoiningFreezesEveryUnitUntilTheTap) {
    inTutorialStep(TUTO_ENEMY_SEEN);
    input()->setEnabled(false);
    // Units with and without a range flash and a drop shadow.
    StandInUnit* full = addStandIn("full", TEAM_B, ENEMY_SOLDIER, USER_AI, UNIT_STATE_DROP);
    full->m_RangeImage = new ImageDraw(full->m_UnitImage->m_Sprite, "mark.png", Point(0, 0), 255, Point(0, 0), 1);
    full->m_ShadowImage = new ImageDraw(full->m_UnitImage->m_Sprite, "mark.png", Point(0, 0), 255, Point(0, 0), 1);
    addStandIn("bare", TEAM_A, UNIT_SOLDIER, USER_AI, UNIT_STATE_ACTIVE);
    auto images = [&] {
        std::vector<eng::Sprite*> out;
        for (CUnit* u : units())
            for (ImageDraw* d : {u->m_UnitImage.get(), u->m_RangeImage.get(), u->m_ShadowImage.get()})
                if (d && d->m_Sprite) out.push_back(d->m_Sprite);
        return out;
    };
    auto pausedCount = [&] {
        int n = 0;
        for (eng::Sprite* s : images()) n += s->isPaused() ? 1 : 0;
        return n;
    };
    const int all = static_cast<int>(images().size());
    ASSERT_GE(all, 4);

    engine().step();
    EXPECT_EQ(TutorialState, TUTO_FIGHT_HINT);
    EXPECT_FALSE(loopRuns());
    EXPECT_EQ(pausedCount(), all);
    engine().step();
    EXPECT_EQ(imageOf(hud()->m_TutoImage), "tuto4.png");
    ASSERT_EQ(untilInputReturns(), 59);
    EXPECT_EQ(pausedCount(), all);  // the frozen battle waits for the tap

    tap(centre());
    EXPECT_EQ(TutorialState, TUTO_FIGHT);
    EXPECT_EQ(pausedCount(), 0);
    EXPECT_TRUE(loopRuns());
    EXPECT_FALSE(input()->isEnabled());
    EXPECT_EQ(hud()->m_TutoImage, nullptr);
    EXPECT_EQ(hud()->m_TutoText, nullptr);
}

TEST_F(TutorialFlow, TheEnemyLandingStopsTheBattleWithOnlyTheRangeFlashesStill) {
    inTutorialStep(TUTO_ENEMY_DOWN);
    input()->setEnabled(false);
    StandInUnit* enemy = addStandIn("enemy", TEAM_B, ENEMY_SOLDIER, USER_AI, UNIT_STATE_ACTIVE);
    eng::Sprite* body = enemy->m_UnitImage->m_Sprite;
    enemy->m_RangeImage = new ImageDraw(body, "mark.png", Point(0, 0), 255, Point(0, 0), 1);
    enemy->m_ShadowImage = new ImageDraw(body, "mark.png", Point(0, 0), 255, Point(0, 0), 1);
    eng::Sprite* range = enemy->m_RangeImage->m_Sprite;
    addStandIn("bare", TEAM_A, UNIT_SOLDIER, USER_AI, UNIT_STATE_ACTIVE);

    engine().step();
    EXPECT_EQ(TutorialState, TUTO_LAST_HINT);
    EXPECT_FALSE(loopRuns());
    EXPECT_TRUE(range->isPaused());
    EXPECT_FALSE(body->isPaused());
    EXPECT_FALSE(enemy->m_ShadowImage->m_Sprite->isPaused());
    EXPECT_FALSE(commander()->m_UnitImage->m_Sprite->isPaused());
    engine().step();
    EXPECT_EQ(imageOf(hud()->m_TutoImage), "tuto5.png");
    ASSERT_EQ(untilInputReturns(), 59);

    // The last tap: the banner at once, the loop still stopped, and two
    // seconds from the tap the tutorial ends.
    tap(centre());
    EXPECT_EQ(TutorialState, TUTO_DONE);
    EXPECT_FALSE(range->isPaused());
    EXPECT_FALSE(loopRuns());
    EXPECT_FALSE(input()->isEnabled());
    EXPECT_EQ(imageOf(hud()->m_TutoImage), "tuto6.png");
    engine().step(118);
    EXPECT_EQ(TutorialState, TUTO_DONE);
    EXPECT_EQ(DataManager::get_instance()->TutoLoad(), 0);
    EXPECT_NE(hud()->m_TutoImage, nullptr);
    engine().step();
    EXPECT_EQ(TutorialState, TUTO_NONE);
    EXPECT_EQ(DataManager::get_instance()->TutoLoad(), 1);
    EXPECT_EQ(hud()->m_TutoImage, nullptr);
    EXPECT_TRUE(input()->isEnabled());
    EXPECT_TRUE(loopRuns());
}

// --- the back key and an enemy landing under hint 3 -------------------------------------------

TEST_F(TutorialFlow, TheBackKeyAtAStoppedStepRunsTheBattleOnUnderTheWaitingHint) {
    inTutorialStep(TUTO_SWIPE_DOWN);
    InGameScene* layer = battle();
    layer->setKeyboardEnabled(true);
    layer->unschedule(&InGameScene::callEveryFrame);
    hud()->CreateControllTutorial(2);
    hud()->m_PauseButton->m_Sprite->setOpacity(100);
    engine().keyRelease(eng::KeyCode::Back);
    engine().step();
    ASSERT_EQ(layer->m_GameState, GAME_PAUSE);
    engine().keyRelease(eng::KeyCode::Back);
    engine().step();
    EXPECT_EQ(layer->m_GameState, GAME_PLAY);
    EXPECT_TRUE(loopRuns());
    EXPECT_EQ(TutorialState, TUTO_SWIPE_DOWN);
    EXPECT_EQ(imageOf(hud()->m_TutoImage), "tuto_arrow.png");
    // The popup's removal made the pause button usable again.
    EXPECT_EQ(pauseOpacity(), 255);
    // The hint still takes its swipe.
    touch(centre(), centre() + Point(0, -80));
    EXPECT_EQ(TutorialState, TUTO_GO_RESCUE);
}

// Under hint 3 a pause and resume lets the battle run on, and the enemy may
// land before the tap; from the tap on input is off, so step 9 must not wait
// for a landing that has already happened.
TEST_F(TutorialFlow, AnEnemyAlreadyLandedEndsTheFightStepOnTheNextFrame) {
    struct Case {
        const char* what;
        int category;
        e_UnitState state;
        bool counts;
    };
    const Case cases[] = {
        {"a soldier landed", ENEMY_SOLDIER, UNIT_STATE_ACTIVE, true},
        {"a soldier still dropping", ENEMY_SOLDIER, UNIT_STATE_DROP, false},
        {"a dog running", ENEMY_DOG, UNIT_STATE_ACTIVE, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        inTutorialStep(TUTO_FIGHT);
        input()->setEnabled(false);
        addStandIn("enemy", TEAM_B, c.category, USER_AI, c.state);
        engine().step();
        EXPECT_EQ(TutorialState, c.counts ? TUTO_ENEMY_DOWN : TUTO_FIGHT);
        EXPECT_TRUE(loopRuns());
        engine().step();
        // One step a frame: the stop with hint 4 follows on the next one.
        EXPECT_EQ(TutorialState, c.counts ? TUTO_LAST_HINT : TUTO_FIGHT);
        EXPECT_EQ(loopRuns(), !c.counts);
        TutorialState = TUTO_NONE;
        leaveBattle();
        engine().step();
    }
}

// --- leaving early ------------------------------------------------------------------------------

TEST_F(TutorialFlow, LeavingBeforeTheEndStoresNothingAndTheNextBattleOpensThePagesAgain) {
    inTutorialStep(TUTO_FIGHT_HINT);
    hud()->CreateControllTutorial(3);
    leaveBattle();
    engine().step();
    EXPECT_EQ(DataManager::get_instance()->TutoLoad(), 0);
    startBattle(false);
    EXPECT_EQ(TutorialState, TUTO_HOWTOPLAY);
    ASSERT_EQ(untilInputReturns(), 30);
    EXPECT_EQ(battle()->m_GameState, GAME_HOWTOPLAY);
    EXPECT_NE(hud()->m_HowtoPage, nullptr);
    EXPECT_EQ(hud()->m_TutoImage, nullptr);
}

}  // namespace

// A pause and resume under hint 2 lets the commander run on past the
// soldier, and the swipe down misses him. The squad stops at the field's
// edge; a second later the player gets the steering back and can walk to
// the soldier, whose rescue moves the tutorial on.
TEST_F(TutorialFlow, ASquadStuckShortOfTheSoldierGetsTheSteeringBack) {
    startBattle(false);
    InGameScene* layer = battle();
    layer->setKeyboardEnabled(true);
    untilInputReturns();
    for (int page = 2; page <= 5; ++page) tap(onPageButton(hud()->m_HowtoRightArrow));
    tap(onPageButton(hud()->m_HowtoStartButton));
    untilInputReturns();
    touch(centre(), centre() + Point(80, 0));
    ASSERT_GT(stepUntil([] { return TutorialState == TUTO_SWIPE_DOWN; }, 200), 0);
    untilInputReturns();
    CUnit* c = commander();
    CUnit* soldier = aiUnit(TEAM_A, UNIT_SOLDIER);
    ASSERT_NE(soldier, nullptr);

    // Back, back: the battle runs on under hint 2 and the commander with it.
    engine().keyRelease(eng::KeyCode::Back);
    engine().step();
    engine().keyRelease(eng::KeyCode::Back);
    engine().step();
    ASSERT_EQ(layer->m_GameState, GAME_PLAY);
    engine().step(150);
    ASSERT_GT(c->m_MapPos.x - soldier->m_MapPos.x, 40);
    touch(centre(), centre() + Point(0, -80));
    ASSERT_EQ(TutorialState, TUTO_GO_RESCUE);
    EXPECT_FALSE(input()->isEnabled());

    // The squad runs down to the edge and stands; then input returns.
    ASSERT_GT(untilInputReturns(600), 60);
    EXPECT_EQ(TutorialState, TUTO_GO_RESCUE);
    EXPECT_EQ(soldier->m_UnitState, UNIT_STATE_WAIT_RESCUE);

    // Left under the soldier, then up to him: the rescue.
    touch(centre(), centre() + Point(-80, 0));
    ASSERT_GT(stepUntil([&] { return std::fabs(c->m_MapPos.x - soldier->m_MapPos.x) < 2; }, 600), 0);
    touch(centre(), centre() + Point(0, 80));
    EXPECT_GT(stepUntil([] { return TutorialState == TUTO_ENEMY; }, 600), 0);
}
