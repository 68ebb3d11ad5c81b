// An enemy's construction at the wave's level, its parachute drop, pause and
// resume, its states and the end of its death.
#include "game/battle/units/Enemy.h"

#include <cstdio>

#include "engine/action/Actions.h"
#include "engine/platform/Log.h"
#include "engine/scene/Sprite.h"
#include "game/battle/director/Battlefield.h"
#include "game/battle/director/CountFunc.h"
#include "game/battle/units/UnitGeometry.h"
#include "game/data/DataManager.h"
#include "game/data/UnitInfo.h"
#include "game/scenes/battle/BattleGlobals.h"
#include "game/ui/AnimationManager.h"
#include "game/ui/ImageDraw.h"
#include "game/ui/ImageLoading.h"

namespace {

// What killing an enemy is worth at its construction, by category (boss,
// soldier, guard, dog), before the level's factor.
constexpr int kBuildScoreBase[4] = {300, 30, 100, 10};

}  // namespace

Enemy::Enemy(void* layer, e_direction dir, eng::Point pos, int kind, e_isUser user, int level)
    : m_DataManager(nullptr), m_Textures(nullptr), m_CountFunc(nullptr), m_AniFrame(0), m_ShotFrame(0) {
    for (DrawHandle& letter : m_LvupLetters) letter = nullptr;
    m_Layer = static_cast<eng::Node*>(layer);
    m_Textures = ImageLoading::get_instance();
    m_DataManager = DataManager::get_instance();
    m_CountFunc = CCountFunc::get_instance();
    m_Team = TEAM_B;
    m_Category = UnitKindCategory(TEAM_B, kind);
    m_Class = UnitKindClass(kind);
    m_isUser = user;
    m_Level = level;
    // A kind outside the stat table never comes onto the field: no stats,
    // no images, and a drop that never ends, so it never acts, is never hit
    // and never counts as a kill.
    if (!KindInStatTable(kind)) {
        eng::logDebug("Enemy: kind %d is outside the stat table; refused", kind);
        m_UnitState = UNIT_STATE_DROP;
        return;
    }

    // Stats of the wave's level, and what the kill is worth.
    m_FireInterval = m_Category == ENEMY_BOSS ? i_enemycommanderinfo[m_Class - 1].fireInterval
                                              : i_enemysoldierinfo[m_Class - 1].fireInterval;
    m_Speed = m_BaseSpeed = RowSpeed();
    m_Range = RowRange();
    ApplyStats(level, 0.8, kBuildScoreBase);

    // The landing point on the map; the sprite starts 200 points above it.
    m_MapPos = Battlefield::Current().ToMap(pos);

    m_Direct = dir;
    const int view = dir == DIRECT_RIGHT ? 2 : static_cast<int>(dir);
    char file[64];
    if (m_Category == ENEMY_BOSS)
        std::snprintf(file, sizeof file, "BB%d_%d_go0.png", view, m_Class);
    else if (m_Category == ENEMY_DOG)
        std::snprintf(file, sizeof file, "D%d_%d_go0.png", view, m_Class - 6);
    else
        std::snprintf(file, sizeof file, "B%d_%d_go0.png", view, m_Class);

    m_UnitState = UNIT_STATE_DROP;

    MakeUnitImage(file, eng::Point(pos.x, pos.y + 200), 255);
    eng::Sprite* self = UnitSprite();
    if (self) {
        if (dir == DIRECT_RIGHT) self->setFlippedX(true);
        // A hitman boss comes hidden and shows itself only when it fires.
        if (m_Category == ENEMY_BOSS && m_Class == CLASS_HITMAN) self->setOpacity(100);
    }
    if (m_Category == ENEMY_BOSS) CommanderMarkCreate();

    if (self) {
        m_ParachuteImage =
            new ImageDraw(self, "effect_parachute.png", eng::Point(0.5f, 0), 255, eng::Point(32, 40), 768);

        // The shadow waits on the landing point, 200 points below the
        // falling unit, and shrinks and darkens as the unit comes down; it
        // rises as fast as its parent falls, so it stays on the ground.
        m_ShadowImage = new ImageDraw(self, "effect_shadow.png", eng::Point(0.5f, 0.5f), 100, eng::Point(32, -183),
                                      static_cast<int>(self->getPositionY() - 1));
        if (eng::Sprite* shadow = m_ShadowImage->m_Sprite) {
            shadow->setScale(3.0f);
            shadow->runAction(eng::Spawn::create({m_AnimationManager->ScaleBtoS(2.0f, 1.3f), eng::FadeIn::create(1.0f)}));
            shadow->runAction(m_AnimationManager->UnitParaAni(eng::Point(32, -183), 2));
        }

        // The drop: 2.5 s down to the landing point, then the enemy fights.
        self->runAction(eng::Sequence::create({m_AnimationManager->UnitParaAni(self->getPosition(), 1),
                                               eng::CallFunc::create([this]() { SetUnitState(UNIT_STATE_ACTIVE); })}));

        m_HpBackImage = new ImageDraw(self, "hp_background.png", eng::Point(0, 0.5f), 255, eng::Point(20, 52), 1);
        m_HpImage = new ImageDraw(self, "hp_red.png", eng::Point(0, 0.5f), 255, eng::Point(20, 52), 1);
    }

    m_AniFrame = 0;
    m_ShotFrame = 0;
    if (self) self->setLocalZOrder(748 - static_cast<int>(m_MapPos.y));
}

