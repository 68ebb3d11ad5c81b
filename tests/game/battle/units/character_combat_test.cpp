// Player-side units in combat: the firing and healing cadence, a hitman
// leaving stealth, damage, heals and death with the hurt voice, the rescue
// (quests, cheer, markers, squad, starting experience), the soldier's level
// from its experience with badge, wing flash, stats and letters, and the
// commander mark.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/Random.h"
#include "engine/scene/Sprite.h"
#include "game/app/AppGlobals.h"
#include "game/battle/director/CountFunc.h"
#include "game/battle/units/Projectiles.h"
#include "game/data/QuestData.h"
#include "game/scenes/battle/BattleGlobals.h"
#include "game/ui/ImageDraw.h"
#include "tests/game/battle/units/CharacterFixture.h"

using character_test::CharacterTest;
using eng::Point;

namespace {

// Sound effects on.
class CharacterCombatTest : public CharacterTest {
protected:
    // Zero is the value for sound on; the silent case further down sets 1.
    CharacterCombatTest() { isSound = 0; }

    // Overwrites each slot, so progress from an earlier case is lost. Only three kinds are passed,
    // so kQuestSlots must not exceed 3.
    void setQuests(int a, int b, int c) {
        const int kinds[3] = {a, b, c};
        for (int s = 0; s < kQuestSlots; ++s) quest_data[s] = g_QuestData{kinds[s], 100, 0};
    }
    std::vector<std::string> effects() { return audio().effects(); }
};

std::string classTrace(int kind) { return "kind " + std::to_string(kind); }

}  // namespace

// The counter has to exceed the interval, not just reach it. With interval 18 it stands at 19 on
// frame 19, fires and returns to 0, so the next shots come on frames 38 and 57; the one after, on
// 76, lies outside the 60 frames.
TEST_F(CharacterCombatTest, AUnitFiresOnceMoreFramesThanItsIntervalHavePassed) {
    struct Case {
        int kind;
        std::vector<int> shots;  // frames of the first 60 that fire
    };
    const Case cases[] = {
        {11, {19, 38, 57}},          // rifle soldier, interval 18
        {14, {13, 26, 39, 52}},      // scout soldier, interval 12
        {1, {18, 36, 54}},           // rifle commander, interval 17
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(classTrace(c.kind));
        Character* unit = active(c.kind, DIRECT_UP);
        std::vector<int> fired;
        for (int frame = 1; frame <= 60; ++frame) {
            unit->UpdateUnit();
            // Read after the update, so whatever the update does to the list cannot be taken for a
            // new shot.
            const size_t before = unit->m_Projectiles.size();
            unit->CShootBullet(unit->m_MapPos, Point(unit->m_MapPos.x, unit->m_MapPos.y + 100));
            if (unit->m_Projectiles.size() > before) fired.push_back(frame);
        }
        EXPECT_EQ(fired, c.shots);
    }
}

// Checks that a shot copies its data from the unit, and that a detour direction does not replace
// the facing used for the muzzle flash.
TEST_F(CharacterCombatTest, AShotCarriesTheUnitsClassAttackDepthAndFacingKeptDuringADetour) {
    Character* unit = active(13, DIRECT_RIGHT);  // a sniper soldier
    unit->SetDirectUnit(DIRECT_DETOUR_UP);
    // Far beyond any interval used here, so the shot cannot be held back by the cadence.
    unit->m_ShotFrame = 1000;
    // Drops sounds made while the unit joined, so that the list compared below holds the shot
    // alone.
    audio().clear();
    unit->CShootBullet(unit->m_MapPos, Point(unit->m_MapPos.x + 100, unit->m_MapPos.y));
    ASSERT_EQ(unit->m_Projectiles.size(), 1u);
    EXPECT_EQ(unit->m_ShotFrame, 0);
    ProjectilesManager* shot = unit->m_Projectiles[0];
    EXPECT_EQ(shot->m_Kind, CLASS_SNIPER);
    EXPECT_EQ(shot->m_Damage, unit->m_Attack);
    EXPECT_EQ(shot->m_Layer, layer);
    ASSERT_NE(shot->m_BulletImage, nullptr);
    EXPECT_EQ(shot->m_BulletImage->m_Sprite->getLocalZOrder(), unit->m_UnitImage->m_Sprite->getLocalZOrder());
    EXPECT_EQ(imageOf(shot->m_BulletImage), "Aeffect_bullet_sniper.png");  // the player side's bullet
    ASSERT_NE(shot->m_FlashImage, nullptr);
    EXPECT_EQ(shot->m_FlashImage->m_Sprite->getRotation(), 180);  // facing right, kept through the detour
    EXPECT_EQ(effects(), std::vector<std::string>{"sniper.wav"});
    // A unit of another class keeps full opacity and gets no stealth time from firing.
    EXPECT_EQ(unit->m_UnitImage->m_Sprite->getOpacity(), 255);
    EXPECT_EQ(unit->m_StealthTime, 0);
}

