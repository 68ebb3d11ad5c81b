// The battle's set-up: the battlefield's size by the commander levels and
// the tutorial, the background, the player's commander and the squad's
// limits, map objects cleared from the landing spot, the starting ally and
// the friend's commander, the music, the globals a battle starts from, the
// delayed start and the frame loop.
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform/KeyValueStore.h"
#include "engine/scene/Texture.h"
#include "game/app/AppGlobals.h"
#include "game/battle/units/Character.h"
#include "game/scenes/battle/BattleGlobals.h"
#include "game/scenes/title/InappPending.h"
#include "game/ui/ImageLoading.h"
#include "tests/game/scenes/battle/BattleSceneFixture.h"

using eng::Point;

namespace {

class BattleSetUp : public battletest::BattleSceneTest {
protected:
    // A new battle in place of the one before (whose singletons go first),
    // set up at clock second `time`.
    void rebuild(std::int64_t time, bool tutorialDone = true) {
        InGameScene::LeaveBattle(battle());
        clock().set(time);
        startBattle(tutorialDone);
    }

    // The player's commander: the first unit of the list.
    CUnit* commander() { return units().front(); }
};

}  // namespace

// Clock seconds whose first two draws are known: at 1700000015 they are 0
// modulo 3, 5 and 13 and 6 modulo 9, then 0 modulo 2, 3 and 6 and 3 modulo
// 11; the third draw picks map01. And so on for the others.
TEST_F(BattleSetUp, TheBattlefieldsSizeFollowsTheBandOfTheCommanderLevelSum) {
    struct Case {
        std::vector<int> levels;
        int sum;
        std::int64_t time;
        int width;
        int height;
        const char* map;
    };
    const Case cases[] = {
        // Each band's edge against the next band's, with the same draws.
        {{4}, 4, 1700000015, 10, 10, "map01.png"},
        {{5}, 5, 1700000015, 8, 8, "map01.png"},
        {{30, 19}, 49, 1700000021, 12, 10, "map02.png"},
        {{30, 20}, 50, 1700000021, 4, 6, "map02.png"},
        {{30, 30, 9}, 69, 1700000230, 10, 6, "map01.png"},
        {{30, 30, 10}, 70, 1700000230, 0, 0, "map01.png"},  // the whole 1024 x 768 field
        // Odd draws are raised to the next even number.
        {{4}, 4, 1700000008, 12, 10, "map02.png"},
        {{30, 20}, 50, 1700000008, 6, 6, "map02.png"},
        {{30, 30, 10}, 70, 1700000008, 2, 10, "map02.png"},
        {{30, 30, 10}, 70, 1700000021, 6, 6, "map02.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("sum " + std::to_string(c.sum) + " at " + std::to_string(c.time));
        eng::KeyValueStore::setShared(nullptr);
        setLevels(c.levels);
        rebuild(c.time);
        EXPECT_EQ(d_GameBGResizeWidth, c.width);
        EXPECT_EQ(d_GameBGResizeHeight, c.height);
        EXPECT_EQ(imageOf(battle()->m_MapImage), c.map);
    }
}

TEST_F(BattleSetUp, AFirstBattleIsTheTutorialsSmallEmptyField) {
    setLevels({30, 30, 10});  // would draw the whole field at this second
    m_WhoFriendSelect = 1;
    DataManager::get_instance()->FriendListInfoSave(12051, 0);
    rebuild(1700000230, false);

    EXPECT_EQ(d_GameBGResizeWidth, 12);
    EXPECT_EQ(d_GameBGResizeHeight, 10);
    EXPECT_EQ(imageOf(battle()->m_MapImage), "map01.png");  // the same third draw
    EXPECT_EQ(TutorialState, TUTO_HOWTOPLAY);
    // The commander alone: no starting ally, no friend, no map objects.
    ASSERT_EQ(units().size(), 1u);
    EXPECT_EQ(commander()->m_isUser, USER_PLAYER);
    for (const CCountFunc::s_Stone& stone : state()->m_Stone) EXPECT_EQ(stone.m_ObjectImage, nullptr);
    EXPECT_EQ(state()->m_AllyCount, 0);
    EXPECT_EQ(state()->m_RescueCount, 0);
    // Half a second later the how-to-play pages open.
    engine().step(30);
    EXPECT_EQ(battle()->m_GameState, GAME_HOWTOPLAY);
}

TEST_F(BattleSetUp, ThePlayersCommanderLandsInTheCentreFacingRight) {
    m_WhoSelect = 3;
    setLevels({1, 0, 7});
    startBattle();
    CUnit* unit = commander();
    EXPECT_EQ(unit->m_isUser, USER_PLAYER);
    EXPECT_EQ(unit->m_Team, TEAM_A);
    EXPECT_EQ(unit->m_Category, UNIT_COMMANDER);
    EXPECT_EQ(unit->m_Class, 3);
    EXPECT_EQ(unit->m_Direct, DIRECT_RIGHT);
    eng::Sprite* sprite = unit->m_UnitImage->m_Sprite;
    EXPECT_TRUE(sprite->isFlippedX());
    EXPECT_EQ(sprite->getParent(), battle());
    // It hangs 50 above the window's centre and drops onto it.
    EXPECT_EQ(sprite->getPosition(), Point(284, 160 + 50));
    engine().step(30);
    EXPECT_EQ(sprite->getPosition(), Point(284, 160));
    EXPECT_EQ(state()->m_SquadCount, 1);
}

TEST_F(BattleSetUp, TheSquadsLimitsComeFromTheCommandersLevelAndTwoBonuses) {
    struct Case {
        int level;
        int bonus;
        int maxAlly;
        int maxRescue;
    };
    const Case cases[] = {
        {1, 0, 3, 0},   {10, 0, 7, 2},  {30, 0, 17, 5},  // rescues capped at 5
        {10, 4, 7, 4},                                   // two more rescues
        {10, 5, 12, 2},                                  // five more allies
        {30, 4, 17, 7},  {10, 3, 7, 2},  {10, 6, 7, 2},  // other bonuses change neither
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level) + " bonus " + std::to_string(c.bonus));
        eng::KeyValueStore::setShared(nullptr);
        m_WhoSelect = 2;
        setLevels({1, c.level});
        d_bestconditionKind = c.bonus;
        rebuild(1700000000);
        EXPECT_EQ(state()->m_MaxAlly, c.maxAlly);
        EXPECT_EQ(state()->m_MaxRescue, c.maxRescue);
        // The squad counter shows the squad's maximum once input is back.
        engine().step(30);
        EXPECT_EQ(textOf(hud()->m_TeamLabel), "Team 1/" + std::to_string(c.maxAlly + c.maxRescue + 1));
    }
}

