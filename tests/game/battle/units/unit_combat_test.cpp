// The combat steps of a unit's turn: shots in flight (the move, the flame's
// growth, one hit at most, burning, experience, blockers, the ground
// vehicle, the battlefield's edge and the flame's life), the rescue by
// touch, and targeting, firing, the scout's speed, the enemy's notice mark
// and the medic's heal.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/scene/Ref.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/Texture.h"
#include "game/app/AppGlobals.h"
#include "game/battle/effects/CDamageEffect.h"
#include "game/battle/effects/CDamageFont.h"
#include "game/battle/effects/CEffectManager.h"
#include "game/battle/effects/CHealEffect.h"
#include "game/battle/units/UnitGeometry.h"
#include "game/scenes/battle/BattleGlobals.h"
#include "game/ui/ImageDraw.h"
#include "game/ui/ImageFont.h"
#include "tests/game/battle/units/CharacterFixture.h"

using eng::Point;
using eng::Rect;
using units_test::Log;
using units_test::TestUnit;
using units_test::UnitDesc;
using units_test::Walker;

namespace {

// The name of a description starts each line that the unit writes to the log, as in "soldier
// LvupUnit". Units whose lines are counted apart therefore need different names.
const UnitDesc kSoldier = {"soldier", TEAM_A, UNIT_SOLDIER, USER_AI, UNIT_STATE_ACTIVE};
const UnitDesc kPlayer = {"player", TEAM_A, UNIT_COMMANDER, USER_PLAYER, UNIT_STATE_ACTIVE};
const UnitDesc kEnemy = {"enemy", TEAM_B, ENEMY_SOLDIER, USER_AI, UNIT_STATE_ACTIVE};
const UnitDesc kDog = {"dog", TEAM_B, ENEMY_DOG, USER_AI, UNIT_STATE_ACTIVE};

// Works on a copy, so the shared constants stay as they are. The state is set in each case:
// leaving the argument out makes the unit active whatever the given description held.
UnitDesc as(UnitDesc desc, const char* name, e_UnitState state = UNIT_STATE_ACTIVE) {
    desc.name = name;
    desc.state = state;
    return desc;
}

// A test unit that keeps what it was asked to fire at.
class Aimer : public TestUnit {
public:
    using TestUnit::TestUnit;
    // Calls the base first, so the request still reaches the log as for other test units, then
    // records it. The parameter hides the member of the same name, hence this->from.
    void CShootBullet(Point from, Point to) override {
        TestUnit::CShootBullet(from, to);
        aims.push_back(to);
        this->from = from;
    }
    // One entry per request to fire, so the size also tells on how many frames the unit had a
    // target.
    std::vector<Point> aims;
    Point from;
};

// A test unit with the medic's cadence in its hand: it answers true to the
// first candidate once `ready` is set, and keeps every answer it was given.
class Medic : public TestUnit {
public:
    using TestUnit::TestUnit;
    // Records the answer before deciding, so the calls refused are kept as well. After one true it
    // clears `ready` and refuses the rest, which limits the unit to one heal until a test sets
    // `ready` again.
    bool CHeal(bool found) override {
        asked.push_back(found);
        if (!found || !ready) return false;
        ready = false;
        return true;
    }
    std::vector<bool> asked;
    bool ready = true;
};

// The rules on test units and real player-side units, with the art of the
// sparks, heal effects and the notice mark and the number font, sound
// effects on.
class CombatRulesTest : public character_test::CharacterTest {
protected:
    // Writes the art that the effects load by name, before any test can trigger them. The spark
    // has 3 frames, and each side has its own 7 heal frames and 3 medic frames.
    CombatRulesTest() {
        for (int i = 0; i < 3; ++i) engine().writePng("Aeffect_damage" + std::to_string(i) + ".png", 8, 8);
        for (const char side : {'A', 'B'}) {
            for (int i = 0; i < 7; ++i) engine().writePng(std::string(1, side) + "effect_heal" + std::to_string(i) + ".png", 8, 8);
            for (int i = 0; i < 3; ++i) engine().writePng(std::string(1, side) + "effect_medic" + std::to_string(i) + ".png", 8, 8);
        }
        engine().writePng("effect_notice.png", 8, 8);
        engine().writePng("vehicle.png", 108, 40);
        engine().writePng("fonts/number.png", 128, 16);
        // A small bitmap font description for the floating numbers. The 13 glyphs stand 9 points
        // apart, so the last one covers x 108 to 116 and fits the 128 wide page.
        std::string fnt =
            "common lineHeight=16 base=13 scaleW=128 scaleH=16 pages=1\n"
            "page id=0 file=\"number.png\"\n";
        // The signs and the space matter as much as the digits, because the numbers read "- 12"
        // and "+ 72".
        const char glyphs[] = "0123456789+- ";
        for (int i = 0; glyphs[i]; ++i)
            fnt += "char id=" + std::to_string(static_cast<int>(glyphs[i])) + " x=" + std::to_string(i * 9) +
                   " y=0 width=8 height=12 xoffset=0 yoffset=2 xadvance=9 page=0\n";
        engine().writeFile("fonts/number.fnt", fnt);
        // Sound and tutorial state are globals that other tests change, so each test here starts
        // from known values.
        isSound = 0;
        TutorialState = TUTO_NONE;
        eng::AutoreleasePool::drain();
    }

    // Runs the manager's check by itself, which lets a test count the combat steps exactly.
    void rules(int frames = 1) {
        for (int i = 0; i < frames; ++i) manager->UpdateCheck();
    }

    template <class T>
    T* addAs(const UnitDesc& desc, Point position) {
        // The manager takes the unit over and the returned pointer is borrowed: DestoryUnit makes
        // it invalid. The order of these calls matters, since units take their turns and are
        // searched in the order in which they were added.
        auto* unit = new T(layer, &log, desc, position);
        manager->AddUnit(unit);
        return unit;
    }

