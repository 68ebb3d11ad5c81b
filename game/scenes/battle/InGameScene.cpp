#include "game/scenes/battle/InGameScene.h"

#include <cassert>
#include <cstdio>
#include <new>

#include "engine/action/Basic.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "engine/scene/Director.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/scene/Sprite.h"
#include "game/app/DeviceWH.h"
#include "game/battle/director/CountFunc.h"
#include "game/battle/effects/CEffectManager.h"
#include "game/battle/units/UnitManager.h"
#include "game/data/DataManager.h"
#include "game/scenes/battle/BattleGlobals.h"
#include "game/scenes/battle/GameLayerManager.h"
#include "game/scenes/battle/InGameInterface.h"
#include "game/scenes/title/MainScene.h"
#include "game/scenes/title/TitleGlobals.h"
#include "game/ui/AnimationManager.h"
#include "game/ui/ImageDraw.h"
#include "game/ui/ImageLoading.h"

using eng::Point;

namespace {

eng::EventDispatcher* Dispatcher() { return eng::Director::getInstance()->getEventDispatcher(); }

// Seconds from the set-up to the first GameStartTouchEnable.
constexpr float kStartInputDelaySec = 0.5f;

// The pause button's opacities: usable, and dimmed (it cannot be pressed).
constexpr uint8_t kButtonEnabled = 255;
constexpr uint8_t kButtonDimmed = 100;

void SetPauseButtonOpacity(InGameInterface* hud, uint8_t opacity) {
    if (hud && hud->m_PauseButton && hud->m_PauseButton->m_Sprite) hud->m_PauseButton->m_Sprite->setOpacity(opacity);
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

// The background's sprite belongs to the scene graph; its holder is ours.
InGameScene::~InGameScene() {
    delete m_MapImage;
    m_MapImage = nullptr;
}

// The battle's set-up as far as the screen stands on it: the singletons,
// the background, the delayed start of input and the frame loop. The
// battlefield's size, the music, the player's commander and the squad's
// limits, the map objects, the weather, the starting ally and the friend,
// the tutorial's entry and the battle textures come with the battle set-up.
bool InGameScene::init() {
    if (!eng::Layer::init()) return false;
    m_ImageLoading = ImageLoading::get_instance();
    m_AnimationManager = AnimationManager::get_instance();
    // This layer becomes the battle layer of every unit.
    m_UnitManager = CUnitManager::get_instance(this);
    m_EffectManager = CEffectManager::get_instance();
    m_CountFunc = CCountFunc::get_instance();
    m_GameState = GAME_READY;
    m_TouchButton = BUTTON_NONE;
    TutorialState = TUTO_NONE;
    d_ContinueBuckCost = 0;

    // The whole 1024 x 768 battlefield, centred on the window.
    const Point wh = DeviceWH::WH();
    char file[16];
    std::snprintf(file, sizeof file, "map0%d.png", eng::rand() % 5);
    m_MapImage = new ImageDraw(this, file, Point(0, 0), 255, Point(wh.x / 2 - 512, wh.y / 2 - 384), 0);

    SequenceNode()->runAction(eng::Sequence::create({eng::DelayTime::create(kStartInputDelaySec),
                                                     eng::CallFunc::create(this, &InGameScene::GameStartTouchEnable)}));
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
    if (m_MapImage && m_MapImage->m_Sprite) return m_MapImage->m_Sprite;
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
    if (m_MapImage) {
        if (m_MapImage->m_Sprite) removeChild(m_MapImage->m_Sprite, true);
        delete m_MapImage;
        m_MapImage = nullptr;
    }
    // The battle state goes first; nothing reads it afterwards.
    CCountFunc::release_instance();
    m_CountFunc = nullptr;
    if (m_UnitManager) m_UnitManager->DestoryUnit();
    if (m_EffectManager) m_EffectManager->DestoryEffect();
    CUnitManager::releaseinstance();
    m_UnitManager = nullptr;
    CEffectManager::releaseinstance();
    m_EffectManager = nullptr;
}

void InGameScene::GoMainScene() {
    Dispatcher()->setEnabled(false);
    eng::Director::getInstance()->replaceScene(MainScene::createScene());
}

// --- what the next parts of the battle fill in ------------------------------------

// The battle's frame loop: the background pause, then the work of the scene
// state (the drop-ins while ready; spawning, the director, the units, the
// effects, the HUD's counters, the camera and the battle's flags in play;
// the pans; the result screen) comes with the frame loop.
void InGameScene::callEveryFrame(float) {}

// The camera's pan back to the player's commander (the boss card removed,
// the pan points recomputed) comes with the camera.
void InGameScene::SceneChange(int state) { m_GameState = state; }

void InGameScene::TutorialFunc(int step) {
    if (m_Interface) m_Interface->CreateControllTutorial(step);
}

// The tutorial's touch steps (the swipes right and down, the two taps) come
// with the tutorial flow.
void InGameScene::TutorialTouch(eng::Point, eng::Point, float, float) {}
