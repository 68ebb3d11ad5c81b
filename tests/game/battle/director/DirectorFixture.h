#pragma once
#include <array>
#include <string>
#include <vector>

#include "engine/scene/Layer.h"
#include "engine/scene/Texture.h"
#include "game/battle/director/CountFunc.h"
#include "tests/support/GameFixture.h"

namespace director_test {

// A map object image as the pack has it.
struct ObjectArt {
    std::string file;
    int width, height;
};

// Every map object image, resting frames and animation frames alike.
const std::vector<ObjectArt>& objectArt();

// The ground of the battle state's tests: the game fixture, a running scene
// with a layer that stands in for the battle layer, every map object image
// in the asset root, and the texture-cache slots of the passable obstacles'
// loops filled. The battle state itself is made by make() and released at
// the end.
class DirectorTest : public harness::GameFixture {
protected:
    DirectorTest();
    ~DirectorTest() override;

    // Stores the levels of commander kinds 1-8 (index 0-7).
    void setLevels(const std::array<int, 8>& levels);
    // Makes the battle state as the HUD does, from the globals and the store
    // as they stand; a battle state made before is released first.
    CCountFunc* make();
    // Makes it again with the given tiles taken off the battlefield.
    CCountFunc* makeOnField(int rw, int rh);

    // Occupied slots, in slot order.
    std::vector<int> occupiedSlots() const;

    eng::Scene* scene = nullptr;
    eng::Layer* layer = nullptr;  // the battle layer's stand-in; held by the scene
    CCountFunc* cc = nullptr;     // owned by CCountFunc::instance

private:
    eng::Texture* m_passFrames[12] = {};  // one reference each, lent to the texture cache slots
};

}  // namespace director_test