// One shot has four effects on a hitman: opacity goes from 100 to 255, the stealth counter is set
// to 180, the current speed doubles and the base speed stays. Keeping the base untouched is what
// lets the normal speed be restored.
TEST_F(CharacterCombatTest, AHitmanFiringFromStealthShowsItselfAndRunsAtDoubleSpeed) {
    Character* unit = active(8, DIRECT_UP);  // a captive hitman commander, rescued
    ASSERT_EQ(unit->m_UnitImage->m_Sprite->getOpacity(), 100);
    const float base = unit->m_BaseSpeed;
    unit->m_ShotFrame = 291;  // interval 290
    unit->CShootBullet(unit->m_MapPos, unit->m_MapPos);
    ASSERT_EQ(unit->m_Projectiles.size(), 1u);
    EXPECT_EQ(unit->m_UnitImage->m_Sprite->getOpacity(), 255);
    EXPECT_EQ(unit->m_StealthTime, 180);
    EXPECT_EQ(unit->m_Speed, 2 * base);
    EXPECT_EQ(unit->m_BaseSpeed, base);

    // Before the interval has passed nothing happens, stealth or not.
    unit->m_StealthTime = 0;
    unit->m_UnitImage->m_Sprite->setOpacity(100);
    unit->m_Speed = base;
    // 290 equals the interval and does not exceed it, so the shot is refused and none of the
    // stealth values set by hand above may change.
    unit->m_ShotFrame = 290;
    unit->CShootBullet(unit->m_MapPos, unit->m_MapPos);
    EXPECT_EQ(unit->m_Projectiles.size(), 1u);
    EXPECT_EQ(unit->m_UnitImage->m_Sprite->getOpacity(), 100);
    EXPECT_EQ(unit->m_StealthTime, 0);
    EXPECT_EQ(unit->m_Speed, base);
}

// CHeal reports whether a heal takes place now, and its argument says whether anyone needs one.
// Only a successful heal resets the counter, so a medic who finds nobody hurt stays ready and
// heals as soon as someone is.
TEST_F(CharacterCombatTest, TheMedicHealsOnTheSameCadenceAsShotsAndOnlyWithSomeoneToHeal) {
    Character* medic = active(16, DIRECT_DOWN);  // interval 130
    medic->m_ShotFrame = 500;
    EXPECT_FALSE(medic->CHeal(false));
    EXPECT_EQ(medic->m_ShotFrame, 500);  // nobody to heal: the count runs on
    medic->m_ShotFrame = 130;
    EXPECT_FALSE(medic->CHeal(true));
    EXPECT_EQ(medic->m_ShotFrame, 130);
    // Takes the counter from 130 to 131, the first value above the interval.
    update(medic, 1);
    EXPECT_TRUE(medic->CHeal(true));
    EXPECT_EQ(medic->m_ShotFrame, 0);
    EXPECT_FALSE(medic->CHeal(true));

    // A shot restarts the same count.
    Character* rifle = active(11, DIRECT_UP);
    rifle->m_ShotFrame = 19;
    rifle->CShootBullet(rifle->m_MapPos, rifle->m_MapPos);
    EXPECT_EQ(rifle->m_ShotFrame, 0);
    rifle->m_ShotFrame = 18;
    EXPECT_FALSE(rifle->CHeal(true));
}

// The expected voice number is found by seeding, drawing once and seeding again, so that
// DamageUnit makes the same draw. The unit has to be made before the seeding, or draws during its
// construction could shift the sequence.
TEST_F(CharacterCombatTest, EveryHitPointChangeCriesOutInTheClasssVoice) {
    struct Case {
        int kind;
        const char* voice;
    };
    const Case cases[] = {
        {11, "man"}, {12, "girl"}, {13, "man"}, {14, "girl"}, {15, "man"},
        {16, "girl"}, {7, "man"}, {8, "man"}, {2, "girl"},
    };
    for (long seed = 1; seed <= 4; ++seed) {
        for (const Case& c : cases) {
            SCOPED_TRACE(classTrace(c.kind) + " seed " + std::to_string(seed));
            Character* unit = make(c.kind);
            eng::srand(seed);
            const int number = eng::rand() % 2 + 1;
            eng::srand(seed);
            audio().clear();
            // Seeds 2 and 4 take 10 points off and seeds 1 and 3 heal by 10, so every class is
            // heard in both directions.
            unit->DamageUnit(seed % 2 == 0 ? 10 : -10);  // heals cry out too
            EXPECT_EQ(effects(), std::vector<std::string>{c.voice + std::to_string(number) + ".wav"});
        }
    }
}

// Compares the next random number after two cries and one cheer. If a muted game skipped its
// draws, that number would come from an earlier place in the sequence and the two results would
// differ, so muting would change later random outcomes.
TEST_F(CharacterCombatTest, TheVoiceIsDrawnWhetherOrNotSoundIsOn) {
    auto nextDraw = [&](int sound) {
        // Made before the seeding, so that construction cannot use up numbers from the sequence
        // under test.
        Character* unit = make(11);
        isSound = sound;
        eng::srand(99);
        unit->DamageUnit(1);
        unit->DamageUnit(1);
        unit->RescueUnit();  // the cheer too
        return eng::rand();
    };
    const int withSound = nextDraw(0);
    audio().clear();
    const int silent = nextDraw(1);
    EXPECT_EQ(silent, withSound);
    EXPECT_TRUE(effects().empty());
}

