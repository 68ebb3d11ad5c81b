// The per-frame battle rules between the units and the world: which rules
// reach a unit by its state and opacity, the ground vehicle's kill and
// bounce, the plane's gun point, the bomb, clouds, poison and burning,
// following the steered unit, contact kills, detours and the land hazards.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/action/Actions.h"
#include "engine/platform/Random.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/Texture.h"
#include "game/app/AppGlobals.h"
#include "game/battle/effects/CDamageFont.h"
#include "game/battle/effects/CEffectManager.h"
#include "game/battle/units/UnitGeometry.h"
#include "game/ui/ImageDraw.h"
#include "game/ui/ImageFont.h"
#include "game/ui/ImageLoading.h"
#include "tests/game/battle/units/CharacterFixture.h"

using eng::Point;
using eng::Rect;
using units_test::TestUnit;
using units_test::UnitDesc;

namespace {

const UnitDesc kSoldier = {"soldier", TEAM_A, UNIT_SOLDIER, USER_AI, UNIT_STATE_ACTIVE};
const UnitDesc kPlayer = {"player", TEAM_A, UNIT_COMMANDER, USER_PLAYER, UNIT_STATE_ACTIVE};
const UnitDesc kGuard = {"guard", TEAM_B, ENEMY_GUARD, USER_AI, UNIT_STATE_ACTIVE};
const UnitDesc kBoss = {"boss", TEAM_B, ENEMY_BOSS, USER_AI, UNIT_STATE_ACTIVE};
const UnitDesc kEnemySoldier = {"enemy", TEAM_B, ENEMY_SOLDIER, USER_AI, UNIT_STATE_ACTIVE};
const UnitDesc kDog = {"dog", TEAM_B, ENEMY_DOG, USER_AI, UNIT_STATE_ACTIVE};

UnitDesc named(UnitDesc desc, const char* name) {
    desc.name = name;
    return desc;
}

UnitDesc inState(UnitDesc desc, e_UnitState state) {
    desc.state = state;
    return desc;
}

// The battle state's world and the unit manager's rules, with test units
// (which log what reaches them) and real player-side units, the number font
// for the floating numbers and the poison and fire marks' frames in the
// texture cache. Effects are deleted at the end.
class UnitRulesTest : public character_test::CharacterTest {
protected:
    UnitRulesTest() {
        engine().writePng("cloud.png", 100, 100);
        engine().writePng("vehicle.png", 108, 40);
        engine().writePng("fonts/number.png", 128, 16);
        std::string fnt =
            "common lineHeight=16 base=13 scaleW=128 scaleH=16 pages=1\n"
            "page id=0 file=\"number.png\"\n";
        const char glyphs[] = "0123456789+- ";
        for (int i = 0; glyphs[i]; ++i)
            fnt += "char id=" + std::to_string(static_cast<int>(glyphs[i])) + " x=" + std::to_string(i * 9) +
                   " y=0 width=8 height=12 xoffset=0 yoffset=2 xadvance=9 page=0\n";
        engine().writeFile("fonts/number.fnt", fnt);
        ImageLoading* cache = ImageLoading::get_instance();
        const char* const marks[4] = {"effect_poison00.png", "effect_poison01.png", "effect_fire00.png",
                                      "effect_fire01.png"};
        for (int i = 0; i < 4; ++i) {
            eng::Texture* texture = eng::Texture::createEmpty();
            texture->setSourceName(marks[i]);
            cache->m_Texture[TextureSlot::kPoisonMark + i] = texture;
        }
        isSound = 0;  // sound effects on (the fixture puts the switch back)
        eng::AutoreleasePool::drain();
    }

    void rules(int frames = 1) {
        for (int i = 0; i < frames; ++i) manager->UpdateCheck();
    }

    // Deletes every listed unit (as if removed) and every effect, and
    // empties the log and the sounds, for a fresh scene on the same battle
    // state.
    void clearUnits() {
        for (CUnit* unit : manager->m_UnitList) delete unit;
        manager->m_UnitList.clear();
        if (CEffectManager::instance) CEffectManager::instance->DestoryEffect();
        log.clear();
        audio().clear();
    }

    // A unit whose foot point is `foot`.
    TestUnit* addAtFoot(const UnitDesc& desc, Point foot) { return add(desc, Point(foot.x, foot.y - 30)); }

    static void setOpacity(CUnit* unit, int opacity) { unit->m_UnitImage->m_Sprite->setOpacity(opacity); }

    // A holder on the battle layer for a battle-state record (the battle
    // state deletes it).
    ImageDraw* image(const char* file, Point at, Point anchor = Point(0.5f, 0)) {
        return new ImageDraw(layer, file, anchor, 255, at, 0);
    }

    // Object slot `k` as the director places one: a solid obstacle or a land
    // hazard of `kind` with both footprints `r`.
    CCountFunc::s_Stone& place(int k, int kind, Rect r, bool solid) {
        CCountFunc::s_Stone& stone = battle->m_Stone[k];
        stone.m_ObjectImage = image("mark.png", r.origin, Point(0, 0));
        stone.m_ObjectKind = kind;
        stone.m_Solid = solid;
        stone.m_StopShot = solid;
        stone.m_Footprint = r;
        stone.m_WideFootprint = r;
        return stone;
    }

    // Frees object slot `k` (its image first) as if it had never been used.
    void clearSlot(int k) {
        battle->m_Stone[k].m_ObjectImage.reset();
        battle->m_Stone[k] = CCountFunc::s_Stone();
    }

    // The floating numbers shown so far: "- 4 poison", "+ 2 heal", ...
    static std::vector<std::string> numbers() {
        std::vector<std::string> out;
        if (!CEffectManager::instance) return out;
        for (CEffect* effect : CEffectManager::instance->m_EffectList) {
            auto* font = dynamic_cast<CDamageFont*>(effect);
            if (!font || !font->m_Font || !font->m_Font->m_Label) continue;
            const eng::Color3B c = font->m_Font->m_Label->getColor();
            std::string kind = "?";
            if (c == eng::Color3B(215, 59, 241)) kind = "poison";
            else if (c == eng::Color3B(255, 0, 0)) kind = "burn";
            else if (c == eng::Color3B(50, 255, 50)) kind = "heal";
            else if (c == eng::Color3B(255, 90, 90)) kind = "damage";
            out.push_back(font->m_Font->m_Label->getString() + " " + kind);
        }
        return out;
    }

