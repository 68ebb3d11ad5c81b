#pragma once
#include "engine/scene/Layer.h"

class InGameInterface;

// The battle screen's container: one layer in its own engine scene holding
// the HUD (InGameInterface, z order 10, tag 10) above the battle layer
// (InGameScene, z order 1, tag 1). The HUD is added first, so its init makes
// the battle state and the popup builder that the battle layer's init fetches.
class GameLayerManager : public eng::Layer {
public:
    static constexpr int kInterfaceZOrder = 10;
    static constexpr int kInterfaceTag = 10;
    static constexpr int kSceneZOrder = 1;
    static constexpr int kSceneTag = 1;

    // A new engine scene holding a new container (both autoreleased). Called
    // by the title when a battle starts.
    static eng::Scene* createScene();
    // The engine's create pattern: null when allocation or init fails, else
    // autoreleased.
    static GameLayerManager* create();
    // The same container around `hud`, a HUD already made (its init has made
    // the battle state), for a battle screen whose HUD is of a kind of its
    // own, as a headless run that records the HUD's reports builds it.
    static GameLayerManager* createWithInterface(InGameInterface* hud);
    ~GameLayerManager() override;

    // Adds the HUD, then the battle layer; false only when the engine
    // layer's own init fails.
    bool init() override;

private:
    GameLayerManager() = default;
    // init with the HUD given, or a new one when it is null.
    bool initWithInterface(InGameInterface* hud);
};
