// The battle screen: the container with the HUD above the battle layer, the
// battle layer's life cycle (the singletons it fetches, the background, the
// best-condition charge on entry, the delayed start of input and what it
// refreshes) and the way back to the title.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/action/Basic.h"
#include "engine/scene/Ref.h"
#include "game/app/AppGlobals.h"
#include "game/battle/effects/CEffect.h"
#include "game/battle/units/Unit.h"
#include "game/data/DataManager.h"
#include "game/scenes/battle/BattleGlobals.h"
#include "game/scenes/title/CommonInterface.h"
#include "game/ui/ImageLoading.h"
#include "tests/game/scenes/battle/BattleFixture.h"

using eng::Point;

namespace {

class BattleScreen : public battletest::BattleFixture {
protected:
    BattleScreen() { writeMaps(); }

    // Input comes back 0.5 s (30 frames) after the set-up.
    void untilInputReturns() { engine().step(30); }

    // Values written to the store so far (its flushes left aside).
    static size_t valuesStored(const eng::RecordingKeyValueStore& store) {
        size_t n = 0;
        for (const std::string& line : store.writes())
            if (line.compare(0, 3, "set") == 0) ++n;
        return n;
    }
};

// The battle screen without its background images.
class BattleWithoutMaps : public battletest::BattleFixture {};

// A unit and an effect that count their deletion.
int g_unitsDeleted = 0;
int g_effectsDeleted = 0;

struct CountedUnit : CUnit {
    ~CountedUnit() override { ++g_unitsDeleted; }
};
struct CountedEffect : CEffect {
    ~CountedEffect() override { ++g_effectsDeleted; }
};

}  // namespace

TEST_F(BattleScreen, TheHudStandsAboveTheBattleLayerByZOrderAndTag) {
    startBattle();
    GameLayerManager* screen = container();
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(screen->getChildrenCount(), 2u);
    InGameInterface* top = hud();
    InGameScene* layer = battle();
    ASSERT_NE(top, nullptr);
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(top->getLocalZOrder(), 10);
    EXPECT_EQ(top->getTag(), 10);
    EXPECT_EQ(layer->getLocalZOrder(), 1);
    EXPECT_EQ(layer->getTag(), 1);
    // The battle layer found the HUD as its neighbour with tag 10.
    EXPECT_EQ(layer->m_Interface, top);

    // Wherever the camera moves the battle layer, everything of the HUD is
    // drawn after everything of the battle.
    for (Point camera : {Point(0, 0), Point(-456, -448), Point(300, 200)}) {
        SCOPED_TRACE(std::to_string(camera.x) + ", " + std::to_string(camera.y));
        layer->setPosition(camera);
        std::vector<eng::Node*> order;
        engine().director()->getRunningScene()->collectInDrawOrder(order);
        const auto hudAt = std::find(order.begin(), order.end(), top);
        const auto battleAt = std::find(order.begin(), order.end(), layer);
        ASSERT_NE(hudAt, order.end());
        ASSERT_NE(battleAt, order.end());
        const size_t battleNodes = harness::EngineHarness::allNodes(layer).size();
        EXPECT_EQ(battleAt + static_cast<long>(battleNodes), hudAt);  // the battle's whole tree, then the HUD
    }
}

