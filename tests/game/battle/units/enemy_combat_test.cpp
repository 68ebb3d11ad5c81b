// How enemies fight and die: the fire and heal cadence, the hitman boss's
// reveal, damage and its voice, the quests and the kill count towards the
// boss, the wave-up at the boss's death, and the level-up that follows it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/Random.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/Texture.h"
#include "game/app/AppGlobals.h"
#include "game/battle/units/Projectiles.h"
#include "game/data/QuestData.h"
#include "game/ui/ImageDraw.h"
#include "tests/game/battle/units/EnemyFixture.h"

using eng::Point;
using units_test::EnemyTest;

namespace {

class EnemyCombatTest : public EnemyTest {
protected:
    // The battle as it stands at the start of `wave`.
    void atWave(int wave) {
        battle->m_Wave = wave;
        battle->WaveInfoSetting(wave);
        battle->m_BossKillCount = 0;
        battle->m_WaveUp = false;
    }
    static void setQuests(int a, int b, int c) {
        const int kinds[kQuestSlots] = {a, b, c};
        for (int i = 0; i < kQuestSlots; ++i) quest_data[i] = g_QuestData{kinds[i], 5, 0};
    }
    static std::vector<int> progress() {
        return {quest_data[0].progress, quest_data[1].progress, quest_data[2].progress};
    }
};

}  // namespace

TEST_F(EnemyCombatTest, AShotLeavesOnlyOnceMoreFramesThanTheIntervalHavePassed) {
    Enemy* e = landed(11, DIRECT_UP);  // rifle: interval 22
    const Point from = e->m_MapPos;
    const Point to(from.x, from.y + 100);
    e->m_ShotFrame = 22;
    e->CShootBullet(from, to);
    EXPECT_TRUE(e->m_Projectiles.empty());
    e->m_ShotFrame = 23;
    e->CShootBullet(from, to);
    ASSERT_EQ(e->m_Projectiles.size(), 1u);
    EXPECT_EQ(e->m_ShotFrame, 0);
    ProjectilesManager* shot = e->m_Projectiles[0];
    EXPECT_EQ(shot->m_Layer, layer);
    EXPECT_EQ(shot->m_Kind, CLASS_RIFLE);
    EXPECT_EQ(shot->m_Damage, e->m_Attack);
    ASSERT_NE(spriteOf(shot->m_BulletImage), nullptr);
    EXPECT_EQ(spriteOf(shot->m_BulletImage)->getTexture()->getSourceName(), "Beffect_bullet_normal.png");
    EXPECT_GT(shot->m_Velocity.y, 0);  // fired upwards

    // The next one 23 frames later at the earliest.
    frames(e, 22);
    e->CShootBullet(from, to);
    EXPECT_EQ(e->m_Projectiles.size(), 1u);
    frames(e);
    e->CShootBullet(from, to);
    EXPECT_EQ(e->m_Projectiles.size(), 2u);

    // On a detour the shot leaves the way the unit keeps facing: from a
    // guard facing left, the muzzle sits to the left of the map point.
    Enemy* guard = landed(21, DIRECT_LEFT);
    guard->SetDirectUnit(DIRECT_DETOUR_UP);
    guard->m_ShotFrame = 100;
    guard->CShootBullet(guard->m_MapPos, Point(guard->m_MapPos.x - 100, guard->m_MapPos.y));
    ASSERT_EQ(guard->m_Projectiles.size(), 1u);
    EXPECT_LT(guard->m_Projectiles[0]->m_Velocity.x, 0);
    EXPECT_EQ(spriteOf(guard->m_Projectiles[0]->m_BulletImage)->getLocalZOrder(), unitSprite(guard)->getLocalZOrder());
}

