// The battle's frame loop and the changes of scene state it shares with the
// battle's input: the pause, the resume and the continue.
#include <cassert>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/action/Basic.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/platform/Random.h"
#include "engine/scene/Director.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/scene/Sprite.h"
#include "game/app/AppGlobals.h"
#include "game/battle/director/CountFunc.h"
#include "game/battle/effects/CEffectManager.h"
#include "game/battle/units/Character.h"
#include "game/battle/units/Enemy.h"
#include "game/battle/units/UnitManager.h"
#include "game/data/DataManager.h"
#include "game/scenes/battle/BattleGlobals.h"
#include "game/scenes/battle/InGameInterface.h"
#include "game/scenes/battle/InGameScene.h"
#include "game/ui/ImageDraw.h"

using eng::Point;

namespace {

eng::EventDispatcher* Dispatcher() { return eng::Director::getInstance()->getEventDispatcher(); }

// Seconds from a game over to the return of input.
constexpr float kGameOverInputDelaySec = 2.0f;

// Frames between two turns of the dogs and of the bosses.
constexpr int kDogSteerFrames = 60;
constexpr int kBossSteerFrames = 120;
// Frames between two refreshes of the squad counter.
constexpr int kSquadCounterFrames = 60;

// The review counter at which the result screen asks for a review, and the
// value that marks the question asked.
constexpr int kReviewAsk = 5;
constexpr int kReviewAsked = 6;

// A continue: frames of protection, the new commander's opacity until they
// end, and the ally decisions it asks for at once.
constexpr int kContinueProtectFrames = 600;
constexpr uint8_t kProtectedOpacity = 150;
constexpr int kContinueAllyCalls = 3;
constexpr int kAllyTimerPastAnyInterval = 100000;

// Only a sprite at exactly 255 can be hit; 254 and 100 shield a unit while
// it blinks.
constexpr uint8_t kHittable = 255;
constexpr uint8_t kShieldBright = 254;
constexpr uint8_t kShieldDim = 100;

eng::Sprite* UnitSprite(CUnit* unit) { return unit->m_UnitImage.Sprite(); }

void SetUnitOpacity(CUnit* unit, uint8_t opacity) {
    if (eng::Sprite* sprite = UnitSprite(unit)) sprite->setOpacity(opacity);
}

// The blink of the last 61 frames of a countdown: at 61, 41 and 21 frames
// left the first opacity, at 51, 31 and 11 the second; other counts keep
// the opacity as it is. False for those.
bool BlinkOpacity(int left, uint8_t first, uint8_t second, uint8_t& out) {
    switch (left) {
    case 61:
    case 41:
    case 21:
        out = first;
        return true;
    case 51:
    case 31:
    case 11:
        out = second;
        return true;
    default:
        return false;
    }
}

e_direction RandomDirection() { return static_cast<e_direction>(eng::rand() % 4 + 1); }

}  // namespace

// --- the frame loop ------------------------------------------------------------------

void InGameScene::callEveryFrame(float) {
    assert(m_UnitManager && m_EffectManager && m_CountFunc && m_Interface &&
           "the battle's managers and its HUD live as long as its frame loop");
    if (!m_UnitManager || !m_EffectManager || !m_CountFunc || !m_Interface) return;

    // 1. The app went to the background: a battle that is starting or in
    // play pauses; in any other state the flag is only cleared.
    if (b_homebutton) {
        b_homebutton = false;
        if (m_GameState == GAME_READY || m_GameState == GAME_PLAY) PauseBattle();
    }

    // 2.
    switch (m_GameState) {
    case GAME_READY:
        // The drop-ins play; nothing spawns, the camera stays.
        m_UnitManager->UpdateCheck();
        m_CountFunc->updateLandAnimation();
        m_CountFunc->UpdateWeather();
        break;
    case GAME_PLAY:
        if (TutorialState == TUTO_NONE)
            PlayFrame();
        else
            TutorialFrame();
        break;
    case GAME_BOSS_SCROLL_IN:
        BossScrollIn();
        break;
    case GAME_BOSS_SCROLL_OUT:
        BossScrollOut();
        break;
    case GAME_CHANGE_COMMANDER:
        ChangeCommanderScroll();
        break;
    case GAME_RESULT:
    case GAME_REVIEW:
        ResultFrame();
        break;
    default:
        // GAME_PAUSE, GAME_HOWTOPLAY, GAME_BOSS_SHOW: nothing.
        break;
    }
}