TEST_F(BattleScreen, TheHudIsBuiltFirstAndMakesTheStateTheBattleLayerFetches) {
    m_WaveSelect = 10;
    TutorialState = TUTO_ENEMY_SEEN;  // left over from an abandoned tutorial
    ASSERT_EQ(CCountFunc::instance, nullptr);
    ASSERT_EQ(CommonInterface::instance, nullptr);  // the title released its popup builder
    startBattle();
    InGameInterface* top = hud();
    InGameScene* layer = battle();
    ASSERT_NE(top, nullptr);
    ASSERT_NE(layer, nullptr);

    ASSERT_NE(CCountFunc::instance, nullptr);
    EXPECT_EQ(top->m_CountFunc, CCountFunc::instance);
    EXPECT_EQ(layer->m_CountFunc, CCountFunc::instance);
    EXPECT_EQ(CCountFunc::instance->m_Wave, 10);
    EXPECT_EQ(textOf(top->m_WaveLabel), "10 WAVE");
    ASSERT_NE(CommonInterface::instance, nullptr);
    EXPECT_EQ(top->m_CommonInterface, CommonInterface::instance);

    ASSERT_NE(CUnitManager::instance, nullptr);
    EXPECT_EQ(layer->m_UnitManager, CUnitManager::instance);
    EXPECT_EQ(CUnitManager::instance->m_Layer, layer);
    EXPECT_EQ(CUnitManager::instance->m_CountFunc, CCountFunc::instance);
    EXPECT_EQ(layer->m_EffectManager, CEffectManager::instance);
    EXPECT_NE(layer->m_EffectManager, nullptr);
    EXPECT_EQ(layer->m_ImageLoading, ImageLoading::get_instance());
    EXPECT_NE(layer->m_AnimationManager, nullptr);
    EXPECT_EQ(layer->m_DataManager, nullptr);

    EXPECT_EQ(layer->m_GameState, GAME_READY);
    EXPECT_EQ(layer->m_TouchButton, BUTTON_NONE);
    EXPECT_EQ(layer->m_TouchBeganPos, Point(0, 0));
    EXPECT_EQ(layer->m_BossAIFrame, 0);
    EXPECT_EQ(layer->m_DogAIFrame, 0);
    EXPECT_EQ(TutorialState, TUTO_NONE);
    EXPECT_TRUE(layer->isScheduled(&InGameScene::callEveryFrame));
    EXPECT_EQ(layer->getPosition(), Point(0, 0));

    // The whole battlefield's background, centred on the window.
    ASSERT_NE(layer->m_MapImage, nullptr);
    eng::Sprite* map = layer->m_MapImage->m_Sprite;
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->getParent(), layer);
    const std::vector<std::string> maps = {"map00.png", "map01.png", "map02.png", "map03.png", "map04.png"};
    const std::string shown = imageOf(layer->m_MapImage);
    EXPECT_NE(std::find(maps.begin(), maps.end(), shown), maps.end()) << shown;
    EXPECT_EQ(map->getPosition(), Point(284 - 512, 160 - 384));
    EXPECT_EQ(map->getAnchorPoint(), Point(0, 0));
    EXPECT_EQ(map->getLocalZOrder(), 0);
    EXPECT_EQ(map->getOpacity(), 255);
}