// The steps run on one unit, each from the result of the last: 600, 500, 550, then 600 because a
// heal of 1000 is cut at the maximum. A hit of 599 leaves 1, where the bar's scale is 1/600 and
// the unit still lives.
TEST_F(CharacterCombatTest, DamageAndHealsStayBetweenZeroAndTheMaximumAndShowTheBar) {
    Character* unit = make(11);  // 600 hit points
    eng::Sprite* bar = unit->m_HpImage->m_Sprite;
    struct Step {
        int amount;
        float hp;
    };
    const Step steps[] = {{100, 500}, {-50, 550}, {-1000, 600}, {0, 600}, {-1, 600}, {599, 1}};
    for (const Step& s : steps) {
        SCOPED_TRACE("amount " + std::to_string(s.amount));
        // Without this wait the bar could still be opaque from the previous step, and the opacity
        // checks would prove nothing. Even an amount of 0 has to bring it back.
        update(unit, 60);  // the bar has faded
        unit->DamageUnit(s.amount);
        EXPECT_EQ(unit->m_Hp, s.hp);
        EXPECT_EQ(unit->m_MaxHp, 600);
        EXPECT_EQ(bar->getOpacity(), 255);
        EXPECT_EQ(unit->m_HpBackImage->m_Sprite->getOpacity(), 255);
        EXPECT_FLOAT_EQ(bar->getScaleX(), s.hp / 600);
        EXPECT_NE(unit->m_UnitState, UNIT_STATE_DYING);
    }
    // Reaching exactly 0 is already a kill; the hit points need not go below it.
    unit->DamageUnit(1);  // exactly to 0
    EXPECT_EQ(unit->m_Hp, 0);
    EXPECT_EQ(unit->m_UnitState, UNIT_STATE_DYING);
    EXPECT_FLOAT_EQ(bar->getScaleX(), 0);
}

// The marks are attached by hand, so no poison or fire effect has to run first. Both the handles
// and the sprite's children are checked, because an emptied handle alone would not show that the
// picture has left the unit.
TEST_F(CharacterCombatTest, AKillTakesThePoisonAndBurningMarksOffAndStartsTheDeath) {
    Character* unit = active(11, DIRECT_UP);
    eng::Sprite* sprite = unit->m_UnitImage->m_Sprite;
    unit->m_PoisonImage = new ImageDraw(sprite, "effect_poison00.png", Point(0.5f, 0), 255, Point(32, 0), 5);
    unit->m_FireImage = new ImageDraw(sprite, "effect_fire00.png", Point(0.5f, 0), 255, Point(32, 0), 5);
    // Moves the animation counter away from 0, so the 0 expected after the kill shows that the
    // death restarts it.
    update(unit, 17);
    unit->DamageUnit(100000);
    EXPECT_EQ(unit->m_Hp, 0);
    EXPECT_EQ(unit->m_UnitState, UNIT_STATE_DYING);
    EXPECT_EQ(unit->m_AniFrame, 0);
    EXPECT_EQ(unit->m_PoisonImage, nullptr);
    EXPECT_EQ(unit->m_FireImage, nullptr);
    EXPECT_EQ(imagesOnUnit(unit, "effect_poison00.png"), 0);
    EXPECT_EQ(imagesOnUnit(unit, "effect_fire00.png"), 0);
}

// A second lethal hit and a heal both arrive 30 updates into the death. The counter must still
// read 30 afterwards, the hit points must stay 0 and the mark must not start a new action; only
// the voice answers, once for each call.
TEST_F(CharacterCombatTest, AUnitAlreadyDyingIsNotKilledAgain) {
    Character* commander = landed(1, DIRECT_RIGHT, USER_PLAYER);
    commander->SetDirectUnit(DIRECT_UP);
    frames(30);
    commander->DamageUnit(100000);
    frames(19);  // the mark has shrunk away
    update(commander, 30);
    audio().clear();
    const std::string shown = art(commander);
    commander->DamageUnit(100000);  // a second contact in the same turn, say
    commander->DamageUnit(-500);    // nor is it healed back
    EXPECT_EQ(commander->m_UnitState, UNIT_STATE_DYING);
    EXPECT_EQ(commander->m_AniFrame, 30);  // the death goes on where it was
    EXPECT_EQ(commander->m_Hp, 0);
    EXPECT_EQ(art(commander), shown);
    EXPECT_EQ(commander->m_CommanderMark->m_Sprite->getNumberOfRunningActions(), 0);
    EXPECT_EQ(effects().size(), 2u);  // it still cries out
    // 30 updates before the extra hits and 79 after make 109. A restarted death would still be 30
    // updates short here.
    update(commander, 79);
    EXPECT_TRUE(commander->isDestroyUnit());  // on time: frame 109 of the first death
}

