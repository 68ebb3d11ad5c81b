// Whole battles, frame by frame, played by the battle scene: a rescue that
// starts the enemies, an enemy shot to death and counted by the HUD, a boss
// whose death raises the wave, the player's commander dying with and without
// a successor.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Label.h"
#include "game/app/AppGlobals.h"
#include "game/battle/units/Enemy.h"
#include "game/data/UnitInfo.h"
#include "game/ui/ImageLabel.h"
#include "tests/game/battle/scenarios/ScenarioFixture.h"

using eng::Point;
using scenario_test::ScenarioTest;

namespace {

std::string textOf(const ImageLabel* label) { return label && label->m_Label ? label->m_Label->getString() : ""; }

// The HUD reports since report `from`.
std::vector<std::string> since(const harness::HudReportLog& log, size_t from) {
    return std::vector<std::string>(log.lines().begin() + static_cast<long>(from), log.lines().end());
}

TEST_F(ScenarioTest, TheFirstRescueStartsTheEnemiesWhoseFirstSoldierLandsSixtyFramesLater) {
    begin(1);
    EXPECT_EQ(b().m_GameState, harness::BattleScenario::kReady);
    EXPECT_EQ(state().m_SquadCount, 1);
    EXPECT_EQ(state().m_MaxAlly, 3) << "a commander at level 1";
    Character* ally = firstAlly();
    ASSERT_NE(ally, nullptr);
    EXPECT_EQ(ally->m_UnitState, UNIT_STATE_WAIT_RESCUE);
    b().frames(2);
    EXPECT_EQ(b().m_InputStarts, 1) << "half a second after the set-up";
    EXPECT_EQ(reports().lines(), std::vector<std::string>{"SetAlly 1"});

    // Nothing spawns on the enemy side before the rescue.
    bool enemiesEarly = false;
    const bool rescued = playUntil([&] {
        if (ally->m_RopeImage == nullptr) return true;
        enemiesEarly |= state().m_EnemySpawnOn || !b().units(TEAM_B).empty();
        return false;
    }, 4000, [&] { steerTowards(at(ally), 4); });
    ASSERT_TRUE(rescued);
    EXPECT_FALSE(enemiesEarly);
    EXPECT_TRUE(state().m_EnemySpawnOn);
    EXPECT_EQ(state().m_SquadCount, 2);
    EXPECT_EQ(quest_data[0].progress, 1) << "the rescue quest";
    EXPECT_EQ(audio().effects().back().substr(0, 4), "cool");

    // The first soldier comes on the 60th frame after the rescue's.
    b().frames(59);
    EXPECT_TRUE(b().units(TEAM_B).empty());
    b().frames();
    std::vector<CUnit*> enemies = b().units(TEAM_B);
    ASSERT_EQ(enemies.size(), 1u);
    CUnit* soldier = enemies[0];
    EXPECT_EQ(soldier->m_Category, ENEMY_SOLDIER);
    EXPECT_EQ(soldier->m_Level, 1);
    EXPECT_EQ(soldier->m_UnitState, UNIT_STATE_DROP);
    EXPECT_EQ(state().m_EnemyCount, 1);

    // The rescued ally joined a second after the touch and took the
    // commander's way; the team counter shows two.
    EXPECT_EQ(ally->m_UnitState, UNIT_STATE_ACTIVE);
    EXPECT_EQ(ally->m_Direct, b().player()->m_Direct);
    b().frames(150);
    EXPECT_EQ(soldier->m_UnitState, UNIT_STATE_ACTIVE) << "landed 2.5 s after its drop";
    EXPECT_EQ(reports().linesOf("SetAlly").back(), "SetAlly 2");
    EXPECT_EQ(textOf(hud().m_TeamLabel), "Team 2/4");
}

TEST_F(ScenarioTest, TheSquadShootsAnEnemyToDeathAndTheHudCountsTheKill) {
    begin(1);
    ASSERT_TRUE(rescueFirstAlly());
    ASSERT_TRUE(playUntil([&] { return !b().units(TEAM_B).empty(); }, 100));
    CUnit* target = b().units(TEAM_B)[0];

    // Hunted down: its hit points run out under the squad's shots.
    int expBefore = 0;
    for (CUnit* unit : b().units(TEAM_A)) expBefore += unit->m_Exp;
    ASSERT_TRUE(playUntil([&] { return target->m_UnitState == UNIT_STATE_DYING || b().m_GameOvers > 0; }, 3000,
                          [&] { hunt(target); }));
    ASSERT_EQ(b().m_GameOvers, 0);
    EXPECT_EQ(state().m_BossKillCount, 1);
    EXPECT_EQ(quest_data[1].progress, 1) << "the defeat-enemies quest";
    const int score = target->m_KillScore;
    EXPECT_EQ(score, 36) << "a level-1 soldier";
    int expAfter = 0;
    for (CUnit* unit : b().units(TEAM_A)) expAfter += unit->m_Exp;
    EXPECT_EQ(expAfter - expBefore, score) << "the killer's experience";

    // Its death runs out, then the removal reports it.
    const size_t from = reports().lines().size();
    ASSERT_TRUE(playUntil([&] { return !listed(target); }, 200));
    std::vector<std::string> told;
    for (const std::string& call : since(reports(), from))
        if (call.compare(0, 7, "SetAlly") != 0) told.push_back(call);
    EXPECT_EQ(told, (std::vector<std::string>{"CreateKillCombo", "SetScore 36", "SetWave 1"}));
    EXPECT_EQ(hud().m_Score, 36);
    EXPECT_EQ(textOf(hud().m_ScoreLabel), "Score      36");
    EXPECT_EQ(textOf(hud().m_WaveLabel), "1 WAVE");
    EXPECT_EQ(hud().m_KillCombo, 1);
    EXPECT_EQ(textOf(hud().m_KillComboLabel), "1 KILL");
    EXPECT_EQ(quest_data[2].progress, 1) << "the combo quest";
    EXPECT_EQ(state().m_EnemyCount, static_cast<int>(b().units(TEAM_B, ENEMY_SOLDIER).size()));
    EXPECT_EQ(state().m_DogIdleTimer, 0);

    // 300 frames of play without a kill end the combo and book it.
    ASSERT_TRUE(playUntil([&] { return hud().m_KillCombo == 0; }, 300));
    ASSERT_EQ(reports().count("CreateKillCombo"), 1) << "no second kill meanwhile";
    EXPECT_EQ(DataManager::get_instance()->TotalKillLoad(), 1);
    EXPECT_EQ(quest_data[2].progress, 0) << "a combo below the goal counts for nothing";
}

// Two enemy soldiers landed where the commander walks: the commander's turn
// kills it and both of them, and both kills count towards the boss and are
// booked on the HUD.
TEST_F(ScenarioTest, TwoEnemiesTouchingTheCommanderBothDieWithItAndBothKillsCount) {
    begin(1);
    b().swipe(DIRECT_UP);
    b().frames();
    CUnit* commander = b().player();
    ASSERT_EQ(commander->m_UnitState, UNIT_STATE_ACTIVE);
    std::vector<CUnit*> pair;
    for (int i = 0; i < 2; ++i) {
        auto* enemy = new Enemy(b().m_Layer, DIRECT_DOWN, at(commander), 11, USER_AI, 1);
        eng::Sprite* body = enemy->m_UnitImage->m_Sprite;
        body->stopAllActions();  // landed at once
        body->setPosition(at(commander));
        enemy->SetUnitState(UNIT_STATE_ACTIVE);
        b().m_Units->AddUnit(enemy);
        state().m_EnemyCount += 1;  // as the spawn decision counts a soldier
        pair.push_back(enemy);
    }
    const int calledBefore = state().m_BossKillCount;
    const size_t from = reports().lines().size();
    b().frames();
    EXPECT_EQ(commander->m_UnitState, UNIT_STATE_DYING);
    for (CUnit* enemy : pair) EXPECT_EQ(enemy->m_UnitState, UNIT_STATE_DYING);
    EXPECT_EQ(state().m_BossKillCount, calledBefore + 2);

    ASSERT_TRUE(playUntil([&] { return !listed(pair[0]) && !listed(pair[1]); }, 300));
    int combos = 0, scores = 0;
    for (const std::string& call : since(reports(), from)) {
        combos += call == "CreateKillCombo";
        scores += call == "SetScore 36";
    }
    EXPECT_EQ(combos, 2);
    EXPECT_EQ(scores, 2);
}

TEST_F(ScenarioTest, ABossKillRaisesTheWaveLevelsTheEnemiesAndSendsTheGuardsIntoPanic) {
    d_bestconditionKind = 3;  // the commander hits three times as hard
    begin(1);
    ASSERT_TRUE(rescueFirstAlly());

    // Five kills call the boss, which lands and is shown (one frame's pan).
    ASSERT_TRUE(playUntil([&] { return state().m_BossAlive || b().m_GameOvers > 0; }, 4000, [&] { hunt(nullptr); }));
    ASSERT_EQ(b().m_GameOvers, 0);
    EXPECT_EQ(state().m_BossKillCount, state().m_BossKillNeed);
    std::vector<CUnit*> bosses = b().units(TEAM_B, ENEMY_BOSS);
    ASSERT_EQ(bosses.size(), 1u);
    CUnit* boss = bosses[0];
    EXPECT_EQ(boss->m_Class, CLASS_MEDIC) << "the first boss of a new player";
    EXPECT_NE(hud().m_BossWarning, nullptr);
    ASSERT_TRUE(playUntil([&] { return b().m_BossAppearances == 1; }, 200));
    EXPECT_EQ(b().m_GameState, harness::BattleScenario::kBossPan);
    // The camera pans to it, its card shows, the camera pans back; then the
    // battle plays on.
    bool carded = false;
    ASSERT_TRUE(playUntil([&] {
        carded |= hud().m_BossCardWave != nullptr;
        return b().m_GameState == harness::BattleScenario::kPlay;
    }, 600));
    EXPECT_TRUE(carded);

    // Hunted down, while its two guards come.
    ASSERT_TRUE(playUntil([&] { return boss->m_UnitState == UNIT_STATE_DYING || b().m_GameOvers > 0; }, 3000,
                          [&] { hunt(boss); }));
    ASSERT_EQ(b().m_GameOvers, 0);
    EXPECT_EQ(state().m_Wave, 2);
    EXPECT_TRUE(state().m_WaveUp);
    EXPECT_EQ(state().m_MaxEnemy, 4);
    EXPECT_EQ(state().m_BossKillNeed, 6);
    EXPECT_EQ(state().m_EnemyInterval, 202);
    EXPECT_EQ(state().m_BossGuardLeft, 2);
    EXPECT_EQ(state().m_BossKillCount, 0);

    // The next frame's wave-up: the banner, the best wave, every active
    // enemy at the new wave's level with full hit points, the guards in panic.
    std::vector<CUnit*> fighting;
    for (CUnit* unit : b().units(TEAM_B))
        if (unit->m_UnitState == UNIT_STATE_ACTIVE) fighting.push_back(unit);
    ASSERT_FALSE(fighting.empty());
    b().frames();
    EXPECT_FALSE(state().m_WaveUp);
    EXPECT_NE(hud().m_WaveUpBanner, nullptr);
    EXPECT_EQ(DataManager::get_instance()->WaveLoad(), 2);
    int guards = 0;
    for (CUnit* unit : fighting) {
        SCOPED_TRACE(unit->m_Category * 10 + unit->m_Class);
        EXPECT_EQ(unit->m_Level, 3);
        // Soldiers and guards gain a twentieth of their row's hit points a
        // level; dogs keep theirs.
        const float rowHp = static_cast<float>(i_enemysoldierinfo[unit->m_Class - 1].hp);
        EXPECT_FLOAT_EQ(unit->m_MaxHp, unit->m_Category == ENEMY_DOG ? rowHp : rowHp * 1.1f);
        if (unit->m_Category == ENEMY_GUARD) {
            ++guards;
            EXPECT_EQ(unit->m_UnitState, UNIT_STATE_PANIC);
            EXPECT_NE(unit->m_PanicImage, nullptr);
        }
    }
    EXPECT_GT(guards, 0);

    // The boss's removal: its kill, the new wave on the label, no boss alive.
    const size_t from = reports().lines().size();
    const int score = boss->m_KillScore;
    ASSERT_TRUE(playUntil([&] { return !listed(boss); }, 200));
    EXPECT_FALSE(state().m_BossAlive);
    std::vector<std::string> told;
    for (const std::string& call : since(reports(), from))
        if (call.compare(0, 7, "SetAlly") != 0) told.push_back(call);
    ASSERT_GE(told.size(), 3u);
    EXPECT_EQ(std::vector<std::string>(told.end() - 3, told.end()),
              (std::vector<std::string>{"CreateKillCombo", "SetScore " + std::to_string(score), "SetWave 2"}));
    EXPECT_EQ(textOf(hud().m_WaveLabel), "2 WAVE");
}

TEST_F(ScenarioTest, TheCommandersDeathHandsCommandToTheRescuedFriendsCommander) {
    m_WhoFriendSelect = 1;
    DataManager::get_instance()->FriendListInfoSave(2 * 1000 + CLASS_RANGER * 10 + 1, 0);
    begin(2);
    std::vector<CUnit*> commanders = b().units(TEAM_A, UNIT_COMMANDER);
    ASSERT_EQ(commanders.size(), 2u);
    auto* friendly = static_cast<Character*>(commanders[1]);
    EXPECT_EQ(friendly->m_Class, CLASS_RANGER);
    EXPECT_EQ(friendly->m_isUser, USER_AI);
    ASSERT_TRUE(playUntil([&] { return friendly->m_UnitState == UNIT_STATE_ACTIVE; }, 4000,
                          [&] { steerTowards(at(friendly), 4); }));
    const int squad = state().m_SquadCount;

    // A fatal hit on the commander; command passes once its death is over.
    CUnit* commander = b().player();
    const Point fellAt = commander->m_MapPos;
    commander->DamageUnit(100000);
    ASSERT_TRUE(playUntil([&] { return b().m_CommanderChanges == 1; }, 200));
    EXPECT_FALSE(listed(commander));
    EXPECT_EQ(b().player(), friendly);
    EXPECT_EQ(state().m_ChangeCameraPos, fellAt);
    EXPECT_EQ(state().m_SquadCount, squad - 1);
    EXPECT_EQ(reports().lines().back(), "SetAlly " + std::to_string(squad - 1));
    EXPECT_EQ(b().m_GameState, harness::BattleScenario::kChangeCommander);
    EXPECT_EQ(friendly->m_CommanderMark, nullptr);

    // The pan's end: the new commander's mark, and the battle goes on.
    ASSERT_TRUE(playUntil([&] { return b().m_GameState == harness::BattleScenario::kPlay; }, 600));
    EXPECT_NE(friendly->m_CommanderMark, nullptr);
    const e_direction turn = friendly->m_Direct == DIRECT_UP ? DIRECT_DOWN : DIRECT_UP;
    b().swipe(turn);
    EXPECT_EQ(friendly->m_Direct, turn);
    b().frames(120);
    EXPECT_EQ(reports().count("CreateResult"), 0);
    EXPECT_EQ(b().m_GameOvers, 0);
}

TEST_F(ScenarioTest, TheCommandersDeathWithoutASuccessorEndsTheBattle) {
    struct Case {
        int reviews;       // the stored review counter
        int state;         // the scene's state after the game over
        int reviewsAfter;
    };
    const Case cases[] = {
        {0, harness::BattleScenario::kResult, 0},
        {5, harness::BattleScenario::kReview, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reviews);
        battle.reset();
        audio().clear();
        DataManager::get_instance()->ReviewSave(c.reviews);
        // A friend's commander waits unrescued: it is passed over.
        m_WhoFriendSelect = 1;
        DataManager::get_instance()->FriendListInfoSave(2 * 1000 + CLASS_SNIPER * 10 + 1, 0);
        begin(1);
        Character* ally = firstAlly();
        ASSERT_TRUE(rescueFirstAlly());
        ASSERT_TRUE(playUntil([&] { return !b().units(TEAM_B).empty() && b().units(TEAM_B)[0]->m_UnitState ==
                                                                            UNIT_STATE_ACTIVE; },
                              400));
        CUnit* enemy = b().units(TEAM_B)[0];
        CUnit* waiting = b().units(TEAM_A, UNIT_COMMANDER)[1];
        ASSERT_EQ(waiting->m_UnitState, UNIT_STATE_WAIT_RESCUE);
        ASSERT_EQ(ally->m_UnitState, UNIT_STATE_ACTIVE);

        CUnit* commander = b().player();
        commander->DamageUnit(100000);
        const Point fellAt = at(commander);
        ASSERT_TRUE(playUntil([&] { return b().m_GameOvers == 1; }, 200));
        EXPECT_EQ(reports().count("CreateResult"), 1);
        EXPECT_EQ(b().m_CommanderChanges, 0);
        EXPECT_EQ(b().m_GameState, c.state);
        EXPECT_EQ(DataManager::get_instance()->ReviewLoad(), c.reviewsAfter);
        EXPECT_EQ(state().m_DeadCommanderPos, fellAt);
        int fanfares = 0;
        for (const std::string& sound : audio().effects()) fanfares += sound == "win.wav";
        EXPECT_EQ(fanfares, 1);
        EXPECT_EQ(b().player(), nullptr);
        EXPECT_EQ(ally->m_UnitState, UNIT_STATE_DYING) << "active allies fall with the battle";
        EXPECT_EQ(enemy->m_UnitState, UNIT_STATE_HALT) << "active enemies stand still";
        EXPECT_EQ(waiting->m_UnitState, UNIT_STATE_WAIT_RESCUE);

        // The fallen are removed one a frame, down to an empty squad; input
        // comes back 2 s after the game over; the enemies never fire again.
        std::vector<size_t> shots;
        for (CUnit* unit : b().units(TEAM_B)) shots.push_back(unit->m_Projectiles.size());
        b().frames(150);
        EXPECT_FALSE(listed(ally));
        for (CUnit* unit : b().units(TEAM_A)) EXPECT_EQ(unit->m_UnitState, UNIT_STATE_WAIT_RESCUE);
        EXPECT_EQ(state().m_SquadCount, 0);
        EXPECT_EQ(reports().linesOf("SetAlly").back(), "SetAlly 0");
        EXPECT_EQ(b().m_InputStarts, 2);
        EXPECT_EQ(reports().count("CreateResult"), 1);
        EXPECT_EQ(b().m_GameOvers, 1);
        size_t i = 0;
        for (CUnit* unit : b().units(TEAM_B)) {
            if (i < shots.size()) {
                EXPECT_LE(unit->m_Projectiles.size(), shots[i]);
            }
            ++i;
        }
        EXPECT_EQ(DataManager::get_instance()->HighScoreLoad(), hud().m_Score);
    }
}

}  // namespace