    // A shot of `shooter` whose bullet stands at `at` and flies `velocity`
    // a frame; a flame starts small and lives 90 frames, as launched.
    ProjectilesManager* shot(CUnit* shooter, Point at, Point velocity, int kind = CLASS_RIFLE, float damage = 12.7f) {
        // Builds the shot field by field instead of launching it, so there is no flash, fire sound
        // or muzzle offset and the bullet stands exactly at `at`. The shooter's list owns it from
        // then on.
        auto* s = new ProjectilesManager();
        s->m_Layer = layer;
        s->m_Kind = kind;
        s->m_Damage = damage;
        s->m_Velocity = velocity;
        s->m_BulletImage = new ImageDraw(layer, "Aeffect_bullet_normal.png", Point(0.5f, 0.5f), 255, at, 300);
        if (kind == CLASS_FIRE) {
            s->m_HasLife = true;
            s->m_Life = 90;
            s->m_BulletImage->m_Sprite->setScale(0.1f);
        }
        shooter->m_Projectiles.push_back(s);
        return s;
    }
    // A shot that stands at `p` once it has made its next move.
    ProjectilesManager* shotReaching(CUnit* shooter, Point p, int kind = CLASS_RIFLE, float damage = 12.7f) {
        // A shot moves before it is tested for hits, so it starts one point to the left and
        // arrives at `p` in the next check. It then moves on by one point a frame unless its
        // velocity is changed.
        return shot(shooter, Point(p.x - 1, p.y), Point(1, 0), kind, damage);
    }
    static Point bulletAt(const ProjectilesManager* s) { return s->m_BulletImage->m_Sprite->getPosition(); }
    // Takes every shot of `unit` away, as if they had been removed.
    static void clearShots(CUnit* unit) {
        // Deletes first and clears after, so the unit is not left with pointers to freed shots.
        for (ProjectilesManager* s : unit->m_Projectiles) delete s;
        unit->m_Projectiles.clear();
    }
    // A unit whose sprite is not fully shown neither kills nor dies by touch:
    // a shooter set so can stand close to its target.
    static void untouchable(CUnit* unit) { unit->m_UnitImage->m_Sprite->setOpacity(254); }
    // A point inside the hit rectangle of a unit at `u`.
    static Point body(Point u) { return Point(u.x, u.y + 30); }

    // Object slot `k`: an image, and both footprints `r`.
    void place(int k, Rect r, bool stopShot, bool solid) {
        // A slot counts as taken when it has an image; the flags and footprints alone do nothing.
        // Both footprints get the same rectangle, so a test need not care which of them a rule
        // reads.
        CCountFunc::s_Stone& stone = battle->m_Stone[k];
        stone.m_ObjectImage = new ImageDraw(layer, "mark.png", Point(0, 0), 255, r.origin, 0);
        stone.m_StopShot = stopShot;
        stone.m_Solid = solid;
        stone.m_Footprint = r;
        stone.m_WideFootprint = r;
    }

    template <class T>
    static std::vector<T*> effectsOf() {
        // The effect manager may not exist before the first effect, which counts as no effects.
        // The results keep the order of the manager's list, on which the medic test relies to tell
        // the beam from the flash.
        std::vector<T*> out;
        if (!CEffectManager::instance) return out;
        for (CEffect* e : CEffectManager::instance->m_EffectList)
            if (auto* t = dynamic_cast<T*>(e)) out.push_back(t);
        return out;
    }
    static std::vector<Point> sparks() {
        std::vector<Point> out;
        for (CDamageEffect* e : effectsOf<CDamageEffect>()) out.push_back(e->m_Image->m_Sprite->getPosition());
        return out;
    }
    // The floating numbers: "- 12", "+ 72".
    static std::vector<std::string> numbers() {
        std::vector<std::string> out;
        for (CDamageFont* f : effectsOf<CDamageFont>()) out.push_back(f->m_Font->m_Label->getString());
        return out;
    }
    int played(const std::string& file) {
        int n = 0;
        for (const std::string& f : audio().effects()) n += f == file;
        return n;
    }
    int count(const std::string& line) const {
        // Compares whole lines, so the damage is part of the match: "first DamageUnit 12" does not
        // count a line ending in 120.
        int n = 0;
        for (const std::string& l : log) n += l == line;
        return n;
    }
};

// A spark stands up to 2 points off the hit point.
void expectSparkAt(Point spark, Point p) {
    // The extra 0.01 is room for float rounding at the full 2 points.
    EXPECT_NEAR(spark.x, p.x, 2.01f);
    EXPECT_NEAR(spark.y, p.y, 2.01f);
}

// --- shots in flight ------------------------------------------------------------

TEST_F(CombatRulesTest, ShotsMoveByTheirVelocityFinishedOrNotAndAFlameGrowsUpToTwiceItsSize) {
    // After two frames the running shot is at (150 + 2 x 3, 150 - 2 x 2) = (156, 146) and the
    // finished one at (148, 208). The flame grows by 0.03 a frame, from 0.1 to 0.16.
    TestUnit* shooter = add(kSoldier, Point(100, 100));
    ProjectilesManager* running = shot(shooter, Point(150, 150), Point(3, -2));
    ProjectilesManager* done = shot(shooter, Point(150, 200), Point(-1, 4));
    done->m_Done = true;
    ProjectilesManager* flame = shot(shooter, Point(150, 250), Point(0, 2.5f), CLASS_FIRE);
    rules(2);
    EXPECT_EQ(bulletAt(running), Point(156, 146));
    EXPECT_EQ(bulletAt(done), Point(148, 208));
    EXPECT_NEAR(flame->m_BulletImage->m_Sprite->getScale(), 0.16f, 1e-5f);
    EXPECT_FALSE(running->m_Done);

    // Growth stops at the first scale of 2 or more.
    struct Case {
        float before, after;
    };
    // The size is compared with 2 before the growth is added. A flame at 1.99 therefore still
    // grows and ends at 2.02, while one at exactly 2 stays as it is.
    for (const Case& c : {Case{1.99f, 2.02f}, Case{2.0f, 2.0f}, Case{2.5f, 2.5f}}) {
        SCOPED_TRACE(c.before);
        flame->m_BulletImage->m_Sprite->setScale(c.before);
        rules();
        EXPECT_NEAR(flame->m_BulletImage->m_Sprite->getScale(), c.after, 1e-5f);
    }
    EXPECT_FLOAT_EQ(running->m_BulletImage->m_Sprite->getScale(), 1.0f) << "only flames grow";
}

TEST_F(CombatRulesTest, AShotHitsTheFirstHittableUnitOfTheOtherSideOnlyWithTruncatedDamageSparkAndNumber) {
    // Four enemies share one spot, so the order of adding decides. The first two cannot be hit and
    // are passed over, the third takes the shot, and the fourth shows that one shot hurts one
    // unit.
    const Point at(200, 100);
    TestUnit* shooter = add(kSoldier, Point(100, 100));
    add(as(kEnemy, "halted", UNIT_STATE_HALT), at);                // not hittable
    TestUnit* hidden = add(as(kEnemy, "hidden"), at);              // not fully shown
    hidden->m_UnitImage->m_Sprite->setOpacity(254);
    TestUnit* first = add(as(kEnemy, "first"), at);
    TestUnit* second = add(as(kEnemy, "second"), at);
    TestUnit* panicking = add(as(kEnemy, "panicking", UNIT_STATE_PANIC), Point(300, 100));
    const Point p = body(at);
    // The default damage of 12.7 is cut to 12 and not rounded to 13, which leaves 88 of 100 and
    // the number "- 12".
    ProjectilesManager* s = shotReaching(shooter, p);
    rules();

    EXPECT_TRUE(s->m_Done);
    EXPECT_EQ(linesOf("halted DamageUnit").size() +
                  linesOf("hidden DamageUnit").size() + linesOf("second DamageUnit").size(),
              0u);
    EXPECT_EQ(count("first DamageUnit 12"), 1);
    EXPECT_FLOAT_EQ(first->m_Hp, 88);
    EXPECT_FLOAT_EQ(second->m_Hp, 100);
    ASSERT_EQ(sparks().size(), 1u);
    expectSparkAt(sparks()[0], p);
    EXPECT_EQ(numbers(), std::vector<std::string>{"- 12"});
    EXPECT_EQ(effectsOf<CDamageFont>()[0]->m_Font->m_Label->getParent(), layer);
    EXPECT_EQ(played("gunhit.wav"), 1);

    // The finished shot flies on and hits nothing more; a unit in panic is
    // hittable.
    rules();
    EXPECT_FLOAT_EQ(second->m_Hp, 100);
    ProjectilesManager* next = shotReaching(shooter, body(Point(300, 100)));
    rules();
    EXPECT_TRUE(next->m_Done);
    EXPECT_FLOAT_EQ(panicking->m_Hp, 88);

    // A unit of the shooter's own side is flown over.
    TestUnit* ally = add(as(kSoldier, "ally"), Point(400, 100));
    // The ally stands at full view in the shot's path, so its side alone saves it, and the shot
    // must remain unfinished.
    ProjectilesManager* over = shotReaching(shooter, body(Point(400, 100)));
    rules();
    EXPECT_FALSE(over->m_Done);
    EXPECT_FLOAT_EQ(ally->m_Hp, 100);
}

TEST_F(CombatRulesTest, TheHitSoundIsTheShootersClassAndFlamesAndHitmenStrikeSilently) {
    struct Case {
        int unitClass;
        const char* sound;  // null: none
    };
    const Case cases[] = {{CLASS_RIFLE, "gunhit.wav"},      {CLASS_SWAT, "shotgunhit.wav"},
                          {CLASS_SNIPER, "sniperhit.wav"},  {CLASS_SCOUT, "gunhit.wav"},
                          {CLASS_RANGER, "gunhit.wav"},     {CLASS_MEDIC, nullptr},
                          {CLASS_FIRE, nullptr},            {CLASS_HITMAN, nullptr}};
    // The shooter is one soldier whose class is changed from row to row; the kind of the shot is
    // changed with it so that the two agree.
    TestUnit* shooter = add(kSoldier, Point(100, 100));
    TestUnit* target = add(kEnemy, Point(200, 100));
    // Eight hits of 12 already come to 96, and the flame adds its burn. With the usual 100 health
    // the target could die before the last row.
    target->m_MaxHp = target->m_Hp = 1e6f;
    place(0, Rect(400, 100, 40, 40), true, true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.unitClass);
        shooter->m_Class = c.unitClass;
        // Has to come before the new shots: a finished shot still inside the blocker would sound
        // there again and spoil the expected list.
        clearShots(shooter);
        audio().clear();
        shotReaching(shooter, body(Point(200, 100)), c.unitClass);
        shotReaching(shooter, Point(420, 120), c.unitClass);
        rules();
        std::vector<std::string> expected;
        // Two equal sounds are expected, one from the unit and one from the blocker, which stands
        // well away from the target so that neither shot touches both.
        if (c.sound) expected = {c.sound, c.sound};
        EXPECT_EQ(audio().effects(), expected) << "a unit hit, then a blocker";
    }
}

