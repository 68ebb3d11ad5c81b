#include "game/scenes/battle/GameLayerManager.h"

#include <new>

#include "game/scenes/battle/InGameInterface.h"
#include "game/scenes/battle/InGameScene.h"

eng::Scene* GameLayerManager::createScene() {
    eng::Scene* scene = eng::Scene::create();
    if (GameLayerManager* layer = GameLayerManager::create()) scene->addChild(layer);
    return scene;
}

GameLayerManager* GameLayerManager::create() {
    GameLayerManager* layer = new (std::nothrow) GameLayerManager();
    if (!layer) return nullptr;
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

GameLayerManager::~GameLayerManager() = default;

bool GameLayerManager::init() {
    if (!eng::Layer::init()) return false;
    // The order matters: the HUD's init makes the battle's state.
    if (InGameInterface* hud = InGameInterface::create()) addChild(hud, kInterfaceZOrder, kInterfaceTag);
    if (InGameScene* battle = InGameScene::create()) addChild(battle, kSceneZOrder, kSceneTag);
    return true;
}
