// Player-side units: stats by class and stored level, the best-condition
// bonuses, the friend's commander from its slot code, the first image, the
// drop-in and what each kind lands in, the range flash of a new state, and
// the end of a unit.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/scene/Ref.h"
#include "engine/scene/Sprite.h"
#include "game/app/AppGlobals.h"
#include "game/battle/director/CountFunc.h"
#include "game/data/DataManager.h"
#include "game/data/UnitInfo.h"
#include "game/scenes/battle/BattleGlobals.h"
#include "game/ui/ImageDraw.h"
#include "tests/game/battle/units/CharacterFixture.h"

using character_test::CharacterTest;
using eng::Point;

namespace {

// Builds player-side units and checks what they hold right after construction and at each step up
// to their removal. The suite adds nothing to CharacterTest, and GoogleTest gives each TEST_F its
// own fixture object. The usual order is to set stored levels, friend codes and battle globals
// first, then call make or landed, because construction already reads such state. After that,
// frames carries the timed actions such as the drop and the fades, update steps one unit's own
// clock, and the fields and sprites are compared.
class CharacterSetupTest : public CharacterTest {};

// Names the table row in a failure message through SCOPED_TRACE; without it a failed check inside
// a loop would not tell which kind broke.
std::string trace(int kind, int level) { return "kind " + std::to_string(kind) + " level " + std::to_string(level); }

}  // namespace

// Expected stats are row + tenth x (level - 1), with the tenth cut to a whole number before it is
// multiplied. Kind 1 at level 10 gives 1000 + 100 x 9 = 1900 hp and 50 + 5 x 9 = 95 attack. Level
// 0 makes the factor -1, so kind 3 falls to 415 - 41 = 374.
TEST_F(CharacterSetupTest, ACommandersStatsGrowByATenthOfTheRowPerStoredLevelAndSetTheSquadLimits) {
    struct Case {
        int kind;
        int level;
        float hp;
        float attack;
        // The rows from level 1 up fit 3 + (level - 1) / 2 in whole numbers: level 10 gives 3 + 4
        // = 7 and level 30 gives 3 + 14 = 17. Level 0 stands outside that and gives 0.
        int maxAlly;
        int maxRescue;
    };
    const Case cases[] = {
        {1, 1, 1000, 50, 3, 0},
        {1, 3, 1200, 60, 4, 0},
        {1, 10, 1900, 95, 7, 2},
        {3, 3, 497, 540, 4, 0},      // 415 + 41 x 2: the tenth is truncated first
        {3, 0, 374, 405, 0, 0},      // never bought: 9 tenths, and nobody along
        {8, 30, 1092, 2106, 17, 5},  // 280 + 28 x 29, 540 + 54 x 29; rescues capped at 5
        {5, 30, 5304, 159, 17, 5},   // 1360 + 136 x 29, 43 + 4 x 29
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(trace(c.kind, c.level));
        // Levels are stored by zero-based class, so kind 1 uses index 0. The save has to come
        // before make, since the stats are compared straight after construction.
        data->CLVSave(c.kind - 1, c.level);
        Character* unit = make(c.kind, DIRECT_RIGHT, USER_PLAYER);
        const info_CommanderUnit& row = i_commanderinfo[c.kind - 1];
        EXPECT_EQ(unit->m_Category, UNIT_COMMANDER);
        EXPECT_EQ(unit->m_Class, c.kind);
        // The stored level shows only in the stats; m_Level starts at 0 even for a commander
        // stored at 30.
        EXPECT_EQ(unit->m_Level, 0);
        EXPECT_EQ(unit->m_MaxHp, c.hp);
        EXPECT_EQ(unit->m_Hp, c.hp);
        EXPECT_EQ(unit->m_Attack, c.attack);
        EXPECT_EQ(unit->m_MaxAlly, c.maxAlly);
        EXPECT_EQ(unit->m_MaxRescue, c.maxRescue);
        // The row holds speed times 100. The quotient may not be exact in binary, hence the
        // tolerant comparison, while m_BaseSpeed must equal m_Speed exactly.
        EXPECT_FLOAT_EQ(unit->m_Speed, row.speed / 100);
        EXPECT_EQ(unit->m_BaseSpeed, unit->m_Speed);
        EXPECT_EQ(unit->m_FireInterval, row.fireInterval);
        EXPECT_EQ(unit->m_Range.x, row.range.x);
        EXPECT_EQ(unit->m_Range.y, row.range.y);
        EXPECT_EQ(unit->m_Team, TEAM_A);
        EXPECT_EQ(unit->m_isUser, USER_PLAYER);

        // A captive of the same class has the same stats but brings nobody.
        Character* captive = make(c.kind);
        EXPECT_EQ(captive->m_MaxHp, c.hp);
        EXPECT_EQ(captive->m_Attack, c.attack);
        EXPECT_EQ(captive->m_MaxAlly, 0);
        EXPECT_EQ(captive->m_MaxRescue, 0);
    }
}