TEST_F(CombatRulesTest, AFlameSetsItsTargetBurningAndMarksItUnlessTheHitKilledIt) {
    // The burn is set to 300 frames by the hit. The target was added after the shooter, so its own
    // turn follows in the same frame and takes off the first, leaving 299.
    TestUnit* shooter = add(kSoldier, Point(100, 100));
    shooter->m_Class = CLASS_FIRE;
    TestUnit* target = add(kEnemy, Point(200, 100));
    shotReaching(shooter, body(Point(200, 100)), CLASS_FIRE, 11.6f);
    rules();
    EXPECT_EQ(count("enemy DamageUnit 11"), 1);
    // The burn's first frame has run in the target's own turn.
    EXPECT_EQ(target->m_BurnTime, 299);
    EXPECT_EQ(target->m_BurnDamage, 34) << "(int)(11.6 x 3)";
    ASSERT_NE(target->m_FireImage, nullptr);
    EXPECT_EQ(target->m_FireImage->m_Sprite->getParent(), target->m_UnitImage->m_Sprite);
    EXPECT_EQ(target->m_FireImage->m_Sprite->getPosition(), Point(32, 0));
    EXPECT_EQ(target->m_FireImage->m_Sprite->getAnchorPoint(), Point(0.5f, 0));
    EXPECT_EQ(target->m_FireImage->m_Sprite->getLocalZOrder(), 101);
    EXPECT_EQ(audio().effects(), std::vector<std::string>{}) << "flames are silent";

    // A second flame renews the burn and keeps the one mark.
    ImageDraw* mark = target->m_FireImage;
    // Without the renewal the burn would read 298 after this frame; 299 shows that it was set to
    // 300 again.
    shotReaching(shooter, body(Point(200, 100)), CLASS_FIRE, 11.6f);
    rules();
    EXPECT_EQ(target->m_FireImage, mark);
    EXPECT_EQ(target->m_BurnTime, 299);

    // A flame that kills leaves the burn on the dying unit, unmarked.
    TestUnit* victim = add(as(kEnemy, "victim"), Point(300, 100));
    // 5 health is less than the 11 of the hit, so the unit is dying before its turn comes. Its
    // burn then stays at 300 instead of dropping to 299, and no mark is made.
    victim->m_Hp = 5;
    shotReaching(shooter, body(Point(300, 100)), CLASS_FIRE, 11.6f);
    rules();
    EXPECT_EQ(victim->m_UnitState, UNIT_STATE_DYING);
    EXPECT_EQ(victim->m_BurnTime, 300);
    EXPECT_EQ(victim->m_FireImage, nullptr);
}

TEST_F(CombatRulesTest, OnlyThePlayerSideGainsTheKillScoreOfTheEnemyItsShotKills) {
    TestUnit* shooter = add(kSoldier, Point(100, 100));
    TestUnit* enemy = add(kEnemy, Point(200, 100));
    enemy->m_KillScore = 36;
    // 20 health takes two hits of 12: the first leaves 8 and the second kills. The gain is then 4
    // + 36 = 40, and starting from 4 shows that the score is added and does not replace the old
    // value.
    enemy->m_Hp = 20;
    shooter->m_Exp = 4;

    shotReaching(shooter, body(Point(200, 100)));  // 12 of 20: no kill
    rules();
    EXPECT_EQ(shooter->m_Exp, 4);
    EXPECT_EQ(count("soldier LvupUnit"), 0);

    shotReaching(shooter, body(Point(200, 100)));  // the killing hit
    rules();
    EXPECT_EQ(shooter->m_Exp, 40);
    EXPECT_EQ(linesOf("soldier LvupUnit").size(), 1u);
    const std::vector<std::string> order = {"enemy DamageUnit 12", "soldier LvupUnit"};
    std::vector<std::string> seen;
    // Filters the log down to the two kinds of line of interest, so their order can be compared
    // whatever else is written between them. The level-up call must come after the killing hit.
    for (const std::string& l : log)
        if (l == order[0] || l == order[1]) seen.push_back(l);
    EXPECT_EQ(seen, (std::vector<std::string>{"enemy DamageUnit 12", "enemy DamageUnit 12", "soldier LvupUnit"}));

    // An enemy's killing shot teaches it nothing.
    TestUnit* gunner = add(as(kEnemy, "gunner"), Point(400, 100));
    gunner->m_Exp = 0;
    TestUnit* ally = add(as(kSoldier, "ally"), Point(500, 100));
    ally->m_Hp = 1;
    // Set to a large value so that an experience gain given to the enemy by mistake could not be
    // missed.
    ally->m_KillScore = 50;
    shotReaching(gunner, body(Point(500, 100)));
    rules();
    EXPECT_EQ(ally->m_UnitState, UNIT_STATE_DYING);
    EXPECT_EQ(gunner->m_Exp, 0);
    EXPECT_EQ(count("gunner LvupUnit"), 0);
}