Enemy::~Enemy() {
    m_RangeImage.reset();
    m_HpBackImage.reset();
    m_HpImage.reset();
    m_ParachuteImage.reset();
    m_ShadowImage.reset();
    RemoveLvupLetters();
    // The unit part takes the other marks off and then the unit sprite, so
    // that no holder is left pointing into a sprite already gone.
}

bool Enemy::KindInStatTable(int kind) {
    const int category = kind / 10;
    const int unitClass = kind % 10;
    return category >= ENEMY_BOSS && category <= ENEMY_DOG && unitClass >= 1 && unitClass <= 8;
}

eng::Sprite* Enemy::UnitSprite() const { return m_UnitImage.Sprite(); }

int Enemy::ArtBlock() const { return m_Category == ENEMY_BOSS ? TextureSlot::kBlockBB : TextureSlot::kBlockB; }

void Enemy::ShowArt(int block, int view, int pose, int frame) {
    eng::Sprite* self = UnitSprite();
    if (!self || view < 1 || view > 3) return;
    // A slot not loaded leaves the art as it is rather than blanking it.
    if (eng::Texture* texture = m_Textures->m_Texture[TextureSlot::UnitArt(block, m_Class, view, pose, frame)])
        self->setTexture(texture);
}

eng::Point Enemy::RowRange() const {
    if (m_Category == ENEMY_BOSS) return i_enemycommanderinfo[m_Class - 1].range;
    return i_enemysoldierinfo[m_Class - 1].range;
}

float Enemy::RowSpeed() const {
    const float speed =
        m_Category == ENEMY_BOSS ? i_enemycommanderinfo[m_Class - 1].speed : i_enemysoldierinfo[m_Class - 1].speed;
    return static_cast<float>(speed / 100.0);
}

void Enemy::ApplyStats(int level, double first, const int scoreBase[4]) {
    double hp, attack;
    if (m_Category == ENEMY_BOSS) {
        hp = i_enemycommanderinfo[m_Class - 1].hp;
        attack = i_enemycommanderinfo[m_Class - 1].attack;
    } else {
        hp = i_enemysoldierinfo[m_Class - 1].hp;
        attack = i_enemysoldierinfo[m_Class - 1].attack;
    }
    if (m_Category != ENEMY_DOG) {
        const double step = m_Category == ENEMY_BOSS ? 0.1 : 0.05;
        hp = hp * first + hp * step * (level - 1);
        attack = attack * first + attack * step * (level - 1);
    }
    m_MaxHp = m_Hp = static_cast<float>(hp);
    m_Attack = static_cast<float>(attack);
    m_KillScore = static_cast<int>((level * 0.2 + 1.0) * scoreBase[m_Category]);
}

void Enemy::PauseUnit() {
    m_ShadowImage.Pause();
    if (eng::Sprite* self = UnitSprite()) self->pause();
}

void Enemy::ResumeUnit() {
    m_ShadowImage.Resume();
    if (eng::Sprite* self = UnitSprite()) self->resume();
}

void Enemy::SetDestroyUnit() {
    m_Destroy = true;
    DeleteUnitRangeImage();
}

void Enemy::SetUnitState(e_UnitState state) {
    // Whatever comes next, the drop is over.
    m_ShadowImage.reset();
    m_ParachuteImage.reset();
    m_UnitState = state;
    eng::Sprite* self = UnitSprite();

    switch (state) {
    case UNIT_STATE_PANIC:
        m_NoticeImage.reset();
        m_AniFrame = 0;
        if (!self) break;
        m_PanicImage = new ImageDraw(self, "effect_panic.png", eng::Point(0.5f, 0.5f), 255, eng::Point(25, 52), 768);
        if (eng::Sprite* mark = m_PanicImage.Sprite())
            mark->runAction(m_AnimationManager->MovePatrol(mark->getPosition(), 1));
        m_PanicImage2 =
            new ImageDraw(self, "effect_panic2.png", eng::Point(0.5f, 0.5f), 255, eng::Point(39, 58), 768);
        if (eng::Sprite* mark = m_PanicImage2.Sprite())
            mark->runAction(m_AnimationManager->MovePatrol(mark->getPosition(), 2));
        break;

    case UNIT_STATE_DYING:
        m_AniFrame = 0;
        break;

    case UNIT_STATE_ACTIVE: {
        if (m_Category == ENEMY_DOG) break;
        if (self) {
            // The flash of an earlier activation (a panic's end) makes way
            // for the new one instead of staying behind on the unit.
            m_RangeImage.reset();
            m_RangeImage = new ImageDraw(self, "1pixel.png", eng::Point(0, 0.5f), 200, eng::Point(32, 32), 1);
            m_RangeImage.SetColor(eng::Color3B(255, 0, 0));
        }
        if (m_Category == ENEMY_BOSS) m_CountFunc->m_BossAppear = true;

        const eng::Point row = RowRange();
        eng::Sprite* flash = m_RangeImage.Sprite();
        switch (m_Direct) {
        case DIRECT_DOWN:
        case DIRECT_UP:
            m_Range = eng::Point(row.y, row.x);
            break;
        case DIRECT_LEFT:
        case DIRECT_RIGHT:
            m_Range = row;
            break;
        default:
            break;
        }
        UnitGeometry::PlaceRangeFlash(flash, m_Direct);
        if (flash) {
            flash->setScale(m_Range.x, m_Range.y);
            flash->runAction(eng::Sequence::create(
                {eng::FadeOut::create(1.5f), eng::CallFunc::create([this]() { DeleteUnitRangeImage(); })}));
        }
        if (TutorialState == 9) TutorialState = 10;
        break;
    }

    default:
        break;
    }
}