// Soldier kinds are 10 + class, so kind 11 reads row 0. With every commander class stored at level
// 10, a soldier scaled by mistake would be plain to see: 600 hp would turn into 600 + 60 x 9 =
// 1140.
TEST_F(CharacterSetupTest, AnAlliedSoldierTakesItsRowAsItIsWhateverTheStoredLevels) {
    for (int k = 0; k < 8; ++k) data->CLVSave(k, 10);
    for (int c = 1; c <= 6; ++c) {
        SCOPED_TRACE(trace(10 + c, 0));
        Character* unit = make(10 + c);
        const info_SoldierUnit& row = i_soldierinfo[c - 1];
        EXPECT_EQ(unit->m_Category, UNIT_SOLDIER);
        EXPECT_EQ(unit->m_Class, c);
        EXPECT_EQ(unit->m_MaxHp, row.hp);
        EXPECT_EQ(unit->m_Hp, row.hp);
        EXPECT_EQ(unit->m_Attack, row.attack);
        EXPECT_FLOAT_EQ(unit->m_Speed, row.speed / 100);
        EXPECT_EQ(unit->m_FireInterval, row.fireInterval);
        EXPECT_EQ(unit->m_Range.x, row.range.x);
        EXPECT_EQ(unit->m_Range.y, row.range.y);
        EXPECT_EQ(unit->m_Level, 0);
        EXPECT_EQ(unit->m_MaxAlly, 0);
    }
}

// Bonuses 1 to 3 act on commanders, 8 to 10 on soldiers, 11 and 12 on both, and 0 and 4 to 7 leave
// these stats alone. Each row checks both units, so a bonus leaking to the other side fails. Bonus
// 12, for example, multiplies both attacks by 1.5: 50 becomes 75 and 34 becomes 51.
TEST_F(CharacterSetupTest, EachBestConditionBonusRaisesItsSideOnly) {
    // A rifle commander at level 1 (1000, 50) and a rifle soldier (600, 34).
    struct Case {
        int bonus;
        float commanderHp;
        float commanderAttack;
        float soldierHp;
        float soldierAttack;
    };
    // EXPECT_EQ compares floats exactly, so the expected value must be rounded along the same path
    // as the unit's. 34 x 1.2 = 40.8 has no exact binary form, and a product taken in float could
    // end on a neighbouring value.
    const float commander12 = static_cast<float>(50.0 * 1.2);  // the x 1.2 goes through double
    const float soldier12 = static_cast<float>(34.0 * 1.2);
    const Case cases[] = {
        {0, 1000, 50, 600, 34},          {1, 2000, commander12, 600, 34}, {2, 5000, 50, 600, 34},
        {3, 1000, 150, 600, 34},         {4, 1000, 50, 600, 34},          {5, 1000, 50, 600, 34},
        {6, 1000, 50, 600, 34},          {7, 1000, 50, 600, 34},          {8, 1000, 50, 1800, 34},
        {9, 1000, 50, 600, 68},          {10, 1000, 50, 1200, soldier12}, {11, 2000, 50, 1200, 34},
        {12, 1000, 75, 600, 51},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("bonus " + std::to_string(c.bonus));
        // Must be set before both units are made, as the bonus is already in the stats they are
        // built with. Each pass overwrites the value of the one before.
        d_bestconditionKind = c.bonus;
        // No level is stored in this test, so the base of 1000 and 50 rests on the fixture leaving
        // class 1 at level 1.
        Character* commander = make(1, DIRECT_RIGHT, USER_PLAYER);
        Character* soldier = make(11);
        EXPECT_EQ(commander->m_MaxHp, c.commanderHp);
        EXPECT_EQ(commander->m_Hp, c.commanderHp);
        EXPECT_EQ(commander->m_Attack, c.commanderAttack);
        EXPECT_EQ(soldier->m_MaxHp, c.soldierHp);
        EXPECT_EQ(soldier->m_Hp, c.soldierHp);
        EXPECT_EQ(soldier->m_Attack, c.soldierAttack);
    }
}

