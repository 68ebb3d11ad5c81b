// The unit manager: one per battle; the removal step (one finished shot per
// visited unit, at most one dead unit per call) with its reports to the HUD
// and the battle state, the commander hand-over and the game over; the
// steering, pause and resume passed to the squad; the end of the battle.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Ref.h"
#include "engine/scene/Sprite.h"
#include "game/scenes/battle/InGameScene.h"
#include "game/ui/AnimationManager.h"
#include "game/ui/ImageDraw.h"
#include "game/ui/ImageLoading.h"
#include "tests/game/battle/units/UnitFixture.h"

using eng::Point;
using units_test::TestShot;
using units_test::TestUnit;
using units_test::UnitDesc;

namespace {

// The helpers read the manager's list and the shared log, so a test states the whole outcome of a
// step as one text comparison. They reach the manager through the fixture's pointer, which has to
// be renewed when a test releases the manager.
class UnitManagerTest : public units_test::UnitsTest {
protected:
    // Shots of `unit` as a text: 'd' finished, '.' in flight, oldest first.
    static std::string shotsOf(CUnit* unit) {
        // A unit with a finished shot between two flying ones reads ".d.". Every listed pointer is
        // dereferenced, so a deleted shot must already have left m_Projectiles when this runs.
        std::string out;
        for (ProjectilesManager* shot : unit->m_Projectiles) out += shot->m_Done ? 'd' : '.';
        return out;
    }
    // "name:shots" of every listed unit.
    std::vector<std::string> state() const {
        // The cast is unchecked: every unit in the list must be a TestUnit or derive from it,
        // since the name is read from that class.
        std::vector<std::string> out;
        for (CUnit* unit : manager->m_UnitList) out.push_back(static_cast<TestUnit*>(unit)->m_Name + ":" + shotsOf(unit));
        return out;
    }
    // Picks the deletions of units and shots alike out of the log, in the order they happened,
    // dropping HUD and damage lines.
    std::vector<std::string> deletions() const {
        std::vector<std::string> out;
        // " deleted" is 8 characters long. The size test comes first because size() - 8 is
        // unsigned: on a shorter line it would wrap round and compare would throw.
        for (const std::string& line : log)
            if (line.size() > 8 && line.compare(line.size() - 8, 8, " deleted") == 0) out.push_back(line);
        return out;
    }
    void removalStep() { manager->DestoryCheck(layer, hud); }
};

// A template that tests copy and then name, because the empty name would make the log lines of
// several units indistinguishable.
const UnitDesc kGuard = {"", TEAM_B, ENEMY_GUARD, USER_AI, UNIT_STATE_ACTIVE};

}  // namespace

// The same manager object serves the whole battle, yet each get_instance call stores the given
// layer and looks the singletons up again, so a caller can rely on current pointers after it.
TEST_F(UnitManagerTest, OneManagerPerBattleThatTakesTheLayerAndTheSingletonsAtEveryCall) {
    EXPECT_EQ(CUnitManager::get_instance(layer), manager);
    EXPECT_EQ(manager->m_Layer, layer);
    EXPECT_EQ(manager->m_CountFunc, battle);
    EXPECT_EQ(manager->m_AnimationManager, AnimationManager::get_instance());
    EXPECT_EQ(manager->m_ImageLoading, ImageLoading::get_instance());
    // A second layer does not produce a second manager: the existing one is returned and its
    // m_Layer is overwritten.
    eng::Layer* other = eng::Layer::create();
    scene->addChild(other);
    EXPECT_EQ(CUnitManager::get_instance(other), manager);
    EXPECT_EQ(manager->m_Layer, other);

    // A released battle state is made afresh by the next call.
    CCountFunc::release_instance();
    // The return value is ignored: the call is made for its effect of fetching the battle state
    // again. From here on the test reads CCountFunc::instance, as battle was taken before the
    // release.
    CUnitManager::get_instance(layer);
    // Asserted first, because two null pointers would satisfy the comparison that follows.
    ASSERT_NE(CCountFunc::instance, nullptr);
    EXPECT_EQ(manager->m_CountFunc, CCountFunc::instance);

    // Releasing frees the manager, not the units it still lists.
    UnitDesc a = kGuard, b = kGuard;
    a.name = "a";
    b.name = "b";
    TestUnit* first = add(a);
    TestUnit* second = add(b);
    EXPECT_EQ(listed(), (std::vector<std::string>{"a", "b"}));
    CUnitManager::releaseinstance();
    EXPECT_EQ(CUnitManager::instance, nullptr);
    EXPECT_TRUE(deletions().empty());
    // The release left the units to their owner, which is now the test, so both are deleted by
    // hand; no list refers to them any more.
    delete first;
    delete second;
    CUnitManager::releaseinstance();  // none: nothing happens
    // The fixture's pointer still names the freed manager and has to be replaced. The new manager
    // starts with an empty list instead of inheriting the old units.
    manager = CUnitManager::get_instance(layer);
    EXPECT_TRUE(manager->m_UnitList.empty());
}

