#pragma once
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "engine/scene/Director.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/Texture.h"
#include "game/app/AppGlobals.h"
#include "game/app/FontPath.h"
#include "game/battle/director/CountFunc.h"
#include "game/battle/effects/CEffectManager.h"
#include "game/battle/units/UnitManager.h"
#include "game/data/DataManager.h"
#include "game/scenes/battle/GameLayerManager.h"
#include "game/scenes/battle/InGameInterface.h"
#include "game/scenes/battle/InGameScene.h"
#include "game/scenes/title/MainScene.h"
#include "game/scenes/title/TitleGlobals.h"
#include "game/ui/ImageDraw.h"
#include "game/ui/ImageLabel.h"
#include "tests/support/GameFixture.h"

namespace battletest {

// Image sizes of the battle screen's art in these tests.
struct TestImage {
    const char* name;
    int width;
    int height;
};

inline const TestImage kBattleImages[] = {
    {"button_pause.png", 40, 40},     {"wavebg.png", 2, 8},           {"wavein.png", 2, 6},
    {"wavewhite.png", 2, 6},          {"weather_arrow.png", 24, 24},  {"weather_windsymbol.png", 20, 16},
    {"mark.png", 8, 8},               {"table_background.png", 460, 300},
};

// The game fixture with the battle screen's art and fonts under the asset
// root. A battle a test leaves on the screen is left afterwards as the
// scene leaves it, while its layer still exists.
class BattleFixture : public harness::GameFixture {
protected:
    BattleFixture() {
        m_WaveSelect = 1;  // the wave-1 start button, as the title sets it before a battle
        for (const TestImage& i : kBattleImages) engine().writePng(i.name, i.width, i.height);
        for (const char* font : FontPath) engine().writeFile(font, std::string("OTTO" "font", 8));
        char name[32];
        for (int n = 1; n <= 5; ++n) {
            std::snprintf(name, sizeof name, "tutohow0%d_en.png", n);
            engine().writePng(name, 460, 300);
        }
    }
    ~BattleFixture() override { InGameScene::LeaveBattle(battle()); }

    // The five battle backgrounds, small.
    void writeMaps() {
        char name[16];
        for (int n = 0; n < 5; ++n) {
            std::snprintf(name, sizeof name, "map0%d.png", n);
            engine().writePng(name, 64, 48);
        }
    }

    eng::EventDispatcher* input() { return engine().director()->getEventDispatcher(); }

    // The battle screen as the title starts it: a later title (the intro is
    // over), input switched off by the start button, the screen built and
    // brought on stage (in place of a running scene by one frame's
    // replacement). None of its own frames has run yet. Unless `tutorialDone`
    // is false, the player has finished the tutorial before.
    void startBattle(bool tutorialDone = true) {
        if (tutorialDone) DataManager::get_instance()->TutoSave(1);
        d_isLogoEffect = false;
        input()->setEnabled(false);
        if (engine().director()->getRunningScene()) {
            engine().director()->replaceScene(GameLayerManager::createScene());
            engine().step();
        } else {
            engine().runScene(GameLayerManager::createScene());
        }
    }

    GameLayerManager* container() {
        eng::Scene* scene = engine().director()->getRunningScene();
        if (!scene || scene->getChildrenCount() != 1) return nullptr;
        return dynamic_cast<GameLayerManager*>(scene->getChildren()[0]);
    }
    InGameInterface* hud() {
        GameLayerManager* c = container();
        return c ? dynamic_cast<InGameInterface*>(c->getChildByTag(GameLayerManager::kInterfaceTag)) : nullptr;
    }
    InGameScene* battle() {
        GameLayerManager* c = container();
        return c ? dynamic_cast<InGameScene*>(c->getChildByTag(GameLayerManager::kSceneTag)) : nullptr;
    }
    // The title of the running scene, if a title runs.
    MainScene* runningTitle() {
        eng::Scene* scene = engine().director()->getRunningScene();
        if (!scene || scene->getChildrenCount() != 1) return nullptr;
        return dynamic_cast<MainScene*>(scene->getChildren()[0]);
    }

    // The way back to the title, as the quit and OK buttons take it.
    void leaveBattle() {
        InGameScene* layer = battle();
        InGameScene::LeaveBattle(layer);
        layer->GoMainScene();
    }

    // The image a holder's sprite shows ("" when there is none).
    static std::string imageOf(const ImageDraw* holder) {
        if (!holder || !holder->m_Sprite || !holder->m_Sprite->getTexture()) return "";
        return holder->m_Sprite->getTexture()->getSourceName();
    }
    static std::string imageOf(const eng::Node* node) {
        auto* sprite = dynamic_cast<const eng::Sprite*>(node);
        if (!sprite || !sprite->getTexture()) return "";
        return sprite->getTexture()->getSourceName();
    }
    // Children of `parent` that show `image`.
    static int countShowing(const eng::Node* parent, const std::string& image) {
        int n = 0;
        for (const eng::Node* child : parent->getChildren())
            if (imageOf(child) == image) ++n;
        return n;
    }
    static std::string textOf(const ImageLabel* label) { return label->m_Label->getString(); }
};

}  // namespace battletest