void InGameScene::PlayFrame() {
    CCountFunc* battle = m_CountFunc;
    InGameInterface* hud = m_Interface;
    std::vector<CUnit*>& units = m_UnitManager->m_UnitList;

    // a.
    battle->m_PlayFrame += 1;
    if (battle->m_PlayFrame % kSquadCounterFrames == 0) hud->SetAlly(battle->m_SquadCount);
    // b.
    for (size_t i = 0; i < units.size(); ++i) CountDownCover(units[i]);
    // c.
    const int ally = battle->allyCreate();
    battle->m_CreateResult = ally;
    CreateAlly(ally);
    // d.
    battle->updateLandAnimation();
    battle->UpdateWeather();
    // e. The wind turns when its timer runs out; slot 0 rolls the new wind.
    if (battle->m_WeatherKind == WEATHER_WIND && battle->m_WindTimer <= 0) {
        for (int j = 0; j < 4; ++j) battle->SetWindWeather(j);
        hud->updateWindDirec(battle->m_Weather[0].m_Drift);
    }
    // f. The ground vehicle's and the plane's arrows stay on the screen edge
    // while the strike is off screen; the bomber has none.
    battle->Createvehicle();
    for (int v = VEHICLE_GROUND; v <= VEHICLE_PLANE; ++v) {
        if (!battle->m_Vehicle[v].m_AlertImage) continue;
        for (size_t i = 0; i < units.size(); ++i) {
            CUnit* unit = units[i];
            eng::Sprite* sprite = UnitSprite(unit);
            if (unit->m_isUser != USER_PLAYER || !sprite) continue;
            battle->vehiclePosArrow(sprite->getPosition(), unit->m_MapPos, v);
        }
    }
    // g. From the squad's first rescue on.
    if (battle->m_EnemySpawnOn) CreateEnemies();
    // h.
    BossFrame();
    // i.
    WaveUpFrame();
    // j.
    m_UnitManager->UpdateCheck();
    m_EffectManager->UpdateCheck();
    hud->KillComboCheck();
    // k.
    CameraFollow();
    // l.
    m_UnitManager->DestoryCheck(this, hud);
    m_EffectManager->DestoryCheck(this);

    // m, n, o: each flag is tested, with no else; when two come in one frame
    // the later one's state stands.
    bool held = false;  // units, effects and battle state were paused in this frame
    // m.
    if (battle->m_CommanderChanged) {
        battle->m_CommanderChanged = false;
        PauseUnitsEffectsState();
        held = true;
        hud->CreateChangeCommander();
        m_GameState = GAME_CHANGE_COMMANDER;
    }
    // n.
    if (battle->m_BossAppear) {
        battle->m_BossAppear = false;
        PauseUnitsEffectsState();
        held = true;
        m_GameState = GAME_BOSS_SCROLL_IN;
        BossPanSetting();
    }
    // o.
    if (battle->m_GameOver) {
        battle->m_GameOver = false;
        // The result screen lets the dying finish and the effects play out,
        // and a continue plays on from it: what a pan of this same frame held
        // runs on again.
        if (held) ResumeUnitsEffectsState();
        m_GameState = GAME_RESULT;
        DataManager* data = DataManager::get_instance();
        if (data->ReviewLoad() == kReviewAsk) {
            // The review request, opened by the result screen at this count,
            // is shown once.
            m_GameState = GAME_REVIEW;
            data->ReviewSave(kReviewAsked);
        }
        Dispatcher()->setEnabled(false);
        SequenceNode()->runAction(
            eng::Sequence::create({eng::DelayTime::create(kGameOverInputDelaySec),
                                   eng::CallFunc::create(this, &InGameScene::GameStartTouchEnable)}));
    }
}

void InGameScene::TutorialFrame() {
    m_UnitManager->UpdateCheck();
    m_EffectManager->UpdateCheck();
    TutorialCameraFollow();
    m_UnitManager->DestoryCheck(this, m_Interface);
    m_EffectManager->DestoryCheck(this);
    TutorialCheck();
}

void InGameScene::ResultFrame() {
    m_UnitManager->UpdateCheck();
    m_EffectManager->UpdateCheck();
    m_UnitManager->DestoryCheck(this, m_Interface);
    m_EffectManager->DestoryCheck(this);
}

