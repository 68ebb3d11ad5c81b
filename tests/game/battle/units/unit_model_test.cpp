// The unit model: what a kind number makes of a unit on either side, the
// defaults every unit starts from, and a unit's images leaving with it.
#include <gtest/gtest.h>

#include "engine/scene/Ref.h"
#include "engine/scene/Sprite.h"
#include "game/ui/AnimationManager.h"
#include "game/ui/ImageDraw.h"
#include "game/ui/ImageLoading.h"
#include "tests/game/battle/units/UnitFixture.h"

using units_test::TestUnit;
using units_test::UnitDesc;

namespace {

class UnitModelTest : public units_test::UnitsTest {};

}  // namespace

TEST(UnitKind, DecodesCategoryAndClassBySide) {
    struct Case {
        int team;
        int kind;
        int category;
        int unitClass;
    };
    const Case cases[] = {
        {TEAM_A, 1, UNIT_COMMANDER, CLASS_RIFLE},
        {TEAM_A, 8, UNIT_COMMANDER, CLASS_HITMAN},
        {TEAM_A, 16, UNIT_SOLDIER, CLASS_MEDIC},
        {TEAM_A, 25, UNIT_COMMANDER, CLASS_RANGER},  // a friend's commander is a commander
        {TEAM_A, 28, UNIT_COMMANDER, CLASS_HITMAN},
        {TEAM_B, 7, ENEMY_BOSS, CLASS_FIRE},
        {TEAM_B, 11, ENEMY_SOLDIER, CLASS_RIFLE},
        {TEAM_B, 26, ENEMY_GUARD, CLASS_MEDIC},  // on the enemy side 2 stays a guard
        {TEAM_B, 37, ENEMY_DOG, CLASS_FIRE},
        {TEAM_B, 38, ENEMY_DOG, CLASS_HITMAN},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("team " + std::to_string(c.team) + " kind " + std::to_string(c.kind));
        EXPECT_EQ(UnitKindCategory(c.team, c.kind), c.category);
        EXPECT_EQ(UnitKindClass(c.kind), c.unitClass);
    }
}

TEST_F(UnitModelTest, AFreshUnitIsActiveWithoutDirectionOrImagesAndItsOperationsDoNothing) {
    CUnit* unit = new CUnit();
    EXPECT_EQ(unit->m_UnitState, UNIT_STATE_ACTIVE);
    EXPECT_EQ(unit->m_Direct, DIRECT_NONE);
    EXPECT_EQ(unit->m_DetourDirect, DIRECT_NONE);
    EXPECT_EQ(unit->m_WeatherTime, 60);
    EXPECT_FALSE(unit->isDestroyUnit());
    EXPECT_FALSE(unit->m_FollowUser);
    EXPECT_EQ(unit->m_UnitImage, nullptr);
    EXPECT_EQ(unit->m_HelpArrow, nullptr);
    EXPECT_TRUE(unit->m_Projectiles.empty());
    EXPECT_EQ(unit->m_AnimationManager, AnimationManager::get_instance());
    EXPECT_EQ(unit->m_ImageLoading, ImageLoading::get_instance());

    unit->m_Hp = 50;
    unit->UpdateUnit();
    unit->SetDirectUnit(DIRECT_UP);
    unit->PauseUnit();
    unit->ResumeUnit();
    unit->CShootBullet(eng::Point(0, 0), eng::Point(10, 10));
    EXPECT_FALSE(unit->CHeal(true));
    unit->DamageUnit(100000);
    unit->RescueUnit();
    unit->CommanderMarkCreate();
    unit->LvupUnit();
    unit->SetUnitState(UNIT_STATE_DYING);
    EXPECT_EQ(unit->m_Hp, 50);
    EXPECT_EQ(unit->m_UnitState, UNIT_STATE_ACTIVE);
    EXPECT_EQ(unit->m_Direct, DIRECT_NONE);
    EXPECT_TRUE(unit->m_Projectiles.empty());
    EXPECT_FALSE(unit->isDestroyUnit());
    delete unit;
}

TEST_F(UnitModelTest, DeletingAUnitTakesEveryImageOffAndFreesThem) {
    const int nodesBefore = eng::Node::liveCount();
    TestUnit* unit = new TestUnit(layer, &log, {"u", TEAM_A, UNIT_COMMANDER, USER_AI, UNIT_STATE_WAIT_RESCUE},
                                  eng::Point(100, 100));
    unit->MakeAllImages();
    eng::Sprite* body = unit->m_UnitImage->m_Sprite;
    eng::Sprite* helpArrow = unit->m_HelpArrow->m_Sprite;
    eng::Sprite* range = unit->m_RangeImage->m_Sprite;
    ASSERT_TRUE(onLayer(body));
    ASSERT_TRUE(onLayer(helpArrow));
    delete unit;
    EXPECT_FALSE(onLayer(body));
    EXPECT_FALSE(onLayer(helpArrow));  // the help marker does not stay behind on the battle layer
    EXPECT_EQ(range->getParent(), nullptr);
    EXPECT_EQ(body->getNumberOfRunningActions(), 0);
    eng::AutoreleasePool::drain();
    EXPECT_EQ(eng::Node::liveCount(), nodesBefore);  // sprites and holders, all gone
}

TEST_F(UnitModelTest, ImagesAlreadyTakenOffOrNeverLoadedAreNotTouchedAgain) {
    TestUnit* unit = new TestUnit(layer, &log, {"u", TEAM_B, ENEMY_GUARD, USER_AI, UNIT_STATE_ACTIVE},
                                  eng::Point(100, 100));
    unit->MakeAllImages();
    eng::Sprite* body = unit->m_UnitImage->m_Sprite;
    // What a kind's own clean-up may leave: fields it already cleared, a
    // sprite it took off but whose holder is still set, an image whose file
    // was missing.
    unit->m_HpImage.reset();
    unit->m_ShadowImage.reset();
    body->removeChild(unit->m_ParachuteImage->m_Sprite, true);
    unit->m_RangeImage.reset();
    unit->m_RangeImage = new ImageDraw(body, "missing.png", eng::Point(0, 0), 255, eng::Point(0, 0), 1);
    ASSERT_EQ(unit->m_RangeImage->m_Sprite, nullptr);
    const size_t childrenLeft = body->getChildrenCount();
    ASSERT_EQ(childrenLeft, 8u);
    delete unit;
    EXPECT_EQ(body->getChildrenCount(), 0u);
    EXPECT_FALSE(onLayer(body));
}

TEST_F(UnitModelTest, AUnitWithoutItsOwnSpriteLeavesItsOtherImagesCleanly) {
    TestUnit* unit = new TestUnit(layer, &log, {"u", TEAM_A, UNIT_SOLDIER, USER_AI, UNIT_STATE_WAIT_RESCUE},
                                  eng::Point(100, 100));
    unit->MakeAllImages();
    eng::Sprite* helpArrow = unit->m_HelpArrow->m_Sprite;
    // A kind whose own clean-up took the unit sprite off already.
    unit->m_UnitImage.reset();
    delete unit;
    EXPECT_FALSE(onLayer(helpArrow));
}
