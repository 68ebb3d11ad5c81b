// Player-side units: construction from the stat tables, the drop-in and the
// rescue markers, the states and their visuals, and the end of a unit.
#include <algorithm>
#include <cassert>
#include <cstdio>

#include "engine/action/Actions.h"
#include "engine/platform/Log.h"
#include "engine/scene/Sprite.h"
#include "game/app/AppGlobals.h"
#include "game/app/DeviceWH.h"
#include "game/battle/director/Battlefield.h"
#include "game/battle/director/CountFunc.h"
#include "game/battle/units/Character.h"
#include "game/battle/units/UnitGeometry.h"
#include "game/data/CommanderCodes.h"
#include "game/data/DataManager.h"
#include "game/data/UnitInfo.h"
#include "game/scenes/battle/BattleGlobals.h"
#include "game/ui/AnimationManager.h"
#include "game/ui/ImageDraw.h"
#include "game/ui/ImageLoading.h"

namespace {

// Highest class that has a row in each stat table. The rows are read at class - 1, so every lookup
// below is guarded by isClassOf first.
constexpr int kCommanderClasses = 8;
constexpr int kSoldierClasses = 6;

// The range flash's tint.
constexpr eng::Color3B kRangeFlashColor(0, 97, 255);

// Classes count from 1, so class 0 is refused as well as one past the end; without this the row
// index could be -1.
bool isClassOf(int unitClass, int classes) { return unitClass >= 1 && unitClass <= classes; }

// The best-condition bonuses the construction applies, for a commander or an
// allied soldier. Raised hit points fill up to the new maximum; the x 1.2
// goes through double precision.
void applyBonus(int bonus, bool commander, float& maxHp, float& hp, float& attack) {
    // Needs the maximum already set by the caller, since it multiplies in place and then copies
    // the result to the current hit points.
    auto hpTimes = [&](float f) {
        maxHp = maxHp * f;
        hp = maxHp;
    };
    auto attackTimes12 = [&]() { attack = static_cast<float>(static_cast<double>(attack) * 1.2); };
    // Bonuses 1 to 3 reach commanders alone, 8 to 10 soldiers alone, 11 and 12 both alike. Any
    // other number changes nothing here; 6 and 7, for instance, act through the starting
    // experience in RescueUnit.
    if (commander) {
        switch (bonus) {
        case 1:
            // With 100 hit points and 50 attack, bonus 1 gives 200 and 60.
            hpTimes(2.0f);
            attackTimes12();
            break;
        case 2:
            hpTimes(5.0f);
            break;
        case 3:
            attack = attack * 3.0f;
            break;
        case 11:
            hpTimes(2.0f);
            break;
        case 12:
            attack = attack * 1.5f;
            break;
        default:
            break;
        }
    } else {
        switch (bonus) {
        case 8:
            hpTimes(3.0f);
            break;
        case 9:
            attack = attack * 2.0f;
            break;
        case 10:
            hpTimes(2.0f);
            attackTimes12();
            break;
        case 11:
            hpTimes(2.0f);
            break;
        case 12:
            attack = attack * 1.5f;
            break;
        default:
            break;
        }
    }
}

}  // namespace

// Judges a code by its class alone, which must be 1 to 8; the level in the code is not looked at.
bool Character::FriendCodeIsValid(int code) { return isClassOf(FriendSlotClass(code), kCommanderClasses); }