// The opacity carries both states: protection (after a continue) blinks
// 254 / 100 and ends at 255, hittable; a hitman's time in sight after a
// shot blinks 100 / 254 and ends hidden again at 100, at its normal speed.
void InGameScene::CountDownCover(CUnit* unit) {
    uint8_t opacity = 0;
    if (unit->m_ProtectTime > 0) {
        unit->m_ProtectTime -= 1;
        if (unit->m_ProtectTime <= 0)
            SetUnitOpacity(unit, kHittable);
        else if (BlinkOpacity(unit->m_ProtectTime, kShieldBright, kShieldDim, opacity))
            SetUnitOpacity(unit, opacity);
    }
    if (unit->m_StealthTime > 0) {
        unit->m_StealthTime -= 1;
        if (unit->m_StealthTime <= 0) {
            SetUnitOpacity(unit, kShieldDim);
            unit->m_Speed = unit->m_BaseSpeed;
        } else if (BlinkOpacity(unit->m_StealthTime, kShieldDim, kShieldBright, opacity)) {
            SetUnitOpacity(unit, opacity);
        }
    }
}

void InGameScene::CreateAlly(int answer) {
    if (answer == CCountFunc::SPAWN_SOLDIER) {
        // The position is drawn before the class.
        const Point pos = m_CountFunc->GetFindPos();
        const int kind = eng::rand() % 6 + 11;
        m_UnitManager->AddUnit(new Character(this, DIRECT_DOWN, pos, kind, USER_AI));
    } else if (answer > CCountFunc::SPAWN_SOLDIER) {
        // A commander of class answer - 1, waiting for rescue.
        const Point pos = m_CountFunc->GetFindPos();
        m_UnitManager->AddUnit(new Character(this, DIRECT_DOWN, pos, answer - 1, USER_AI));
    }
}

void InGameScene::CreateEnemy(int answer) {
    CCountFunc* battle = m_CountFunc;
    if (answer == CCountFunc::SPAWN_SOLDIER) {
        const e_direction dir = RandomDirection();
        const Point pos = battle->GetFindPos();
        const int kind = eng::rand() % 6 + 11;
        m_UnitManager->AddUnit(new Enemy(this, dir, pos, kind, USER_AI, battle->m_Wave));
    } else if (answer > 0) {
        battle->m_BossDirect = RandomDirection();
        battle->m_BossPos = battle->GetFindPos();
        const int kind = battle->CreateBossKind();
        m_UnitManager->AddUnit(new Enemy(this, static_cast<e_direction>(battle->m_BossDirect), battle->m_BossPos,
                                         kind, USER_AI, battle->m_Wave));
        if (m_Interface) m_Interface->CreateBossEffect();
    }
}

void InGameScene::CreateDogPack() {
    CCountFunc* battle = m_CountFunc;
    for (int i = 0; i < battle->m_DogPack; ++i) {
        const e_direction dir = RandomDirection();
        const Point pos = battle->GetFindPos();
        const int kind = eng::rand() % 2 + 37;
        m_UnitManager->AddUnit(new Enemy(this, dir, pos, kind, USER_AI, battle->m_Wave));
        battle->m_DogCount += 1;
    }
    battle->m_DogPack += 1;
}

void InGameScene::CreateGuard() {
    CCountFunc* battle = m_CountFunc;
    const Point pos = battle->GetFindGuardPos();
    const int kind = eng::rand() % 6 + 21;
    m_UnitManager->AddUnit(
        new Enemy(this, static_cast<e_direction>(battle->m_BossDirect), pos, kind, USER_AI, battle->m_Wave));
}

void InGameScene::CreateEnemies() {
    CCountFunc* battle = m_CountFunc;
    // Soldiers and the wave's boss.
    const int enemy = battle->EnemyCreate();
    battle->m_CreateResult = enemy;
    CreateEnemy(enemy);
    // A dog pack, one dog larger each time.
    if (battle->EnemyDogCreate() != 0) CreateDogPack();
    // Every active dog turns towards its nearest target now and then.
    if (battle->m_DogCount != 0) {
        m_DogAIFrame += 1;
        if (m_DogAIFrame % kDogSteerFrames == 0) m_UnitManager->UpdateBossAI(1);
    }
}