TEST_F(CombatRulesTest, BlockingObjectsAndTheGroundVehicleStopShotsOfBothSidesAndFinishedShotsSparkThereToo) {
    TestUnit* shooter = add(kSoldier, Point(100, 100));
    TestUnit* gunner = add(kEnemy, Point(100, 300));
    place(0, Rect(200, 0, 40, 40), true, true);     // a wall
    place(1, Rect(300, 0, 40, 40), false, true);    // passable for shots
    // Has everything that stops a shot except an image, so it shows that the image decides whether
    // a slot is in use.
    battle->m_Stone[2].m_StopShot = true;           // no image: a free slot
    battle->m_Stone[2].m_Footprint = Rect(400, 0, 40, 40);
    CCountFunc::s_Vehicle& ground = battle->m_Vehicle[VEHICLE_GROUND];
    ground.m_HitRect = Rect(500, 0, 40, 40);

    // Each shot arrives at the centre of its 40 x 40 rectangle. The two sides take turns, since
    // blockers do not ask who fired.
    ProjectilesManager* atWall = shotReaching(shooter, Point(220, 20));
    ProjectilesManager* atPassable = shotReaching(gunner, Point(320, 20));
    ProjectilesManager* atFreeSlot = shotReaching(shooter, Point(420, 20));
    ProjectilesManager* atParkedRect = shotReaching(gunner, Point(520, 20));
    rules();
    EXPECT_TRUE(atWall->m_Done);
    EXPECT_FALSE(atPassable->m_Done);
    EXPECT_FALSE(atFreeSlot->m_Done);
    EXPECT_FALSE(atParkedRect->m_Done) << "no vehicle under way";
    ASSERT_EQ(sparks().size(), 1u);
    expectSparkAt(sparks()[0], Point(220, 20));

    // With the vehicle under way, shots of both sides stop at it; the
    // finished shot held in the wall sparks and sounds there again.
    ground.m_VehicleImage = new ImageDraw(layer, "vehicle.png", Point(0.5f, 0), 255, Point(-900, -900), 0);
    // A finished shot keeps moving, so it is stopped here to be sure that it is still in the wall
    // at the next check.
    atWall->m_Velocity = Point(0, 0);
    ProjectilesManager* mine = shotReaching(shooter, Point(520, 20));
    rules();
    EXPECT_TRUE(mine->m_Done);
    EXPECT_TRUE(atParkedRect->m_Done) << "the enemy's shot";
    EXPECT_FALSE(atPassable->m_Done);
    // One spark from the first frame, one more from the finished shot in the wall, and one for
    // each of the two shots at the vehicle.
    EXPECT_EQ(sparks().size(), 4u);
    EXPECT_EQ(played("gunhit.wav"), 4);
}

TEST_F(CombatRulesTest, AShotOnAUnitInAWallSparksAndSoundsTwice) {
    TestUnit* shooter = add(kSoldier, Point(100, 100));
    TestUnit* enemy = add(kEnemy, Point(200, 100));
    const Point p = body(Point(200, 100));
    // A square of 10 x 10 points centred on the hit point, so the shot is inside the unit and the
    // blocker in the same frame. Each rule makes its own spark and sound, but the health drops
    // just once, from 100 to 88.
    place(0, Rect(p.x - 5, p.y - 5, 10, 10), true, false);
    shotReaching(shooter, p);
    rules();
    EXPECT_FLOAT_EQ(enemy->m_Hp, 88);
    EXPECT_EQ(sparks().size(), 2u);
    EXPECT_EQ(played("gunhit.wav"), 2);
}

TEST_F(CombatRulesTest, AShotEndsWhenItLeavesTheWholeBattlefieldWhateverTilesAreTakenOff) {
    // The 568 x 320 window: the battlefield spans x -228 to 796, y -224 to 544.
    d_GameBGResizeWidth = 12;
    d_GameBGResizeHeight = 10;
    struct Case {
        Point p;
        bool done;
    };
    // The bounds themselves belong to the field and half a point beyond ends the shot. The shot
    // aimed at x -228 starts at -229 and survives, because it is moved before its place is tested.
    const Case cases[] = {
        {Point(-228, 0), false},  {Point(-228.5f, 0), true}, {Point(796, 0), false}, {Point(796.5f, 0), true},
        {Point(0, -224), false},  {Point(0, -224.5f), true}, {Point(0, 544), false}, {Point(0, 544.5f), true},
    };
    TestUnit* shooter = add(kSoldier, Point(100, 100));
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.p.x) + ", " + std::to_string(c.p.y));
        ProjectilesManager* s = shotReaching(shooter, c.p);
        rules();
        EXPECT_EQ(s->m_Done, c.done);
    }
    // Puts the globals back so that later tests find the whole field again.
    d_GameBGResizeWidth = 0;
    d_GameBGResizeHeight = 0;
}

TEST_F(CombatRulesTest, AFlameBurnsOutAfterNinetyFramesAndOtherShotsNeverExpire) {
    TestUnit* shooter = add(kSoldier, Point(100, 100));
    // Both shots stand still, so neither can leave the field, and the flame can end through its
    // life alone.
    ProjectilesManager* flame = shot(shooter, Point(100, 100), Point(0, 0), CLASS_FIRE);
    ProjectilesManager* bullet = shot(shooter, Point(100, 100), Point(0, 0));
    // 89 frames leave 1 of the 90, and the shot is still running; the next frame brings 0 and ends
    // it. The bullet has 0 from the start and is not ended by that, because m_HasLife is false.
    rules(89);
    EXPECT_EQ(flame->m_Life, 1);
    EXPECT_FALSE(flame->m_Done);
    rules();
    EXPECT_EQ(flame->m_Life, 0);
    EXPECT_TRUE(flame->m_Done);
    rules(200);
    EXPECT_FALSE(bullet->m_Done);
    EXPECT_EQ(bullet->m_Life, 0);
}