    // How many children of the unit sprite show `file`.
    static int marksOn(const CUnit* unit, const std::string& file) {
        int n = 0;
        for (eng::Node* child : unit->m_UnitImage->m_Sprite->getChildren()) {
            auto* sprite = dynamic_cast<eng::Sprite*>(child);
            n += sprite && sprite->getTexture() && sprite->getTexture()->getSourceName() == file;
        }
        return n;
    }

    int count(const std::string& line) const {
        int n = 0;
        for (const std::string& l : log) n += l == line;
        return n;
    }

    int effectsPlayed(const std::string& file) {
        int n = 0;
        for (const std::string& f : audio().effects()) n += f == file;
        return n;
    }
};

}  // namespace

// --- which rules reach a unit ------------------------------------------------

TEST_F(UnitRulesTest, TheRulesThatReachAUnitDependOnItsStateAndOpacity) {
    const Point foot(100, 130);
    struct Case {
        e_UnitState state;
        int opacity;
        bool struck;  // killed by the ground vehicle, the plane and the bomb
        bool active;  // clouds, poison, hazards, detours and contact
    };
    const Case cases[] = {
        {UNIT_STATE_DROP, 255, false, false},       {UNIT_STATE_WAIT_RESCUE, 255, false, false},
        {UNIT_STATE_ACTIVE, 255, true, true},       {UNIT_STATE_HALT, 255, false, false},
        {UNIT_STATE_DYING, 255, false, false},      {UNIT_STATE_PANIC, 255, true, false},
        {UNIT_STATE_ACTIVE, 254, false, true},      {UNIT_STATE_ACTIVE, 150, false, true},
        {UNIT_STATE_ACTIVE, 100, false, true},      {UNIT_STATE_PANIC, 100, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("state " + std::to_string(c.state) + ", opacity " + std::to_string(c.opacity));
        auto fresh = [&] {
            clearUnits();
            TestUnit* unit = addAtFoot(inState(kSoldier, c.state), foot);
            setOpacity(unit, c.opacity);
            return unit;
        };
        const char* kill = "soldier DamageUnit 100000";

        // The ground vehicle, standing still far from any object.
        CCountFunc::s_Vehicle& ground = battle->m_Vehicle[VEHICLE_GROUND];
        ground.m_VehicleImage = image("vehicle.png", Point(-1000, -1000));
        ground.m_HitRect = Rect(50, 120, 108, 28);
        fresh();
        rules();
        EXPECT_EQ(count(kill), c.struck ? 1 : 0) << "ground vehicle";
        ground.m_VehicleImage.reset();

        // The plane's gun point 180 ahead and 90 above its sprite.
        CCountFunc::s_Vehicle& plane = battle->m_Vehicle[VEHICLE_PLANE];
        plane.m_VehicleImage = image("vehicle.png", Point(100 - 180, 100 + 32 - 90));
        plane.m_VehicleDirect = DIRECT_RIGHT;
        fresh();
        rules();
        EXPECT_EQ(count(kill), c.struck ? 1 : 0) << "plane";
        plane.m_VehicleImage.reset();

        // The bomb.
        battle->m_Vehicle[VEHICLE_BOMBER].m_HitRect = Rect(0, 100, 200, 100);
        battle->m_BombHit = true;
        fresh();
        rules();
        EXPECT_EQ(count(kill), c.struck ? 1 : 0) << "bomb";
        EXPECT_FALSE(battle->m_BombHit);

        // A cloud about to heal, and poison about to tick.
        battle->m_WeatherKind = WEATHER_CLOUD;
        battle->m_Weather[0].m_WeatherImage = image("cloud.png", foot, Point(0.5f, 0.5f));
        TestUnit* unit = fresh();
        unit->m_WeatherTime = 1;
        unit->m_PoisonTime = 13;
        rules();
        EXPECT_EQ(count("soldier DamageUnit -2"), c.active ? 1 : 0) << "cloud";
        EXPECT_EQ(count("soldier DamageUnit 1"), c.active ? 1 : 0) << "poison";
        EXPECT_EQ(unit->m_PoisonTime, c.active ? 12 : 13);
        battle->m_Weather[0].m_WeatherImage.reset();
        battle->m_WeatherKind = WEATHER_NONE;

        // Mud, with an obstacle beside it, for the steps of an active unit.
        place(0, OBJECT_MUD, Rect(90, 120, 20, 20), false);
        place(1, OBJECT_NONPASS, Rect(95, 125, 10, 10), true);
        unit = fresh();
        unit->m_Direct = DIRECT_DOWN;
        rules();
        EXPECT_EQ(unit->m_InCover, c.active ? 1 : 0) << "mud";
        EXPECT_EQ(linesOf("soldier SetDirectUnit").size(), c.active ? 1u : 0u) << "detour";
        for (int k = 0; k < 2; ++k) clearSlot(k);

        // A guard standing on the same spot.
        unit = fresh();
        add(kGuard, UnitGeometry::Position(unit));
        rules();
        // In the guard's turn a unit in panic is touched too.
        EXPECT_EQ(count(kill), c.struck ? 1 : 0) << "contact";
    }
}

TEST_F(UnitRulesTest, EveryUnitRunsItsOwnUpdateFirstInListOrderAndAnEmptyListRunsNothing) {
    battle->m_BombHit = true;
    rules();
    EXPECT_TRUE(battle->m_BombHit) << "no unit, no turn, no blast";

    for (e_UnitState s : {UNIT_STATE_DROP, UNIT_STATE_WAIT_RESCUE, UNIT_STATE_ACTIVE, UNIT_STATE_HALT,
                          UNIT_STATE_DYING, UNIT_STATE_PANIC})
        add(inState(named(kSoldier, ("u" + std::to_string(s)).c_str()), s), Point(100 + 80 * s, 100));
    rules();
    EXPECT_EQ(linesOf("u"), (std::vector<std::string>{"u0 UpdateUnit", "u1 UpdateUnit", "u2 UpdateUnit",
                                                      "u3 UpdateUnit", "u4 UpdateUnit", "u5 UpdateUnit"}));
}

// --- air strikes ----------------------------------------------------------------

TEST_F(UnitRulesTest, TheGroundVehicleKillsAtTheFootPointWithTheRectangleEdgesIncluded) {
    CCountFunc::s_Vehicle& ground = battle->m_Vehicle[VEHICLE_GROUND];
    ground.m_VehicleImage = image("vehicle.png", Point(-1000, -1000));
    ground.m_HitRect = Rect(100, 200, 108, 28);
    struct Case {
        Point foot;
        bool killed;
    };
    const Case cases[] = {
        {{100, 200}, true},   {{208, 228}, true},   {{150, 200}, true},    {{150, 228}, true},
        {{99.5f, 210}, false}, {{208.5f, 210}, false}, {{150, 199.5f}, false}, {{150, 228.5f}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("foot (" + std::to_string(c.foot.x) + ", " + std::to_string(c.foot.y) + ")");
        clearUnits();
        addAtFoot(kBoss, c.foot);  // bosses too
        rules();
        EXPECT_EQ(count("boss DamageUnit 100000"), c.killed ? 1 : 0);
    }
}

TEST_F(UnitRulesTest, TheGroundVehicleTurnsBackAtASolidObjectOncePerUnitTurn) {
    CCountFunc::s_Vehicle& ground = battle->m_Vehicle[VEHICLE_GROUND];
    ground.m_VehicleImage = image("vehicle.png", Point(300, 300));
    ground.m_HitRect = Rect(-5000, -5000, 1, 1);
    auto drive = [&](int direct) {
        ground.m_VehicleDirect = direct;
        ground.m_VehicleSpeed = direct == DIRECT_RIGHT ? 1.3f : -1.3f;
        audio().clear();
    };

    // A mud pool and a free slot ahead turn nothing; a solid object whose
    // image is gone neither.
    place(0, OBJECT_MUD, Rect(330, 290, 50, 20), false);
    CCountFunc::s_Stone& freed = place(1, OBJECT_NONPASS, Rect(330, 290, 50, 20), true);
    freed.m_ObjectImage.reset();
    add(named(kSoldier, "a"));
    drive(DIRECT_RIGHT);
    rules();
    EXPECT_EQ(ground.m_VehicleDirect, DIRECT_RIGHT);
    EXPECT_FLOAT_EQ(ground.m_VehicleSpeed, 1.3f);

    // Nose into an obstacle ahead: one turn, however many units take their
    // turn, since the vehicle's back is then clear.
    place(2, OBJECT_NONPASS, Rect(335, 290, 50, 20), true);
    add(named(kSoldier, "b"));
    add(inState(named(kSoldier, "c"), UNIT_STATE_DYING));  // any state's turn tests it
    drive(DIRECT_RIGHT);
    rules();
    EXPECT_EQ(ground.m_VehicleDirect, DIRECT_LEFT);
    EXPECT_FLOAT_EQ(ground.m_VehicleSpeed, -1.3f);
    EXPECT_EQ(effectsPlayed("hit.wav"), 1);

    // Travelling left into it (the nose 35 behind the sprite position).
    ground.m_VehicleImage->m_Sprite->setPosition(420, 300);
    drive(DIRECT_LEFT);
    rules();
    EXPECT_EQ(ground.m_VehicleDirect, DIRECT_RIGHT);
    EXPECT_FLOAT_EQ(ground.m_VehicleSpeed, 1.3f);
    EXPECT_EQ(effectsPlayed("hit.wav"), 1);

    // Inside an object that holds both its nose and its back, it turns in
    // every unit's turn: three turns for three units.
    battle->m_Stone[2].m_Footprint = Rect(200, 290, 300, 20);
    ground.m_VehicleImage->m_Sprite->setPosition(300, 300);
    drive(DIRECT_RIGHT);
    rules();
    EXPECT_EQ(ground.m_VehicleDirect, DIRECT_LEFT);
    EXPECT_EQ(effectsPlayed("hit.wav"), 3);

    // Sound off: the turn, silently.
    isSound = 1;
    clearUnits();
    add(kSoldier);
    drive(DIRECT_RIGHT);
    rules();
    EXPECT_EQ(ground.m_VehicleDirect, DIRECT_LEFT);
    EXPECT_EQ(effectsPlayed("hit.wav"), 0);
}

TEST_F(UnitRulesTest, ThePlaneKillsWhatItsGunPointLiesOnAheadOfItsFlight) {
    // Units 64 x 64 from (x - 32, y); the plane's sprite at (500, 500).
    CCountFunc::s_Vehicle& plane = battle->m_Vehicle[VEHICLE_PLANE];
    plane.m_VehicleImage = image("vehicle.png", Point(500, 500));
    struct Case {
        int direct;
        Point unit;
        bool killed;
    };
    const Case cases[] = {
        {DIRECT_RIGHT, {680, 590}, true},  {DIRECT_RIGHT, {680 - 32, 590 - 64}, true},
        {DIRECT_RIGHT, {680 + 32, 590}, true}, {DIRECT_RIGHT, {680 + 33, 590}, false},
        {DIRECT_RIGHT, {320, 590}, false}, {DIRECT_LEFT, {320, 590}, true},
        {DIRECT_LEFT, {680, 590}, false},  {DIRECT_LEFT, {320, 591}, false},
        {DIRECT_NONE, {680, 590}, false},  {DIRECT_UP, {500, 590}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("direct " + std::to_string(c.direct) + " unit at (" + std::to_string(c.unit.x) + ", " +
                     std::to_string(c.unit.y) + ")");
        clearUnits();
        plane.m_VehicleDirect = c.direct;
        add(kGuard, c.unit);
        rules();
        EXPECT_EQ(count("guard DamageUnit 100000"), c.killed ? 1 : 0);
    }
}

TEST_F(UnitRulesTest, TheBombBlastsOnceInTheFirstTurnAndHidesItsTargetMark) {
    CCountFunc::s_Vehicle& bomber = battle->m_Vehicle[VEHICLE_BOMBER];
    bomber.m_AlertImage = image("mark.png", Point(200, 200), Point(0.5f, 0.5f));
    eng::Sprite* mark = bomber.m_AlertImage->m_Sprite;
    mark->runAction(eng::RepeatForever::create(eng::Blink::create(1.0f, 2)));
    bomber.m_HitRect = Rect(100, 150, 200, 100);
    battle->m_BombHit = true;

    add(named(kSoldier, "a"), Point(500, 500));                              // outside
    add(named(kGuard, "b"), Point(150, 120));                                // foot (150, 150), the edge
    add(named(kSoldier, "c"), Point(200, 200));                              // inside, on the other side
    TestUnit* hidden = add(named(kGuard, "d"), Point(250, 200));
    setOpacity(hidden, 100);                                                  // not hittable
    add(inState(named(kSoldier, "e"), UNIT_STATE_WAIT_RESCUE), Point(220, 200));
    rules();
    EXPECT_FALSE(battle->m_BombHit);
    EXPECT_EQ(mark->getOpacity(), 0);
    EXPECT_EQ(mark->getNumberOfRunningActions(), 0);
    // The blast comes in the first unit's turn, before the others' own update.
    EXPECT_EQ(std::vector<std::string>(log.begin(), log.begin() + 3),
              (std::vector<std::string>{"a UpdateUnit", "b DamageUnit 100000", "c DamageUnit 100000"}));
    EXPECT_EQ(linesOf("d DamageUnit").size() + linesOf("e DamageUnit").size() + linesOf("a DamageUnit").size(), 0u);

    // With the target mark gone (the bomber left) the blast still kills.
    bomber.m_AlertImage.reset();
    clearUnits();
    add(named(kSoldier, "f"), Point(200, 200));
    battle->m_BombHit = true;
    rules();
    EXPECT_EQ(log, (std::vector<std::string>{"f UpdateUnit", "f DamageUnit 100000"}));
    EXPECT_FALSE(battle->m_BombHit);
}

// --- clouds, poison and burning ---------------------------------------------------

TEST_F(UnitRulesTest, ACloudHealsAFiftiethOfTheMaximumEverySixtyFramesAndTwoCloudsTwiceAsOften) {
    battle->m_WeatherKind = WEATHER_CLOUD;
    battle->m_Weather[0].m_WeatherImage = image("cloud.png", Point(100, 130), Point(0.5f, 0.5f));
    battle->m_Weather[3].m_WeatherImage = image("cloud.png", Point(500, 500), Point(0.5f, 0.5f));
    TestUnit* unit = addAtFoot(kSoldier, Point(100, 130));
    unit->m_MaxHp = 260;  // heals 5 a time
    rules(59);
    EXPECT_EQ(linesOf("soldier DamageUnit").size(), 0u);
    EXPECT_EQ(unit->m_WeatherTime, 1);
    rules();
    EXPECT_EQ(linesOf("soldier DamageUnit"), (std::vector<std::string>{"soldier DamageUnit -5"}));
    EXPECT_EQ(numbers(), (std::vector<std::string>{"+ 5 heal"}));
    EXPECT_EQ(unit->m_WeatherTime, 60);

    // Out of the clouds the count waits.
    unit->m_UnitImage->m_Sprite->setPosition(300, 300);
    rules(100);
    EXPECT_EQ(unit->m_WeatherTime, 60);

    // Under two overlapping clouds: every 30 frames.
    battle->m_Weather[3].m_WeatherImage->m_Sprite->setPosition(110, 130);
    unit->m_UnitImage->m_Sprite->setPosition(100, 100);
    log.clear();
    rules(29);
    EXPECT_EQ(linesOf("soldier DamageUnit").size(), 0u);
    rules();
    EXPECT_EQ(linesOf("soldier DamageUnit").size(), 1u);
    rules(30);
    EXPECT_EQ(linesOf("soldier DamageUnit").size(), 2u);

    // No cloud weather, no healing.
    battle->m_WeatherKind = WEATHER_NONE;
    rules(120);
    EXPECT_EQ(linesOf("soldier DamageUnit").size(), 2u);
}

TEST_F(UnitRulesTest, CloudHealingNeverLiftsAUnitAboveItsMaximum) {
    Character* soldier = active(11, DIRECT_DOWN);
    soldier->m_Speed = soldier->m_BaseSpeed = 0;  // stays under the cloud
    battle->m_WeatherKind = WEATHER_CLOUD;
    ImageDraw* cloud = image("cloud.png", UnitGeometry::FootPoint(soldier), Point(0.5f, 0.5f));
    battle->m_Weather[0].m_WeatherImage = cloud;
    soldier->m_Hp = soldier->m_MaxHp - 1;
    const int heal = static_cast<int>(soldier->m_MaxHp / 50);
    ASSERT_GT(heal, 1);
    rules(60);
    EXPECT_FLOAT_EQ(soldier->m_Hp, soldier->m_MaxHp);
    EXPECT_EQ(numbers(), (std::vector<std::string>{"+ " + std::to_string(heal) + " heal"}));
}

TEST_F(UnitRulesTest, PoisonTicksTwentyFiveTimesAndBurningSeventeenTimesOverTheirThreeHundredFrames) {
    TestUnit* unit = add(kSoldier, Point(100, 100));
    unit->MakeAllImages();
    unit->m_MaxHp = unit->m_Hp = 10000;  // poison ticks 100
    unit->m_PoisonTime = 300;
    unit->m_BurnTime = 300;
    unit->m_BurnDamage = 7;
    ImageDraw* poisonMark = unit->m_PoisonImage;
    ImageDraw* fireMark = unit->m_FireImage;
    std::vector<int> poisonFrames, burnFrames;
    std::vector<std::string> poisonLook, fireLook;
    for (int frame = 1; frame <= 300; ++frame) {
        log.clear();
        rules();
        for (const std::string& line : log) {
            if (line == "soldier DamageUnit 100") poisonFrames.push_back(frame);
            if (line == "soldier DamageUnit 7") burnFrames.push_back(frame);
        }
        if (frame <= 20) {
            poisonLook.push_back(character_test::CharacterTest::imageOf(poisonMark));
            fireLook.push_back(character_test::CharacterTest::imageOf(fireMark));
        }
        if (frame == 12) {
            EXPECT_EQ(log, (std::vector<std::string>{"soldier UpdateUnit", "soldier DamageUnit 100",
                                                     "soldier DamageUnit 7"}))
                << "poison first, then burning";
        }
        if (frame == 299) {
            EXPECT_EQ(unit->m_PoisonImage, poisonMark);
            EXPECT_EQ(unit->m_FireImage, fireMark);
        }
    }
    std::vector<int> poisonExpected, burnExpected;
    for (int f = 12; f <= 300; f += 12) poisonExpected.push_back(f);
    for (int f = 12; f <= 300; f += 18) burnExpected.push_back(f);
    EXPECT_EQ(poisonFrames, poisonExpected);
    EXPECT_EQ(burnFrames, burnExpected);
    EXPECT_EQ(poisonFrames.size(), 25u);
    EXPECT_EQ(burnFrames.size(), 17u);

    // The marks swap frames when the counter is a multiple of 5: at 295 to
    // frame 01 (odd), at 290 to frame 00 (even), and so on.
    std::vector<std::string> poisonWant, fireWant;
    for (int frame = 1; frame <= 20; ++frame) {
        const char* look = frame < 5 ? "" : (frame / 5) % 2 == 1 ? "01" : "00";
        poisonWant.push_back(*look ? std::string("effect_poison") + look + ".png" : "mark.png");
        fireWant.push_back(*look ? std::string("effect_fire") + look + ".png" : "mark.png");
    }
    EXPECT_EQ(poisonLook, poisonWant);
    EXPECT_EQ(fireLook, fireWant);

    // Both doses over: counters at 0, the marks gone.
    EXPECT_EQ(unit->m_PoisonTime, 0);
    EXPECT_EQ(unit->m_BurnTime, 0);
    EXPECT_EQ(unit->m_PoisonImage, nullptr);
    EXPECT_EQ(unit->m_FireImage, nullptr);
    int poisonNumbers = 0, burnNumbers = 0;
    for (const std::string& n : numbers()) {
        poisonNumbers += n == "- 100 poison";
        burnNumbers += n == "- 7 burn";
    }
    EXPECT_EQ(poisonNumbers, 25);
    EXPECT_EQ(burnNumbers, 17);
}

TEST_F(UnitRulesTest, DosesTouchTheirMarksOnlyWhenTheyExistAndAKillingTickEndsTheTurn) {
    // No marks (a flame that killed, say): the counters run and tick all the same.
    TestUnit* unit = add(kSoldier, Point(100, 100));
    unit->m_PoisonTime = 5;
    unit->m_BurnTime = 2;
    unit->m_BurnDamage = 3;
    rules(5);
    EXPECT_EQ(unit->m_PoisonTime, 0);
    EXPECT_EQ(unit->m_BurnTime, 0);
    EXPECT_EQ(linesOf("soldier DamageUnit"),
              (std::vector<std::string>{"soldier DamageUnit 3", "soldier DamageUnit 1"}));
    EXPECT_EQ(unit->m_PoisonImage, nullptr);
    EXPECT_EQ(unit->m_FireImage, nullptr);

    // A poison tick that kills: no burn tick after it in that turn, nor any
    // later step (the unit stands in a burning fire trap).
    clearUnits();
    CCountFunc::s_Stone& trap = place(0, OBJECT_TRAPFIRE_1X3, Rect(50, 100, 100, 100), false);
    trap.m_Burning = true;
    unit = add(kSoldier, Point(100, 100));
    unit->m_Hp = 1;
    unit->m_PoisonTime = 13;
    unit->m_BurnTime = 19;
    unit->m_BurnDamage = 5;
    rules();
    EXPECT_EQ(linesOf("soldier DamageUnit"), (std::vector<std::string>{"soldier DamageUnit 1"}));
    EXPECT_EQ(unit->m_BurnTime, 19);
    EXPECT_EQ(effectsPlayed("flame.wav"), 0);
    EXPECT_EQ(numbers(), (std::vector<std::string>{"- 1 poison"}));
}

// --- following and contact ---------------------------------------------------------

TEST_F(UnitRulesTest, AFollowerTakesTheSteeredUnitsFacingOnceEvenDuringItsDetour) {
    TestUnit* follower = add(named(kSoldier, "follower"), Point(100, 100));
    TestUnit* player = add(kPlayer, Point(400, 100));
    TestUnit* after = add(named(kSoldier, "after"), Point(700, 100));
    player->m_Direct = DIRECT_UP;
    follower->m_FollowUser = true;
    rules();
    EXPECT_EQ(linesOf("follower SetDirectUnit"), (std::vector<std::string>{"follower SetDirectUnit 3"}));
    EXPECT_FALSE(follower->m_FollowUser);
    rules();
    EXPECT_EQ(linesOf("follower SetDirectUnit").size(), 1u) << "once";

    // The steered unit detours right while facing left: the follower takes
    // the facing, not the detour move.
    player->m_Direct = DIRECT_DETOUR_RIGHT;
    player->m_DetourDirect = DIRECT_LEFT;
    after->m_FollowUser = true;
    player->m_FollowUser = true;  // the steered unit takes its own facing again
    rules();
    EXPECT_EQ(linesOf("after SetDirectUnit"), (std::vector<std::string>{"after SetDirectUnit 2"}));
    EXPECT_EQ(linesOf("player SetDirectUnit"), (std::vector<std::string>{"player SetDirectUnit 2"}));

    // Only an active unit follows.
    follower->m_FollowUser = true;
    follower->m_UnitState = UNIT_STATE_HALT;
    rules();
    EXPECT_EQ(linesOf("follower SetDirectUnit").size(), 1u);
    EXPECT_TRUE(follower->m_FollowUser);
}

TEST_F(UnitRulesTest, UnitsOfTheTwoSidesThatTouchDieTogetherExceptBossesAndUnitsNotFullyShown) {
    struct Case {
        const char* what;
        UnitDesc first;
        int firstOpacity;
        UnitDesc second;
        int secondOpacity;
        int firstDeaths;
        int secondDeaths;
    };
    const UnitDesc a = named(kSoldier, "a");
    const Case cases[] = {
        {"soldier and guard", a, 255, named(kGuard, "b"), 255, 1, 1},
        {"guard first", named(kGuard, "a"), 255, named(kSoldier, "b"), 255, 1, 1},
        {"commander touching a boss", named(kPlayer, "a"), 255, named(kBoss, "b"), 255, 1, 0},
        {"boss touching a soldier", named(kBoss, "a"), 255, named(kSoldier, "b"), 255, 0, 1},
        {"enemy soldier", a, 255, named(kEnemySoldier, "b"), 255, 1, 1},
        {"protected soldier", a, 150, named(kGuard, "b"), 255, 0, 0},
        {"blinking protection", a, 254, named(kGuard, "b"), 255, 0, 0},
        {"stealthy hitman boss", a, 255, named(kBoss, "b"), 100, 0, 0},
        {"guard in panic", a, 255, inState(named(kGuard, "b"), UNIT_STATE_PANIC), 255, 1, 1},
        {"halted guard", a, 255, inState(named(kGuard, "b"), UNIT_STATE_HALT), 255, 0, 0},
        {"dropping guard", a, 255, inState(named(kGuard, "b"), UNIT_STATE_DROP), 255, 0, 0},
        {"same side", a, 255, named(kPlayer, "b"), 255, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        clearUnits();
        setOpacity(add(c.first, Point(200, 200)), c.firstOpacity);
        setOpacity(add(c.second, Point(200, 200)), c.secondOpacity);
        rules();
        EXPECT_EQ(count("a DamageUnit 100000"), c.firstDeaths);
        EXPECT_EQ(count("b DamageUnit 100000"), c.secondDeaths);
    }

    // Three units at one point, in list order: the first one's turn walks
    // every unit of the other side that touches it, also past its own death,
    // and each touch kills again. A unit already dying is touched no more.
    struct Group {
        const char* what;
        UnitDesc units[3];
        int opacities[3];
        int kills[3];
    };
    const Group groups[] = {
        {"a dog touching two soldiers", {named(kDog, "a"), named(kSoldier, "b"), named(kSoldier, "c")},
         {255, 255, 255}, {2, 1, 1}},
        {"a soldier touching two guards", {a, named(kGuard, "b"), named(kGuard, "c")}, {255, 255, 255}, {2, 1, 1}},
        {"the soldiers' turns come first: the first one meets the dog",
         {a, named(kSoldier, "b"), named(kDog, "c")}, {255, 255, 255}, {1, 0, 1}},
        {"a boss touching two soldiers", {named(kBoss, "a"), named(kSoldier, "b"), named(kSoldier, "c")},
         {255, 255, 255}, {0, 1, 1}},
        {"the first guard protected", {a, named(kGuard, "b"), named(kGuard, "c")}, {255, 150, 255}, {1, 0, 1}},
        {"the second guard protected", {a, named(kGuard, "b"), named(kGuard, "c")}, {255, 255, 150}, {1, 1, 0}},
    };
    const char* const names[3] = {"a", "b", "c"};
    for (const Group& g : groups) {
        SCOPED_TRACE(g.what);
        clearUnits();
        for (int i = 0; i < 3; ++i) setOpacity(add(g.units[i], Point(200, 200)), g.opacities[i]);
        rules();
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(count(std::string(names[i]) + " DamageUnit 100000"), g.kills[i]) << names[i];
    }

    // The touch is the foot point in the other's hit rectangle (24 x 30 from
    // (x - 12, y + 18)), edges included.
    struct Reach {
        Point other;
        bool touches;
    };
    const Reach reaches[] = {{{212, 182}, true}, {{188, 182}, true}, {{200, 200}, true}, {{200, 212}, true},
                             {{212.5f, 190}, false}, {{200, 212.5f}, false}};
    for (const Reach& r : reaches) {
        SCOPED_TRACE("other at (" + std::to_string(r.other.x) + ", " + std::to_string(r.other.y) + ")");
        clearUnits();
        add(named(kSoldier, "a"), Point(200, 200));  // foot (200, 230)
        TestUnit* b = add(named(kGuard, "b"), r.other);
        b->m_UnitState = UNIT_STATE_PANIC;  // touchable, and its own turn touches nothing
        rules();
        EXPECT_EQ(count("a DamageUnit 100000"), r.touches ? 1 : 0);
    }
}

TEST_F(UnitRulesTest, EveryTouchIsFoundWhereverOnTheFieldItHappensAndKillsInListOrder) {
    // A soldier walks, point by point, along a stretch longer than any cell
    // of the field; eight dogs in panic (touchable, and their own turns
    // touch nobody) stand round its foot point: on the four corners of
    // where a hit rectangle still holds it, and half a point beyond each.
    // The dogs are listed out of their order on the field, some before the
    // soldier and some after it, so each death must come in list order; the
    // first one walks to its place in its own turn, after a lookout far off
    // has looked for touches of its own.
    struct Dog {
        const char* name;
        Point offset;  // from the soldier's position
        bool touches;
    };
    // A dog at (x, y) holds the foot point (sx, sy + 30) while
    // |x - sx| <= 12 and sy - 18 <= y <= sy + 12.
    const Dog before[] = {{"d1", {12, 12}, true}, {"d2", {-12.5f, -18}, false}, {"d3", {-12, -18}, true}};
    const Dog after[] = {{"d4", {12, -18.5f}, false}, {"d5", {12, -18}, true},   {"d6", {-12, 12.5f}, false},
                         {"d7", {12.5f, 12}, false},  {"d8", {-12, 12}, true}};
    std::vector<std::string> expected;
    for (const Dog* d : {&before[0], &before[2], &after[1], &after[4]})
        for (const char* who : {"a", d->name}) expected.push_back(std::string(who) + " DamageUnit 100000");

    std::vector<Point> walk;
    for (int i = 0; i <= 40; ++i) {
        walk.emplace_back(180.0f + i, 200);  // across the cells' columns
        walk.emplace_back(200, 180.0f + i);  // across their rows
    }
    for (const Point at : walk) {
        SCOPED_TRACE("soldier at (" + std::to_string(at.x) + ", " + std::to_string(at.y) + ")");
        clearUnits();
        auto dog = [&](const Dog& d) {
            add(inState(named(kDog, d.name), UNIT_STATE_PANIC), Point(at.x + d.offset.x, at.y + d.offset.y));
        };
        add(named(kSoldier, "lookout"), Point(500, 500));
        auto* walker = new units_test::Walker(layer, &log, inState(named(kDog, before[0].name), UNIT_STATE_PANIC),
                                              Point(at.x - 100, at.y - 60));
        walker->step = Point(100 + before[0].offset.x, 60 + before[0].offset.y);
        manager->AddUnit(walker);
        for (const Dog& d : before)
            if (&d != &before[0]) dog(d);
        add(named(kSoldier, "a"), at);
        for (const Dog& d : after) dog(d);
        rules();
        std::vector<std::string> kills;
        for (const std::string& line : log)
            if (line.find(" DamageUnit ") != std::string::npos) kills.push_back(line);
        EXPECT_EQ(kills, expected);
    }
}

TEST_F(UnitRulesTest, BothGuardsTouchingAUnitDieWithItAndNoneOfTheThreeTakesTheFireTrap) {
    CCountFunc::s_Stone& trap = place(0, OBJECT_TRAPFIRE_3X1, Rect(150, 200, 100, 100), false);
    trap.m_Burning = true;
    add(named(kSoldier, "a"), Point(200, 200));
    add(named(kGuard, "b"), Point(200, 200));
    add(named(kGuard, "c"), Point(200, 200));
    rules();
    EXPECT_EQ(linesOf("a DamageUnit"), (std::vector<std::string>{"a DamageUnit 100000", "a DamageUnit 100000"}));
    EXPECT_EQ(linesOf("b DamageUnit"), std::vector<std::string>{"b DamageUnit 100000"});
    EXPECT_EQ(linesOf("c DamageUnit"), std::vector<std::string>{"c DamageUnit 100000"});
    for (CUnit* unit : manager->m_UnitList) EXPECT_EQ(unit->m_UnitState, UNIT_STATE_DYING);
    EXPECT_EQ(effectsPlayed("flame.wav"), 0) << "the dead take no later step of their turn";
}

// --- detours -------------------------------------------------------------------------

TEST_F(UnitRulesTest, AUnitMeetingASolidObjectDetoursAcrossItsWayByTheParityOfOneDraw) {
    // Seeds whose first draw is even and odd.
    long evenSeed = -1, oddSeed = -1;
    for (long s = 1; evenSeed < 0 || oddSeed < 0; ++s) {
        eng::srand(s);
        (eng::rand() % 2 == 0 ? evenSeed : oddSeed) = s;
    }
    struct Case {
        e_direction direct;
        long seed;
        int detour;
    };
    const Case cases[] = {
        {DIRECT_DOWN, evenSeed, DIRECT_DETOUR_LEFT},  {DIRECT_DOWN, oddSeed, DIRECT_DETOUR_RIGHT},
        {DIRECT_UP, evenSeed, DIRECT_DETOUR_LEFT},    {DIRECT_UP, oddSeed, DIRECT_DETOUR_RIGHT},
        {DIRECT_LEFT, evenSeed, DIRECT_DETOUR_UP},    {DIRECT_LEFT, oddSeed, DIRECT_DETOUR_DOWN},
        {DIRECT_RIGHT, evenSeed, DIRECT_DETOUR_UP},   {DIRECT_RIGHT, oddSeed, DIRECT_DETOUR_DOWN},
    };
    // A passable obstacle: solid, its image never looked at.
    CCountFunc::s_Stone& stone = place(3, OBJECT_PASS_2X2, Rect(180, 220, 40, 40), true);
    stone.m_ObjectImage.reset();
    for (const Case& c : cases) {
        SCOPED_TRACE("direct " + std::to_string(c.direct) + (c.seed == evenSeed ? ", even draw" : ", odd draw"));
        clearUnits();
        TestUnit* unit = add(kGuard, Point(200, 200));
        unit->m_Direct = c.direct;
        eng::srand(c.seed);
        rules();
        EXPECT_EQ(linesOf("guard SetDirectUnit"),
                  (std::vector<std::string>{"guard SetDirectUnit " + std::to_string(c.detour)}));
    }
}

TEST_F(UnitRulesTest, NoDetourAndNoDrawWithoutASolidObjectForAnEnemySoldierOrWithoutADirection) {
    struct Case {
        const char* what;
        UnitDesc desc;
        e_direction direct;
        e_direction detourFacing;
        bool solid;
        Point at;
    };
    const Case cases[] = {
        {"open ground", kSoldier, DIRECT_DOWN, DIRECT_NONE, true, {500, 500}},
        {"a land hazard", kSoldier, DIRECT_DOWN, DIRECT_NONE, false, {200, 200}},
        {"an enemy soldier", kEnemySoldier, DIRECT_DOWN, DIRECT_NONE, true, {200, 200}},
        {"no direction", kSoldier, DIRECT_NONE, DIRECT_NONE, true, {200, 200}},
        {"already detouring", kSoldier, DIRECT_DETOUR_LEFT, DIRECT_DOWN, true, {200, 200}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        clearUnits();
        clearSlot(0);
        place(0, c.solid ? OBJECT_NONPASS : OBJECT_MUD, Rect(180, 220, 40, 40), c.solid);
        TestUnit* unit = add(c.desc, c.at);
        unit->m_Direct = c.direct;
        unit->m_DetourDirect = c.detourFacing;
        eng::srand(7);
        const int first = eng::rand();
        eng::srand(7);
        rules();
        EXPECT_TRUE(linesOf(std::string(c.desc.name) + " SetDirectUnit").empty());
        EXPECT_EQ(eng::rand(), first) << "nothing drawn";
    }
}

TEST_F(UnitRulesTest, ADetourEndsOnceTheFootPointIsClearOfEveryObjectAndTheUnitWalksOnAsBefore) {
    place(0, OBJECT_NONPASS, Rect(180, 220, 40, 40), true);
    place(1, OBJECT_MUD, Rect(220, 220, 60, 40), false);
    TestUnit* unit = add(kSoldier, Point(200, 200));
    unit->m_Direct = DIRECT_DETOUR_RIGHT;
    unit->m_DetourDirect = DIRECT_DOWN;
    rules();
    EXPECT_EQ(unit->m_Direct, DIRECT_DETOUR_RIGHT) << "beside the obstacle";

    // Beside the mud that borders it: still detouring.
    unit->m_UnitImage->m_Sprite->setPosition(250, 200);
    rules();
    EXPECT_EQ(unit->m_Direct, DIRECT_DETOUR_RIGHT);
    EXPECT_EQ(unit->m_DetourDirect, DIRECT_DOWN);

    // Clear: back to the way it faced, by plain stores.
    unit->m_UnitImage->m_Sprite->setPosition(300, 200);
    rules();
    EXPECT_EQ(unit->m_Direct, DIRECT_DOWN);
    EXPECT_EQ(unit->m_DetourDirect, DIRECT_NONE);
    EXPECT_TRUE(linesOf("soldier SetDirectUnit").empty());
}

TEST_F(UnitRulesTest, ARealUnitWalkingIntoAnObstacleDetoursAndResumesItsWayOnceClear) {
    Character* soldier = active(11, DIRECT_DOWN);
    const Point start = UnitGeometry::Position(soldier);
    // An obstacle right below the soldier's feet.
    place(0, OBJECT_NONPASS, Rect(start.x - 20, start.y + 30 - 4, 40, 4), true);
    rules();
    ASSERT_TRUE(soldier->m_Direct == DIRECT_DETOUR_LEFT || soldier->m_Direct == DIRECT_DETOUR_RIGHT);
    EXPECT_EQ(soldier->m_DetourDirect, DIRECT_DOWN) << "started and kept in the same turn";
    int frames = 0;
    while (soldier->m_DetourDirect != DIRECT_NONE && frames < 200) {
        rules();
        ++frames;
    }
    EXPECT_EQ(soldier->m_Direct, DIRECT_DOWN);
    const float side = UnitGeometry::Position(soldier).x - start.x;
    EXPECT_GT(std::abs(side), 20) << "walked round the obstacle's side";
}

// --- land hazards ---------------------------------------------------------------------

TEST_F(UnitRulesTest, MudCoversAUnitOfEitherSideWhileItsFootPointIsInTheWideFootprint) {
    CCountFunc::s_Stone& mud = place(2, OBJECT_MUD, Rect(180, 220, 40, 40), false);
    mud.m_Footprint = Rect(0, 0, 1, 1);  // only the wide footprint counts
    TestUnit* soldier = add(kSoldier, Point(200, 200));
    TestUnit* guard = add(kGuard, Point(220, 230));  // foot on the corner
    setOpacity(guard, 100);                           // hazards ignore opacity
    rules();
    EXPECT_EQ(soldier->m_InCover, 1);
    EXPECT_EQ(guard->m_InCover, 1);

    soldier->m_UnitImage->m_Sprite->setPosition(200, 300);
    rules();
    EXPECT_EQ(soldier->m_InCover, 0);
    EXPECT_EQ(guard->m_InCover, 1);

    // A freed slot keeps its kind but lies far off the map.
    mud.m_WideFootprint = Rect(-10000, -10000, 0, 0);
    rules();
    EXPECT_EQ(guard->m_InCover, 0);
}

TEST_F(UnitRulesTest, PollutionPoisonsAUnitThatIsNotPoisonedAlready) {
    place(0, OBJECT_POLLUTION_4X3, Rect(150, 200, 100, 100), false);
    TestUnit* unit = add(kSoldier, Point(200, 200));
    rules();
    EXPECT_EQ(unit->m_PoisonTime, 300);
    ASSERT_NE(unit->m_PoisonImage, nullptr);
    eng::Sprite* mark = unit->m_PoisonImage->m_Sprite;
    ASSERT_NE(mark, nullptr);
    EXPECT_EQ(mark->getParent(), unit->m_UnitImage->m_Sprite);
    EXPECT_EQ(character_test::CharacterTest::imageOf(unit->m_PoisonImage), "effect_poison00.png");
    EXPECT_EQ(mark->getAnchorPoint(), Point(0.5f, 0));
    EXPECT_EQ(mark->getPosition(), Point(32, 0));
    EXPECT_EQ(mark->getLocalZOrder(), 201);

    // Still in the pool: the dose runs on, not renewed.
    rules(100);
    EXPECT_EQ(unit->m_PoisonTime, 200);
    EXPECT_EQ(unit->m_PoisonImage->m_Sprite, mark);

    // Standing in the pool, a dose that runs out is renewed at once.
    unit->m_PoisonTime = 1;
    rules();
    EXPECT_EQ(unit->m_PoisonTime, 300);
    ASSERT_NE(unit->m_PoisonImage, nullptr);
    EXPECT_NE(unit->m_PoisonImage->m_Sprite, mark);
    EXPECT_EQ(marksOn(unit, "effect_poison00.png"), 1) << "the old mark went with its dose";

    // Stepping out and back in once the dose is over.
    unit->m_UnitImage->m_Sprite->setPosition(400, 400);
    unit->m_PoisonTime = 1;
    rules();
    EXPECT_EQ(unit->m_PoisonTime, 0);
    EXPECT_EQ(unit->m_PoisonImage, nullptr);
    unit->m_UnitImage->m_Sprite->setPosition(200, 200);
    rules();
    EXPECT_EQ(unit->m_PoisonTime, 300);
    EXPECT_NE(unit->m_PoisonImage, nullptr);
}

TEST_F(UnitRulesTest, ABurningFireTrapSetsAUnitAlightWithTwoHundredDamageShownAsTwoHundred) {
    CCountFunc::s_Stone& trap = place(5, OBJECT_TRAPFIRE_1X3, Rect(150, 200, 100, 100), false);
    TestUnit* unit = add(kSoldier, Point(200, 200));
    unit->m_MaxHp = unit->m_Hp = 1000;
    rules();
    EXPECT_EQ(unit->m_BurnTime, 0) << "idle between bursts";

    trap.m_Burning = true;
    rules();
    EXPECT_EQ(linesOf("soldier DamageUnit"), (std::vector<std::string>{"soldier DamageUnit 200"}));
    EXPECT_EQ(numbers(), (std::vector<std::string>{"- 200 burn"}));
    EXPECT_EQ(effectsPlayed("flame.wav"), 1);
    EXPECT_EQ(unit->m_BurnTime, 300);
    EXPECT_EQ(unit->m_BurnDamage, 20);
    ASSERT_NE(unit->m_FireImage, nullptr);
    EXPECT_EQ(character_test::CharacterTest::imageOf(unit->m_FireImage), "effect_fire00.png");

    // Already burning: the trap does nothing more until the burning is over.
    rules(17);
    EXPECT_EQ(count("soldier DamageUnit 200"), 1);
    EXPECT_EQ(count("soldier DamageUnit 20"), 1);
    EXPECT_EQ(unit->m_BurnTime, 300 - 17);
}