// A friend code packs level x 1000 + class x 10 + a last digit for availability. 30052 reads as
// level 30, class 5, resting. The last digit must not affect the stats, so the rows mix both
// values.
TEST_F(CharacterSetupTest, TheFriendsCommanderTakesItsLevelFromTheChosenSlotsCode) {
    struct Case {
        int code;
        int slot;  // m_WhoFriendSelect
        int level;
    };
    const Case cases[] = {
        {3051, 1, 3},    // level 3, ranger, available
        {1052, 2, 1},    // level 1, ranger, resting
        {30052, 4, 30},  // level 30
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("code " + std::to_string(c.code));
        // The code comes first and the slot second, the reverse of CLVSave's index and value.
        // Stored slots count from 0 while m_WhoFriendSelect counts from 1, hence the - 1 here and
        // in the load below.
        data->FriendListInfoSave(c.code, c.slot - 1);
        m_WhoFriendSelect = c.slot;
        d_bestconditionKind = 12;  // the friend is a commander to the bonuses
        // Dropping the last digit and keeping the next two leaves the class: 3051 / 10 = 305, 305
        // % 100 = 5, plus 20 gives kind 25. The level digits fall away here, so the unit has to
        // take its level from the selected slot.
        const int kind = (data->FriendListInfoLoad(m_WhoFriendSelect - 1) / 10) % 100 + 20;
        ASSERT_EQ(kind, 25);
        Character* unit = make(kind);
        EXPECT_EQ(unit->m_Category, UNIT_COMMANDER);
        EXPECT_EQ(unit->m_Class, CLASS_RANGER);
        EXPECT_EQ(unit->m_MaxHp, static_cast<float>(1360 + 136 * (c.level - 1)));
        // Bonus 12 is applied after the level growth: level 3 gives (43 + 4 x 2) x 1.5 = 76.5.
        EXPECT_EQ(unit->m_Attack, static_cast<float>(43 + 4 * (c.level - 1)) * 1.5f);
        EXPECT_EQ(unit->m_MaxAlly, 0);
        EXPECT_EQ(unit->m_MaxRescue, 0);
        EXPECT_EQ(art(unit), "AA1_5_go0.png");  // the commander art, front view
    }
}

// The check is a static call on the number alone, so no fixture is needed. The rows sit on both
// edges of the class range: 1 and 8 pass, 0 and 9 fail. Division truncates toward zero in C++, so
// -3051 decodes to class -5 and must fail as well.
TEST(CharacterFriendCode, OnlyACodeNamingACommanderClassBuildsAFriend) {
    struct Case {
        int code;
        bool valid;
    };
    const Case cases[] = {
        {3051, true}, {30082, true}, {1012, true}, {0, false},  // an empty slot
        {1002, false},                                            // class 0
        {1092, false},                                            // class 9
        {-3051, false},                                           // damaged
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("code " + std::to_string(c.code));
        EXPECT_EQ(Character::FriendCodeIsValid(c.code), c.valid);
    }
}

