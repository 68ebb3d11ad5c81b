#include "game/scenes/battle/InGameScene.h"

#include <cassert>
#include <cstdio>
#include <new>

#include "engine/action/Basic.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "engine/scene/Director.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/scene/Sprite.h"
#include "game/app/AppActivity.h"
#include "game/app/AppGlobals.h"
#include "game/app/DeviceWH.h"
#include "game/app/GameSound.h"
#include "game/battle/director/Battlefield.h"
#include "game/battle/director/CountFunc.h"
#include "game/battle/effects/CEffectManager.h"
#include "game/battle/units/Character.h"
#include "game/battle/units/UnitManager.h"
#include "game/data/CommanderCodes.h"
#include "game/data/DataManager.h"
#include "game/scenes/battle/BattleGlobals.h"
#include "game/scenes/battle/GameLayerManager.h"
#include "game/scenes/battle/InGameInterface.h"
#include "game/scenes/title/MainScene.h"
#include "game/ui/AnimationManager.h"
#include "game/ui/ImageDraw.h"
#include "game/ui/ImageLoading.h"

using eng::Point;

namespace {

eng::EventDispatcher* Dispatcher() { return eng::Director::getInstance()->getEventDispatcher(); }

// Seconds from the set-up to the first GameStartTouchEnable.
constexpr float kStartInputDelaySec = 0.5f;

constexpr int kCommanderKinds = 8;

// Tiles taken off the tutorial's battlefield: a 640 x 448 playable area.
constexpr int kTutorialResizeWidth = 12;
constexpr int kTutorialResizeHeight = 10;

// Best-condition bonuses that widen the squad.
constexpr int kBonusMoreRescues = 4;  // two more commanders to rescue
constexpr int kBonusMoreAllies = 5;   // five more allied soldiers

// The pause button's opacities: usable, and dimmed (it cannot be pressed).
constexpr uint8_t kButtonEnabled = 255;
constexpr uint8_t kButtonDimmed = 100;

void SetPauseButtonOpacity(InGameInterface* hud, uint8_t opacity) {
    if (hud) hud->m_PauseButton.SetOpacity(opacity);
}

// The battle's objects go: the battle state first, since nothing reads it
// afterwards, then the units and the effects, then their managers.
void ReleaseBattleObjects() {
    CCountFunc::release_instance();
    if (CUnitManager::instance) CUnitManager::instance->DestoryUnit();
    if (CEffectManager::instance) CEffectManager::instance->DestoryEffect();
    CUnitManager::releaseinstance();
    CEffectManager::releaseinstance();
}

}  // namespace

// --- life cycle -------------------------------------------------------------------

InGameScene* InGameScene::create() {
    InGameScene* scene = new (std::nothrow) InGameScene();
    if (!scene) return nullptr;
    if (!scene->init()) {
        delete scene;
        return nullptr;
    }
    scene->autorelease();
    return scene;
}

// The background's sprite belongs to the scene graph; its handle frees the holder.
InGameScene::~InGameScene() = default;

