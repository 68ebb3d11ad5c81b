// How an enemy fights and what its death does: the fire and heal cadence,
// the hitman boss's reveal, damage with the quests and the kill count
// towards the boss (the boss's own death raises the wave), the level-up at
// each wave-up, and the boss mark.
#include <cstdio>

#include "engine/action/Actions.h"
#include "engine/platform/Random.h"
#include "engine/scene/Sprite.h"
#include "game/app/GameSound.h"
#include "game/battle/director/CountFunc.h"
#include "game/battle/units/Enemy.h"
#include "game/battle/units/Projectiles.h"
#include "game/data/QuestData.h"
#include "game/ui/AnimationManager.h"
#include "game/ui/ImageDraw.h"

namespace {

// What killing an enemy is worth after a level-up, by category (boss,
// soldier, guard, dog), before the level's factor.
constexpr int kLvupScoreBase[4] = {100, 20, 50, 10};

}  // namespace

void Enemy::CShootBullet(eng::Point from, eng::Point to) {
    if (m_ShotFrame <= m_FireInterval) return;
    m_ShotFrame = 0;
    eng::Sprite* self = UnitSprite();
    const e_direction facing = m_Direct > DIRECT_RIGHT ? m_DetourDirect : m_Direct;
    auto* shot = new ProjectilesManager();
    shot->CreateProjectiles(m_Layer, from, to, TEAM_B, m_Class, m_Attack, facing, self ? self->getLocalZOrder() : 0);
    m_Projectiles.push_back(shot);

    // A hitman boss gives itself away with its shot and runs for it.
    if (m_Category == ENEMY_BOSS && m_Class == CLASS_HITMAN) {
        if (self) self->setOpacity(255);
        m_StealthTime = 180;
        m_Speed = m_BaseSpeed + m_BaseSpeed;
    }
}

bool Enemy::CHeal(bool found) {
    if (m_ShotFrame > m_FireInterval && found) {
        m_ShotFrame = 0;
        return true;
    }
    return false;
}

void Enemy::ShowHpBar() {
    m_HpBackImage.SetOpacity(255);
    if (eng::Sprite* bar = m_HpImage.Sprite()) {
        bar->setOpacity(255);
        bar->setScaleX(m_Hp / m_MaxHp);
    }
}

void Enemy::DamageUnit(int amount) {
    // The voice of every hit and heal: a woman's for the swat, scout and
    // medic, a man's for the rest (the dogs too).
    const int voice = eng::rand() % 2 + 1;
    char file[32];
    const bool girl = m_Class == CLASS_SWAT || m_Class == CLASS_SCOUT || m_Class == CLASS_MEDIC;
    std::snprintf(file, sizeof file, girl ? "girl%d.wav" : "man%d.wav", voice);
    GameSound::PlayEffect(file);

    // A dead enemy cannot die twice: a hit on its body books no second kill,
    // and a boss's raises no second wave.
    if (m_UnitState == UNIT_STATE_DYING) return;

    m_Hp -= static_cast<float>(amount);
    if (m_Hp <= 0) {
        QuestCountEnemyDeath(m_Class, m_Category == ENEMY_BOSS);
        m_Hp = 0;
        m_PoisonImage.reset();
        m_FireImage.reset();
        m_PanicImage.reset();
        m_PanicImage2.reset();
        SetUnitState(UNIT_STATE_DYING);
        switch (m_Category) {
        case ENEMY_SOLDIER:
        case ENEMY_DOG:
            // Kills call the boss; once enough are in, more count for nothing.
            if (m_CountFunc->m_BossKillNeed > m_CountFunc->m_BossKillCount) ++m_CountFunc->m_BossKillCount;
            break;
        case ENEMY_BOSS:
            m_CountFunc->WaveUp();
            break;
        default:  // a guard counts for nothing
            break;
        }
    } else if (m_Hp >= m_MaxHp) {
        m_Hp = m_MaxHp;
    }
    ShowHpBar();
}

void Enemy::RescueUnit() {}

void Enemy::LvupUnit() {
    // Every wave-up sets the level from the new wave; nothing accumulates.
    m_Level = 2 * m_CountFunc->m_Wave - 1;
    ApplyStats(m_Level, 1.0, kLvupScoreBase);
    m_Speed = RowSpeed();  // a revealed hitman boss slows down at once
    ShowHpBar();

    // "LEVEL UP" letter by letter, each 0.2 s after the one before; the last
    // takes them all off 1.7 s after the level-up. Letters of an earlier
    // level-up still showing make way for the new ones.
    RemoveLvupLetters();
    eng::Sprite* self = UnitSprite();
    if (!self) return;
    char file[32];
    for (int i = 0; i < 7; ++i) {
        std::snprintf(file, sizeof file, "effect_lvup_%d2.png", i + 1);
        const eng::Point at((i + 1) * 8.0f, 5);
        m_LvupLetters[i] = new ImageDraw(self, file, eng::Point(0.5f, 0.5f), 0, at, 1000);
        eng::Sprite* letter = m_LvupLetters[i]->m_Sprite;
        if (!letter) continue;
        letter->setScale(0.5f);
        if (i < 6)
            letter->runAction(m_AnimationManager->MoveUpandDown(0.2f * i, at));
        else
            letter->runAction(eng::Sequence::create({m_AnimationManager->MoveUpandDown(1.2f, at),
                                                     m_AnimationManager->DelayTime(0.3f),
                                                     eng::CallFunc::create([this]() { DeleteUnitRangeImage(); })}));
    }
}

void Enemy::RemoveLvupLetters() {
    for (DrawHandle& letter : m_LvupLetters) letter.reset();
}

void Enemy::CommanderMarkCreate() {
    eng::Sprite* self = UnitSprite();
    if (!self) return;
    m_CommanderMark = new ImageDraw(self, "icon_boss.png", eng::Point(0.5f, 0.5f), 255, eng::Point(32, 20), -1);
    if (eng::Sprite* mark = m_CommanderMark->m_Sprite) {
        mark->setScale(0);
        mark->runAction(m_AnimationManager->ScaleBtoS(0.3f, 1.0f));
    }
    m_CommanderMarkFlash =
        new ImageDraw(self, "icon_cmdwhite.png", eng::Point(0.5f, 0.5f), 255, eng::Point(32, 20), -1);
    if (eng::Sprite* flash = m_CommanderMarkFlash->m_Sprite) {
        flash->setScale(0);
        flash->runAction(eng::Sequence::create({m_AnimationManager->ScaleBtoS(0.3f, 1.0f),
                                                m_AnimationManager->ScaleBtoSFadeOut(0.3f, 1.5f),
                                                eng::CallFunc::create([this]() { DeleteCaptainEffectImage(); })}));
    }
}

void Enemy::DeleteUnitRangeImage() {
    m_RangeImage.reset();
    RemoveLvupLetters();
}

void Enemy::DeleteCaptainEffectImage() { m_CommanderMarkFlash.reset(); }
