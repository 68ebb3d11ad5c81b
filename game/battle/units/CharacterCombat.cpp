// Player-side units: firing and healing cadence, damage, rescue, level-up and
// the commander mark.
#include <cstdio>

#include "engine/action/Actions.h"
#include "engine/platform/Random.h"
#include "engine/scene/Sprite.h"
#include "game/app/AppGlobals.h"
#include "game/app/GameSound.h"
#include "game/battle/director/CountFunc.h"
#include "game/battle/units/Character.h"
#include "game/battle/units/Projectiles.h"
#include "game/data/QuestData.h"
#include "game/data/UnitInfo.h"
#include "game/ui/AnimationManager.h"
#include "game/ui/ImageDraw.h"
#include "game/ui/ImageLoading.h"

namespace {

// The level after 9, shown with badge 10.
constexpr int kTopLevel = 15;

// The least experience of levels 1-9 and the top level: the medic's (gained
// by healing) and everybody else's (gained by kills).
constexpr int kMedicExp[10] = {14, 35, 70, 126, 210, 336, 511, 735, 1015, 1365};
constexpr int kSoldierExp[10] = {80, 212, 452, 868, 1540, 2620, 4220, 6396, 9276, 13076};

int levelOfExp(int unitClass, int exp) {
    const int* table = unitClass == CLASS_MEDIC ? kMedicExp : kSoldierExp;
    int level = 0;
    for (int i = 0; i < 10; ++i)
        if (exp >= table[i]) level = i == 9 ? kTopLevel : i + 1;
    return level;
}

// The wing flash of a level.
const char* wingFlash(int level) {
    switch (level) {
    case 4:
    case 7:
        return "lv_w1.png";
    case 2:
    case 5:
    case 8:
        return "lv_w2.png";
    case 3:
    case 6:
    case 9:
        return "lv_w3.png";
    default:
        return "lv_w4.png";  // 1 and the top level
    }
}

// The experience a rescued unit starts with, by the battle's bonus and the
// wave it started at; -1 for none.
int rescueStartExp(int unitClass, int bonus, int startWave) {
    static constexpr int kBonus6[2][3] = {{1540, 2620, 6396}, {210, 336, 735}};
    static constexpr int kBonus7[2][3] = {{452, 868, 2620}, {70, 126, 336}};
    static constexpr int kPlain[2][3] = {{-1, 212, 868}, {-1, 35, 126}};
    const int column = startWave == 10 ? 1 : startWave == 20 ? 2 : 0;
    const int medic = unitClass == CLASS_MEDIC ? 1 : 0;
    if (bonus == 6) return kBonus6[medic][column];
    if (bonus == 7) return kBonus7[medic][column];
    return kPlain[medic][column];
}

}  // namespace

void Character::CShootBullet(eng::Point from, eng::Point to) {
    if (!(m_FireInterval < m_ShotFrame)) return;
    m_ShotFrame = 0;
    const e_direction facing = m_Direct >= DIRECT_DOWN && m_Direct <= DIRECT_RIGHT ? m_Direct : m_DetourDirect;
    auto* shot = new ProjectilesManager();
    shot->CreateProjectiles(m_Layer, from, to, TEAM_A, m_Class, m_Attack, facing, UnitSprite()->getLocalZOrder());
    m_Projectiles.push_back(shot);
    if (m_Class == CLASS_HITMAN) {
        // Out of stealth at once, and off at double speed for a while.
        UnitSprite()->setOpacity(255);
        m_StealthTime = 180;
        m_Speed = 2 * m_BaseSpeed;
    }
}

bool Character::CHeal(bool found) {
    if (!found || !(m_FireInterval < m_ShotFrame)) return false;
    m_ShotFrame = 0;
    return true;
}

void Character::DamageUnit(int amount) {
    // The voice is drawn whether or not it is heard, so that a battle's
    // random numbers do not depend on the sound switch.
    const int voice = eng::rand() % 2 + 1;
    const bool girl = m_Class == CLASS_SWAT || m_Class == CLASS_SCOUT || m_Class == CLASS_MEDIC;
    char file[16];
    std::snprintf(file, sizeof file, girl ? "girl%d.wav" : "man%d.wav", voice);
    GameSound::PlayEffect(file);

    // A unit already dying is not killed a second time.
    if (m_UnitState == UNIT_STATE_DYING) return;

    m_Hp = m_Hp - static_cast<float>(amount);
    if (m_Hp <= 0) {
        m_PoisonImage.reset();
        m_FireImage.reset();
        m_Hp = 0;
        SetUnitState(UNIT_STATE_DYING);
    } else if (m_Hp >= m_MaxHp) {
        m_Hp = m_MaxHp;
    }
    ShowHpBar();
}

void Character::ShowHpBar() {
    m_HpBackImage.SetOpacity(255);
    if (eng::Sprite* bar = m_HpImage.Sprite()) {
        bar->setOpacity(255);
        bar->setScaleX(m_MaxHp > 0 ? m_Hp / m_MaxHp : 0);
    }
}