TEST_F(UnitManagerTest, EachCallRemovesOneFinishedShotPerVisitedUnitAndAtMostOneDestroyedUnit) {
    // One unit before the step. The index of a character in the shots text is the number in the
    // log name, so ".d" finishes as "b.shot1 deleted" for a unit b.
    struct UnitRow {
        const char* name;
        bool destroyed;
        const char* shots;  // 'd' finished, '.' in flight
    };
    struct Case {
        const char* title;
        std::vector<UnitRow> units;
        std::vector<std::string> after;      // "name:shots" of the listed units
        std::vector<std::string> deleted;    // in order
    };
    // In the second case a loses shot0 on its visit. Then b is visited: its finished shot1 goes
    // first, as for any unit, then the remaining shot0 and shot2, then b itself. The step ends
    // there, so c keeps its finished shot and the dead d stays listed for a later call.
    const Case cases[] = {
        {"no unit finished: every unit loses its first finished shot only",
         {{"a", false, ".d.d"}, {"b", false, "dd"}, {"c", false, ".."}},
         {"a:..d", "b:d", "c:.."},
         {"a.shot1 deleted", "b.shot0 deleted"}},
        {"the first destroyed unit goes with all its shots; the units behind it wait",
         {{"a", false, "d"}, {"b", true, ".d."}, {"c", false, "d"}, {"d", true, ""}},
         {"a:", "c:d", "d:"},
         {"a.shot0 deleted", "b.shot1 deleted", "b.shot0 deleted", "b.shot2 deleted", "b deleted"}},
        {"two destroyed units: only the first in list order goes",
         {{"a", true, ""}, {"b", true, "d"}},
         {"b:d"},
         {"a deleted"}},
        {"a destroyed unit at the end, after units with finished shots",
         {{"a", false, "d."}, {"b", false, ".d"}, {"c", true, "dd"}},
         {"a:.", "b:."},
         {"a.shot0 deleted", "b.shot1 deleted", "c.shot0 deleted", "c.shot1 deleted", "c deleted"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        for (const UnitRow& row : c.units) {
            UnitDesc desc = kGuard;
            desc.name = row.name;
            TestUnit* unit = add(desc);
            // Shots are added left to right, which makes the first character the oldest shot and
            // gives it number 0.
            for (const char* s = row.shots; *s; ++s) unit->AddShot(*s == 'd');
            unit->m_Destroy = row.destroyed;
        }
        // Clearing after the set-up leaves only what the removal step itself writes.
        log.clear();
        removalStep();
        EXPECT_EQ(state(), c.after);
        EXPECT_EQ(deletions(), c.deleted);
        // Empties the list between cases. Case two leaves a, c and d behind, which would otherwise
        // show up in the next case's state.
        manager->DestoryUnit();
    }
}

TEST_F(UnitManagerTest, ThreeFinishedShotsOfOneUnitGoOneAFrame) {
    UnitDesc desc = kGuard;
    desc.name = "a";
    TestUnit* unit = add(desc);
    for (int i = 0; i < 3; ++i) unit->AddShot(true);
    unit->AddShot(false);
    // "ddd." shrinks by one finished shot a call. The fourth call finds none left and changes
    // nothing, so the flying shot survives.
    for (const char* expected : {"a:dd.", "a:d.", "a:.", "a:."}) {
        removalStep();
        EXPECT_EQ(state(), std::vector<std::string>{expected});
    }
}

TEST_F(UnitManagerTest, RemovedUnitsAndShotsLeaveTheBattleLayerAndNothingIsLeftBehind) {
    UnitDesc a = kGuard, b = kGuard;
    a.name = "a";
    b.name = "b";
    TestUnit* alive = add(a, Point(50, 50));
    // Draining first destroys nodes that only wait in the pool; counted in the baseline, they
    // would vanish later and upset the comparison at the end.
    eng::AutoreleasePool::drain();
    const int nodesWithAlive = eng::Node::liveCount();
    const size_t childrenWithAlive = layer->getChildrenCount();

    // A finished shot on a unit that lives on covers the ordinary removal, while the dead unit's
    // two shots cover the removal along with their owner.
    TestShot* spent = alive->AddShot(true);
    // The sprite pointers are read now because the holders they are reached through are gone after
    // the step.
    eng::Sprite* spentBullet = spent->m_BulletImage->m_Sprite;
    TestUnit* dead = add(b, Point(200, 80));
    // Gives the dead unit its full set of images, among them the help arrow, which sits on the
    // battle layer itself and so does not leave merely because the body does.
    dead->MakeAllImages();
    dead->AddShot(false);
    dead->AddShot(true);
    eng::Sprite* body = dead->m_UnitImage->m_Sprite;
    eng::Sprite* helpArrow = dead->m_HelpArrow->m_Sprite;
    dead->m_Destroy = true;
    removalStep();
    EXPECT_FALSE(onLayer(spentBullet));
    EXPECT_FALSE(onLayer(body));
    EXPECT_FALSE(onLayer(helpArrow));
    // Only the living unit's sprite is left on the layer, and every holder,
    // shot and sprite of the others is freed.
    EXPECT_EQ(layer->getChildrenCount(), childrenWithAlive);
    // Lets actions still running play on for 30 frames, so that one aimed at a removed object
    // would show itself here.
    engine().step(30);
    hud->DeleteKillCombo();  // the kill counter: what the kill shows on the HUD
    // Released nodes are destroyed only when the pool is drained, so the live count is meaningful
    // only after this.
    eng::AutoreleasePool::drain();
    EXPECT_EQ(eng::Node::liveCount(), nodesWithAlive);
}

TEST_F(UnitManagerTest, AnEnemysDeathIsReportedToTheHudAndBookedByCategory) {
    struct Case {
        int category;
        bool bossAliveAfter;
        int enemyCountAfter;
    };
    // Starting from a living boss and a count of 5, only the boss clears m_BossAlive and only the
    // soldier lowers m_EnemyCount, to 4. Guards and dogs change neither.
    const Case cases[] = {
        {ENEMY_BOSS, false, 5},
        {ENEMY_SOLDIER, true, 4},
        {ENEMY_GUARD, true, 5},
        {ENEMY_DOG, true, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("category " + std::to_string(c.category));
        // The cases share one battle state, so each starts by putting back every value that is
        // checked afterwards.
        battle->m_BossAlive = true;
        battle->m_EnemyCount = 5;
        // Any value but 0 would do: it makes the reset visible, which happens for all four
        // categories.
        battle->m_DogIdleTimer = 77;
        battle->m_Wave = 4;
        battle->m_SquadCount = 3;
        battle->m_AllyCount = 2;
        TestUnit* enemy = add({"e", TEAM_B, c.category, USER_AI, UNIT_STATE_DYING});
        enemy->m_KillScore = 37;
        // A shot still in flight, to show that it does not outlive its unit and is deleted before
        // the HUD hears of the kill.
        enemy->AddShot(false);
        enemy->m_Destroy = true;
        log.clear();
        removalStep();
        // Its shots go first, then the reports in this order, then the unit.
        EXPECT_EQ(log, (std::vector<std::string>{"e.shot0 deleted", "hud CreateKillCombo", "hud SetScore 37",
                                                 "hud SetWave 4", "e deleted"}));
        EXPECT_EQ(battle->m_BossAlive, c.bossAliveAfter);
        EXPECT_EQ(battle->m_EnemyCount, c.enemyCountAfter);
        EXPECT_EQ(battle->m_DogIdleTimer, 0);
        // The squad's figures and the game over flag belong to the other side and stay as they
        // were.
        EXPECT_EQ(battle->m_SquadCount, 3);
        EXPECT_EQ(battle->m_AllyCount, 2);
        EXPECT_FALSE(battle->m_GameOver);
    }
}

TEST_F(UnitManagerTest, APlayerSideDeathLowersTheSquadAndShowsIt) {
    // Two counts are at work: m_SquadCount drops for either category here, m_AllyCount only for a
    // soldier. A commander's death therefore takes the squad from 4 to 3 and leaves the allies at
    // 3.
    struct Case {
        const char* title;
        int category;
        int squadBefore;
        int allyCountAfter;
        const char* setAlly;
    };
    const Case cases[] = {
        {"an allied soldier", UNIT_SOLDIER, 4, 2, "hud SetAlly 3"},
        {"a commander run by the game", UNIT_COMMANDER, 4, 3, "hud SetAlly 3"},
        {"a squad count already at 0 stays there", UNIT_SOLDIER, 0, 2, "hud SetAlly 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        battle->m_SquadCount = c.squadBefore;
        battle->m_AllyCount = 3;
        battle->m_EnemyCount = 5;
        // USER_AI matters for the commander row: the death of a steered commander would start the
        // hand-over instead.
        TestUnit* unit = add({"u", TEAM_A, c.category, USER_AI, UNIT_STATE_DYING});
        unit->m_Destroy = true;
        log.clear();
        removalStep();
        // The filter takes in every HUD line, so this also shows that no kill combo, score or wave
        // is reported for the player's side.
        EXPECT_EQ(linesOf("hud"), std::vector<std::string>{c.setAlly});
        // The floor at 0: with a squad of 0 the count does not go to -1, though the HUD is still
        // told and the ally count still falls from 3 to 2.
        EXPECT_EQ(battle->m_SquadCount, c.squadBefore > 0 ? c.squadBefore - 1 : 0);
        EXPECT_EQ(battle->m_AllyCount, c.allyCountAfter);
        EXPECT_EQ(battle->m_EnemyCount, 5);
        EXPECT_FALSE(battle->m_CommanderChanged);
        EXPECT_FALSE(battle->m_GameOver);
        // Each case adds a single unit and the step removes it, so the next case starts from an
        // empty list without further clean-up.
        EXPECT_TRUE(manager->m_UnitList.empty());
    }
}

// The successor is the first unit in list order that is on TEAM_A, a commander and in
// UNIT_STATE_ACTIVE. It then becomes USER_PLAYER; without one the game is over.
TEST_F(UnitManagerTest, TheSteeredCommandersDeathPassesCommandToTheFirstActiveCommanderOfTheSquad) {
    const UnitDesc player = {"p", TEAM_A, UNIT_COMMANDER, USER_PLAYER, UNIT_STATE_DYING};
    auto commander = [](const char* name, e_UnitState state) {
        return UnitDesc{name, TEAM_A, UNIT_COMMANDER, USER_AI, state};
    };
    struct Case {
        const char* title;
        std::vector<UnitDesc> units;  // "p" is the one that died
        const char* successor;        // "" = none: the game is over
    };
    // The search starts at the head of the list, not behind the dead unit: with c, p, d in the
    // list, c takes over although d is the next one after p.
    const Case cases[] = {
        {"an active commander run by the game", {player, commander("c", UNIT_STATE_ACTIVE)}, "c"},
        {"one listed before the dead commander counts as well",
         {commander("c", UNIT_STATE_ACTIVE), player, commander("d", UNIT_STATE_ACTIVE)},
         "c"},
        {"halted, dropping, waiting and dying commanders are passed over",
         {player, commander("h", UNIT_STATE_HALT), commander("d", UNIT_STATE_DROP),
          commander("w", UNIT_STATE_WAIT_RESCUE), commander("x", UNIT_STATE_DYING), commander("c", UNIT_STATE_ACTIVE)},
         "c"},
        {"of two active ones the earlier created wins",
         {player, commander("c1", UNIT_STATE_ACTIVE), commander("c2", UNIT_STATE_ACTIVE)},
         "c1"},
        {"the rescued commander, not the one still waiting",
         {player, commander("w", UNIT_STATE_WAIT_RESCUE), commander("r", UNIT_STATE_ACTIVE)},
         "r"},
        {"an active soldier is no commander",
         {player, UnitDesc{"s", TEAM_A, UNIT_SOLDIER, USER_AI, UNIT_STATE_ACTIVE}},
         ""},
        {"an active boss is not of the squad",
         {player, UnitDesc{"b", TEAM_B, ENEMY_BOSS, USER_AI, UNIT_STATE_ACTIVE}},
         ""},
        {"only commanders still dropping in or waiting",
         {player, commander("d", UNIT_STATE_DROP), commander("w", UNIT_STATE_WAIT_RESCUE)},
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        // Both flags and the camera position are cleared, since a value left by the previous case
        // could make this one pass.
        battle->m_CommanderChanged = false;
        battle->m_GameOver = false;
        battle->m_ChangeCameraPos = Point(0, 0);
        battle->m_SquadCount = 2;
        TestUnit* dead = nullptr;
        for (const UnitDesc& desc : c.units) {
            TestUnit* unit = add(desc, Point(150, 120));
            // Wrapped in a string so that the text is compared; two const char pointers would be
            // compared by address.
            if (std::string(desc.name) == "p") dead = unit;
        }
        dead->m_Destroy = true;
        // Copied before the step, which deletes the dead unit; the camera position is compared
        // with it afterwards.
        const Point deadMapPos = dead->m_MapPos;
        log.clear();
        removalStep();
        // An empty successor name begins with the terminating 0. It also equals no unit's name, so
        // the loop below then expects every unit to stay USER_AI.
        const bool handedOver = *c.successor != 0;
        for (CUnit* unit : manager->m_UnitList) {
            const std::string name = static_cast<TestUnit*>(unit)->m_Name;
            SCOPED_TRACE(name);
            if (name == c.successor)
                EXPECT_EQ(unit->m_isUser, USER_PLAYER);
            else
                EXPECT_EQ(unit->m_isUser, USER_AI);
        }
        // Exactly one of the two outcomes holds: the hand-over sets m_CommanderChanged, the lack
        // of a successor sets m_GameOver.
        EXPECT_EQ(battle->m_CommanderChanged, handedOver);
        EXPECT_EQ(battle->m_GameOver, !handedOver);
        if (handedOver) {
            EXPECT_EQ(battle->m_ChangeCameraPos, deadMapPos);
            EXPECT_TRUE(linesOf("hud CreateResult").empty());
        } else {
            EXPECT_EQ(linesOf("hud CreateResult").size(), 1u);
        }
        // The squad shrinks from 2 to 1 in either outcome; the hand-over does not replace the
        // ordinary report of the loss.
        EXPECT_EQ(linesOf("hud SetAlly"), std::vector<std::string>{"hud SetAlly 1"});
        manager->DestoryUnit();
    }
}

TEST_F(UnitManagerTest, GameOverShowsTheResultThenRaisesTheFlagKillsTheActiveSquadAndHaltsTheActiveEnemies) {
    battle->m_SquadCount = 3;
    battle->m_AllyCount = 2;
    // The two sides cover active and other states on purpose. No active commander is left, as a3
    // is halted, so this death has no successor.
    TestUnit* p = add({"p", TEAM_A, UNIT_COMMANDER, USER_PLAYER, UNIT_STATE_DYING}, Point(150, 120));
    TestUnit* a1 = add({"a1", TEAM_A, UNIT_SOLDIER, USER_AI, UNIT_STATE_ACTIVE});
    TestUnit* a2 = add({"a2", TEAM_A, UNIT_SOLDIER, USER_AI, UNIT_STATE_WAIT_RESCUE});
    TestUnit* a3 = add({"a3", TEAM_A, UNIT_COMMANDER, USER_AI, UNIT_STATE_HALT});
    TestUnit* a4 = add({"a4", TEAM_A, UNIT_SOLDIER, USER_AI, UNIT_STATE_ACTIVE});
    TestUnit* e1 = add({"e1", TEAM_B, ENEMY_SOLDIER, USER_AI, UNIT_STATE_ACTIVE});
    TestUnit* e2 = add({"e2", TEAM_B, ENEMY_GUARD, USER_AI, UNIT_STATE_DROP});
    TestUnit* e3 = add({"e3", TEAM_B, ENEMY_BOSS, USER_AI, UNIT_STATE_DYING});
    TestUnit* e4 = add({"e4", TEAM_B, ENEMY_DOG, USER_AI, UNIT_STATE_ACTIVE});
    TestUnit* e5 = add({"e5", TEAM_B, ENEMY_GUARD, USER_AI, UNIT_STATE_PANIC});
    // Differs from the point p was created at, so the check on m_DeadCommanderPos shows that the
    // sprite's position at death is taken, not the starting one.
    p->m_UnitImage->m_Sprite->setPosition(Point(160, 75));  // where it fell
    p->m_Destroy = true;
    removalStep();
    // The order carries the rules: the result is created while m_GameOver is still false, the
    // active allies a1 and a4 are then killed, the squad goes from 3 to 2, and p is deleted last.
    EXPECT_EQ(log, (std::vector<std::string>{"hud CreateResult, game over not raised", "a1 DamageUnit 100000",
                                             "a4 DamageUnit 100000", "hud SetAlly 2", "p deleted"}));
    EXPECT_TRUE(battle->m_GameOver);
    EXPECT_FALSE(battle->m_CommanderChanged);
    EXPECT_EQ(battle->m_DeadCommanderPos, Point(160, 75));
    EXPECT_EQ(battle->m_AllyCount, 2);  // the commander was no soldier
    // Only active units change: a1 and a4 are dying, e1 and e4 are halted. The others keep the
    // state they had, including the guard in panic.
    const std::vector<std::pair<TestUnit*, e_UnitState>> states = {
        {a1, UNIT_STATE_DYING}, {a2, UNIT_STATE_WAIT_RESCUE}, {a3, UNIT_STATE_HALT}, {a4, UNIT_STATE_DYING},
        {e1, UNIT_STATE_HALT},  {e2, UNIT_STATE_DROP},        {e3, UNIT_STATE_DYING}, {e4, UNIT_STATE_HALT},
        {e5, UNIT_STATE_PANIC}};
    for (const auto& s : states) {
        SCOPED_TRACE(s.first->m_Name);
        EXPECT_EQ(s.first->m_UnitState, s.second);
    }

    // The killed allies are removed later, one per call, each lowering the
    // squad once; no second game over.
    a1->m_Destroy = true;
    // Both are marked at once, yet it takes two calls to remove them. The squad goes 2, 1, 0 and
    // so do the allies, as both are soldiers.
    a4->m_Destroy = true;
    log.clear();
    removalStep();
    removalStep();
    EXPECT_EQ(log, (std::vector<std::string>{"hud SetAlly 1", "a1 deleted", "hud SetAlly 0", "a4 deleted"}));
    EXPECT_EQ(battle->m_AllyCount, 0);
}

// A swipe reaches active units of TEAM_A, and the steered unit even while halted or dropping. The
// enemy steering reaches only active bosses and guards, not soldiers or dogs.
TEST_F(UnitManagerTest, SteeringReachesTheActiveSquadAndTheSteeredUnitAndTheEnemySteeringTheBossAndItsGuards) {
    struct Row {
        UnitDesc desc;
        bool bySwipe;   // SetDirectCheck
        bool byBoss;    // SetEnemyDirectCheck
    };
    const Row rows[] = {
        {{"commander", TEAM_A, UNIT_COMMANDER, USER_AI, UNIT_STATE_ACTIVE}, true, false},
        {{"soldier", TEAM_A, UNIT_SOLDIER, USER_AI, UNIT_STATE_ACTIVE}, true, false},
        {{"steered halted", TEAM_A, UNIT_COMMANDER, USER_PLAYER, UNIT_STATE_HALT}, true, false},
        {{"steered dropping", TEAM_A, UNIT_COMMANDER, USER_PLAYER, UNIT_STATE_DROP}, true, false},
        {{"soldier dropping", TEAM_A, UNIT_SOLDIER, USER_AI, UNIT_STATE_DROP}, false, false},
        {{"commander waiting", TEAM_A, UNIT_COMMANDER, USER_AI, UNIT_STATE_WAIT_RESCUE}, false, false},
        {{"soldier dying", TEAM_A, UNIT_SOLDIER, USER_AI, UNIT_STATE_DYING}, false, false},
        {{"commander halted", TEAM_A, UNIT_COMMANDER, USER_AI, UNIT_STATE_HALT}, false, false},
        {{"boss", TEAM_B, ENEMY_BOSS, USER_AI, UNIT_STATE_ACTIVE}, false, true},
        {{"guard", TEAM_B, ENEMY_GUARD, USER_AI, UNIT_STATE_ACTIVE}, false, true},
        {{"enemy soldier", TEAM_B, ENEMY_SOLDIER, USER_AI, UNIT_STATE_ACTIVE}, false, false},
        {{"dog", TEAM_B, ENEMY_DOG, USER_AI, UNIT_STATE_ACTIVE}, false, false},
        {{"guard in panic", TEAM_B, ENEMY_GUARD, USER_AI, UNIT_STATE_PANIC}, false, false},
        {{"boss dropping", TEAM_B, ENEMY_BOSS, USER_AI, UNIT_STATE_DROP}, false, false},
        {{"guard halted", TEAM_B, ENEMY_GUARD, USER_AI, UNIT_STATE_HALT}, false, false},
        {{"guard 2", TEAM_B, ENEMY_GUARD, USER_AI, UNIT_STATE_ACTIVE}, false, true},
        {{"soldier 2", TEAM_A, UNIT_SOLDIER, USER_AI, UNIT_STATE_ACTIVE}, true, false},
    };
    // Filled in row order, which is also the order of the list, so comparing with the log checks
    // both who is reached and in what sequence.
    std::vector<std::string> bySwipe, byBoss, everyone;
    for (const Row& row : rows) {
        add(row.desc);
        const std::string name = row.desc.name;
        // The log shows the direction as a number: 3 for DIRECT_UP here, 2 for DIRECT_LEFT in the
        // enemy steering.
        if (row.bySwipe) bySwipe.push_back(name + " SetDirectUnit 3");
        if (row.byBoss) byBoss.push_back(name + " SetDirectUnit 2");
    }
    manager->SetDirectCheck(DIRECT_UP);
    // The log was not cleared after adding the units, so the match also shows that adding them
    // writes nothing.
    EXPECT_EQ(log, bySwipe);
    log.clear();
    manager->SetEnemyDirectCheck(DIRECT_LEFT);
    EXPECT_EQ(log, byBoss);

    // Pause and resume reach every unit, whatever its state.
    for (const Row& row : rows) everyone.push_back(std::string(row.desc.name) + " PauseUnit");
    log.clear();
    manager->PauseCheck();
    EXPECT_EQ(log, everyone);
    // "PauseUnit" has 9 characters and ends every line, so counting from the end works for names
    // of any length: "boss PauseUnit" becomes "boss ResumeUnit".
    for (std::string& line : everyone) line.replace(line.size() - 9, 9, "ResumeUnit");
    log.clear();
    manager->ResumeCheck();
    EXPECT_EQ(log, everyone);
}

namespace {

// A unit that notes at its deletion whether the battle state still exists.
class WitnessUnit : public TestUnit {
public:
    WitnessUnit(eng::Node* layer, units_test::Log* log, const UnitDesc& desc)
        : TestUnit(layer, log, desc, Point(100, 100)), m_witnessLog(log) {}
    // A derived destructor runs before that of its base, so this line lands in the log ahead of
    // the unit's own "deleted" line.
    ~WitnessUnit() override { m_witnessLog->push_back(CCountFunc::instance ? "battle state there" : "battle state gone"); }

private:
    // Points at the fixture's log without owning it; the log has to outlive the unit, which writes
    // to it while being destroyed.
    units_test::Log* m_witnessLog;
};

}  // namespace

TEST_F(UnitManagerTest, LeavingTheBattleDeletesTheUnitsAfterTheirShotsWhileTheLayerStands) {
    eng::AutoreleasePool::drain();
    // Taken while the battle state and the manager exist but no unit does, which is why the final
    // count lies below it.
    const int nodesBefore = eng::Node::liveCount();
    const size_t childrenBefore = layer->getChildrenCount();
    UnitDesc a = {"a", TEAM_A, UNIT_COMMANDER, USER_PLAYER, UNIT_STATE_ACTIVE};
    UnitDesc b = {"b", TEAM_A, UNIT_SOLDIER, USER_AI, UNIT_STATE_WAIT_RESCUE};
    UnitDesc c = {"c", TEAM_B, ENEMY_DOG, USER_AI, UNIT_STATE_DYING};
    // Built by hand because add() creates a plain TestUnit. AddUnit puts it on the manager's list,
    // and leaving the battle then deletes it.
    auto* first = new WitnessUnit(layer, &log, a);
    manager->AddUnit(first);
    first->AddShot(false);
    first->AddShot(true);
    TestUnit* second = add(b);
    second->MakeAllImages();  // with the help marker on the battle layer
    TestUnit* third = add(c);
    third->AddShot(false);
    // Leaving does not treat a destroyed unit differently: all three go in one pass, unlike the
    // removal step with its one unit a call.
    third->m_Destroy = true;
    log.clear();
    // As the battle scene leaves, without its screen: the battle state goes
    // first, then the units, then the manager.
    InGameScene::LeaveBattle(nullptr);
    // The witness line stands after both shots of a, so the shots are deleted before the unit's
    // destructor starts, not by it. The units follow in list order, and c's flying shot goes ahead
    // of c.
    EXPECT_EQ(log, (std::vector<std::string>{"a.shot0 deleted", "a.shot1 deleted", "battle state gone", "a deleted",
                                             "b deleted", "c.shot0 deleted", "c deleted"}));
    EXPECT_EQ(CUnitManager::instance, nullptr);
    EXPECT_EQ(CCountFunc::instance, nullptr);
    // The layer itself outlives the battle objects and has lost every sprite they put on it, the
    // help marker of b included.
    EXPECT_EQ(layer->getChildrenCount(), childrenBefore);
    engine().step(30);  // no action of a removed sprite calls back into a deleted shot
    eng::AutoreleasePool::drain();
    EXPECT_EQ(eng::Node::liveCount(), nodesBefore - 2);  // the battle state and the manager went too
}
