#pragma once
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "engine/scene/Layer.h"
#include "engine/scene/Node.h"
#include "engine/scene/Ref.h"
#include "game/battle/effects/CEffectManager.h"
#include "game/scenes/battle/InGameScene.h"
#include "tests/support/GameFixture.h"

namespace effects_test {

// Every image an effect loads, in the order each effect lists its frames.
inline std::vector<std::string> numbered(const char* pattern, int first, int last) {
    std::vector<std::string> names;
    char name[64];
    for (int i = first; i <= last; ++i) {
        std::snprintf(name, sizeof name, pattern, i);
        names.emplace_back(name);
    }
    return names;
}

inline std::vector<std::string> allEffectImages() {
    std::vector<std::string> all;
    for (const auto& list :
         {numbered("Aeffect_damage%d.png", 0, 2), numbered("attackeff_bullet%02d.png", 1, 6),
          numbered("attackeff_bigboom%02d.png", 1, 9), numbered("Aeffect_heal%d.png", 0, 6),
          numbered("Beffect_heal%d.png", 0, 6), numbered("Aeffect_medic%d.png", 0, 2),
          numbered("Beffect_medic%d.png", 0, 2)})
        all.insert(all.end(), list.begin(), list.end());
    return all;
}

// A battle layer in a running scene, stand-in frames (a different colour and
// size for each file) and a small "fonts/number.fnt" with the digits, "+",
// "-" and the space. Effects and the manager are cleared before the engine
// goes.
class EffectFixture : public harness::GameFixture {
protected:
    eng::Scene* scene = nullptr;
    eng::Layer* layer = nullptr;

    void SetUp() override {
        scene = eng::Scene::create();
        layer = eng::Layer::create();
        scene->addChild(layer);
        engine().runScene(scene);
        const std::vector<std::string> images = allEffectImages();
        for (size_t i = 0; i < images.size(); ++i)
            engine().writePng(images[i], 20 + static_cast<int>(i), 20, 0x10203040u + static_cast<uint32_t>(i) * 0x01010100u);
        engine().writePng("fonts/number.png", 128, 16);
        std::string fnt =
            "common lineHeight=16 base=13 scaleW=128 scaleH=16 pages=1\n"
            "page id=0 file=\"number.png\"\n";
        const char glyphs[] = "0123456789+- ";
        for (int i = 0; glyphs[i]; ++i)
            fnt += "char id=" + std::to_string(static_cast<int>(glyphs[i])) + " x=" + std::to_string(i * 9) +
                   " y=0 width=8 height=12 xoffset=0 yoffset=2 xadvance=9 page=0\n";
        engine().writeFile("fonts/number.fnt", fnt);
        eng::AutoreleasePool::drain();
    }

    void TearDown() override { InGameScene::LeaveBattle(nullptr); }

    CEffectManager* manager() { return CEffectManager::get_instance(); }

    // One frame of the battle as the battle scene runs it for the effects:
    // the engine's frame (actions), then the update and the reaping.
    void battleFrame() {
        engine().step();
        manager()->UpdateCheck();
        manager()->DestoryCheck(layer);
    }
};

}  // namespace effects_test