void InGameScene::BossFrame() {
    CCountFunc* battle = m_CountFunc;
    if (!battle->m_BossAlive) {
        battle->m_DogBossTimer = 0;
        return;
    }
    if (battle->EnemyBossGuardCreate() != 0) CreateGuard();
    m_BossAIFrame += 1;
    if (m_BossAIFrame % kBossSteerFrames == 0) m_UnitManager->UpdateBossAI(0);
}

void InGameScene::WaveUpFrame() {
    CCountFunc* battle = m_CountFunc;
    if (!battle->m_WaveUp) return;
    battle->m_WaveUp = false;
    m_Interface->CreateWaveUp();
    // Enemies still dropping in or dying keep their level.
    std::vector<CUnit*>& units = m_UnitManager->m_UnitList;
    for (size_t i = 0; i < units.size(); ++i) {
        CUnit* unit = units[i];
        if (unit->m_Team != TEAM_B || unit->m_UnitState != UNIT_STATE_ACTIVE) continue;
        unit->LvupUnit();
        if (unit->m_Category == ENEMY_GUARD) unit->SetUnitState(UNIT_STATE_PANIC);
    }
}

void InGameScene::PauseUnitsEffectsState() {
    m_UnitManager->PauseCheck();
    m_EffectManager->PauseCheck();
    m_CountFunc->PauseCheck();
}

void InGameScene::ResumeUnitsEffectsState() {
    m_UnitManager->ResumeCheck();
    m_EffectManager->ResumeCheck();
    m_CountFunc->ResumeCheck();
}

// --- pause, resume and continue --------------------------------------------------------

void InGameScene::PauseBattle() {
    unschedule(&InGameScene::callEveryFrame);
    m_GameState = GAME_PAUSE;
    if (m_Interface) m_Interface->CreatePause(0);
    PauseUnitsEffectsState();
}

void InGameScene::ResumeBattle() {
    // The flag waited while the loop stood still; it would pause again.
    b_homebutton = false;
    schedule(&InGameScene::callEveryFrame);
    m_GameState = GAME_PLAY;
    if (m_Interface) m_Interface->DeletePause();
    ResumeUnitsEffectsState();
}

void InGameScene::ContinueBattle() {
    CCountFunc* battle = m_CountFunc;
    DataManager* data = DataManager::get_instance();
    const int score = m_Interface ? m_Interface->m_Score : 0;
    {
        // The gold back and the bucks paid commit together.
        eng::StoreStep step;
        // 1. The gold the result screen paid for the score goes back.
        data->GSave(data->GLoad() - score / 10);
        // 2. 1, 2, 4, 8, ... bucks.
        const int cost = static_cast<int>(std::pow(2.0, d_ContinueBuckCost));
        data->CSave(data->CLoad() - cost);
    }
    d_ContinueBuckCost += 1;
    // 3.
    if (m_Interface) m_Interface->DeleteResult();
    // 4. The frame loop kept running under the result screen.
    m_GameState = GAME_PLAY;
    // 5. The commander drops in where the last one fell and halts until the
    // next swipe.
    m_UnitManager->AddUnit(new Character(this, DIRECT_RIGHT, battle->m_DeadCommanderPos, m_WhoSelect, USER_PLAYER));
    // 6. The commander cannot be hit until its protection runs out. Only
    // the enemies the game over halted fight again: those still dropping in
    // land by themselves, the dying go on dying and the panicking run on.
    std::vector<CUnit*>& units = m_UnitManager->m_UnitList;
    for (size_t i = 0; i < units.size(); ++i) {
        CUnit* unit = units[i];
        if (unit->m_isUser == USER_PLAYER) {
            SetUnitOpacity(unit, kProtectedOpacity);
            unit->m_ProtectTime = kContinueProtectFrames;
            battle->m_PlayFrame = 0;
            battle->m_AllyTimer = 0;
        }
        if (unit->m_Team == TEAM_B && unit->m_UnitState == UNIT_STATE_HALT) unit->m_UnitState = UNIT_STATE_ACTIVE;
    }
    // 7. Up to three allies, within the limits the ally decision keeps.
    for (int call = 0; call < kContinueAllyCalls; ++call) {
        battle->m_AllyTimer = kAllyTimerPastAnyInterval;
        const int ally = battle->allyCreate();
        battle->m_CreateResult = ally;
        CreateAlly(ally);
    }
}