TEST_F(EnemyCombatTest, AHiddenHitmanBossShowsItselfWithItsShotAndRuns) {
    Enemy* boss = landed(8, DIRECT_DOWN);
    ASSERT_EQ(unitSprite(boss)->getOpacity(), 100);
    boss->m_ShotFrame = 349;
    boss->CShootBullet(boss->m_MapPos, Point(boss->m_MapPos.x, boss->m_MapPos.y - 100));
    EXPECT_EQ(boss->m_Projectiles.size(), 1u);
    EXPECT_EQ(unitSprite(boss)->getOpacity(), 255);
    EXPECT_EQ(boss->m_StealthTime, 180);
    EXPECT_FLOAT_EQ(boss->m_Speed, 0.56f);
    EXPECT_FLOAT_EQ(boss->m_BaseSpeed, 0.28f);

    // A level-up slows it down at once; its visible time keeps counting.
    battle->m_Wave = 2;
    boss->LvupUnit();
    EXPECT_FLOAT_EQ(boss->m_Speed, 0.28f);
    EXPECT_EQ(boss->m_StealthTime, 180);

    // Other bosses stay as they are when they fire.
    Enemy* rifle = landed(1, DIRECT_DOWN);
    rifle->m_ShotFrame = 22;
    rifle->CShootBullet(rifle->m_MapPos, Point(rifle->m_MapPos.x, rifle->m_MapPos.y - 100));
    EXPECT_EQ(rifle->m_StealthTime, 0);
    EXPECT_FLOAT_EQ(rifle->m_Speed, 0.41f);
}

TEST_F(EnemyCombatTest, AMedicHealsOnlyWithACandidateOnceItsIntervalHasPassed) {
    Enemy* medic = landed(16, DIRECT_DOWN);  // interval 156
    medic->m_ShotFrame = 156;
    EXPECT_FALSE(medic->CHeal(true));
    medic->m_ShotFrame = 157;
    EXPECT_FALSE(medic->CHeal(false));
    EXPECT_EQ(medic->m_ShotFrame, 157);
    EXPECT_TRUE(medic->CHeal(true));
    EXPECT_EQ(medic->m_ShotFrame, 0);
}