TEST_F(BattleSetUp, NoMapObjectStaysWhereTheCommanderLands) {
    // Obstacles and every kind of land hazard.
    setLevels({30, 30});
    const Point wh = DeviceWH::WH();
    // The commander's 64 x 64 sprite as it hangs before the drop.
    const eng::Rect landing(wh.x / 2 - 32, wh.y / 2 + 50, 64, 64);
    const eng::Rect nowhere(-10000, -10000, 0, 0);
    int battlesWithAClearing = 0;
    for (std::int64_t time = 1700000000; time < 1700000060; ++time) {
        SCOPED_TRACE("at " + std::to_string(time));
        rebuild(time);
        ASSERT_EQ(commander()->m_UnitImage->m_Sprite->getBoundingBox(), landing);
        bool cleared = false;
        int shown = 0;
        for (int slot = 0; slot < CCountFunc::kObjectSlots; ++slot) {
            const CCountFunc::s_Stone& stone = state()->m_Stone[slot];
            if (stone.m_ObjectImage) {
                ++shown;
                EXPECT_EQ(stone.m_ObjectImage->m_Sprite->getParent(), battle());
                EXPECT_FALSE(state()->ObjectWithoutPos(landing, slot)) << "slot " << slot;
            } else if (stone.m_Footprint == nowhere) {
                // Taken away: neither footprint is met by any rule again.
                cleared = true;
                EXPECT_EQ(stone.m_WideFootprint, nowhere);
            }
        }
        // The sprites of the objects taken away left the layer.
        int objectSprites = 0;
        for (eng::Node* child : battle()->getChildren())
            if (imageOf(child).compare(0, 4, "obj_") == 0) ++objectSprites;
        EXPECT_EQ(objectSprites, shown);
        if (cleared) ++battlesWithAClearing;
    }
    EXPECT_GT(battlesWithAClearing, 0);
}