// Follows one rescue in order: the markers go and the thanks bubble appears at once, but the unit
// stays in the waiting state until a timed action makes it active. The squad count rises at the
// touch and not at the join, so a second touch during the wait must not count again.
TEST_F(CharacterCombatTest, ARescueTakesTheMarkersOffCountsTheUnitThanksAndJoinsASecondLater) {
    TutorialState = 6;
    battle->m_SquadCount = 2;
    Character* unit = landed(13);
    eng::Sprite* sprite = unit->m_UnitImage->m_Sprite;
    // The sprites are fetched before the rescue, because the handles for rope and arrow are null
    // afterwards and the help handle then holds the thanks bubble.
    eng::Sprite* rope = unit->m_RopeImage->m_Sprite;
    eng::Sprite* bubble = unit->m_HelpImage->m_Sprite;
    eng::Sprite* marker = unit->m_HelpArrow->m_Sprite;
    // Draws the cheer number in advance and seeds again, so that RescueUnit picks the same one of
    // the three sounds.
    eng::srand(5);
    const int cheer = eng::rand() % 3 + 1;
    eng::srand(5);
    audio().clear();
    unit->RescueUnit();
    EXPECT_EQ(effects(), std::vector<std::string>{"cool" + std::to_string(cheer) + ".wav"});
    EXPECT_EQ(unit->m_RopeImage, nullptr);
    EXPECT_EQ(unit->m_HelpArrow, nullptr);
    EXPECT_EQ(rope->getParent(), nullptr);
    EXPECT_EQ(bubble->getParent(), nullptr);
    EXPECT_EQ(marker->getParent(), nullptr);
    EXPECT_EQ(battle->m_SquadCount, 3);
    ASSERT_NE(unit->m_HelpImage, nullptr);
    EXPECT_EQ(imageOf(unit->m_HelpImage), "effect_Thx.png");
    const eng::Sprite* thanks = unit->m_HelpImage->m_Sprite;
    EXPECT_EQ(thanks->getParent(), sprite);
    EXPECT_EQ(thanks->getPosition(), Point(32, 52));
    EXPECT_EQ(thanks->getLocalZOrder(), static_cast<int>(sprite->getPositionY() + 1));
    EXPECT_EQ(thanks->getNumberOfRunningActions(), 1);
    EXPECT_EQ(unit->m_UnitState, UNIT_STATE_WAIT_RESCUE);
    EXPECT_EQ(unit->m_Exp, 0);  // no bonus, wave 1: no starting experience
    EXPECT_EQ(unit->m_LevelImage, nullptr);

    // Touched again while it waits for its second: nothing more.
    audio().clear();
    unit->RescueUnit();
    EXPECT_EQ(battle->m_SquadCount, 3);
    EXPECT_TRUE(effects().empty());

    // The join is due after one second, or 60 frames. The checks stand at 59 and 61, one frame to
    // each side, so they do not depend on what happens in frame 60 itself.
    frames(59);
    EXPECT_EQ(unit->m_UnitState, UNIT_STATE_WAIT_RESCUE);
    frames(2);
    EXPECT_EQ(unit->m_UnitState, UNIT_STATE_ACTIVE);
    EXPECT_EQ(unit->m_HelpImage, nullptr);
    EXPECT_EQ(imagesOnUnit(unit, "effect_Thx.png"), 0);
    EXPECT_NE(unit->m_RangeImage, nullptr);
    EXPECT_TRUE(unit->m_FollowUser);
    EXPECT_EQ(TutorialState, 7);

    // A unit that never waited (the player's commander) is not rescued.
    Character* commander = landed(1, DIRECT_RIGHT, USER_PLAYER);
    // Taken again because the first unit has already raised the count; only a change made by this
    // call matters.
    const int squad = battle->m_SquadCount;
    commander->RescueUnit();
    EXPECT_EQ(battle->m_SquadCount, squad);
    EXPECT_EQ(commander->m_HelpImage, nullptr);
}

// Quest kinds 1 and 17 move on with each rescue in the table, whatever the class, while the others
// need a matching one. A sniper therefore advances 1, 4 and 20 but leaves 2 and 21 alone. Unit
// kind 28 is a hitman, yet quest 9 stays at 0 for it.
TEST_F(CharacterCombatTest, ARescueAdvancesTheAnyRescueQuestsAndThoseOfItsClass) {
    struct Case {
        int kind;
        int quests[3];
        int progress[3];
    };
    const Case cases[] = {
        {13, {1, 4, 20}, {1, 1, 1}},   // a sniper: any rescue, and both sniper quests
        {13, {17, 2, 21}, {1, 0, 0}},  // not the rifle's or the scout's
        {6, {7, 23, 1}, {1, 1, 1}},    // a medic commander
        {28, {1, 17, 9}, {1, 1, 0}},   // the friend's hitman: the any-rescue quests only
        {7, {8, 24, 25}, {0, 0, 0}},   // a fire commander: no enemy quest
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(classTrace(c.kind));
        setQuests(c.quests[0], c.quests[1], c.quests[2]);
        Character* unit = landed(c.kind);
        unit->RescueUnit();
        // A repeated touch must leave progress at 1, not 2.
        unit->RescueUnit();  // counted once
        for (int s = 0; s < kQuestSlots; ++s) EXPECT_EQ(quest_data[s].progress, c.progress[s]) << "slot " << s;
    }
}