TEST_F(EnemyCombatTest, EveryHitAndHealPlaysTheVoiceOfTheClass) {
    isSound = 0;
    struct Case {
        int kind;
        const char* voice;  // with the number drawn
    } cases[] = {{11, "man"}, {12, "girl"}, {13, "man"}, {14, "girl"}, {15, "man"},
                 {16, "girl"}, {7, "man"},  {8, "man"},  {37, "man"},  {38, "man"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        Enemy* e = landed(c.kind, DIRECT_DOWN);
        eng::srand(c.kind);
        const int first = eng::rand() % 2 + 1;
        const int second = eng::rand() % 2 + 1;
        eng::srand(c.kind);
        audio().clear();
        e->DamageUnit(1);
        e->DamageUnit(-1);  // a heal too
        EXPECT_EQ(audio().effects(), (std::vector<std::string>{std::string(c.voice) + std::to_string(first) + ".wav",
                                                               std::string(c.voice) + std::to_string(second) + ".wav"}));
    }
    // With the sound off the number is still drawn, and nothing plays.
    isSound = 1;
    Enemy* e = landed(11, DIRECT_DOWN);
    eng::srand(3);
    eng::rand();
    const int after = eng::rand();
    eng::srand(3);
    audio().clear();
    e->DamageUnit(1);
    EXPECT_TRUE(audio().effects().empty());
    EXPECT_EQ(eng::rand(), after);
}

TEST_F(EnemyCombatTest, DamageShowsTheBarAndHealsStopAtTheMaximum) {
    Enemy* e = landed(21, DIRECT_DOWN);  // 240 hit points
    frames(e, 60);
    ASSERT_EQ(spriteOf(e->m_HpImage)->getOpacity(), 0);
    e->DamageUnit(60);
    EXPECT_FLOAT_EQ(e->m_Hp, 180);
    EXPECT_EQ(e->m_UnitState, UNIT_STATE_ACTIVE);
    EXPECT_EQ(spriteOf(e->m_HpImage)->getOpacity(), 255);
    EXPECT_EQ(spriteOf(e->m_HpBackImage)->getOpacity(), 255);
    EXPECT_FLOAT_EQ(spriteOf(e->m_HpImage)->getScaleX(), 0.75f);

    e->DamageUnit(-100);
    EXPECT_FLOAT_EQ(e->m_Hp, 240);
    EXPECT_FLOAT_EQ(spriteOf(e->m_HpImage)->getScaleX(), 1.0f);
    e->DamageUnit(-5);  // at full hit points already
    EXPECT_FLOAT_EQ(e->m_Hp, 240);
}

TEST_F(EnemyCombatTest, DeathSetsTheHitPointsToZeroAndTakesTheMarksOff) {
    Enemy* guard = landed(22, DIRECT_DOWN);
    eng::Sprite* s = unitSprite(guard);
    guard->SetUnitState(UNIT_STATE_PANIC);
    guard->m_PoisonImage = new ImageDraw(s, "effect_poison00.png", Point(0.5f, 0), 255, Point(32, 0), 1);
    guard->m_FireImage = new ImageDraw(s, "effect_fire00.png", Point(0.5f, 0), 255, Point(32, 0), 1);
    guard->m_AniFrame = 40;
    guard->DamageUnit(100000);
    EXPECT_EQ(guard->m_Hp, 0.0f);
    EXPECT_EQ(guard->m_UnitState, UNIT_STATE_DYING);
    EXPECT_EQ(guard->m_AniFrame, 0);
    EXPECT_EQ(spriteOf(guard->m_HpImage)->getScaleX(), 0.0f);
    EXPECT_EQ(spriteOf(guard->m_HpImage)->getOpacity(), 255);
    for (ImageDraw* mark :
         {guard->m_PoisonImage.get(), guard->m_FireImage.get(), guard->m_PanicImage.get(), guard->m_PanicImage2.get()})
        EXPECT_EQ(mark, nullptr);
    for (const char* file : {"effect_poison00.png", "effect_fire00.png", "effect_panic.png", "effect_panic2.png"})
        EXPECT_TRUE(childrenShowing(s, file).empty()) << file;
}

TEST_F(EnemyCombatTest, TheBossOfWave5DyingRaisesTheWaveOnce) {
    m_WaveSelect = 5;
    CCountFunc::release_instance();
    battle = CCountFunc::get_instance();
    manager = CUnitManager::get_instance(layer);
    battle->m_AllyTotal = 3;
    battle->m_AllyInterval = 270;
    battle->m_BossKillCount = 9;
    battle->m_BossGuardLeft = 1;
    Enemy* boss = landed(3, DIRECT_DOWN, Point(kCentreX, kCentreY), 5);
    boss->DamageUnit(100);
    EXPECT_EQ(battle->m_Wave, 5);
    EXPECT_FALSE(battle->m_WaveUp);

    boss->DamageUnit(100000);
    EXPECT_EQ(battle->m_Wave, 6);
    EXPECT_EQ(battle->m_MaxEnemy, 6);
    EXPECT_EQ(battle->m_BossKillNeed, 10);
    EXPECT_EQ(battle->m_EnemyInterval, 150);
    EXPECT_EQ(battle->m_BossGuardLeft, 4);
    EXPECT_EQ(battle->m_BossKillCount, 0);
    EXPECT_TRUE(battle->m_WaveUp);
    EXPECT_EQ(battle->m_AllyInterval, 270);  // not the wave's to set

    // Hit again while it dies (a burn tick, a second shot): no second death,
    // no second wave.
    battle->m_WaveUp = false;
    boss->DamageUnit(100000);
    boss->DamageUnit(-500);
    EXPECT_EQ(battle->m_Wave, 6);
    EXPECT_FALSE(battle->m_WaveUp);
    EXPECT_EQ(boss->m_Hp, 0.0f);
    EXPECT_EQ(boss->m_UnitState, UNIT_STATE_DYING);
}

TEST_F(EnemyCombatTest, KillsCountTowardsTheBossUpToTheNeedAndGuardsCountForNothing) {
    atWave(6);  // 10 kills call the boss
    battle->m_BossKillCount = 8;
    struct Case {
        int kind;
        int countAfter;
    } cases[] = {
        {11, 9}, {37, 10},  // a soldier and a dog count
        {16, 10}, {38, 10}, // past the need: nothing more
        {21, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        Enemy* e = landed(c.kind, DIRECT_DOWN);
        e->DamageUnit(100000);
        EXPECT_EQ(battle->m_BossKillCount, c.countAfter);
        // A dead enemy hit again is not counted twice.
        e->DamageUnit(100000);
        EXPECT_EQ(battle->m_BossKillCount, c.countAfter);
        EXPECT_EQ(battle->m_Wave, 6);
    }
    battle->m_BossKillCount = 3;
    Enemy* guard = landed(24, DIRECT_DOWN);
    guard->DamageUnit(100000);
    EXPECT_EQ(battle->m_BossKillCount, 3);
    EXPECT_FALSE(battle->m_WaveUp);
}

TEST_F(EnemyCombatTest, QuestsAdvanceByTheClassAndTheCategoryOfTheDeadEnemy) {
    struct Case {
        const char* name;
        int kind;
        int quests[3];
        std::vector<int> progress;
    } cases[] = {
        {"rifle soldier", 11, {9, 25, 8}, {1, 1, 1}},
        {"rifle guard", 21, {9, 25, 24}, {1, 1, 1}},
        {"rifle boss", 1, {9, 16, 32}, {1, 1, 1}},
        {"swat soldier", 12, {9, 10, 26}, {0, 1, 1}},
        {"medic guard", 26, {14, 30, 16}, {1, 1, 0}},
        {"fast dog", 37, {15, 31, 16}, {1, 1, 0}},
        {"heavy dog", 38, {15, 14, 8}, {1, 0, 1}},
        {"fire boss", 7, {15, 16, 13}, {1, 1, 0}},
        {"hitman boss", 8, {31, 32, 24}, {1, 1, 1}},
        {"scout soldier, other kinds", 14, {1, 17, 33}, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setQuests(c.quests[0], c.quests[1], c.quests[2]);
        Enemy* e = landed(c.kind, DIRECT_DOWN);
        e->DamageUnit(10);  // a hit that does not kill advances nothing
        EXPECT_EQ(progress(), (std::vector<int>{0, 0, 0}));
        e->DamageUnit(100000);
        EXPECT_EQ(progress(), c.progress);
        e->DamageUnit(100000);  // nor does a hit on the dead
        EXPECT_EQ(progress(), c.progress);
    }
    // Progress runs past the goal here; the books close it elsewhere.
    setQuests(8, 8, 9);
    quest_data[0].progress = 5;
    landed(11)->DamageUnit(100000);
    EXPECT_EQ(progress(), (std::vector<int>{6, 1, 1}));
}

TEST_F(EnemyCombatTest, ALevelUpSetsStatsAndScoreForTheNewWaveAndShowsTheLetters) {
    battle->m_Wave = 2;  // L = 3
    struct Case {
        const char* name;
        int kind;
        float hp, attack;
        int killScore;
    } cases[] = {
        {"rifle boss", 1, 840, 48, 160},
        {"rifle soldier", 11, 330, 29.7f, 32},
        {"rifle guard", 21, 330, 29.7f, 80},
        {"heavy dog", 38, 600, 0, 16},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Enemy* e = landed(c.kind, DIRECT_DOWN);
        const Point range = e->m_Range;
        const int interval = e->m_FireInterval;
        const float base = e->m_BaseSpeed;
        e->DamageUnit(100);
        frames(e, 60);
        e->LvupUnit();
        EXPECT_EQ(e->m_Level, 3);
        EXPECT_FLOAT_EQ(e->m_MaxHp, c.hp);
        EXPECT_EQ(e->m_Hp, e->m_MaxHp);  // fully healed
        EXPECT_FLOAT_EQ(e->m_Attack, c.attack);
        EXPECT_EQ(e->m_KillScore, c.killScore);
        EXPECT_EQ(e->m_Range, range);
        EXPECT_EQ(e->m_FireInterval, interval);
        EXPECT_EQ(e->m_BaseSpeed, base);
        EXPECT_EQ(spriteOf(e->m_HpImage)->getOpacity(), 255);
        EXPECT_EQ(spriteOf(e->m_HpBackImage)->getOpacity(), 255);
        EXPECT_FLOAT_EQ(spriteOf(e->m_HpImage)->getScaleX(), 1.0f);
        for (int i = 0; i < 7; ++i) {
            SCOPED_TRACE(i);
            eng::Sprite* letter = spriteOf(e->m_LvupLetters[i]);
            ASSERT_NE(letter, nullptr);
            EXPECT_EQ(letter->getParent(), unitSprite(e));
            EXPECT_EQ(letter->getTexture()->getSourceName(), "effect_lvup_" + std::to_string(i + 1) + "2.png");
            EXPECT_EQ(letter->getPosition(), Point((i + 1) * 8.0f, 5));
            EXPECT_EQ(letter->getLocalZOrder(), 1000);
            EXPECT_EQ(letter->getScale(), 0.5f);
            EXPECT_EQ(letter->getOpacity(), 0);
        }
    }
}

TEST_F(EnemyCombatTest, TheLettersShowOneByOneAndGo1Point7SecondsLaterWithAnyRangeFlash) {
    // A guard levelled up at a wave-up, once its landing flash is over; its
    // panic ends 80 frames later with a new flash, which goes with the letters.
    Enemy* guard = landed(21, DIRECT_LEFT);
    engine().step(91);
    ASSERT_EQ(guard->m_RangeImage, nullptr);
    battle->m_Wave = 4;
    guard->LvupUnit();
    guard->SetUnitState(UNIT_STATE_PANIC);
    frames(guard, 13);  // 0.2 s and a frame: the second letter has shown
    EXPECT_EQ(spriteOf(guard->m_LvupLetters[0])->getOpacity(), 255);
    EXPECT_EQ(spriteOf(guard->m_LvupLetters[1])->getOpacity(), 255);
    EXPECT_EQ(spriteOf(guard->m_LvupLetters[2])->getOpacity(), 0);
    frames(guard, 67);  // the panic is over
    ASSERT_EQ(guard->m_UnitState, UNIT_STATE_ACTIVE);
    ASSERT_NE(guard->m_RangeImage, nullptr);
    EXPECT_FLOAT_EQ(spriteOf(guard->m_LvupLetters[0])->getPositionY(), 10);  // settled 5 above
    EXPECT_EQ(spriteOf(guard->m_LvupLetters[6])->getOpacity(), 255);
    frames(guard, 21);  // 1.7 s, less a frame
    ASSERT_NE(guard->m_LvupLetters[6], nullptr);
    frames(guard);
    for (ImageDraw* letter : guard->m_LvupLetters) EXPECT_EQ(letter, nullptr);
    EXPECT_EQ(guard->m_RangeImage, nullptr);
    eng::Sprite* s = unitSprite(guard);
    for (int i = 1; i <= 7; ++i)
        EXPECT_TRUE(childrenShowing(s, "effect_lvup_" + std::to_string(i) + "2.png").empty()) << i;
    EXPECT_TRUE(childrenShowing(s, "1pixel.png").empty());
}

TEST_F(EnemyCombatTest, ASecondLevelUpReplacesTheLettersOfTheFirst) {
    Enemy* soldier = landed(13, DIRECT_DOWN);
    engine().step(91);
    battle->m_Wave = 2;
    soldier->LvupUnit();
    engine().step(60);
    battle->m_Wave = 3;
    soldier->LvupUnit();
    EXPECT_EQ(soldier->m_Level, 5);
    eng::Sprite* s = unitSprite(soldier);
    for (int i = 1; i <= 7; ++i) EXPECT_EQ(childrenShowing(s, "effect_lvup_" + std::to_string(i) + "2.png").size(), 1u);
    // The first set's call-back no longer comes: the new letters stay their
    // full 1.7 s.
    engine().step(101);
    EXPECT_NE(soldier->m_LvupLetters[6], nullptr);
    engine().step();
    for (ImageDraw* letter : soldier->m_LvupLetters) EXPECT_EQ(letter, nullptr);
    for (int i = 1; i <= 7; ++i) EXPECT_TRUE(childrenShowing(s, "effect_lvup_" + std::to_string(i) + "2.png").empty());
}

TEST_F(EnemyCombatTest, TheBossDeathLeadsToTheNextWavesLevelForTheEnemiesLeft) {
    // As the battle scene runs a wave-up: the boss dies, then every active
    // enemy is levelled up and the guards panic.
    Enemy* boss = landed(1, DIRECT_DOWN);
    Enemy* soldier = landed(11, DIRECT_LEFT);
    Enemy* guard = landed(21, DIRECT_LEFT);
    boss->DamageUnit(100000);
    ASSERT_TRUE(battle->m_WaveUp);
    ASSERT_EQ(battle->m_Wave, 2);
    for (CUnit* unit : manager->m_UnitList) {
        if (unit->m_Team != TEAM_B || unit->m_UnitState != UNIT_STATE_ACTIVE) continue;
        unit->LvupUnit();
        if (unit->m_Category == ENEMY_GUARD) unit->SetUnitState(UNIT_STATE_PANIC);
    }
    EXPECT_EQ(boss->m_Level, 1);  // dying: left alone
    EXPECT_EQ(soldier->m_Level, 3);
    EXPECT_FLOAT_EQ(soldier->m_MaxHp, 330);
    EXPECT_EQ(guard->m_Level, 3);
    EXPECT_EQ(guard->m_UnitState, UNIT_STATE_PANIC);
    EXPECT_EQ(soldier->m_UnitState, UNIT_STATE_ACTIVE);
}