TEST_F(CombatRulesTest, TheShotsOfAUnitThatIsNotActiveFlyOnAndHit) {
    // The shooter cannot act in any of these states, but its list of shots is still worked
    // through.
    for (e_UnitState state : {UNIT_STATE_DYING, UNIT_STATE_HALT, UNIT_STATE_DROP}) {
        SCOPED_TRACE(state);
        TestUnit* shooter = add(as(kSoldier, "shooter", state), Point(100, 100));
        TestUnit* enemy = add(kEnemy, Point(200, 100));
        ProjectilesManager* s = shotReaching(shooter, body(Point(200, 100)));
        rules();
        EXPECT_TRUE(s->m_Done);
        EXPECT_FLOAT_EQ(enemy->m_Hp, 88);
        // Empties the manager for the next state, which adds a new pair on the same spots. The
        // pointers from this round are invalid afterwards.
        manager->DestoryUnit();
    }
}

// --- rescue by touch --------------------------------------------------------------

TEST_F(CombatRulesTest, AnyActiveAllyTouchingACaptiveRescuesItAndStartsTheEnemies) {
    struct Case {
        UnitDesc toucher;
        Point offset;  // of the toucher from the captive
        bool rescued;
    };
    // The corner of the touch rectangle counts as touching: an offset of (12, -12) rescues, while
    // (12.5, 0) is half a point too far. The last two rows stand right on the captive and fail
    // because of state and side.
    const Case cases[] = {
        {kSoldier, Point(0, 0), true},
        {kPlayer, Point(12, -12), true},   // foot point on the rectangle's corner
        {kPlayer, Point(12.5f, 0), false},
        {kSoldier, Point(0, 19), false},   // foot point above the rectangle
        {as(kSoldier, "soldier", UNIT_STATE_HALT), Point(0, 0), false},
        {kEnemy, Point(0, 0), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.toucher.name) + " at " + std::to_string(c.offset.x) + ", " +
                     std::to_string(c.offset.y));
        // The units, the log and the spawn flag are all carried from row to row, so each is reset
        // before the next one.
        manager->DestoryUnit();
        log.clear();
        battle->m_EnemySpawnOn = false;
        const Point captiveAt(200, 100);
        add(as(kSoldier, "captive", UNIT_STATE_WAIT_RESCUE), captiveAt);
        add(c.toucher, Point(captiveAt.x + c.offset.x, captiveAt.y + c.offset.y));
        // Two frames, because a test unit stays in the waiting state after RescueUnit and is asked
        // again. That gives 2 lines for a rescue and 0 otherwise.
        rules(2);
        EXPECT_EQ(count("captive RescueUnit"), c.rescued ? 2 : 0) << "asked again while it waits";
        EXPECT_EQ(battle->m_EnemySpawnOn, c.rescued);
    }
}

TEST_F(CombatRulesTest, TheFirstRescueMovesTheTutorialFromGoRescueToRescuedOnly) {
    // Two steps before and two after the one that matters, in the order of the list, so that a
    // rescue can neither skip the tutorial ahead nor set it back.
    for (int step : {TUTO_NONE, TUTO_SWIPE_DOWN, TUTO_GO_RESCUE, TUTO_RESCUED, TUTO_ENEMY}) {
        SCOPED_TRACE(step);
        manager->DestoryUnit();
        TutorialState = step;
        add(as(kSoldier, "captive", UNIT_STATE_WAIT_RESCUE), Point(200, 100));
        add(kSoldier, Point(200, 100));
        rules();
        EXPECT_EQ(TutorialState, step == TUTO_GO_RESCUE ? TUTO_RESCUED : step);
    }
}

TEST_F(CombatRulesTest, OnlyTheSteeredUnitKeepsACaptivesHelpMarkerInView) {
    // The captive far off to the right of the screen.
    TestUnit* captive = add(as(kSoldier, "captive", UNIT_STATE_WAIT_RESCUE), Point(900, 160));
    // Test units do not get their images by themselves here; this makes the help marker that the
    // next line reads.
    captive->MakeAllImages();
    eng::Sprite* marker = captive->m_HelpArrow->m_Sprite;
    TestUnit* soldier = add(kSoldier, Point(284, 160));
    // The map point that belongs to the screen point (284, 160): 284 + 228 = 512 and 160 + 224 =
    // 384.
    soldier->m_MapPos = Point(512, 384);
    rules();
    EXPECT_EQ(marker->getOpacity(), 0) << "an ally run by the game leaves it";
    EXPECT_EQ(marker->getPosition(), Point(284, 160));

    TestUnit* player = add(kPlayer, Point(284, 160));
    player->m_MapPos = Point(512, 384);
    rules();
    EXPECT_EQ(marker->getOpacity(), 255);
    // The captive at x 900 is outside the 568 wide window, so the marker is held 30 points inside
    // the right edge. Its height is 30 above the captive's 160.
    EXPECT_EQ(marker->getPosition(), Point(568 - 30, 160 + 30));
}

TEST_F(CombatRulesTest, ARealCaptiveTouchedByTheCommanderJoinsTheSquadOnceAndActsASecondLater) {
    Character* commander = landed(1, DIRECT_RIGHT, USER_PLAYER);
    Character* captive = landed(3);
    ASSERT_EQ(captive->m_UnitState, UNIT_STATE_WAIT_RESCUE);
    commander->SetDirectUnit(DIRECT_RIGHT);  // the first swipe lets it go
    // Stops the commander on the spot, so it keeps touching the captive for all three frames.
    commander->m_Speed = 0;
    const int squad = battle->m_SquadCount;
    // Three frames of touching must still add one member, since a real captive leaves the waiting
    // state at the first rescue.
    rules(3);
    EXPECT_TRUE(battle->m_EnemySpawnOn);
    EXPECT_EQ(battle->m_SquadCount, squad + 1);
    EXPECT_EQ(captive->m_HelpArrow, nullptr);
    // One of three voices is played, and the sum accepts whichever it is while still demanding
    // exactly one.
    EXPECT_EQ(played("cool1.wav") + played("cool2.wav") + played("cool3.wav"), 1);
    // 60 frames are the second that the rescue takes; one more lets the change of state happen.
    frames(61);
    EXPECT_EQ(captive->m_UnitState, UNIT_STATE_ACTIVE);
}

// --- targeting and firing ---------------------------------------------------------------