// Steps of the set-up, in this order; every random draw goes into a local,
// in the order written.
bool InGameScene::init() {
    // 1.
    if (!eng::Layer::init()) return false;
    // 2. A background event from before the battle is forgotten.
    b_homebutton = false;
    eng::srand(static_cast<long>(eng::Clock::shared().now()));
    // 3. The back key reaches onKeyReleased.
    setKeyboardEnabled(true);
    // 4. This layer becomes the battle layer of every unit.
    m_ImageLoading = ImageLoading::get_instance();
    m_AnimationManager = AnimationManager::get_instance();
    m_UnitManager = CUnitManager::get_instance(this);
    m_EffectManager = CEffectManager::get_instance();
    m_CountFunc = CCountFunc::get_instance();
    CCountFunc* battle = m_CountFunc;
    DataManager* data = DataManager::get_instance();
    // 5.
    d_ContinueBuckCost = 0;
    // 6.
    if (isMusic == 0) {
        GameSound::StopMusic(false);
        GameSound::PlayMusic("bgm2.mp3");
    }
    // 7.
    m_GameState = GAME_READY;
    m_TouchButton = BUTTON_NONE;
    TutorialState = TUTO_NONE;

    // 8. The battlefield's size by the sum of the commander levels.
    int levels = 0;
    for (int k = 0; k < kCommanderKinds; ++k) levels += data->CLVLoad(k);
    int w = 0;
    int h = 0;
    if (levels <= 4) {
        w = eng::rand() % 3 + 10;
        h = eng::rand() % 2 + 9;
    } else if (levels <= 49) {
        w = eng::rand() % 5 + 8;
        h = eng::rand() % 3 + 8;
    } else if (levels <= 69) {
        w = eng::rand() % 9 + 4;
        h = eng::rand() % 6 + 5;
    } else {
        w = eng::rand() % 13;
        h = eng::rand() % 11;
    }
    if (w % 2 != 0) ++w;
    if (h % 2 != 0) ++h;
    // 9. The tutorial's small field, whatever was drawn.
    const int tutorial = data->TutoLoad();
    if (tutorial == 0) {
        w = kTutorialResizeWidth;
        h = kTutorialResizeHeight;
    }
    d_GameBGResizeWidth = w;
    d_GameBGResizeHeight = h;

    // 10. The whole 1024 x 768 background, centred on the window; the
    // playable area is its centre part.
    const Point wh = DeviceWH::WH();
    const Point centre(wh.x / 2, wh.y / 2);
    const int map = eng::rand() % 5;
    char file[16];
    std::snprintf(file, sizeof file, "map0%d.png", map);
    m_MapImage = new ImageDraw(this, file, Point(0, 0), 255, Battlefield::Current().BackgroundCorner(), 0);

    // 11. The player's commander lands in the centre, facing right.
    m_UnitManager->AddUnit(new Character(this, DIRECT_RIGHT, centre, m_WhoSelect, USER_PLAYER));

    // 12. The battle's limits come from the commander's level, and two of
    // the best-condition bonuses raise them.
    for (CUnit* unit : m_UnitManager->m_UnitList) {
        if (unit->m_isUser != USER_PLAYER) continue;
        battle->m_MaxAlly = unit->m_MaxAlly;
        battle->m_MaxRescue = unit->m_MaxRescue;
    }
    if (d_bestconditionKind == kBonusMoreRescues) battle->m_MaxRescue += 2;
    if (d_bestconditionKind == kBonusMoreAllies) battle->m_MaxAlly += 5;

    // 13-15. This layer handed to the battle state as its sprites' parent,
    // weather in every battle (the tutorial's included), then obstacles and
    // land hazards while there is room for them.
    battle->LayOutField(this, tutorial == 1);
    // 16. Nothing stands where the commander lands: an object whose grown
    // footprint meets the commander's sprite (as it hangs before its drop)
    // goes, and its slot stays free.
    for (int slot = 0; slot < CCountFunc::kObjectSlots; ++slot) {
        for (CUnit* unit : m_UnitManager->m_UnitList) {
            if (!battle->m_Stone[slot].m_ObjectImage) break;
            const eng::Sprite* body = unit->m_UnitImage.Sprite();
            if (unit->m_isUser != USER_PLAYER || !body) continue;
            if (battle->ObjectWithoutPos(body->getBoundingBox(), slot)) battle->ClearObject(slot);
        }
    }

    if (tutorial != 0) {
        // 17. The starting ally waits for rescue somewhere on the field.
        const Point allyPos = battle->GetFindPos();
        const int allyKind = eng::rand() % 6 + 11;
        m_UnitManager->AddUnit(new Character(this, DIRECT_DOWN, allyPos, allyKind, USER_AI));
        battle->m_AllyCount = 1;
        // The friend's commander takes one of the rescue places. A slot
        // whose code names no commander class brings nobody.
        if (m_WhoFriendSelect != 0) {
            const Point friendPos = battle->GetFindPos();
            assert(m_WhoFriendSelect >= 1 && m_WhoFriendSelect <= DataManager::kFriendSlots &&
                   "the friend selection is 0 or a slot 1-4");
            const int code = ChosenFriendSlotInfo(m_WhoFriendSelect);
            if (Character::FriendCodeIsValid(code)) {
                const int friendKind = FriendSlotClass(code) + 20;
                m_UnitManager->AddUnit(new Character(this, DIRECT_DOWN, friendPos, friendKind, USER_AI));
                battle->m_RescueCount = 1;
            } else {
                eng::logDebug("InGameScene: friend slot %d holds no commander; no friend joins", m_WhoFriendSelect);
            }
        }
    } else {
        // 18. The tutorial opens with its how-to-play pages.
        TutorialState = TUTO_HOWTOPLAY;
    }
    SequenceNode()->runAction(eng::Sequence::create({eng::DelayTime::create(kStartInputDelaySec),
                                                     eng::CallFunc::create(this, &InGameScene::GameStartTouchEnable)}));

    // 19.
    m_ImageLoading->InGameSceneTexLoad();
    // 20.
    schedule(&InGameScene::callEveryFrame);
    return true;
}

