/*
 * Creates, pauses and tears down the shared state of a battle. The first get_instance call runs
 * the constructor, which takes the starting wave from m_WaveSelect and adds up the stored
 * commander levels, so the choice of wave must be made before it. After release_instance, the next
 * get_instance builds everything anew.
 */
#include "game/battle/director/CountFunc.h"

#include "engine/scene/Sprite.h"
#include "game/app/AppGlobals.h"
#include "game/data/DataManager.h"
#include "game/ui/AnimationManager.h"
#include "game/ui/ImageDraw.h"
#include "game/ui/ImageLoading.h"

CCountFunc* CCountFunc::instance = nullptr;

CCountFunc* CCountFunc::get_instance() {
    if (!instance) instance = new CCountFunc();
    return instance;
}

void CCountFunc::release_instance() {
    if (!instance) return;
    // Must come before the delete: the sprites live on in the battle layer, but the handles that
    // reach them go with the instance.
    instance->StopActions();
    delete instance;
    instance = nullptr;
}

// Every counter, timer and flag starts at 0 or false and every point at
// (0, 0), except the dog pack (1) and what the wave and the stored levels give.
CCountFunc::CCountFunc()
    : m_DataManager(nullptr),
      m_ImageLoading(nullptr),
      m_AnimationManager(nullptr),
      m_GameLayer(nullptr),
      m_PlayFrame(0),
      m_EnemySpawnOn(false),
      m_AllyTimer(0),
      m_EnemyTimer(0),
      m_AllyInterval(0),
      m_EnemyInterval(0),
      m_MaxAlly(0),
      m_MaxRescue(0),
      m_AllyCount(0),
      m_RescueCount(0),
      m_SquadCount(0),
      m_AllyTotal(0),
      m_RescueFlag{},
      m_CreateResult(0),
      m_CommanderLevelSum(0),
      m_BossKindUsed{},
      m_BossAlive(false),
      m_WaveUp(false),
      m_BossDirect(0),
      m_BossGuardLeft(0),
      m_BossGuardTimer(0),
      m_DogIdleTimer(0),
      m_DogBossTimer(0),
      m_DogPack(1),
      m_DogCount(0),
      m_Wave(0),
      m_MaxEnemy(0),
      m_BossKillNeed(0),
      m_BossKillCount(0),
      m_EnemyCount(0),
      m_TankTimer(0),
      m_TankFrame(0),
      m_PlaneGunFrame(0),
      m_PlaneTimer(0),
      m_BomberTimer(0),
      m_BombHit(false),
      m_WeatherKind(WEATHER_NONE),
      m_WindTimer(0),
      m_GameOver(false),
      m_CommanderChanged(false),
      m_BossAppear(false),
      m_BossClass(0) {
    m_ImageLoading = ImageLoading::get_instance();
    // Fetched before the level sum below, which reads through this pointer.
    m_DataManager = DataManager::get_instance();
    m_AnimationManager = AnimationManager::get_instance();

    // A copy: changing m_WaveSelect later does not move the wave of a battle already set up.
    m_Wave = m_WaveSelect;
    WaveInfoSetting(m_Wave);

    // Taken once, so levels stored later do not change it here. Land hazards need a sum of 10:
    // eight levels of 1 make 8 and give none, eight of 2 make 16 and allow them.
    for (int k = 0; k < 8; ++k) m_CommanderLevelSum += m_DataManager->CLVLoad(k);
}

CCountFunc::~CCountFunc() = default;

// Covers more than PauseCheck does, adding the weather, the vehicles and the bomb image of each
// strike, since an action on any of them could outlast this object.
void CCountFunc::StopActions() {
    // The loops visit free slots too, so these calls also go through empty handles.
    for (s_Stone& stone : m_Stone) stone.m_ObjectImage.StopActions();
    for (s_Weather& weather : m_Weather) weather.m_WeatherImage.StopActions();
    for (s_Vehicle& vehicle : m_Vehicle) {
        vehicle.m_VehicleImage.StopActions();
        vehicle.m_AlertImage.StopActions();
        vehicle.m_BombImage.StopActions();
    }
}

// Weather sprites, vehicle sprites and the frame timers are left alone: they
// only move while the scene's per-frame update runs.
void CCountFunc::PauseCheck() {
    for (s_Stone& stone : m_Stone) stone.m_ObjectImage.Pause();
    for (s_Vehicle& vehicle : m_Vehicle) vehicle.m_AlertImage.Pause();
    // Only the bomber drops a bomb, so the other two strikes' m_BombImage is passed over.
    m_Vehicle[VEHICLE_BOMBER].m_BombImage.Pause();
}

// Has to name the same sprites as PauseCheck, or one paused there would stay frozen.
void CCountFunc::ResumeCheck() {
    for (s_Stone& stone : m_Stone) stone.m_ObjectImage.Resume();
    for (s_Vehicle& vehicle : m_Vehicle) vehicle.m_AlertImage.Resume();
    m_Vehicle[VEHICLE_BOMBER].m_BombImage.Resume();
}