TEST_F(BattleScreen, EntryUsesOneBestConditionChargeOfThePlayersCommander) {
    struct Case {
        int charge;
        int left;     // the charge stored afterwards
        int writes;   // values the entry stores
    };
    const Case cases[] = {{0, 0, 0}, {1, 0, 1}, {3, 2, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE("charge " + std::to_string(c.charge));
        eng::RecordingKeyValueStore& store = useRecordingStore();
        DataManager* data = DataManager::get_instance();
        m_WhoSelect = 4;
        data->CBestBattleSave(3, c.charge);
        data->CBestBattleSave(0, 5);  // another commander's charge
        input()->setEnabled(false);
        eng::Scene* scene = GameLayerManager::createScene();
        const size_t before = valuesStored(store);
        if (engine().director()->getRunningScene())
            engine().director()->replaceScene(scene);
        else
            engine().runScene(scene);
        engine().step();  // the replacement brings the new screen on stage
        EXPECT_EQ(valuesStored(store) - before, static_cast<size_t>(c.writes));
        EXPECT_EQ(data->CBestBattleLoad(3), c.left);
        EXPECT_EQ(data->CBestBattleLoad(0), 5);
        // The next screen gets fresh battle singletons.
        InGameScene::LeaveBattle(battle());
    }
}

TEST_F(BattleScreen, InputComesBackHalfASecondAfterTheSetUpWithTheSquadCounter) {
    startBattle();
    CCountFunc* state = CCountFunc::instance;
    state->m_SquadCount = 3;
    state->m_MaxAlly = 4;
    state->m_MaxRescue = 1;
    InGameInterface* top = hud();
    EXPECT_EQ(top->m_TeamLabel->m_Label->getOpacity(), 0);
    engine().step(29);
    EXPECT_FALSE(input()->isEnabled());
    EXPECT_EQ(top->m_TeamLabel->m_Label->getOpacity(), 0);
    engine().step(1);
    EXPECT_TRUE(input()->isEnabled());
    EXPECT_EQ(textOf(top->m_TeamLabel), "Team 3/6");
    EXPECT_EQ(top->m_TeamLabel->m_Label->getOpacity(), 255);
    EXPECT_EQ(top->m_PauseButton->m_Sprite->getOpacity(), 255);
    EXPECT_EQ(battle()->m_GameState, GAME_READY);
}

// A background that does not load must not leave the battle without input.
TEST_F(BattleWithoutMaps, InputComesBackEvenWhenTheBackgroundImageIsMissing) {
    startBattle();  // no map images in the asset root
    ASSERT_NE(battle(), nullptr);
    EXPECT_EQ(battle()->m_MapImage->m_Sprite, nullptr);
    engine().step(29);
    EXPECT_FALSE(input()->isEnabled());
    engine().step(1);
    EXPECT_TRUE(input()->isEnabled());
}

TEST_F(BattleScreen, GameStartTouchEnableFollowsTheTutorialStep) {
    struct Case {
        int tutorial;
        int pauseOpacity;
        int tutorialAfter;
        int gameState;
        int tutoStored;
        bool loopScheduled;  // the frame loop had been stopped before the run
        bool hintRemoved;
        bool pagesLoaded;
    };
    const Case cases[] = {
        {TUTO_NONE, 255, TUTO_NONE, GAME_READY, 0, false, false, false},
        {TUTO_SWIPE_DOWN, 100, TUTO_SWIPE_DOWN, GAME_READY, 0, false, false, false},
        {TUTO_DONE, 255, TUTO_NONE, GAME_PLAY, 1, true, true, false},
        {TUTO_HOWTOPLAY, 100, TUTO_HOWTOPLAY, GAME_HOWTOPLAY, 0, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("tutorial step " + std::to_string(c.tutorial));
        eng::KeyValueStore::setShared(nullptr);
        for (eng::Texture*& t : ImageLoading::get_instance()->m_Texture) {
            if (t) t->release();
            t = nullptr;
        }
        startBattle();
        untilInputReturns();
        InGameScene* layer = battle();
        InGameInterface* top = hud();
        top->m_TutoImage = new ImageDraw(top, "mark.png", Point(0.5f, 0.5f), 255, Point(284, 160), 10);
        eng::Sprite* hint = top->m_TutoImage->m_Sprite;
        layer->unschedule(&InGameScene::callEveryFrame);
        input()->setEnabled(false);
        TutorialState = c.tutorial;
        DataManager::get_instance()->TutoSave(0);  // only the tutorial's end stores it finished

        layer->GameStartTouchEnable();

        EXPECT_TRUE(input()->isEnabled());
        EXPECT_EQ(top->m_PauseButton->m_Sprite->getOpacity(), c.pauseOpacity);
        EXPECT_EQ(TutorialState, c.tutorialAfter);
        EXPECT_EQ(layer->m_GameState, c.gameState);
        EXPECT_EQ(DataManager::get_instance()->TutoLoad(), c.tutoStored);
        EXPECT_EQ(layer->isScheduled(&InGameScene::callEveryFrame), c.loopScheduled);
        EXPECT_EQ(top->m_TutoImage == nullptr, c.hintRemoved);
        EXPECT_EQ(hint->getParent() == nullptr, c.hintRemoved);
        for (int slot = 60; slot <= 64; ++slot)
            EXPECT_EQ(ImageLoading::get_instance()->m_Texture[slot] != nullptr, c.pagesLoaded) << slot;

        TutorialState = TUTO_NONE;
        leaveBattle();
        engine().step();
    }
}

TEST_F(BattleScreen, AWindBattleBuildsOneWindArrowThatFollowsTheWind) {
    startBattle();
    CCountFunc* state = CCountFunc::instance;
    state->m_WeatherKind = WEATHER_WIND;
    state->m_Weather[0].m_Drift = Point(-0.3f, 0.2f);
    untilInputReturns();
    InGameInterface* top = hud();
    ASSERT_NE(top->m_WindArrow, nullptr);
    ImageDraw* arrow = top->m_WindArrow;
    EXPECT_FLOAT_EQ(arrow->m_Sprite->getRotation(), 90.0f);
    EXPECT_NE(top->m_WindSymbol, nullptr);
    EXPECT_NE(top->m_WindLabel, nullptr);

    // A later run (after a game over, say) once the wind has turned.
    state->m_Weather[0].m_Drift = Point(0.4f, -0.1f);
    battle()->GameStartTouchEnable();
    state->m_Weather[0].m_Drift = Point(0, 0.5f);
    battle()->GameStartTouchEnable();
    EXPECT_EQ(top->m_WindArrow, arrow);
    EXPECT_EQ(countShowing(top, "weather_arrow.png"), 1);
    EXPECT_EQ(countShowing(top, "weather_windsymbol.png"), 1);
    EXPECT_FLOAT_EQ(arrow->m_Sprite->getRotation(), 180.0f);
}

TEST_F(BattleScreen, ABattleWithoutWindNeverShowsTheWindIndicator) {
    for (int weather : {WEATHER_NONE, WEATHER_CLOUD}) {
        SCOPED_TRACE("weather " + std::to_string(weather));
        startBattle();
        CCountFunc::instance->m_WeatherKind = weather;
        CCountFunc::instance->m_Weather[0].m_Drift = Point(0.5f, 0);
        untilInputReturns();
        battle()->GameStartTouchEnable();
        InGameInterface* top = hud();
        EXPECT_EQ(top->m_WindArrow, nullptr);
        EXPECT_EQ(top->m_WindSymbol, nullptr);
        EXPECT_EQ(top->m_WindLabel, nullptr);
        EXPECT_EQ(countShowing(top, "weather_arrow.png"), 0);
        leaveBattle();
        engine().step();
    }
}

TEST_F(BattleScreen, LeavingReleasesEveryBattleSingletonAndStartsANewTitle) {
    g_unitsDeleted = 0;
    g_effectsDeleted = 0;
    startBattle();
    untilInputReturns();
    InGameScene* layer = battle();
    auto* unit = new CountedUnit();
    unit->m_UnitImage = new ImageDraw(layer, "mark.png", Point(0.5f, 0), 255, Point(284, 160), 300);
    CUnitManager::instance->AddUnit(unit);
    CEffectManager::instance->AddEffect(new CountedEffect());
    CommonInterface* builder = hud()->m_CommonInterface;

    leaveBattle();
    EXPECT_EQ(CCountFunc::instance, nullptr);
    EXPECT_EQ(CUnitManager::instance, nullptr);
    EXPECT_EQ(CEffectManager::instance, nullptr);
    EXPECT_EQ(g_unitsDeleted, 1);
    EXPECT_EQ(g_effectsDeleted, 1);
    EXPECT_EQ(layer->m_MapImage, nullptr);
    EXPECT_EQ(layer->getChildrenCount(), 0u);  // the background and the unit are gone
    EXPECT_EQ(hud()->getChildrenCount(), 0u);
    EXPECT_FALSE(input()->isEnabled());

    engine().step();
    MainScene* title = runningTitle();
    ASSERT_NE(title, nullptr);
    // The builder the battle made serves the title from now on.
    EXPECT_EQ(CommonInterface::instance, builder);
    EXPECT_EQ(title->m_CommonInterface, builder);
    EXPECT_FALSE(input()->isEnabled());  // until the title gives it back
    engine().step(30);
    EXPECT_TRUE(input()->isEnabled());
}

TEST_F(BattleScreen, NothingOfTheOutgoingSceneRunsOnOnceTheBattleIsLeft) {
    startBattle();
    engine().step(10);  // the first GameStartTouchEnable is still 20 frames away
    InGameScene* layer = battle();
    InGameInterface* top = hud();
    std::vector<std::string> reached;
    // Call-backs due in the very frame in which the old scene still lives.
    auto* onBattle = new ImageDraw(layer, "mark.png", Point(0.5f, 0.5f), 255, Point(100, 100), 5);
    onBattle->m_Sprite->runAction(eng::Sequence::create(
        {eng::DelayTime::create(0.0f), eng::CallFunc::create([&reached] { reached.push_back("battle layer"); })}));
    auto* onHud = new ImageDraw(top, "mark.png", Point(0.5f, 0.5f), 255, Point(100, 100), 5);
    onHud->m_Sprite->runAction(eng::Sequence::create(
        {eng::DelayTime::create(0.0f), eng::CallFunc::create([&reached] { reached.push_back("hud"); })}));
    layer->schedule(&InGameScene::callEveryFrame);

    leaveBattle();
    EXPECT_FALSE(layer->isScheduled(&InGameScene::callEveryFrame));
    engine().step();
    EXPECT_TRUE(reached.empty()) << reached.front();
    ASSERT_NE(runningTitle(), nullptr);
    // The battle's pending GameStartTouchEnable went with its background:
    // input stays off past its time, until the title's own.
    engine().step(25);
    EXPECT_FALSE(input()->isEnabled());
    delete onBattle;
    delete onHud;
}