Character::Character(void* layer, e_direction dir, eng::Point pos, int kind, e_isUser user)
    : m_DataManager(nullptr),
      m_Textures(nullptr),
      m_CountFunc(nullptr),
      m_AniFrame(0),
      m_ShotFrame(0),
      m_RopeImage(nullptr),
      m_HelpImage(nullptr),
      m_LvupLetters{},
      m_LevelImage(nullptr),
      m_LevelFlash(nullptr) {
    // The pointer arrives untyped and is cast straight back, so the caller must have passed an
    // eng::Node*.
    assert(layer && "a unit needs the battle layer");
    m_Layer = static_cast<eng::Node*>(layer);
    m_Textures = ImageLoading::get_instance();
    m_DataManager = DataManager::get_instance();
    m_CountFunc = CCountFunc::get_instance();
    m_Team = TEAM_A;
    // The tens digit of the kind: 23 gives 2. The stat choice below uses this raw value because it
    // tells a friend's commander from the player's own; later code such as RowRange and ShowArt
    // goes by m_Category.
    const int givenCategory = kind / 10;
    m_Category = UnitKindCategory(TEAM_A, kind);
    m_Class = UnitKindClass(kind);
    m_isUser = user;
    m_Level = 0;

    // Stats by the kind's category, from the row of its class.
    const bool commanderKind = givenCategory == UNIT_COMMANDER || givenCategory == UNIT_FRIEND_COMMANDER;
    // A commander kind whose class is outside 1 to 8 fails here and also fails the soldier test,
    // so it ends in the logging branch.
    if (commanderKind && isClassOf(m_Class, kCommanderClasses)) {
        const info_CommanderUnit& row = i_commanderinfo[m_Class - 1];
        int level = 0;
        if (givenCategory == UNIT_COMMANDER) {
            level = m_DataManager->CLVLoad(m_Class - 1);
        } else {
            // The friend's level is in the code of the chosen friend slot.
            level = FriendSlotLevel(ChosenFriendSlotInfo(m_WhoFriendSelect));
        }
        m_Range = row.range;
        // Level 1 has the row's own value and each further level adds a tenth of it: a row of 200
        // at level 4 gives 200 + 20 * 3 = 260. Attack grows the same way.
        m_MaxHp = static_cast<float>(row.hp + (row.hp / 10) * (level - 1));
        m_Hp = m_MaxHp;
        // The table holds speed in hundredths. m_BaseSpeed keeps the normal pace, while m_Speed is
        // what Walk uses and what a hitman's shot doubles.
        m_Speed = m_BaseSpeed = row.speed / 100;
        m_Attack = static_cast<float>(row.attack + (row.attack / 10) * (level - 1));
        m_FireInterval = row.fireInterval;
        // The limits are for the player's own commander only. Integer division adds one ally every
        // second level: level 1 allows 3, level 4 still 4, level 5 allows 5.
        if (givenCategory == UNIT_COMMANDER && user == USER_PLAYER) {
            // A commander never bought (level 0) brings nobody along.
            m_MaxAlly = level == 0 ? 0 : (level - 1) / 2 + 3;
            // One rescue for every five full levels, capped at 5: level 4 gives 0, level 12 gives
            // 2, level 40 gives 5.
            m_MaxRescue = level == 0 ? 0 : std::min(level / 5, 5);
        }
        // Comes after the level scaling, so the bonus multiplies the scaled stats and not the bare
        // row.
        applyBonus(d_bestconditionKind, true, m_MaxHp, m_Hp, m_Attack);
    } else if (givenCategory == UNIT_SOLDIER && isClassOf(m_Class, kSoldierClasses)) {
        // Soldiers start at level 0 with the plain row; LvupUnit later replaces these values with
        // those of the level reached.
        const info_SoldierUnit& row = i_soldierinfo[m_Class - 1];
        m_Range = row.range;
        m_MaxHp = m_Hp = row.hp;
        m_Speed = m_BaseSpeed = row.speed / 100;
        m_Attack = row.attack;
        m_FireInterval = row.fireInterval;
        applyBonus(d_bestconditionKind, false, m_MaxHp, m_Hp, m_Attack);
    } else {
        eng::logDebug("Character: kind %d has no stat row; the unit gets no stats", kind);
    }

    // Battle-layer point to map point.
    const eng::Point wh = DeviceWH::WH();
    // Taken from the landing point, not from the raised point where the sprite starts. Walk then
    // moves map point and sprite by the same amount.
    m_MapPos = Battlefield::Current().ToMapInSquadOrder(pos);

    // The first image: the go pose of the first direction's view, 50 above
    // the standing point for the drop.
    m_Direct = dir;
    // Directions double as view numbers 1 to 3. Right has no art of its own and borrows view 2,
    // mirrored below. A commander of class 3 in view 1 loads AA1_3_go0.png.
    const int view = dir == DIRECT_RIGHT ? 2 : dir;
    char file[32];
    std::snprintf(file, sizeof file, m_Category == UNIT_COMMANDER ? "AA%d_%d_go0.png" : "A%d_%d_go0.png", view,
                  m_Class);
    const eng::Point top(pos.x, pos.y + 50);
    const int opacity = m_Class == CLASS_HITMAN ? 100 : 255;  // a hitman starts in stealth
    // Must precede every MakeOnUnit call and CommanderMarkCreate, which hang their images on this
    // sprite.
    MakeUnitImage(file, top, opacity);
    eng::Sprite* unit = UnitSprite();
    if (dir == DIRECT_RIGHT) unit->setFlippedX(true);

    m_UnitState = UNIT_STATE_DROP;

    // The drop-in, then halted (the player's commander) or waiting for rescue.
    const e_UnitState landed = user == USER_PLAYER ? UNIT_STATE_HALT : UNIT_STATE_WAIT_RESCUE;
    // A unit waiting for rescue is not counted yet; RescueUnit adds it when it joins.
    if (user == USER_PLAYER) m_CountFunc->m_SquadCount += 1;
    // The callback holds a bare this, so the sequence must not outlive the unit.
    unit->runAction(eng::Sequence::create({m_AnimationManager->UnitDropAni(unit->getPosition()),
                                           eng::CallFunc::create([this, landed]() { SetUnitState(landed); })}));
    if (user == USER_PLAYER) {
        CommanderMarkCreate();
    } else {
        const int z = static_cast<int>(768 - pos.y);
        // The rope is also the sign that the unit still waits: RescueUnit does nothing once this
        // holder is empty.
        m_RopeImage = MakeOnUnit("effect_rope.png", eng::Point(0.5f, 0), 255, eng::Point(32, 0), z);
        m_HelpImage = MakeOnUnit("effect_help.png", eng::Point(0.5f, 0.5f), 255, eng::Point(32, 52), z);
        if (eng::Sprite* bubble = m_HelpImage->m_Sprite) bubble->runAction(m_AnimationManager->NotificationBounce(0));
        // Hidden until the unit is off screen; the unit manager places it.
        m_HelpArrow = new ImageDraw(m_Layer, "effect_help.png", eng::Point(0.5f, 0.5f), 0,
                                    eng::Point(wh.x / 2, wh.y / 2), 1000);
        // This marker hangs on the battle layer, not on the unit's sprite, so it does not move
        // along with the unit.
        if (eng::Sprite* marker = m_HelpArrow->m_Sprite) marker->runAction(m_AnimationManager->NotificationBounce(0));
    }

    // The hit-point bar, which fades out over the first frames.
    m_HpBackImage = MakeOnUnit("hp_background.png", eng::Point(0, 0.5f), 200, eng::Point(20, 52), 1);
    m_HpImage = MakeOnUnit("hp.png", eng::Point(0, 0.5f), 200, eng::Point(20, 52), 1);

    m_AniFrame = 0;
    m_ShotFrame = 0;
    // The same formula as in Walk, so the order does not jump at the first step: map y 300 gives
    // 448, and a lower unit gets a higher number.
    unit->setLocalZOrder(748 - static_cast<int>(m_MapPos.y));
}

