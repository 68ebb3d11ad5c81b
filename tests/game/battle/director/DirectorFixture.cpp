/*
 * Sets up what tests of the battle director need: a running scene with a layer, the object
 * pictures on disk and named textures in the shared image cache. Tests then call make() or
 * makeOnField(), which leave the new CCountFunc in cc; occupiedSlots() reads through cc, so one of
 * them must come first. The destructor leaves the battle before it takes the textures back.
 */
#include "tests/game/battle/director/DirectorFixture.h"

#include <string>

#include "engine/platform/Random.h"
#include "game/app/AppGlobals.h"
#include "game/app/DeviceWH.h"
#include "game/data/DataManager.h"
#include "game/scenes/battle/InGameScene.h"
#include "game/ui/ImageDraw.h"
#include "game/ui/ImageLoading.h"

namespace director_test {

const std::vector<ObjectArt>& objectArt() {
    static const std::vector<ObjectArt> art = [] {
        std::vector<ObjectArt> out = {
            {"obj_nonpass_2x2.png", 64, 64},  {"obj_nonpass_2x4.png", 64, 128}, {"obj_nonpass_4x2.png", 128, 64},
            {"obj_mud_3x4.png", 96, 128},     {"obj_mud_4x3.png", 128, 96},
        };
        // The last number is included, so 3 gives four files, _00 to _03. The fixed "_0" in the
        // name suits single digits only.
        auto numbered = [&](const char* stem, int last, int w, int h) {
            for (int n = 0; n <= last; ++n) out.push_back({std::string(stem) + "_0" + std::to_string(n) + ".png", w, h});
        };
        numbered("obj_pass_2x2", 3, 64, 64);
        numbered("obj_pass_2x4", 3, 64, 128);
        numbered("obj_pass_4x2", 3, 128, 64);
        numbered("obj_pollution_3x4", 6, 96, 128);
        numbered("obj_pollution_4x3", 6, 128, 96);
        numbered("obj_trapfire_1x3", 7, 32, 96);
        numbered("obj_trapfire_3x1", 7, 96, 32);
        return out;
    }();
    return art;
}

DirectorTest::DirectorTest() {
    m_WaveSelect = 1;  // the wave-1 start button, as the title sets it before a battle
    scene = eng::Scene::create();
    layer = eng::Layer::create();
    scene->addChild(layer);
    engine().runScene(scene);
    for (const ObjectArt& a : objectArt()) engine().writePng(a.file, a.width, a.height);

    static const char* const kStems[3] = {"obj_pass_2x2", "obj_pass_2x4", "obj_pass_4x2"};
    ImageLoading* cache = ImageLoading::get_instance();
    // Three groups of four frames: i = 6 gives stem 6 / 4 = 1 and number 6 % 4 = 2, so
    // obj_pass_2x4_02.png. The textures are empty, and the source name tells them apart.
    for (int i = 0; i < 12; ++i) {
        m_passFrames[i] = eng::Texture::createEmpty();
        m_passFrames[i]->setSourceName(std::string(kStems[i / 4]) + "_0" + std::to_string(i % 4) + ".png");
        cache->m_Texture[TextureSlot::kPassObject + i] = m_passFrames[i];
    }
}

DirectorTest::~DirectorTest() {
    InGameScene::LeaveBattle(nullptr);
    ImageLoading* cache = ImageLoading::get_instance();
    for (int i = 0; i < 12; ++i) {
        // The cache is shared beyond this fixture, so its slot is emptied before the texture is
        // released and no stale pointer stays there.
        cache->m_Texture[TextureSlot::kPassObject + i] = nullptr;
        m_passFrames[i]->release();
    }
}

void DirectorTest::setLevels(const std::array<int, 8>& levels) {
    for (int k = 0; k < 8; ++k) DataManager::get_instance()->CLVSave(k, levels[k]);
}

CCountFunc* DirectorTest::make() {
    // Without the release, get_instance() would hand back the existing battle state. Pointers from
    // an earlier make() are no longer valid afterwards.
    CCountFunc::release_instance();
    cc = CCountFunc::get_instance();
    return cc;
}

CCountFunc* DirectorTest::makeOnField(int rw, int rh) {
    // Both sizes are set before make(), so they are already in place while the new instance is
    // built.
    d_GameBGResizeWidth = rw;
    d_GameBGResizeHeight = rh;
    return make();
}

std::vector<int> DirectorTest::occupiedSlots() const {
    std::vector<int> out;
    // A slot counts as occupied when it has an image; the indices come out in ascending order.
    for (int i = 0; i < CCountFunc::kObjectSlots; ++i)
        if (cc->m_Stone[i].m_ObjectImage) out.push_back(i);
    return out;
}

}  // namespace director_test