// The starting experience depends on unit kind, bonus and wave together, and the level follows
// from it at once. Without a bonus, a rifle soldier from wave 10 starts at 212 and level 2; with
// bonus 6 it gets 2620 and level 6. With neither a bonus nor a later starting wave, the value is
// not touched.
TEST_F(CharacterCombatTest, ARescuedUnitStartsWithTheExperienceOfTheBonusAndTheStartingWave) {
    struct Case {
        int kind;
        int bonus;
        int wave;
        int exp;  // -1: left as it was
        int level;
    };
    const Case cases[] = {
        {11, 6, 1, 1540, 5}, {11, 6, 10, 2620, 6}, {11, 6, 20, 6396, 8},
        {16, 6, 1, 210, 5},  {16, 6, 10, 336, 6},  {16, 6, 20, 735, 8},
        {11, 7, 1, 452, 3},  {11, 7, 10, 868, 4},  {11, 7, 20, 2620, 6},
        {16, 7, 1, 70, 3},   {16, 7, 10, 126, 4},  {16, 7, 20, 336, 6},
        {11, 0, 1, -1, 0},   {11, 0, 10, 212, 2},  {11, 0, 20, 868, 4},
        {16, 0, 1, -1, 0},   {16, 0, 10, 35, 2},   {16, 0, 20, 126, 4},
        {12, 3, 5, -1, 0},   // a start at another wave counts as wave 1
        {14, 9, 20, 868, 4}, {2, 6, 20, 6396, 0},  // a commander takes the value but no level
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(classTrace(c.kind) + " bonus " + std::to_string(c.bonus) + " wave " + std::to_string(c.wave));
        // Both globals are set in each case and before the unit is made, since construction reads
        // the bonus as well.
        d_bestconditionKind = c.bonus;
        m_WaveSelect = c.wave;
        Character* unit = landed(c.kind);
        // A marker value: it tells an untouched experience from one set to 0, and shows that the
        // start value replaces the old one. Adding would give 1547 in the first case, not 1540.
        unit->m_Exp = 7;
        unit->RescueUnit();
        EXPECT_EQ(unit->m_Exp, c.exp < 0 ? 7 : c.exp);
        EXPECT_EQ(unit->m_Level, c.level);
        EXPECT_EQ(unit->m_LevelImage != nullptr, c.level != 0);
    }
}

// Two timers overlap. The range flash starts on joining at 1 s and would last until 2.5 s, while
// the letters start at the rescue and end near 1.7 s. After 61 + 42 = 103 frames the flash can
// only be gone because the end of the letters removed it.
TEST_F(CharacterCombatTest, TheLettersOfARescueLevelUpTakeTheJoiningRangeFlashAlong) {
    m_WaveSelect = 10;
    Character* unit = landed(11);
    unit->RescueUnit();  // level 2 at once
    ASSERT_NE(unit->m_LvupLetters[0], nullptr);
    frames(61);
    ASSERT_EQ(unit->m_UnitState, UNIT_STATE_ACTIVE);
    ASSERT_NE(unit->m_RangeImage, nullptr);  // shown on joining, due to fade until 2.5 s
    frames(42);                              // 1.72 s: the letters' end
    EXPECT_EQ(unit->m_LvupLetters[6], nullptr);
    EXPECT_EQ(unit->m_RangeImage, nullptr);
    EXPECT_EQ(imagesOnUnit(unit, "1pixel.png"), 0);
}

// Level stats are worked out from the class's base values, not from the unit's current ones. Hit
// points and attack gain 5 percent of the base per level and speed gains 2 percent, so level 8
// turns 600 into 840.
TEST_F(CharacterCombatTest, ALevelUpReplacesTheStatsFromTheRowAndHealsFully) {
    // A rifle soldier with bonus 6 from wave 20: level 8 at its rescue.
    d_bestconditionKind = 6;
    m_WaveSelect = 20;
    Character* rifle = landed(11);
    rifle->RescueUnit();
    EXPECT_EQ(rifle->m_Level, 8);
    // Calculated in double and narrowed to float once, so that the exact comparison holds; doing
    // the sum in float could differ in the last bit.
    EXPECT_EQ(rifle->m_MaxHp, static_cast<float>(600 + 600 * 0.05 * 8));  // 840
    EXPECT_EQ(rifle->m_Hp, rifle->m_MaxHp);
    EXPECT_EQ(rifle->m_Attack, static_cast<float>(34 + 34 * 0.05 * 8));  // 47.6
    EXPECT_EQ(rifle->m_Speed, static_cast<float>(1.05 + 1.05 * 0.02 * 8));  // 1.218
    EXPECT_EQ(rifle->m_BaseSpeed, rifle->m_Speed);
    EXPECT_FLOAT_EQ(rifle->m_MaxHp, 840);
    EXPECT_FLOAT_EQ(rifle->m_Attack, 47.6f);
    EXPECT_FLOAT_EQ(rifle->m_Speed, 1.218f);
    EXPECT_EQ(rifle->m_HpImage->m_Sprite->getOpacity(), 255);
    EXPECT_FLOAT_EQ(rifle->m_HpImage->m_Sprite->getScaleX(), 1);

    // The constructor's bonus is not kept: a scout with triple hit points
    // (bonus 8) from wave 10 reaches level 2 at its rescue.
    d_bestconditionKind = 8;
    m_WaveSelect = 10;
    Character* scout = landed(14);
    // Three times the base of 520. Level 2 then gives 520 + 52 = 572, which is less than the unit
    // had before.
    ASSERT_EQ(scout->m_MaxHp, 1560);
    scout->m_Speed = 0.1f;  // a passing change of speed goes too
    // Leaves 560 of 1560 hit points, so ending at the new maximum of 572 shows a real heal.
    scout->DamageUnit(1000);
    scout->RescueUnit();
    EXPECT_EQ(scout->m_Level, 2);
    EXPECT_EQ(scout->m_MaxHp, static_cast<float>(520 + 520 * 0.05 * 2));
    EXPECT_EQ(scout->m_Hp, scout->m_MaxHp);
    EXPECT_EQ(scout->m_Speed, static_cast<float>(1.41 + 1.41 * 0.02 * 2));

    // At the top level: 1.75 times hit points and attack, 1.3 times speed.
    Character* top = active(11, DIRECT_UP);
    // The lowest experience for the top level, which is 15, hence the factors 1 + 15 * 0.05 = 1.75
    // and 1 + 15 * 0.02 = 1.3.
    top->m_Exp = 13076;
    top->LvupUnit();
    EXPECT_EQ(top->m_Level, 15);
    EXPECT_FLOAT_EQ(top->m_MaxHp, 600 * 1.75f);
    EXPECT_FLOAT_EQ(top->m_Attack, 34 * 1.75f);
    EXPECT_FLOAT_EQ(top->m_Speed, 1.05f * 1.3f);
}