TEST_F(CombatRulesTest, AUnitSeesOnlyAheadInItsBoxFromTwentyPointsOutWithTheBoundsIncluded) {
    // Range 100 along x and 40 across, turned with the facing as the units
    // do: (rx, ry) = (100, 40) left and right, (40, 100) up and down.
    struct Case {
        int facing;
        Point offset;
        bool seen;
    };
    // The box begins 20 ahead and ends at 20 + 100 = 120, and it reaches half of the 40 to each
    // side. Facing up, (0, 120) and (20, 60) are seen, while (0, 120.5) and (20.5, 60) are not.
    const Case cases[] = {
        {DIRECT_UP, Point(0, 10), false},      {DIRECT_UP, Point(0, 20), true},
        {DIRECT_UP, Point(0, 120), true},      {DIRECT_UP, Point(0, 120.5f), false},
        {DIRECT_UP, Point(20, 60), true},      {DIRECT_UP, Point(20.5f, 60), false},
        {DIRECT_UP, Point(0, -60), false},     {DIRECT_DOWN, Point(0, -20), true},
        {DIRECT_DOWN, Point(-20, -120), true}, {DIRECT_DOWN, Point(0, -19.5f), false},
        {DIRECT_DOWN, Point(0, 60), false},    {DIRECT_LEFT, Point(-20, 0), true},
        {DIRECT_LEFT, Point(-120, 20), true},  {DIRECT_LEFT, Point(-120, 20.5f), false},
        {DIRECT_LEFT, Point(-121, 0), false},  {DIRECT_LEFT, Point(60, 0), false},
        {DIRECT_RIGHT, Point(20, -20), true},  {DIRECT_RIGHT, Point(120, 0), true},
        {DIRECT_RIGHT, Point(19, 0), false},   {DIRECT_RIGHT, Point(-60, 0), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("facing " + std::to_string(c.facing) + " at " + std::to_string(c.offset.x) + ", " +
                     std::to_string(c.offset.y));
        manager->DestoryUnit();
        const Point u(250, 150);
        auto* shooter = addAs<Aimer>(kSoldier, u);
        // Some rows put the enemy 10 to 20 points away, where the rule for touching would
        // otherwise apply before the sight could be checked.
        untouchable(shooter);
        shooter->m_Direct = static_cast<e_direction>(c.facing);
        const bool across = c.facing == DIRECT_UP || c.facing == DIRECT_DOWN;
        // The range is given along the screen axes and not along the facing, so up and down need
        // the two values swapped.
        shooter->m_Range = across ? Point(40, 100) : Point(100, 40);
        TestUnit* enemy = add(kEnemy, Point(u.x + c.offset.x, u.y + c.offset.y));
        rules();
        ASSERT_EQ(shooter->aims.size(), c.seen ? 1u : 0u);
        if (c.seen) {
            // The unit aims at the target's map point, not at its place on the screen.
            EXPECT_EQ(shooter->aims[0], enemy->m_MapPos);
            EXPECT_EQ(shooter->from, shooter->m_MapPos);
        }
    }
}

TEST_F(CombatRulesTest, ShotsAndSightsFindEachUnitWhereItStandsAtTheTimeOfTheShootersTurn) {
    // An enemy whose turn comes before the shooter's walks away in it; one
    // whose turn comes after still stands where the frame found it. The
    // frame's first shot flies before either walks.
    const Point earlyFrom(600, 100), earlyTo(420, 100), lateFrom(300, 340), lateTo(300, 460);
    TestUnit* first = add(as(kEnemy, "first"), Point(100, 500));
    untouchable(first);
    first->m_Direct = DIRECT_LEFT;  // it looks (and sees nobody) before either walks
    shot(first, Point(50, 600), Point(1, 0));
    auto* early = addAs<Walker>(as(kEnemy, "early"), earlyFrom);
    early->step = Point(earlyTo.x - earlyFrom.x, earlyTo.y - earlyFrom.y);
    auto* shooter = addAs<Aimer>(kSoldier, Point(250, 200));
    untouchable(shooter);
    shooter->m_Direct = DIRECT_RIGHT;
    shooter->m_Range = Point(200, 240);
    auto* late = addAs<Walker>(as(kEnemy, "late"), lateFrom);
    late->step = Point(lateTo.x - lateFrom.x, lateTo.y - lateFrom.y);
    // Four shots, one for each place, of which two must hit: the early enemy where it went and the
    // late one where it still stands.
    shotReaching(shooter, body(earlyFrom));  // where the early one was
    shotReaching(shooter, body(earlyTo));    // where it went
    shotReaching(shooter, body(lateTo));     // where the late one goes after
    shotReaching(shooter, body(lateFrom));   // where it still is
    rules();
    EXPECT_EQ(count("early DamageUnit 12"), 1);
    EXPECT_EQ(count("late DamageUnit 12"), 1);
    ASSERT_EQ(shooter->m_Projectiles.size(), 4u);
    EXPECT_FALSE(shooter->m_Projectiles[0]->m_Done);
    EXPECT_TRUE(shooter->m_Projectiles[1]->m_Done);
    EXPECT_FALSE(shooter->m_Projectiles[2]->m_Done);
    EXPECT_TRUE(shooter->m_Projectiles[3]->m_Done);
    // Its box (x 270-470, y 80-320) holds the early one where it went, not
    // the late one where it stands.
    ASSERT_EQ(shooter->aims.size(), 1u);
    EXPECT_EQ(shooter->aims[0], early->m_MapPos);

    // The next frame both have walked on: the box holds neither.
    clearShots(shooter);
    // Takes the early enemy from (420, 100) to (620, 100), beyond the right edge of the box at
    // 470. The late one is at y 460, above the box's top at 320.
    early->step = Point(200, 0);
    late->step = Point(0, 0);
    late->m_UnitImage->m_Sprite->setPosition(lateTo);
    rules();
    EXPECT_EQ(shooter->aims.size(), 1u);
}

TEST_F(CombatRulesTest, ADetouringUnitLooksTheWayItKeptAndAUnitWithoutAFacingDoesNothing) {
    auto* shooter = addAs<Aimer>(kSoldier, Point(250, 150));
    shooter->m_Class = CLASS_SCOUT;
    shooter->m_BaseSpeed = 2;
    shooter->m_Speed = 1.5f;
    shooter->m_Range = Point(40, 100);
    add(kEnemy, Point(250, 200));  // 50 above

    // While detouring, m_Direct holds no usable facing, so the sight uses m_DetourDirect. The
    // enemy 50 above is found and the scout slows to a quarter of its base speed, 2 / 4 = 0.5.
    shooter->m_Direct = DIRECT_DETOUR_LEFT;
    shooter->m_DetourDirect = DIRECT_UP;
    rules();
    EXPECT_EQ(shooter->aims.size(), 1u);
    EXPECT_FLOAT_EQ(shooter->m_Speed, 0.5f);

    shooter->m_Direct = DIRECT_NONE;  // the detour has ended without a facing
    shooter->m_DetourDirect = DIRECT_NONE;
    // 1.5 is neither the creeping speed of 0.5 nor the full speed of 2, so a change made by either
    // branch would be noticed.
    shooter->m_Speed = 1.5f;
    rules();
    EXPECT_EQ(shooter->aims.size(), 1u);
    EXPECT_FLOAT_EQ(shooter->m_Speed, 1.5f) << "no speed change";
}

TEST_F(CombatRulesTest, TheNearestTargetWinsOnlyWhenNearerThanTheWholePointsOfTheChosenOne) {
    struct Case {
        float first, second;
        int chosen;  // 0 the first, 1 the second
    };
    // A tie at exactly 50 keeps the first.
    const Case cases[] = {{120.9f, 120.2f, 0}, {50.7f, 50.3f, 0}, {50.7f, 49.9f, 1},
                          {50, 50, 0},         {60, 90, 0},       {90, 60, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.first) + " then " + std::to_string(c.second));
        manager->DestoryUnit();
        auto* shooter = addAs<Aimer>(kSoldier, Point(100, 150));
        shooter->m_Direct = DIRECT_RIGHT;
        shooter->m_Range = Point(300, 100);
        TestUnit* a = add(as(kEnemy, "a"), Point(100 + c.first, 150));
        TestUnit* b = add(as(kEnemy, "b"), Point(100, 150 + c.second));
        // Puts the second enemy 40 above the line of sight, inside the box's 50, at exactly the
        // wanted distance. For 49.9 that is x = sqrt(49.9^2 - 40^2), about 29.9, still beyond the
        // 20 where the box begins.
        b->m_UnitImage->m_Sprite->setPosition(Point(100 + std::sqrt(c.second * c.second - 40 * 40), 190));
        // Guards the set-up: if the position were not taken from the sprite just moved, the
        // distances in the table would be meaningless.
        ASSERT_NEAR(std::hypot(UnitGeometry::Position(b).x - 100, UnitGeometry::Position(b).y - 150), c.second,
                    1e-3f);
        rules();
        ASSERT_EQ(shooter->aims.size(), 1u);
        EXPECT_EQ(shooter->aims[0], (c.chosen == 0 ? a : b)->m_MapPos);
    }
}

