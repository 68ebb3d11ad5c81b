/*
 * Builds the ground for enemy tests: a running scene with one layer, placeholder images in the
 * asset root, the battle state and the unit manager. The images only need the right names and
 * rough sizes, because tests identify what a unit shows by file name. Enemies enter through add()
 * or landed() and are then moved on by frames(), which pairs each engine step with one unit
 * update. The destructor leaves the battle, so the shared singletons are not carried into the next
 * test.
 */
#include "tests/game/battle/units/EnemyFixture.h"

#include <cstdio>

#include "engine/platform/Log.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Texture.h"
#include "game/app/AppGlobals.h"
#include "game/scenes/battle/InGameScene.h"
#include "game/ui/ImageDraw.h"
#include "game/ui/ImageLoading.h"

namespace units_test {

EnemyTest::EnemyTest() {
    m_WaveSelect = 1;  // the wave-1 start button, as the title sets it before a battle
    scene = eng::Scene::create();
    layer = eng::Layer::create();
    scene->addChild(layer);
    engine().runScene(scene);

    // The first art of every enemy kind, in each view.
    char name[64];
    // Each view gets eight BB classes, six B classes and two D kinds, so the three views make 48
    // files. Only frame 0 of the go pose is written.
    for (int view = 1; view <= 3; ++view) {
        for (int cls = 1; cls <= 8; ++cls) {
            std::snprintf(name, sizeof name, "BB%d_%d_go0.png", view, cls);
            engine().writePng(name, 64, 64);
        }
        for (int cls = 1; cls <= 6; ++cls) {
            std::snprintf(name, sizeof name, "B%d_%d_go0.png", view, cls);
            engine().writePng(name, 64, 64);
        }
        for (int dog = 1; dog <= 2; ++dog) {
            std::snprintf(name, sizeof name, "D%d_%d_go0.png", view, dog);
            engine().writePng(name, 64, 64);
        }
    }
    for (const char* file : {"effect_parachute.png", "effect_shadow.png", "hp_background.png", "hp_red.png",
                             "icon_boss.png", "icon_cmdwhite.png", "effect_panic.png", "effect_panic2.png",
                             "effect_notice.png", "effect_poison00.png", "effect_fire00.png"})
        engine().writePng(file, 8, 8);
    engine().writePng("1pixel.png", 1, 1);
    // The 2 after the number is a fixed part of the name: the files run from effect_lvup_12.png to
    // effect_lvup_72.png.
    for (int i = 1; i <= 7; ++i) {
        std::snprintf(name, sizeof name, "effect_lvup_%d2.png", i);
        engine().writePng(name, 8, 8);
    }
    // What a shot shows.
    for (const char* kind : {"normal", "swat", "sniper", "scout", "ranger", "fire"}) {
        std::snprintf(name, sizeof name, "Beffect_bullet_%s.png", kind);
        engine().writePng(name, 10, 4);
    }
    engine().writePng("Aeffect_fire_normal.png", 16, 16);
    for (int i = 0; i < 10; ++i) {
        std::snprintf(name, sizeof name, "Aeffect_fire_swat%d.png", i);
        engine().writePng(name, 16, 16);
    }

    battle = CCountFunc::get_instance();
    manager = CUnitManager::get_instance(layer);
    // Drained last, when the scene is running and already holds the layer.
    eng::AutoreleasePool::drain();
}

EnemyTest::~EnemyTest() { InGameScene::LeaveBattle(nullptr); }

Enemy* EnemyTest::add(int kind, e_direction dir, eng::Point pos, int level) {
    auto* unit = new Enemy(layer, dir, pos, kind, USER_AI, level);
    manager->AddUnit(unit);
    return unit;
}

// The check is an EXPECT because an ASSERT cannot be used in a function that returns a value; a
// unit that failed to land is still returned.
Enemy* EnemyTest::landed(int kind, e_direction dir, eng::Point pos, int level) {
    Enemy* unit = add(kind, dir, pos, level);
    engine().step(kDropFrames);
    EXPECT_EQ(unit->m_UnitState, UNIT_STATE_ACTIVE);
    return unit;
}

void EnemyTest::loadArt() {
    // The art files are not in the asset root: one line each would be written.
    eng::setLogQuiet(true);
    ImageLoading::get_instance()->InGameSceneTexLoad();
    eng::setLogQuiet(false);
}

// The engine step moves the actions of everything in the scene, but only this unit gets its own
// update.
void EnemyTest::frames(Enemy* unit, int n) {
    for (int i = 0; i < n; ++i) {
        engine().step();
        unit->UpdateUnit();
    }
}

// A missing sprite or texture reads as (none), so it cannot be mistaken for a texture with an
// empty name.
std::string EnemyTest::art(const Enemy* unit) {
    eng::Sprite* sprite = unitSprite(unit);
    if (!sprite || !sprite->getTexture()) return "(none)";
    return sprite->getTexture()->getSourceName();
}

std::vector<eng::Node*> EnemyTest::childrenShowing(const eng::Node* node, const std::string& file) {
    std::vector<eng::Node*> out;
    for (eng::Node* child : node->getChildren()) {
        auto* sprite = dynamic_cast<eng::Sprite*>(child);
        if (sprite && sprite->getTexture() && sprite->getTexture()->getSourceName() == file) out.push_back(child);
    }
    return out;
}

// Compares addresses and never reads through the pointer, so it can also be asked about a node
// that may already be gone.
bool EnemyTest::onLayer(const eng::Node* node) const {
    for (eng::Node* child : layer->getChildren())
        if (child == node) return true;
    return false;
}

}  // namespace units_test
