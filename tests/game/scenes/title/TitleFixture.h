#pragma once
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "engine/scene/Director.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/Texture.h"
#include "game/app/FontPath.h"
#include "game/data/DataManager.h"
#include "game/scenes/title/MainScene.h"
#include "game/scenes/title/TitleGlobals.h"
#include "game/ui/ImageDraw.h"
#include "game/ui/ImageLabel.h"
#include "tests/support/GameFixture.h"

namespace titletest {

// Image sizes of the title's art in these tests.
struct TestImage {
    const char* name;
    int width;
    int height;
};

inline const TestImage kTitleImages[] = {
    {"title_background.png", 568, 426}, {"title_toploop.png", 600, 80},   {"black.png", 568, 426},
    {"logo.png", 568, 426},             {"present.png", 568, 426},        {"titlelogo_quarnvex.png", 300, 48},
    {"titlelogo_vorlesk.png", 220, 44}, {"titlelogo_olts.png", 180, 44},  {"titlelogo_white.png", 420, 96},
    {"titlelogo_blackbar.png", 1, 44},  {"titlelogo_n.png", 28, 44},      {"titlelogo_a.png", 28, 44},
    {"titlelogo_e.png", 28, 44},        {"icon_gold.png", 20, 20},        {"icon_buck.png", 20, 20},
    {"button_startgame.png", 180, 48},  {"button_music.png", 52, 52},     {"button_musicoff.png", 52, 52},
    {"button_fx.png", 52, 52},          {"button_fxoff.png", 52, 52},     {"button_howtoplay.png", 52, 52},
    {"button_shop.png", 52, 52},        {"button_gamecenterand.png", 52, 52}, {"button_moregames.png", 52, 52},
    {"yesno_background.png", 324, 164}, {"button_yes.png", 100, 40},      {"button_no.png", 100, 40},
    {"table_background.png", 460, 300}, {"tablesmall_background.png", 280, 260},
    {"title_howtoplay.png", 240, 36},   {"arrow.png", 40, 150},           {"button_back.png", 100, 44},
    {"howtoplay_01.png", 380, 176},     {"howtoplay_02.png", 380, 176},   {"howtoplay_03.png", 380, 176},
    {"howtoplay_04.png", 380, 176},     {"howtoplay_05.png", 380, 176},   {"gamecenter_title.png", 240, 36},
    {"button_achievements_and.png", 200, 50}, {"button_leaderboards_and.png", 200, 50},
};

inline const char* const kTitleKinds[6] = {"rifle", "swat", "sniper", "scout", "ranger", "medic"};
inline const char* const kPortraitKinds[8] = {"rifle", "swat", "sniper", "scout", "ranger", "medic", "fire", "hitman"};

// The game fixture with the title's art (and fonts) under the asset root.
class TitleFixture : public harness::GameFixture {
protected:
    TitleFixture() {
        for (const TestImage& i : kTitleImages) engine().writePng(i.name, i.width, i.height);
        char name[64];
        for (const char* kind : kTitleKinds)
            for (int n = 1; n <= 4; ++n) {
                std::snprintf(name, sizeof name, "title_%s%d.png", kind, n);
                engine().writePng(name, 64, 72);
            }
        for (const char* kind : kPortraitKinds)
            for (int n = 1; n <= 4; ++n) {
                std::snprintf(name, sizeof name, "cmd_%s%d.png", kind, n);
                engine().writePng(name, 50, 60);
            }
        for (const char* font : FontPath) engine().writeFile(font, std::string("OTTO" "font", 8));
    }

    eng::EventDispatcher* input() { return engine().director()->getEventDispatcher(); }

    // The title of the running scene.
    MainScene* runningTitle() {
        eng::Scene* scene = engine().director()->getRunningScene();
        if (!scene || scene->getChildrenCount() != 1) return nullptr;
        return dynamic_cast<MainScene*>(scene->getChildren()[0]);
    }

    // Runs a new title as the first scene (no frame stepped yet).
    MainScene* startTitle() {
        engine().runScene(MainScene::createScene());
        return runningTitle();
    }

    // A new title replaces the running scene, as a battle's end does; one
    // frame applies the change, none of the new title's frames has run yet.
    MainScene* enterAgain() {
        engine().director()->replaceScene(MainScene::createScene());
        engine().step();
        return runningTitle();
    }

    // A later title, the intro already played in this run.
    MainScene* startLaterTitle() {
        d_isLogoEffect = false;
        return startTitle();
    }

    // The image a holder's sprite shows ("" when there is none).
    static std::string imageOf(const ImageDraw* holder) {
        if (!holder || !holder->m_Sprite || !holder->m_Sprite->getTexture()) return "";
        return holder->m_Sprite->getTexture()->getSourceName();
    }
    static int opacityOf(const ImageDraw* holder) { return holder->m_Sprite->getOpacity(); }
    static std::string textOf(const ImageLabel* label) { return label->m_Label->getString(); }

    // The stored levels of commander kinds 1-8; kinds past the list at 0.
    static void setLevels(const std::vector<int>& levels) {
        DataManager* data = DataManager::get_instance();
        for (int k = 0; k < 8; ++k) data->CLVSave(k, k < static_cast<int>(levels.size()) ? levels[k] : 0);
    }

    // Touch-down and touch-up at p, delivered by the next frame.
    void tap(eng::Point p) {
        engine().touchDown(p);
        engine().touchUp(p);
        engine().step();
    }
};

}  // namespace titletest