// The unit's own image goes last because the others stand on its sprite. Some holders may already
// have been emptied by SetDestroyUnit.
Character::~Character() {
    m_HpImage.reset();
    m_HpBackImage.reset();
    m_RangeImage.reset();
    m_RopeImage.reset();
    m_HelpImage.reset();
    m_LevelImage.reset();
    // The short-lived images would leave with the unit sprite; their holders
    // are freed here.
    m_LevelFlash.reset();
    for (DrawHandle& letter : m_LvupLetters) letter.reset();
    m_UnitImage.reset();
}

eng::Sprite* Character::UnitSprite() const { return m_UnitImage.Sprite(); }

// The position is relative to the unit's sprite, so the image travels with it. The new object
// belongs to the caller, who must put it in a holder.
ImageDraw* Character::MakeOnUnit(const char* file, eng::Point anchor, int opacity, eng::Point position, int z) {
    assert(UnitSprite() && "the unit's images stand on its sprite");
    return new ImageDraw(UnitSprite(), file, anchor, opacity, position, z);
}

// Each picture lasts five updates in a cycle of four: m_AniFrame 17 gives 3, and 20 starts again
// at 0.
int Character::ArtFrame() const { return (m_AniFrame / 5) % 4; }

void Character::ShowArt(int view, int pose, int frame) {
    // facingView answers 0 to keep the current picture, and that request ends here.
    if (view < 1 || view > 3) return;
    int block = 0;
    if (m_Category == UNIT_COMMANDER && isClassOf(m_Class, kCommanderClasses))
        block = TextureSlot::kBlockAA;
    else if (m_Category == UNIT_SOLDIER && isClassOf(m_Class, kSoldierClasses))
        block = TextureSlot::kBlockA;
    else
        return;
    eng::Texture* texture = m_Textures->m_Texture[TextureSlot::UnitArt(block, m_Class, view, pose, frame)];
    eng::Sprite* unit = UnitSprite();
    // A picture that is not loaded leaves the previous one showing.
    if (texture && unit) unit->setTexture(texture);
}

