#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "game/battle/director/CountFunc.h"
#include "game/battle/units/Enemy.h"
#include "game/battle/units/UnitManager.h"
#include "game/data/QuestData.h"
#include "game/ui/ImageDraw.h"
#include "tests/support/GameFixture.h"

namespace units_test {

// The enemies' ground: the game fixture, a running scene holding a layer
// that stands in for the battle layer, every image an enemy makes from a file
// in the asset root, the battle state and the unit manager made as the
// battle scene makes them. Enemies made by add() belong to the manager; the
// battle is left at the end as the scene leaves it.
class EnemyTest : public harness::GameFixture {
protected:
    // The window is 568 x 320 design points: the centre (284, 160).
    static constexpr float kCentreX = 284;
    static constexpr float kCentreY = 160;
    // Frames of the parachute drop, from construction to landing.
    static constexpr int kDropFrames = 150;

    EnemyTest();
    ~EnemyTest() override;

    // A new enemy as the battle scene builds it, handed to the manager.
    Enemy* add(int kind, e_direction dir = DIRECT_DOWN, eng::Point pos = eng::Point(kCentreX, kCentreY),
               int level = 1);
    // add(), then the frames of the drop, so that it is active.
    Enemy* landed(int kind, e_direction dir = DIRECT_DOWN, eng::Point pos = eng::Point(kCentreX, kCentreY),
                  int level = 1);
    // Fills the texture cache's battle slots, each texture named after its
    // file (the files themselves are not in the asset root).
    void loadArt();
    // `n` battle frames for `unit`: the engine's frame (its actions), then
    // the unit's own update, as the battle's per-frame rules run it.
    void frames(Enemy* unit, int n = 1);

    // The file the unit sprite shows now.
    static std::string art(const Enemy* unit);
    static eng::Sprite* spriteOf(const ImageDraw* holder) { return holder ? holder->m_Sprite : nullptr; }
    static eng::Sprite* unitSprite(const Enemy* unit) { return spriteOf(unit->m_UnitImage); }
    // The children of `node` that show `file`.
    static std::vector<eng::Node*> childrenShowing(const eng::Node* node, const std::string& file);
    bool onLayer(const eng::Node* node) const;

    eng::Scene* scene = nullptr;
    eng::Layer* layer = nullptr;      // held by the scene
    CCountFunc* battle = nullptr;     // owned by CCountFunc::instance
    CUnitManager* manager = nullptr;  // owned by CUnitManager::instance
};

}  // namespace units_test