// The table puts values on both sides of several thresholds, such as 79 and 80, 211 and 212, or
// 13075 and 13076, so a comparison that is off by one fails. Levels jump from 9 to 15, and level
// 15 shows badge lv_10. Soldiers of kind 16 need far less experience for the same level.
TEST_F(CharacterCombatTest, TheLevelOfTheExperienceShowsItsBadgeAndWingFlash) {
    struct Case {
        int kind;
        int exp;
        int level;
        const char* badge;  // nullptr: no level-up
        const char* wing;
    };
    const Case cases[] = {
        {11, 79, 0, nullptr, nullptr},
        {11, 80, 1, "lv_1.png", "lv_w4.png"},
        {11, 211, 1, "lv_1.png", "lv_w4.png"},
        {11, 212, 2, "lv_2.png", "lv_w2.png"},
        {11, 452, 3, "lv_3.png", "lv_w3.png"},
        {11, 868, 4, "lv_4.png", "lv_w1.png"},
        {11, 1540, 5, "lv_5.png", "lv_w2.png"},
        {11, 2620, 6, "lv_6.png", "lv_w3.png"},
        {11, 4220, 7, "lv_7.png", "lv_w1.png"},
        {11, 6396, 8, "lv_8.png", "lv_w2.png"},
        {11, 9275, 8, "lv_8.png", "lv_w2.png"},
        {11, 9276, 9, "lv_9.png", "lv_w3.png"},
        {11, 13075, 9, "lv_9.png", "lv_w3.png"},
        {11, 13076, 15, "lv_10.png", "lv_w4.png"},
        {11, 500000, 15, "lv_10.png", "lv_w4.png"},
        {16, 13, 0, nullptr, nullptr},
        {16, 14, 1, "lv_1.png", "lv_w4.png"},
        {16, 80, 3, "lv_3.png", "lv_w3.png"},
        {16, 511, 7, "lv_7.png", "lv_w1.png"},
        {16, 1364, 9, "lv_9.png", "lv_w3.png"},
        {16, 1365, 15, "lv_10.png", "lv_w4.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(classTrace(c.kind) + " exp " + std::to_string(c.exp));
        // A new unit for each case, so that the level and badge of the previous one cannot hide a
        // missing level-up.
        Character* unit = active(c.kind, DIRECT_UP);
        unit->m_Exp = c.exp;
        unit->LvupUnit();
        EXPECT_EQ(unit->m_Level, c.level);
        // Below the first threshold nothing is created, so the sprite checks that follow have to
        // be skipped.
        if (!c.badge) {
            EXPECT_EQ(unit->m_LevelImage, nullptr);
            EXPECT_EQ(unit->m_LevelFlash, nullptr);
            EXPECT_EQ(unit->m_LvupLetters[0], nullptr);
            continue;
        }
        ASSERT_NE(unit->m_LevelImage, nullptr);
        eng::Sprite* badge = unit->m_LevelImage->m_Sprite;
        EXPECT_EQ(imageOf(unit->m_LevelImage), c.badge);
        EXPECT_EQ(badge->getParent(), unit->m_UnitImage->m_Sprite);
        EXPECT_EQ(badge->getPosition(), Point(42, 22));
        EXPECT_EQ(badge->getLocalZOrder(), 1);
        EXPECT_EQ(badge->getScale(), 0);
        ASSERT_NE(unit->m_LevelFlash, nullptr);
        eng::Sprite* wing = unit->m_LevelFlash->m_Sprite;
        EXPECT_EQ(imageOf(unit->m_LevelFlash), c.wing);
        EXPECT_EQ(wing->getPosition(), Point(42, 22));
        EXPECT_EQ(wing->getScale(), 0);
        // Badge and wing grow from nothing to full size in these 18 frames. By frame 38 the wing
        // has removed itself, while the badge remains as the lasting sign of the level.
        frames(18);
        EXPECT_FLOAT_EQ(badge->getScale(), 1);
        EXPECT_FLOAT_EQ(wing->getScale(), 1);
        frames(20);
        EXPECT_EQ(unit->m_LevelFlash, nullptr);  // grown, swollen, faded and gone
        EXPECT_EQ(imagesOnUnit(unit, c.wing), 0);
        EXPECT_NE(unit->m_LevelImage, nullptr);  // the badge stays
    }
}

// The letters share one timeline but start one after another: the first is visible after 2 frames,
// the seventh only between frames 70 and 75. By frame 85 all have settled at height 10, and
// between frames 100 and 104 the whole set leaves together.
TEST_F(CharacterCombatTest, TheLevelUpLettersHopInOneByOneAndLeaveWithTheRangeFlash) {
    Character* unit = active(11, DIRECT_UP);
    unit->m_Exp = 80;
    unit->LvupUnit();
    for (int i = 1; i <= Character::kLvupLetters; ++i) {
        SCOPED_TRACE("letter " + std::to_string(i));
        ImageDraw* letter = unit->m_LvupLetters[i - 1];
        ASSERT_NE(letter, nullptr);
        EXPECT_EQ(imageOf(letter), "effect_lvup_" + std::to_string(i) + ".png");
        // Letters stand 8 apart, from x = 8 for the first to x = 56 for the seventh, and start at
        // height 5.
        EXPECT_EQ(letter->m_Sprite->getPosition(), Point(8.0f * i, 5));
        EXPECT_EQ(letter->m_Sprite->getOpacity(), 0);
        EXPECT_EQ(letter->m_Sprite->getScale(), 0.5f);
        EXPECT_EQ(letter->m_Sprite->getLocalZOrder(), 1000);
    }
    frames(2);
    EXPECT_EQ(unit->m_LvupLetters[0]->m_Sprite->getOpacity(), 255);
    EXPECT_EQ(unit->m_LvupLetters[6]->m_Sprite->getOpacity(), 0);
    frames(28);
    // Comes at frame 30, so this flash would run until frame 120. Finding it gone at frame 104
    // shows that the letters took it along.
    unit->SetUnitState(UNIT_STATE_ACTIVE);  // a range flash, which would stay until 2 s
    frames(40);  // 1.17 s
    EXPECT_EQ(unit->m_LvupLetters[6]->m_Sprite->getOpacity(), 0);
    frames(5);
    EXPECT_EQ(unit->m_LvupLetters[6]->m_Sprite->getOpacity(), 255);
    frames(10);  // every letter has settled 5 above its place
    for (int i = 1; i <= Character::kLvupLetters; ++i)
        EXPECT_EQ(unit->m_LvupLetters[i - 1]->m_Sprite->getPosition(), Point(8.0f * i, 10));
    frames(15);  // 1.67 s
    // An ASSERT, because the later null checks only mean something if the letters were still there
    // at this point.
    ASSERT_NE(unit->m_LvupLetters[6], nullptr);
    frames(4);  // 1.73 s
    for (ImageDraw* letter : unit->m_LvupLetters) EXPECT_EQ(letter, nullptr);
    EXPECT_EQ(unit->m_RangeImage, nullptr);  // taken along
    EXPECT_EQ(imagesOnUnit(unit, "1pixel.png"), 0);
    EXPECT_EQ(imagesOnUnit(unit, "effect_lvup_7.png"), 0);
}

// The second level-up comes 10 frames after the first, while everything from the first is still
// showing. Badge and wing flash are replaced at once, but the running letters are left to finish.
TEST_F(CharacterCombatTest, ALevelUpWhileLettersShowGetsANewBadgeAndFlashButNoSecondLetters) {
    Character* unit = active(11, DIRECT_UP);
    unit->m_Exp = 80;
    unit->LvupUnit();
    frames(10);
    // Keeps the addresses, so the comparison below proves that these are the same letters and not
    // a new set with the same pictures.
    ImageDraw* letters[Character::kLvupLetters];
    for (int i = 0; i < Character::kLvupLetters; ++i) letters[i] = unit->m_LvupLetters[i];
    unit->m_Exp = 212;
    unit->LvupUnit();
    EXPECT_EQ(unit->m_Level, 2);
    EXPECT_EQ(imageOf(unit->m_LevelImage), "lv_2.png");
    EXPECT_EQ(imagesOnUnit(unit, "lv_w4.png"), 0);  // the first flash went at once
    EXPECT_EQ(imagesOnUnit(unit, "lv_w2.png"), 1);
    for (int i = 0; i < Character::kLvupLetters; ++i) EXPECT_EQ(unit->m_LvupLetters[i], letters[i]);
    // Frame 40 overall, but only 30 for the second flash. The removal timed for the first flash,
    // near frame 38, must not take the second one with it; ten frames later that one ends by
    // itself.
    frames(30);  // the first flash's end would have been here
    EXPECT_NE(unit->m_LevelFlash, nullptr);
    frames(10);
    EXPECT_EQ(unit->m_LevelFlash, nullptr);
    EXPECT_EQ(imagesOnUnit(unit, "lv_w2.png"), 0);

    // Once the letters are gone the next level-up shows a set again; a set
    // that lost its first letter is replaced whole.
    frames(80);
    unit->m_Exp = 452;
    unit->LvupUnit();
    // Empties the first handle by hand and leaves six letters on the unit. The next level-up has
    // to build a full set and clear those six first, or the count for letters 2 to 7 would be 2.
    unit->m_LvupLetters[0].reset();
    unit->m_Exp = 868;
    unit->LvupUnit();
    for (int i = 1; i <= Character::kLvupLetters; ++i)
        EXPECT_EQ(imagesOnUnit(unit, "effect_lvup_" + std::to_string(i) + ".png"), 1) << "letter " << i;
}

// LvupUnit has three reasons to do nothing: the unit is a commander, the experience still belongs
// to the current level, or the unit is dying or finished. In each case no badge, flash or letters
// may appear and no hit points may come back.
TEST_F(CharacterCombatTest, NoLevelForCommandersTheSameLevelOrAUnitThatIsDyingOrFinished) {
    Character* commander = active(3, DIRECT_UP);
    commander->m_Exp = 5000;
    commander->LvupUnit();
    EXPECT_EQ(commander->m_Level, 0);
    EXPECT_EQ(commander->m_LevelImage, nullptr);

    Character* same = active(11, DIRECT_UP);
    same->m_Exp = 80;
    same->LvupUnit();
    frames(120);  // flash and letters gone
    // The missing 100 points are the evidence: a real level-up heals fully, so they would be
    // restored. 211 is the last value that still belongs to level 1.
    same->DamageUnit(100);
    same->m_Exp = 211;
    same->LvupUnit();
    EXPECT_EQ(same->m_Hp, same->m_MaxHp - 100);
    EXPECT_EQ(same->m_LevelFlash, nullptr);
    EXPECT_EQ(same->m_LvupLetters[0], nullptr);

    // A dying soldier whose last shot still kills: no level, no healing.
    Character* dying = active(11, DIRECT_UP);
    dying->DamageUnit(100000);
    // Enough for level 4 on a living rifle soldier, so only the dying state can be what holds the
    // level back.
    dying->m_Exp = 868;
    dying->LvupUnit();
    EXPECT_EQ(dying->m_Level, 0);
    EXPECT_EQ(dying->m_Hp, 0);
    EXPECT_EQ(dying->m_LevelImage, nullptr);
    // Runs the death to its end at 109 updates, so the second call meets a finished unit and not
    // one still dying.
    update(dying, 109);
    ASSERT_TRUE(dying->isDestroyUnit());
    dying->LvupUnit();
    EXPECT_EQ(dying->m_LevelImage, nullptr);
    EXPECT_EQ(dying->m_LvupLetters[0], nullptr);
}

// Mark and flash start at scale 0 and reach full size together after 18 frames. The flash then
// fades and removes itself by frame 38, leaving the mark alone.
TEST_F(CharacterCombatTest, TheCommanderMarkPopsUpUnderTheUnitWithAFlashThatFadesAway) {
    Character* unit = active(4, DIRECT_UP);
    unit->CommanderMarkCreate();
    ASSERT_NE(unit->m_CommanderMark, nullptr);
    ASSERT_NE(unit->m_CommanderMarkFlash, nullptr);
    eng::Sprite* mark = unit->m_CommanderMark->m_Sprite;
    eng::Sprite* flash = unit->m_CommanderMarkFlash->m_Sprite;
    EXPECT_EQ(imageOf(unit->m_CommanderMark), "icon_cmd.png");
    EXPECT_EQ(imageOf(unit->m_CommanderMarkFlash), "icon_cmdwhite.png");
    for (eng::Sprite* s : {mark, flash}) {
        EXPECT_EQ(s->getParent(), unit->m_UnitImage->m_Sprite);
        EXPECT_EQ(s->getPosition(), Point(32, 20));
        EXPECT_EQ(s->getAnchorPoint(), Point(0.5f, 0.5f));
        EXPECT_EQ(s->getLocalZOrder(), -1);  // behind the unit art
        EXPECT_EQ(s->getScale(), 0);
    }
    frames(18);
    EXPECT_FLOAT_EQ(mark->getScale(), 1);
    EXPECT_FLOAT_EQ(flash->getScale(), 1);
    frames(20);
    EXPECT_EQ(unit->m_CommanderMarkFlash, nullptr);
    EXPECT_EQ(imagesOnUnit(unit, "icon_cmdwhite.png"), 0);
    EXPECT_EQ(unit->m_CommanderMark->m_Sprite, mark);  // the mark stays

    // The first mark is still on the unit, so the call must not leave a second one beside it; the
    // flash had already gone and appears anew.
    unit->CommanderMarkCreate();  // again: one mark, not two
    EXPECT_EQ(imagesOnUnit(unit, "icon_cmd.png"), 1);
    EXPECT_EQ(imagesOnUnit(unit, "icon_cmdwhite.png"), 1);
}