// Each kind lies just outside a block that has rows: 9 after the commanders, 10 and 17 around the
// soldiers, 20 and 29 around the friends. Such a unit gets zero stats in place of a read past the
// table, and must still pass through every state from drop to destruction.
TEST_F(CharacterSetupTest, AKindWithoutAStatRowBuildsAHarmlessUnitWithoutStats) {
    m_WhoFriendSelect = 1;  // the slot is empty: its code decodes to kind 20
    for (int kind : {20, 29, 17, 10, 9}) {
        SCOPED_TRACE("kind " + std::to_string(kind));
        Character* unit = make(kind);
        EXPECT_EQ(unit->m_MaxHp, 0);
        EXPECT_EQ(unit->m_Attack, 0);
        EXPECT_EQ(unit->m_Speed, 0);
        ASSERT_NE(unit->m_UnitImage->m_Sprite, nullptr);  // drawn empty, but it stands
        frames(25);
        EXPECT_EQ(unit->m_UnitState, UNIT_STATE_WAIT_RESCUE);
        update(unit, 20);
        unit->RescueUnit();
        frames(61);
        EXPECT_EQ(unit->m_UnitState, UNIT_STATE_ACTIVE);
        unit->SetDirectUnit(DIRECT_UP);
        update(unit, 20);
        // With 0 hp any hit is fatal, so 10 damage is enough to move the unit to dying; the
        // updates that follow then run its death to the end.
        unit->DamageUnit(10);
        EXPECT_EQ(unit->m_UnitState, UNIT_STATE_DYING);
        update(unit, 120);
        EXPECT_TRUE(unit->isDestroyUnit());
    }
}

// Image names are built from the unit's kind and facing: AA for commanders and friends, A for
// soldiers, then 1 for down, 2 for sideways, 3 for up, then the class. Facing right reuses the
// sideways art mirrored, so kind 1 facing right shows AA2_1_go0.png flipped.
TEST_F(CharacterSetupTest, TheFirstImageIsTheGoArtOfTheFirstFacingAboveTheStandingPoint) {
    d_GameBGResizeWidth = 2;
    d_GameBGResizeHeight = 4;
    struct Case {
        int kind;
        e_direction dir;
        e_isUser user;
        const char* art;
        bool mirrored;
        int opacity;
    };
    const Case cases[] = {
        {1, DIRECT_RIGHT, USER_PLAYER, "AA2_1_go0.png", true, 255},
        {8, DIRECT_RIGHT, USER_PLAYER, "AA2_8_go0.png", true, 100},  // a hitman starts in stealth
        {3, DIRECT_DOWN, USER_AI, "AA1_3_go0.png", false, 255},
        {11, DIRECT_DOWN, USER_AI, "A1_1_go0.png", false, 255},
        {16, DIRECT_UP, USER_AI, "A3_6_go0.png", false, 255},
        {14, DIRECT_LEFT, USER_AI, "A2_4_go0.png", false, 255},
        {28, DIRECT_DOWN, USER_AI, "AA1_8_go0.png", false, 100},
    };
    const Point pos(300, 200);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.art);
        Character* unit = make(c.kind, c.dir, c.user, pos);
        eng::Sprite* sprite = unit->m_UnitImage->m_Sprite;
        EXPECT_EQ(art(unit), c.art);
        EXPECT_EQ(sprite->isFlippedX(), c.mirrored);
        EXPECT_EQ(sprite->getOpacity(), c.opacity);
        EXPECT_EQ(sprite->getParent(), layer);
        EXPECT_EQ(sprite->getAnchorPoint(), Point(0.5f, 0));
        // The sprite starts 50 above the standing point, 250 for a unit placed at 200, and the
        // drop brings it down.
        EXPECT_EQ(sprite->getPosition(), Point(300, 250));
        EXPECT_EQ(unit->m_Direct, c.dir);
        EXPECT_EQ(unit->m_UnitState, UNIT_STATE_DROP);
        // Map point: 300 + 512 - 284 - 32, 200 + 384 - 160 - 64.
        EXPECT_EQ(unit->m_MapPos, Point(496, 360));
        // The order falls as the map y rises: y 360 gives 748 - 360 = 388, so a unit further down
        // the map gets a larger order.
        EXPECT_EQ(sprite->getLocalZOrder(), 748 - 360);
        EXPECT_EQ(unit->m_AniFrame, 0);
        EXPECT_EQ(unit->m_ShotFrame, 0);
        // Both bars are children of the unit sprite and so move with it. They share one position,
        // and the anchor at the left middle keeps the left end in place when a bar is scaled in
        // width.
        for (ImageDraw* bar : {unit->m_HpBackImage.get(), unit->m_HpImage.get()}) {
            ASSERT_NE(bar, nullptr);
            EXPECT_EQ(bar->m_Sprite->getParent(), sprite);
            EXPECT_EQ(bar->m_Sprite->getOpacity(), 200);
            EXPECT_EQ(bar->m_Sprite->getPosition(), Point(20, 52));
            EXPECT_EQ(bar->m_Sprite->getAnchorPoint(), Point(0, 0.5f));
            EXPECT_EQ(bar->m_Sprite->getLocalZOrder(), 1);
        }
        EXPECT_EQ(imageOf(unit->m_HpBackImage), "hp_background.png");
        EXPECT_EQ(imageOf(unit->m_HpImage), "hp.png");
    }
}

