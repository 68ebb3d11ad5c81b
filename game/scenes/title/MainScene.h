#pragma once
#include "engine/scene/Layer.h"

// The title and lobby scene. For now it only shows the game's name; the
// title screen itself comes later.
class MainScene : public eng::Layer {
public:
    // A new scene holding a new MainScene layer (both autoreleased).
    static eng::Scene* createScene();
    static MainScene* create();
    bool init() override;
};