// Gives the box as the table has it, laid out for a unit facing left or right. On false, range is
// left untouched, so callers check the result before using it.
bool Character::RowRange(eng::Point& range) const {
    if (m_Category == UNIT_COMMANDER && isClassOf(m_Class, kCommanderClasses)) {
        range = i_commanderinfo[m_Class - 1].range;
        return true;
    }
    if (m_Category == UNIT_SOLDIER && isClassOf(m_Class, kSoldierClasses)) {
        range = i_soldierinfo[m_Class - 1].range;
        return true;
    }
    return false;
}

// Holds the sprite only; the frame counters advance in UpdateUnit, whatever the sprite does.
void Character::PauseUnit() {
    if (eng::Sprite* unit = UnitSprite()) unit->pause();
}

void Character::ResumeUnit() {
    if (eng::Sprite* unit = UnitSprite()) unit->resume();
}

// Marks the unit as gone without deleting it, as DeathStep calls this from within the unit's own
// update. The unit sprite and hit-point bar stay until the destructor.
void Character::SetDestroyUnit() {
    DeleteUnitRangeImage();
    m_HelpArrow.reset();
    m_PoisonImage.reset();
    m_FireImage.reset();
    m_RopeImage.reset();
    m_HelpImage.reset();
    m_LevelImage.reset();
    m_Destroy = true;
}

// Setting a state also runs its entry work, even if the unit is already in it. SetDirectUnit
// writes m_UnitState directly when it wants a halted unit to go without that work.
void Character::SetUnitState(e_UnitState state) {
    m_UnitState = state;
    switch (state) {
    case UNIT_STATE_DYING:
        // DeathStep reads its phases off this counter: spin up to 39, fall up to 59, then fade.
        // Left running, a unit 300 frames old would skip straight to the fade.
        m_AniFrame = 0;  // the death timeline starts
        if (m_isUser == USER_PLAYER && m_CommanderMark.Sprite())
            m_CommanderMark.RunAction(m_AnimationManager->ScaleBtoS(0.3f, 0));
        break;
    case UNIT_STATE_ACTIVE:
    case UNIT_STATE_HALT: {
        m_HelpImage.reset();  // the thank-you bubble of a rescued unit
        m_FollowUser = true;

        // The range flash over the range box; a flash still fading is
        // replaced, not left behind.
        m_RangeImage.reset();
        eng::Sprite* unit = UnitSprite();
        m_RangeImage = MakeOnUnit("1pixel.png", eng::Point(0, 0.5f), 200, eng::Point(32, 32),
                                  static_cast<int>(unit->getPositionY() + 1));
        eng::Sprite* flash = m_RangeImage->m_Sprite;
        if (flash) flash->setColor(kRangeFlashColor);
        eng::Point row;
        const bool hasRow = RowRange(row);
        switch (m_Direct) {
        case DIRECT_DOWN:
        case DIRECT_UP:
            // Facing up or down turns the box on its side: a row of 120 by 60 becomes 60 by 120.
            if (hasRow) m_Range = eng::Point(row.y, row.x);
            break;
        case DIRECT_LEFT:
            if (hasRow) m_Range = row;
            break;
        default:
            break;
        }
        UnitGeometry::PlaceRangeFlash(flash, m_Direct);
        if (flash) {
            // The range serves directly as the scale factor, so the flash covers m_Range times the
            // size of its picture.
            flash->setScale(m_Range.x, m_Range.y);
            flash->runAction(eng::Sequence::create(
                {eng::FadeOut::create(1.5f), eng::CallFunc::create(this, &Character::DeleteUnitRangeImage)}));
        }
        // Only step 6 moves on, so units entering these states at other times leave the tutorial
        // alone.
        if (TutorialState == 6) TutorialState = 7;
        break;
    }
    default:
        break;
    }
}