// The drop is still running after 23 frames and over after 25, which brackets its end without
// tying the test to one exact frame. Landing is what halts the unit, turns on m_FollowUser, moves
// the tutorial from 6 to 7 and shows the range flash, so none of it may be expected earlier.
TEST_F(CharacterSetupTest, ThePlayersCommanderDropsInCountedAndMarkedAndHaltsFacingRight) {
    TutorialState = 6;
    battle->m_SquadCount = 0;
    Character* unit = make(1, DIRECT_RIGHT, USER_PLAYER);
    eng::Sprite* sprite = unit->m_UnitImage->m_Sprite;
    EXPECT_EQ(battle->m_SquadCount, 1);  // counted from its construction
    EXPECT_EQ(unit->m_RopeImage, nullptr);
    EXPECT_EQ(unit->m_HelpArrow, nullptr);
    ASSERT_NE(unit->m_CommanderMark, nullptr);
    EXPECT_EQ(imageOf(unit->m_CommanderMark), "icon_cmd.png");

    frames(23);
    EXPECT_EQ(unit->m_UnitState, UNIT_STATE_DROP);
    EXPECT_EQ(unit->m_RangeImage, nullptr);
    frames(2);
    EXPECT_EQ(unit->m_UnitState, UNIT_STATE_HALT);
    EXPECT_EQ(sprite->getPosition(), Point(kCentreX, kCentreY));
    EXPECT_TRUE(unit->m_FollowUser);
    EXPECT_EQ(TutorialState, 7);
    // The range flash, facing right.
    ASSERT_NE(unit->m_RangeImage, nullptr);
    eng::Sprite* flash = unit->m_RangeImage->m_Sprite;
    EXPECT_EQ(imageOf(unit->m_RangeImage), "1pixel.png");
    EXPECT_EQ(flash->getParent(), sprite);
    EXPECT_EQ(flash->getPosition(), Point(52, 32));
    EXPECT_EQ(flash->getAnchorPoint(), Point(0, 0.5f));
    // The flash is a one-pixel image, so its scale is also its size: 210 by 130 is the range box
    // itself.
    EXPECT_EQ(flash->getScaleX(), 210);
    EXPECT_EQ(flash->getScaleY(), 130);
    EXPECT_EQ(flash->getColor(), eng::Color3B(0, 97, 255));
    EXPECT_EQ(flash->getLocalZOrder(), static_cast<int>(kCentreY + 1));
    EXPECT_EQ(battle->m_SquadCount, 1);
}