TEST_F(BattleSetUp, AStartingAllyWaitsForRescueAndTheChosenFriendJoins) {
    struct Case {
        int slot;       // m_WhoFriendSelect
        int code;       // the slot's stored code
        int friendClass;  // 0: no friend's commander
    };
    const Case cases[] = {
        {0, 12051, 0},  // alone
        {2, 12051, 5},  // a level 12 ranger, available
        {4, 3082, 8},   // a level 3 hitman, resting
        {1, 0, 0},      // an empty slot
        {3, 12091, 0},  // a code naming no commander class
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("slot " + std::to_string(c.slot) + " code " + std::to_string(c.code));
        eng::KeyValueStore::setShared(nullptr);
        m_WhoFriendSelect = c.slot;
        for (int f = 0; f < 4; ++f) DataManager::get_instance()->FriendListInfoSave(c.code, f);
        rebuild(1700000000);

        ASSERT_EQ(units().size(), c.friendClass ? 3u : 2u);
        CUnit* ally = units()[1];
        EXPECT_EQ(ally->m_isUser, USER_AI);
        EXPECT_EQ(ally->m_Category, UNIT_SOLDIER);
        EXPECT_GE(ally->m_Class, 1);
        EXPECT_LE(ally->m_Class, 6);
        EXPECT_EQ(ally->m_Direct, DIRECT_DOWN);
        EXPECT_TRUE(CCountFunc::PlayableArea().containsPoint(ally->m_UnitImage->m_Sprite->getPosition() -
                                                             Point(0, 50)));
        EXPECT_EQ(state()->m_AllyCount, 1);
        EXPECT_EQ(state()->m_RescueCount, c.friendClass ? 1 : 0);
        if (c.friendClass) {
            CUnit* mate = units()[2];
            EXPECT_EQ(mate->m_isUser, USER_AI);
            EXPECT_EQ(mate->m_Category, UNIT_COMMANDER);
            EXPECT_EQ(mate->m_Class, c.friendClass);
            EXPECT_EQ(mate->m_Direct, DIRECT_DOWN);
        }
        // Both wait for the squad once they have landed.
        engine().step(30);
        for (size_t i = 1; i < units().size(); ++i) EXPECT_EQ(units()[i]->m_UnitState, UNIT_STATE_WAIT_RESCUE);
        EXPECT_EQ(battle()->m_GameState, GAME_READY);
    }
}