TEST_F(CombatRulesTest, OnlyHittableEnemiesAreTargets) {
    // All the units stand in the box. The four that cannot be targets are nearer than the one in
    // panic, so a mistake in the rule would draw the shot to one of them.
    auto* shooter = addAs<Aimer>(kSoldier, Point(100, 150));
    shooter->m_Direct = DIRECT_RIGHT;
    shooter->m_Range = Point(300, 100);
    add(as(kSoldier, "friend"), Point(150, 150));
    add(as(kEnemy, "dropping", UNIT_STATE_DROP), Point(160, 150));
    add(as(kEnemy, "dying", UNIT_STATE_DYING), Point(170, 150));
    TestUnit* stealthy = add(as(kEnemy, "stealthy"), Point(180, 150));
    stealthy->m_UnitImage->m_Sprite->setOpacity(100);
    rules();
    EXPECT_TRUE(shooter->aims.empty());
    TestUnit* panicking = add(as(kEnemy, "panicking", UNIT_STATE_PANIC), Point(300, 150));
    rules();
    ASSERT_EQ(shooter->aims.size(), 1u);
    EXPECT_EQ(shooter->aims[0], panicking->m_MapPos);
}

TEST_F(CombatRulesTest, AScoutCreepsAtAQuarterOfItsSpeedWhileItHasATargetAndRunsAgainWithout) {
    auto* scout = addAs<Aimer>(kSoldier, Point(100, 150));
    scout->m_Class = CLASS_SCOUT;
    scout->m_Direct = DIRECT_RIGHT;
    scout->m_Range = Point(300, 100);
    scout->m_BaseSpeed = 1.4f;
    scout->m_Speed = 1.4f;
    TestUnit* enemy = add(kEnemy, Point(200, 150));
    // The second frame matters: the quarter is taken from the base speed, 1.4 / 4 = 0.35, and not
    // from the current one, which would shrink further with each frame.
    rules(2);
    EXPECT_FLOAT_EQ(scout->m_Speed, 0.35f);
    EXPECT_EQ(scout->aims.size(), 2u) << "asked to fire on every frame with a target";
    enemy->m_UnitState = UNIT_STATE_DYING;
    rules();
    EXPECT_FLOAT_EQ(scout->m_Speed, 1.4f);

    // Other classes keep their speed either way.
    scout->m_Class = CLASS_RIFLE;
    // Differs from both the scout's speeds, 0.35 and 1.4, so a change in either direction would
    // show.
    scout->m_Speed = 0.9f;
    enemy->m_UnitState = UNIT_STATE_ACTIVE;
    rules();
    EXPECT_FLOAT_EQ(scout->m_Speed, 0.9f);
    enemy->m_UnitState = UNIT_STATE_DYING;
    rules();
    EXPECT_FLOAT_EQ(scout->m_Speed, 0.9f);
}

TEST_F(CombatRulesTest, AnEnemyShowsItsNoticeMarkWhileItSeesSomeoneAndLosesItOnTheFirstFrameWithout) {
    auto* enemy = addAs<Aimer>(kEnemy, Point(100, 150));
    enemy->m_Direct = DIRECT_RIGHT;
    enemy->m_Range = Point(300, 100);
    TestUnit* soldier = add(kSoldier, Point(200, 150));
    rules();
    ASSERT_NE(enemy->m_NoticeImage, nullptr);
    eng::Sprite* mark = enemy->m_NoticeImage->m_Sprite;
    EXPECT_EQ(mark->getParent(), enemy->m_UnitImage->m_Sprite);
    EXPECT_EQ(mark->getPosition(), Point(32, 52));
    EXPECT_EQ(mark->getAnchorPoint(), Point(0.5f, 0.5f));
    EXPECT_EQ(mark->getLocalZOrder(), 768);

    // It bounces once and fades, and the holder stays while the soldier is in view.
    ImageDraw* holder = enemy->m_NoticeImage;
    frames(60);
    rules();
    EXPECT_EQ(enemy->m_NoticeImage, holder);
    EXPECT_EQ(mark->getOpacity(), 0);

    // Without a facing the mark stays too.
    enemy->m_Direct = DIRECT_NONE;
    soldier->m_UnitState = UNIT_STATE_HALT;
    rules();
    EXPECT_EQ(enemy->m_NoticeImage, holder);

    // Turned away: gone on the first frame without anyone in view.
    enemy->m_Direct = DIRECT_LEFT;
    soldier->m_UnitState = UNIT_STATE_ACTIVE;
    rules();
    EXPECT_EQ(enemy->m_NoticeImage, nullptr);
    // Checks the sprite tree as well as the pointer, so a mark dropped from the unit but left
    // hanging on its sprite would be found.
    EXPECT_TRUE(enemy->m_UnitImage->m_Sprite->getChildren().empty());

    // Player-side units never get one.
    auto* ally = addAs<Aimer>(as(kSoldier, "ally"), Point(100, 300));
    ally->m_Direct = DIRECT_RIGHT;
    ally->m_Range = Point(300, 100);
    add(as(kEnemy, "seen"), Point(200, 300));
    rules();
    EXPECT_EQ(ally->aims.size(), 1u);
    EXPECT_EQ(ally->m_NoticeImage, nullptr);
}

TEST_F(CombatRulesTest, DogsNeitherFireNorNotice) {
    auto* dog = addAs<Aimer>(kDog, Point(100, 150));
    dog->m_Direct = DIRECT_RIGHT;
    // Wide enough to hold the soldier 100 points ahead with ease, so the silence comes from the
    // dog's type and not from its range.
    dog->m_Range = Point(480, 320);
    add(kSoldier, Point(200, 150));
    rules();
    EXPECT_TRUE(dog->aims.empty());
    EXPECT_EQ(dog->m_NoticeImage, nullptr);
}