// The counterpart of the player's drop: the same 25 frames end in waiting for rescue, with no
// range flash, no following and the tutorial left at 6.
TEST_F(CharacterSetupTest, AUnitRunByTheGameDropsInAndWaitsForRescueWithRopeBubbleAndHiddenMarker) {
    TutorialState = 6;
    battle->m_SquadCount = 0;
    const Point pos(250, 120);
    Character* unit = make(12, DIRECT_DOWN, USER_AI, pos);
    eng::Sprite* sprite = unit->m_UnitImage->m_Sprite;
    EXPECT_EQ(battle->m_SquadCount, 0);  // it counts from its rescue
    EXPECT_EQ(unit->m_CommanderMark, nullptr);

    // Rope and bubble share this order, 768 - 120 = 648 for the position used here.
    const int z = static_cast<int>(768 - pos.y);
    ASSERT_NE(unit->m_RopeImage, nullptr);
    EXPECT_EQ(imageOf(unit->m_RopeImage), "effect_rope.png");
    EXPECT_EQ(unit->m_RopeImage->m_Sprite->getParent(), sprite);
    EXPECT_EQ(unit->m_RopeImage->m_Sprite->getPosition(), Point(32, 0));
    EXPECT_EQ(unit->m_RopeImage->m_Sprite->getAnchorPoint(), Point(0.5f, 0));
    EXPECT_EQ(unit->m_RopeImage->m_Sprite->getLocalZOrder(), z);
    ASSERT_NE(unit->m_HelpImage, nullptr);
    EXPECT_EQ(imageOf(unit->m_HelpImage), "effect_help.png");
    EXPECT_EQ(unit->m_HelpImage->m_Sprite->getPosition(), Point(32, 52));
    EXPECT_EQ(unit->m_HelpImage->m_Sprite->getLocalZOrder(), z);
    EXPECT_EQ(unit->m_HelpImage->m_Sprite->getNumberOfRunningActions(), 1);  // the endless bounce
    ASSERT_NE(unit->m_HelpArrow, nullptr);
    // The marker hangs on the layer and not on the unit's sprite, so it does not vanish with that
    // sprite and has to be taken off separately when the unit ends. Its action already runs while
    // opacity is 0.
    eng::Sprite* marker = unit->m_HelpArrow->m_Sprite;
    EXPECT_EQ(marker->getParent(), layer);
    EXPECT_EQ(marker->getOpacity(), 0);
    EXPECT_EQ(marker->getPosition(), Point(kCentreX, kCentreY));
    EXPECT_EQ(marker->getLocalZOrder(), 1000);
    EXPECT_EQ(marker->getNumberOfRunningActions(), 1);

    frames(25);
    EXPECT_EQ(unit->m_UnitState, UNIT_STATE_WAIT_RESCUE);
    EXPECT_EQ(sprite->getPosition(), pos);
    EXPECT_EQ(unit->m_RangeImage, nullptr);
    EXPECT_FALSE(unit->m_FollowUser);
    EXPECT_EQ(TutorialState, 6);
    frames(120);
    EXPECT_EQ(unit->m_HelpImage->m_Sprite->getNumberOfRunningActions(), 1);  // still bouncing
}