void InGameScene::onEnter() {
    // 1.
    eng::Layer::onEnter();
    // 2.
    eng::EventListenerTouchOneByOne* listener = eng::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](eng::Touch* touch, eng::Event* event) { return TouchBegan(touch, event); };
    listener->onTouchEnded = [this](eng::Touch* touch, eng::Event* event) { TouchEnded(touch, event); };
    Dispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
    // 3.
    if (getParent())
        m_Interface = dynamic_cast<InGameInterface*>(getParent()->getChildByTag(GameLayerManager::kInterfaceTag));
    assert(m_Interface && "the battle layer stands beside the HUD");
    // 4. The title rolled the bonus only while this charge is above 0, so the
    // badge matches it.
    DataManager* data = DataManager::get_instance();
    const int kind = m_WhoSelect - 1;
    const int charge = data->CBestBattleLoad(kind);
    if (charge > 0) {
        if (m_Interface) m_Interface->CreateBestCondition();
        data->CBestBattleSave(kind, charge - 1);
    }
}

void InGameScene::onExit() {
    Dispatcher()->removeEventListenersForType(eng::EventListener::Type::TouchOneByOne);
    eng::Layer::onExit();
}

eng::Node* InGameScene::SequenceNode() {
    if (eng::Sprite* background = m_MapImage.Sprite()) return background;
    return this;
}

void InGameScene::GameStartTouchEnable() {
    InGameInterface* hud = m_Interface;
    if (hud && m_CountFunc) {
        // 1. The wind indicator is built once per battle (only in wind).
        if (!hud->m_WindArrow) hud->CreateWindInterface();
        // 2.
        hud->updateWindDirec(m_CountFunc->m_Weather[0].m_Drift);
        // 3. This also shows the counter.
        hud->SetAlly(m_CountFunc->m_SquadCount);
    }
    // 4.
    if (TutorialState != TUTO_NONE) SetPauseButtonOpacity(hud, kButtonDimmed);
    // 5. The end of the tutorial.
    if (TutorialState == TUTO_DONE) {
        if (hud) hud->DeleteControllTutorial();
        TutorialState = TUTO_NONE;
        DataManager::get_instance()->TutoSave(1);
        SetPauseButtonOpacity(hud, kButtonEnabled);
        m_GameState = GAME_PLAY;
        schedule(&InGameScene::callEveryFrame);
    }
    // 6. The tutorial starts with the how-to-play pages.
    if (TutorialState == TUTO_HOWTOPLAY) {
        if (m_ImageLoading) m_ImageLoading->TutoHelpSceneTexLoad();
        if (hud) hud->CreateTutorialHowtoPlay();
        m_GameState = GAME_HOWTOPLAY;
    }
    // 7.
    eng::logDebug("GameStartTouchEnable");
    // 8.
    Dispatcher()->setEnabled(true);
}

// --- the way back to the title ---------------------------------------------------

void InGameScene::Deinit() {
    // Nothing of the outgoing scene may run on: the actions still advance in
    // the frame in which the battle is left, and their call-backs (effects,
    // units, map objects, the HUD's overlays) would reach the objects
    // released below. So every action and schedule of the whole scene, the
    // HUD included, stops first.
    eng::Node* root = this;
    while (root->getParent()) root = root->getParent();
    root->cleanup();

    // Removing the background also drops the delays still pending on it.
    m_MapImage.reset();
    ReleaseBattleObjects();
    m_CountFunc = nullptr;
    m_UnitManager = nullptr;
    m_EffectManager = nullptr;
}

void InGameScene::LeaveBattle(InGameScene* battle) {
    if (!battle) {
        ReleaseBattleObjects();
        return;
    }
    // The HUD beside the layer, also when the layer never came on stage.
    InGameInterface* hud = battle->m_Interface;
    if (!hud && battle->getParent())
        hud = dynamic_cast<InGameInterface*>(battle->getParent()->getChildByTag(GameLayerManager::kInterfaceTag));
    if (hud) hud->Deinit();
    battle->Deinit();
}

void InGameScene::GoMainScene() {
    Dispatcher()->setEnabled(false);
    eng::Director::getInstance()->replaceScene(MainScene::createScene());
}
