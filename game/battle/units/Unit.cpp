#include "game/battle/units/Unit.h"

#include "engine/platform/Log.h"
#include "engine/scene/Sprite.h"
#include "game/ui/AnimationManager.h"
#include "game/ui/ImageDraw.h"
#include "game/ui/ImageLoading.h"

void CUnit::MakeUnitImage(const char* file, eng::Point at, int opacity) {
    m_UnitImage = new ImageDraw(m_Layer, file, eng::Point(0.5f, 0), opacity, at, 0);
    if (m_UnitImage->m_Sprite || !m_Layer) return;
    eng::logDebug("no art %s; the unit is drawn empty", file);
    eng::Sprite* empty = eng::Sprite::create();
    empty->setAnchorPoint(eng::Point(0.5f, 0));
    empty->setPosition(at);
    empty->setOpacity(static_cast<uint8_t>(opacity));
    m_Layer->addChild(empty, 0);
    m_UnitImage->m_Sprite = empty;
    m_UnitImage->m_Parent = m_Layer;
}

CUnit::CUnit()
    : m_Layer(nullptr),
      m_Team(TEAM_A),
      m_isUser(USER_PLAYER),
      m_Destroy(false),
      m_FollowUser(false),
      m_UnitState(UNIT_STATE_ACTIVE),
      m_Direct(DIRECT_NONE),
      m_DetourDirect(DIRECT_NONE),
      m_Range(0, 0),
      m_MapPos(0, 0),
      m_Category(0),
      m_Class(0),
      m_Level(0),
      m_Exp(0),
      m_KillScore(0),
      m_MaxHp(0),
      m_Hp(0),
      m_Attack(0),
      m_FireInterval(0),
      m_Speed(0),
      m_BaseSpeed(0),
      m_InCover(0),
      m_PoisonTime(0),
      m_BurnTime(0),
      m_BurnDamage(0),
      m_WeatherTime(60),
      m_MaxAlly(0),
      m_MaxRescue(0),
      m_AnimationManager(AnimationManager::get_instance()),
      m_ImageLoading(ImageLoading::get_instance()),
      m_UnitImage(nullptr),
      m_HpBackImage(nullptr),
      m_HpImage(nullptr),
      m_RangeImage(nullptr),
      m_ParachuteImage(nullptr),
      m_ShadowImage(nullptr),
      m_CommanderMark(nullptr),
      m_CommanderMarkFlash(nullptr),
      m_HelpArrow(nullptr),
      m_NoticeImage(nullptr),
      m_PanicImage(nullptr),
      m_PanicImage2(nullptr),
      m_PoisonImage(nullptr),
      m_FireImage(nullptr),
      m_ProtectTime(0),
      m_StealthTime(0) {}

CUnit::~CUnit() {
    // The shots themselves are the unit manager's to delete.
    m_Projectiles.clear();
    // Each image leaves through its own handle, so one the subclass already
    // took off (an empty handle) or one that never loaded is not touched again.
    m_RangeImage.reset();
    m_ParachuteImage.reset();
    m_ShadowImage.reset();
    m_HpBackImage.reset();
    m_HpImage.reset();
    // The marks that would otherwise go with the unit sprite leave here too,
    // so that their holders are freed; the help marker stands on the battle
    // layer and would stay behind.
    m_HelpArrow.reset();
    m_NoticeImage.reset();
    m_PanicImage.reset();
    m_PanicImage2.reset();
    m_PoisonImage.reset();
    m_FireImage.reset();
    m_CommanderMark.reset();
    m_CommanderMarkFlash.reset();
    m_UnitImage.reset();
}