// The box touches the unit on the side it faces: the anchor is the box edge nearest the unit, and
// the position lies 20 from (32, 32) in the facing direction. Up and down swap the range's width
// and height. A detour direction has no side of its own and falls back to the unswapped box
// starting at (32, 32).
TEST_F(CharacterSetupTest, TheRangeFlashCoversTheRangeBoxForEachFacingAndFadesAway) {
    struct Case {
        e_direction direct;
        Point range;  // soldier rifle row: (200, 120)
        Point anchor;
        Point position;
    };
    const Case cases[] = {
        {DIRECT_DOWN, Point(120, 200), Point(0.5f, 1), Point(32, 12)},
        {DIRECT_LEFT, Point(200, 120), Point(1, 0.5f), Point(12, 32)},
        {DIRECT_UP, Point(120, 200), Point(0.5f, 0), Point(32, 52)},
        {DIRECT_RIGHT, Point(200, 120), Point(0, 0.5f), Point(52, 32)},
        {DIRECT_DETOUR_LEFT, Point(200, 120), Point(0, 0.5f), Point(32, 32)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("direction " + std::to_string(c.direct));
        Character* unit = landed(11);
        // The facing is written straight into the field, so no turn runs here; after SetUnitState
        // the range and the flash must both match it.
        unit->m_Direct = c.direct;
        unit->SetUnitState(UNIT_STATE_ACTIVE);
        ASSERT_NE(unit->m_RangeImage, nullptr);
        eng::Sprite* flash = unit->m_RangeImage->m_Sprite;
        EXPECT_EQ(unit->m_Range, c.range);
        EXPECT_EQ(flash->getAnchorPoint(), c.anchor);
        EXPECT_EQ(flash->getPosition(), c.position);
        EXPECT_EQ(flash->getScaleX(), c.range.x);
        EXPECT_EQ(flash->getScaleY(), c.range.y);
        EXPECT_EQ(flash->getOpacity(), 200);
        // At 60 frames a second the fade of 1.5 s lasts 90 frames, so the flash must still exist
        // after 89 and be gone after 91.
        frames(89);
        EXPECT_NE(unit->m_RangeImage, nullptr);
        frames(2);
        EXPECT_EQ(unit->m_RangeImage, nullptr);  // faded out in 1.5 s, then taken off
        EXPECT_EQ(imagesOnUnit(unit, "1pixel.png"), 0);
    }
}

// A second state change while the first flash fades must leave one flash on the unit, and the end
// of the first must not take off the second. The first would have ended about 30 frames into the
// 40 run below; the second ends after 90 of its own, within 40 + 60.
TEST_F(CharacterSetupTest, ANewRangeFlashReplacesOneStillFading) {
    Character* unit = landed(1, DIRECT_RIGHT, USER_PLAYER);
    ASSERT_NE(unit->m_RangeImage, nullptr);
    frames(60);
    unit->SetUnitState(UNIT_STATE_ACTIVE);
    EXPECT_EQ(imagesOnUnit(unit, "1pixel.png"), 1);
    eng::Sprite* second = unit->m_RangeImage->m_Sprite;
    frames(40);  // the first flash's end would have been here
    ASSERT_NE(unit->m_RangeImage, nullptr);
    // Comparing the sprite pointer shows that the flash still standing is the second one itself
    // and not another put in its place.
    EXPECT_EQ(unit->m_RangeImage->m_Sprite, second);
    frames(60);
    EXPECT_EQ(unit->m_RangeImage, nullptr);
}

TEST_F(CharacterSetupTest, DyingStartsTheDeathClockAndShrinksOnlyTheSteeredCommandersMark) {
    Character* commander = landed(1, DIRECT_RIGHT, USER_PLAYER);
    Character* soldier = landed(11);
    frames(30);  // the mark has grown
    // Steps the unit's clock first, so that the zero checked after the change to dying comes from
    // a restart and not from a unit that had never been updated.
    update(commander, 7);
    commander->SetUnitState(UNIT_STATE_DYING);
    soldier->SetUnitState(UNIT_STATE_DYING);
    EXPECT_EQ(commander->m_AniFrame, 0);
    EXPECT_EQ(commander->m_UnitState, UNIT_STATE_DYING);
    EXPECT_EQ(soldier->m_CommanderMark, nullptr);
    frames(19);
    ASSERT_NE(commander->m_CommanderMark, nullptr);  // shrunk, not removed
    EXPECT_FLOAT_EQ(commander->m_CommanderMark->m_Sprite->getScale(), 0);

    // A captive commander that never took command keeps its state quiet too.
    Character* captive = landed(2);
    EXPECT_EQ(captive->m_CommanderMark, nullptr);
    captive->SetUnitState(UNIT_STATE_DYING);
    EXPECT_EQ(captive->m_CommanderMark, nullptr);
}

// Only the unit sprite's own actions are held; its children, such as the help bubble, go on. The
// 60 paused frames do not count toward the drop: 10 before and 15 after make up the usual 25, so
// the drop resumes where it stopped and does not start over.
TEST_F(CharacterSetupTest, PausingHoldsTheUnitSpritesActionsButNotItsImages) {
    Character* unit = make(13);
    frames(10);
    unit->PauseUnit();
    const Point held = unit->m_UnitImage->m_Sprite->getPosition();
    frames(60);
    EXPECT_EQ(unit->m_UnitImage->m_Sprite->getPosition(), held);
    EXPECT_EQ(unit->m_UnitState, UNIT_STATE_DROP);
    EXPECT_FALSE(unit->m_HelpImage->m_Sprite->isPaused());
    unit->ResumeUnit();
    frames(15);
    EXPECT_EQ(unit->m_UnitState, UNIT_STATE_WAIT_RESCUE);
}

// Poison and fire images are put on by hand so that the end has every kind of marker to take off.
// The second call finds those fields already null and must cope with that.
TEST_F(CharacterSetupTest, TheEndOfAUnitTakesItsMarkersOffAndMayRunTwice) {
    Character* unit = landed(11);
    unit->m_PoisonImage = new ImageDraw(unit->m_UnitImage->m_Sprite, "effect_poison00.png", Point(0.5f, 0), 255,
                                        Point(32, 0), 300);
    unit->m_FireImage = new ImageDraw(unit->m_UnitImage->m_Sprite, "effect_fire00.png", Point(0.5f, 0), 255,
                                      Point(32, 0), 300);
    // The sprite is fetched beforehand because m_HelpArrow is null after the call.
    eng::Sprite* marker = unit->m_HelpArrow->m_Sprite;
    unit->SetDestroyUnit();
    EXPECT_TRUE(unit->isDestroyUnit());
    EXPECT_EQ(marker->getParent(), nullptr);
    EXPECT_EQ(unit->m_HelpArrow, nullptr);
    EXPECT_EQ(unit->m_PoisonImage, nullptr);
    EXPECT_EQ(unit->m_FireImage, nullptr);
    EXPECT_EQ(unit->m_RopeImage, nullptr);
    EXPECT_EQ(unit->m_HelpImage, nullptr);
    EXPECT_NE(unit->m_HpImage, nullptr);  // the bar goes with the unit
    unit->SetDestroyUnit();
    EXPECT_TRUE(unit->isDestroyUnit());
}

// Counts live nodes and layer children before and after one full life, so an image, effect or
// marker left behind shows up as a difference.
TEST_F(CharacterSetupTest, AFinishedUnitLeavesTheLayerWithEverythingItShowed) {
    // Nodes still waiting in the pool would be counted in the baseline and then vanish, which
    // could hide a leak. The pool is drained again before the final count for the same reason.
    eng::AutoreleasePool::drain();
    const int nodesBefore = eng::Node::liveCount();
    const size_t childrenBefore = layer->getChildrenCount();
    battle->m_SquadCount = 5;
    Character* unit = landed(11);
    unit->RescueUnit();
    unit->m_Exp = 80;
    unit->LvupUnit();  // badge, wing flash and letters
    unit->CommanderMarkCreate();
    frames(2);
    unit->DamageUnit(100000);
    update(unit, 109);
    ASSERT_TRUE(unit->isDestroyUnit());
    // The manager takes the finished unit off its list and deletes it here, so the unit pointer
    // must not be used from this line on; the checks below look only at the list, the layer and
    // the node count.
    manager->DestoryCheck(layer, hud);
    EXPECT_TRUE(manager->m_UnitList.empty());
    EXPECT_EQ(layer->getChildrenCount(), childrenBefore);
    frames(120);  // no call-back reaches the deleted unit
    eng::AutoreleasePool::drain();
    EXPECT_EQ(eng::Node::liveCount(), nodesBefore);
}

#ifdef SQUAD_ASSET_DIR
// Every image and sound a player-side unit loads by name is in the game's pack.
TEST(CharacterAssetsTest, EveryNameAUnitLoadsIsInThePack) {
    namespace fs = std::filesystem;
    // EXPECT lets the loop go on after a missing file, so one run lists all of them by name. An
    // empty list would pass without checking anything, so the test covers just the names the
    // helper returns.
    for (const std::string& name : character_test::characterImageFiles())
        EXPECT_TRUE(fs::exists(fs::path(SQUAD_ASSET_DIR) / name)) << name;
    for (const std::string& name : character_test::characterSoundFiles())
        EXPECT_TRUE(fs::exists(fs::path(SQUAD_ASSET_DIR) / name)) << name;
}
#endif