// --- the medic -----------------------------------------------------------------------

TEST_F(CombatRulesTest, AMedicAsksItsCadenceForEveryUnitAndHealsTheFirstDamagedAllyInItsBox) {
    // Box 200 x 100 round the medic at (200, 150), whatever it faces.
    auto* medic = addAs<Medic>(as(kSoldier, "medic"), Point(200, 150));
    medic->m_Class = CLASS_MEDIC;
    medic->m_Direct = DIRECT_LEFT;
    medic->m_Range = Point(200, 100);
    // The fraction is cut off as for damage, so the heal is 72 and the number reads "+ 72".
    medic->m_Attack = 72.9f;
    struct Entry {
        UnitDesc desc;
        Point at;
        float hp;
        int opacity;
        bool candidate;
    };
    // The box covers x 100 to 300 and y 100 to 200. The corner (300, 200) still belongs to it and
    // 300.5 does not. The entry "behind" is a candidate although the medic faces left or right of
    // nothing in particular: the box ignores the facing.
    const Entry entries[] = {
        {as(kSoldier, "full"), Point(250, 150), 100, 255, false},
        {as(kEnemy, "enemy"), Point(280, 110), 50, 255, false},
        {as(kSoldier, "outside"), Point(300.5f, 150), 50, 255, false},
        {as(kSoldier, "hidden"), Point(250, 150), 50, 254, false},
        {as(kSoldier, "halted", UNIT_STATE_HALT), Point(250, 150), 50, 255, false},
        {as(kSoldier, "corner"), Point(300, 200), 50, 255, true},
        {as(kSoldier, "behind"), Point(120, 110), 60, 255, true},
        {as(kSoldier, "last"), Point(200, 150), 10, 255, false},
    };
    std::vector<TestUnit*> units;
    for (const Entry& e : entries) {
        TestUnit* unit = add(e.desc, e.at);
        unit->m_Hp = e.hp;
        unit->m_UnitImage->m_Sprite->setOpacity(e.opacity);
        units.push_back(unit);
    }
    rules();
    // The list starts with the medic, which was added first, followed by the answers for the eight
    // entries in order. An answer is expected for each unit, candidate or not.
    std::vector<bool> expected = {false};  // the medic itself, at full health
    for (const Entry& e : entries) expected.push_back(e.candidate);
    EXPECT_EQ(medic->asked, expected);

    // The indexes follow the table: 5 is "corner" and 6 is "behind". The second is also damaged
    // and in the box but gets nothing, because the medic has used its one heal.
    TestUnit* corner = units[5];
    EXPECT_FLOAT_EQ(corner->m_Hp, 122) << "the heal is not capped by the test unit";
    // A heal goes through DamageUnit with a negative amount, so 50 - (-72) gives the 122 above.
    EXPECT_EQ(count("corner DamageUnit -72"), 1);
    EXPECT_FLOAT_EQ(units[6]->m_Hp, 60) << "one heal per interval";
    EXPECT_EQ(medic->m_Exp, 1);
    EXPECT_EQ(count("medic LvupUnit"), 1);
    EXPECT_EQ(numbers(), std::vector<std::string>{"+ 72"});
    std::vector<CHealEffect*> heals = effectsOf<CHealEffect>();
    ASSERT_EQ(heals.size(), 2u);
    // The beam first, at the medic's muzzle facing left; then the flash 20
    // above the healed unit.
    EXPECT_EQ(heals[0]->m_Image->m_Sprite->getPosition(), Point(200 - 18, 150 + 26));
    EXPECT_EQ(heals[1]->m_Image->m_Sprite->getPosition(), Point(300, 220));
    EXPECT_EQ(played("heal.wav"), 1);
    EXPECT_EQ(played("healhit.wav"), 1);
    EXPECT_TRUE(linesOf("medic CShootBullet").empty());
}

TEST_F(CombatRulesTest, ADamagedMedicHealsItselfAndAnEnemyMedicHealsEnemiesWithoutExperience) {
    auto* medic = addAs<Medic>(as(kSoldier, "medic"), Point(200, 150));
    medic->m_Class = CLASS_MEDIC;
    medic->m_Direct = DIRECT_DOWN;
    medic->m_Range = Point(100, 100);
    medic->m_Attack = 30;
    // 40 + 30 = 70, and the medic gains its point of experience for healing itself as well.
    medic->m_Hp = 40;
    add(as(kSoldier, "far"), Point(500, 150));
    rules();
    EXPECT_FLOAT_EQ(medic->m_Hp, 70);
    EXPECT_EQ(medic->m_Exp, 1);

    auto* enemyMedic = addAs<Medic>(as(kEnemy, "enemyMedic"), Point(200, 300));
    enemyMedic->m_Class = CLASS_MEDIC;
    enemyMedic->m_Direct = DIRECT_UP;
    enemyMedic->m_Range = Point(100, 100);
    enemyMedic->m_Attack = 30;
    TestUnit* hurt = add(as(kEnemy, "hurt"), Point(220, 320));
    hurt->m_Hp = 10;
    // A target that would give another class a notice mark and a shot, so the checks below have
    // something to rule out.
    add(as(kSoldier, "seen"), Point(200, 340));  // in its box and listed last
    rules();
    EXPECT_FLOAT_EQ(hurt->m_Hp, 40);
    EXPECT_EQ(enemyMedic->m_Exp, 0);
    EXPECT_EQ(count("enemyMedic LvupUnit"), 0);
    EXPECT_EQ(enemyMedic->m_NoticeImage, nullptr) << "a medic never notices";
    EXPECT_TRUE(linesOf("enemyMedic CShootBullet").empty());
}

TEST_F(CombatRulesTest, ARealMedicHealsOnceEachTimeItsIntervalHasPassed) {
    Character* medic = active(16, DIRECT_DOWN);  // 130 frames between heals
    // Keeps the medic in place, so the hurt unit added on its spot stays inside the box for all
    // 300 frames.
    medic->m_Speed = 0;
    medic->m_Exp = 0;
    TestUnit* hurt = add(as(kSoldier, "hurt"), UnitGeometry::Position(medic));
    // The maximum is far above the health, so a cap cannot cut a heal short and the unit still
    // counts as damaged after each one.
    hurt->m_MaxHp = hurt->m_Hp = 10000;
    hurt->m_Hp = 1000;
    add(as(kSoldier, "far"), Point(-100, -100));
    std::vector<int> healFrames;
    for (int f = 1; f <= 300; ++f) {
        const float before = hurt->m_Hp;
        rules();
        if (hurt->m_Hp != before) healFrames.push_back(f);
    }
    // 130 frames pass and the heal falls on the next, so the period is 131: frames 131 and 262. A
    // third would come at 393, after the loop has ended.
    EXPECT_EQ(healFrames, (std::vector<int>{131, 262}));
    EXPECT_FLOAT_EQ(hurt->m_Hp, 1000 + 2 * 72);
    EXPECT_EQ(medic->m_Exp, 2);
}

}  // namespace