void Character::RescueUnit() {
    if (!m_RopeImage) return;  // no longer waiting

    QuestCountRescue(m_Class);
    const int cheer = eng::rand() % 3 + 1;  // drawn whether or not it is heard
    char file[16];
    std::snprintf(file, sizeof file, "cool%d.wav", cheer);
    GameSound::PlayEffect(file);

    m_HelpArrow.reset();
    m_RopeImage.reset();
    m_HelpImage.reset();
    m_CountFunc->m_SquadCount += 1;

    eng::Sprite* unit = UnitSprite();
    m_HelpImage = MakeOnUnit("effect_Thx.png", eng::Point(0.5f, 0.5f), 255, eng::Point(32, 52),
                             static_cast<int>(unit->getPositionY() + 1));
    if (eng::Sprite* thanks = m_HelpImage->m_Sprite) thanks->runAction(m_AnimationManager->NotificationBounce(0));
    unit->runAction(eng::Sequence::create(
        {eng::DelayTime::create(1.0f), eng::CallFunc::create([this]() { SetUnitState(UNIT_STATE_ACTIVE); })}));

    const int exp = rescueStartExp(m_Class, d_bestconditionKind, m_WaveSelect);
    if (exp >= 0) {
        m_Exp = exp;
        LvupUnit();
    }
}

void Character::LvupUnit() {
    // A unit that is dying or gone takes no level (a shot of its own may
    // still kill after it fell).
    if (m_UnitState == UNIT_STATE_DYING || m_Destroy) return;
    const int level = levelOfExp(m_Class, m_Exp);
    if (level == m_Level || m_Category != UNIT_SOLDIER || level == 0) return;
    if (m_Class < 1 || m_Class > 6) return;  // no soldier row
    m_Level = level;

    // The badge of the new level pops up.
    if (!m_LevelImage) m_LevelImage = MakeOnUnit("lv_1.png", eng::Point(0.5f, 0.5f), 255, eng::Point(42, 22), 1);
    if (eng::Sprite* badge = m_LevelImage->m_Sprite) {
        const int shown = level == kTopLevel ? 10 : level;
        if (eng::Texture* texture = m_Textures->m_Texture[TextureSlot::LevelBadge(shown)]) badge->setTexture(texture);
        badge->setScale(0);
        badge->runAction(m_AnimationManager->ScaleBtoS(0.3f, 1));
    }

    // The wing flash; one still showing from an earlier level-up goes first.
    m_LevelFlash.reset();
    m_LevelFlash = MakeOnUnit(wingFlash(level), eng::Point(0.5f, 0.5f), 255, eng::Point(42, 22), 1);
    if (eng::Sprite* wing = m_LevelFlash->m_Sprite) {
        wing->setScale(0);
        wing->runAction(eng::Sequence::create({m_AnimationManager->ScaleBtoS(0.3f, 1),
                                               m_AnimationManager->ScaleBtoSFadeOut(0.3f, 1.5f),
                                               eng::CallFunc::create(this, &Character::DeleteCaptainEffectImage)}));
    }

    // Stats of the level, in place of the current ones; a level-up heals.
    const info_SoldierUnit& row = i_soldierinfo[m_Class - 1];
    const double hp = row.hp;
    const double attack = row.attack;
    const double speed = row.speed / 100.0;
    m_MaxHp = static_cast<float>(hp + hp * 0.05 * level);
    m_Hp = m_MaxHp;
    m_Attack = static_cast<float>(attack + attack * 0.05 * level);
    m_Speed = m_BaseSpeed = static_cast<float>(speed + speed * 0.02 * level);
    ShowHpBar();

    // LEVEL UP, letter by letter, unless a set is still showing.
    if (!m_LvupLetters[0]) {
        for (DrawHandle& letter : m_LvupLetters) letter.reset();  // what is left of a broken set
        for (int i = 1; i <= kLvupLetters; ++i) {
            char file[32];
            std::snprintf(file, sizeof file, "effect_lvup_%d.png", i);
            const eng::Point at(8.0f * i, 5);
            DrawHandle& letter = m_LvupLetters[i - 1];
            letter = MakeOnUnit(file, eng::Point(0.5f, 0.5f), 0, at, 1000);
            eng::Sprite* sprite = letter->m_Sprite;
            if (!sprite) continue;
            sprite->setScale(0.5f);
            eng::ActionInterval* hop = m_AnimationManager->MoveUpandDown((i - 1) * 0.2f, at);
            if (i < kLvupLetters) {
                sprite->runAction(hop);
                continue;
            }
            // The last letter's end takes the whole set off, and a range flash with it.
            sprite->runAction(eng::Sequence::create({hop, m_AnimationManager->DelayTime(0.3f),
                                                     eng::CallFunc::create(this, &Character::DeleteUnitRangeImage)}));
        }
    }
}

void Character::CommanderMarkCreate() {
    // A mark already under the unit is replaced, not doubled.
    m_CommanderMark.reset();
    m_CommanderMarkFlash.reset();
    m_CommanderMark = MakeOnUnit("icon_cmd.png", eng::Point(0.5f, 0.5f), 255, eng::Point(32, 20), -1);
    if (eng::Sprite* mark = m_CommanderMark->m_Sprite) {
        mark->setScale(0);
        mark->runAction(m_AnimationManager->ScaleBtoS(0.3f, 1));
    }
    m_CommanderMarkFlash = MakeOnUnit("icon_cmdwhite.png", eng::Point(0.5f, 0.5f), 255, eng::Point(32, 20), -1);
    if (eng::Sprite* flash = m_CommanderMarkFlash->m_Sprite) {
        flash->setScale(0);
        flash->runAction(eng::Sequence::create({m_AnimationManager->ScaleBtoS(0.3f, 1),
                                                m_AnimationManager->ScaleBtoSFadeOut(0.3f, 1.5f),
                                                eng::CallFunc::create(this, &Character::DeleteCaptainEffectImage)}));
    }
}

void Character::DeleteUnitRangeImage() {
    m_RangeImage.reset();
    for (DrawHandle& letter : m_LvupLetters) letter.reset();
}

void Character::DeleteCaptainEffectImage() {
    m_CommanderMarkFlash.reset();
    m_LevelFlash.reset();
}