// After the field's size, the background and the objects' count, the
// starting ally draws its place (x, then y) and then its class, and the
// friend's commander its place. At a level sum below 10 the hazards draw
// nothing; the clock second is one whose battle has no obstacle.
TEST_F(BattleSetUp, TheStartingAllyAndTheFriendDrawTheirPlacesAndTheAllyItsClassInOrder) {
    m_WhoFriendSelect = 2;
    DataManager::get_instance()->FriendListInfoSave(12051, 1);  // a level 12 ranger
    std::int64_t time = 1700000000;
    for (;; ++time) {
        eng::srand(static_cast<long>(time));
        for (int skip = 0; skip < 3; ++skip) eng::rand();  // width, height, background
        if (eng::rand() % 7 == 0) break;                    // no obstacle
    }
    rebuild(time);
    ASSERT_EQ(units().size(), 3u);

    eng::srand(static_cast<long>(time));
    int w = eng::rand() % 3 + 10;
    int h = eng::rand() % 2 + 9;
    w += w % 2;
    h += h % 2;
    eng::rand();  // the background
    eng::rand();  // no obstacle
    eng::rand();  // hazards, none placed
    const int ax = eng::rand() % (952 - 32 * w);
    const int ay = eng::rand() % (652 - 32 * h);
    const int allyClass = eng::rand() % 6 + 1;
    const int fx = eng::rand() % (952 - 32 * w);
    const int fy = eng::rand() % (652 - 32 * h);
    EXPECT_EQ(d_GameBGResizeWidth, w);
    EXPECT_EQ(d_GameBGResizeHeight, h);
    CUnit* ally = units()[1];
    EXPECT_EQ(ally->m_Category, UNIT_SOLDIER);
    EXPECT_EQ(ally->m_MapPos, Point(36.0f + ax, 58.0f + ay));
    EXPECT_EQ(ally->m_Class, allyClass);
    CUnit* mate = units()[2];
    EXPECT_EQ(mate->m_Class, CLASS_RANGER);
    EXPECT_EQ(mate->m_MapPos, Point(36.0f + fx, 58.0f + fy));
}

TEST_F(BattleSetUp, TheBattleMusicStartsOnlyWhileMusicIsOn) {
    isMusic = 0;
    startBattle();
    EXPECT_EQ(audio().lines(), (std::vector<std::string>{"stopMusic keep", "playMusic bgm2.mp3 loop"}));

    InGameScene::LeaveBattle(battle());
    audio().clear();
    isMusic = 1;
    startBattle();
    EXPECT_TRUE(audio().lines().empty());
}

TEST_F(BattleSetUp, ABattleStartsFromItsOwnGlobalsAndState) {
    b_homebutton = true;  // the app went to the background before the battle
    d_ContinueBuckCost = 3;
    TutorialState = TUTO_FIGHT;
    engine().writePng("lv_1.png", 16, 16);
    startBattle();
    InGameScene* layer = battle();
    EXPECT_FALSE(b_homebutton);
    EXPECT_EQ(d_ContinueBuckCost, 0);
    EXPECT_EQ(TutorialState, TUTO_NONE);
    EXPECT_EQ(layer->m_GameState, GAME_READY);
    EXPECT_EQ(layer->m_TouchButton, BUTTON_NONE);
    EXPECT_TRUE(layer->isKeyboardEnabled());
    EXPECT_EQ(CUnitManager::instance->m_Layer, layer);
    EXPECT_EQ(state()->m_GameLayer, layer);  // the parent of the battle state's sprites
    // The battle's textures are loaded.
    EXPECT_NE(ImageLoading::get_instance()->m_Texture[1163], nullptr);
    EXPECT_TRUE(layer->isScheduled(&InGameScene::callEveryFrame));

    // The forgotten background event does not pause the battle.
    engine().step(31);
    EXPECT_EQ(layer->m_GameState, GAME_READY);
    EXPECT_TRUE(input()->isEnabled());
}

// A purchase the store reports on another thread while a battle runs is
// stored before the callback returns, also while the battle is paused.
TEST_F(BattleSetUp, PurchasesReportedDuringTheBattleAreStoredAtOnce) {
    startBattle();
    engine().step();
    auto report = [](int pack) {
        std::thread([pack] { InappPending::Report(pack); }).join();
    };
    report(2);
    report(2);
    EXPECT_EQ(eng::KeyValueStore::shared().getInt(InappPending::StoredKey(2)), 2);

    battle()->PauseBattle();
    report(1);
    EXPECT_EQ(eng::KeyValueStore::shared().getInt(InappPending::StoredKey(1)), 1);
}
