#include "game/scenes/title/MainScene.h"

#include "engine/scene/Label.h"
#include "engine/scene/Ref.h"
#include "game/app/DeviceWH.h"

eng::Scene* MainScene::createScene() {
    eng::Scene* scene = eng::Scene::create();
    scene->addChild(MainScene::create());
    return scene;
}

MainScene* MainScene::create() { return eng::createAutoreleased<MainScene>(); }

bool MainScene::init() {
    if (!eng::Layer::init()) return false;
    const eng::Point wh = DeviceWH::WH();
    eng::Label* name = eng::Label::createWithSystemFont("Squad Battle", "Marker Felt", 32);
    name->setPosition(wh.x / 2, wh.y / 2);
    addChild(name);
    return true;
}
