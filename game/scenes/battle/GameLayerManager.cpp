/*
 * Assembles the battle screen: createScene wraps the layer from create, and both create and init
 * end in initWithInterface, which attaches the children.
 */
#include "game/scenes/battle/GameLayerManager.h"

#include <new>

#include "game/scenes/battle/InGameInterface.h"
#include "game/scenes/battle/InGameScene.h"

eng::Scene* GameLayerManager::createScene() {
    eng::Scene* scene = eng::Scene::create();
    // If the layer cannot be made, the caller still gets a scene, only an empty one.
    if (GameLayerManager* layer = GameLayerManager::create()) scene->addChild(layer);
    return scene;
}

GameLayerManager* GameLayerManager::create() { return createWithInterface(nullptr); }

GameLayerManager* GameLayerManager::createWithInterface(InGameInterface* hud) {
    GameLayerManager* layer = new (std::nothrow) GameLayerManager();
    if (!layer) return nullptr;
    if (!layer->initWithInterface(hud)) {
        // Not yet autoreleased here, so it has to be deleted directly.
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

GameLayerManager::~GameLayerManager() = default;

bool GameLayerManager::init() { return initWithInterface(nullptr); }

bool GameLayerManager::initWithInterface(InGameInterface* hud) {
    if (!eng::Layer::init()) return false;
    // The order matters: the HUD's init makes the battle's state.
    if (!hud) hud = InGameInterface::create();
    // A child that could not be created is left out, and init still succeeds.
    if (hud) addChild(hud, kInterfaceZOrder, kInterfaceTag);
    if (InGameScene* battle = InGameScene::create()) addChild(battle, kSceneZOrder, kSceneTag);
    return true;
}
