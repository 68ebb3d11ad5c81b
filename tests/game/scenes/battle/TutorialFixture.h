#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/platform/DeviceLanguage.h"
#include "engine/scene/Sprite.h"
#include "game/battle/units/Unit.h"
#include "game/battle/units/UnitGeometry.h"
#include "game/scenes/battle/BattleGlobals.h"
#include "game/ui/ImageLoading.h"
#include "tests/game/scenes/battle/BattleSceneFixture.h"

namespace battletest {

// The tutorial's art at the pack's sizes: the hints, the how-to pages of the
// three languages and their buttons, and the images the tutorial's units
// show while they drop in, wait and join.
inline const TestImage kTutorialImages[] = {
    {"tuto_arrow.png", 60, 90},      {"tuto_hand.png", 44, 60},       {"tuto4.png", 170, 130},
    {"tuto5.png", 200, 110},         {"tuto6.png", 600, 120},         {"button_start.png", 100, 44},
    {"arrow.png", 40, 150},          {"1pixel.png", 1, 1},            {"effect_shadow.png", 24, 10},
    {"effect_parachute.png", 64, 60}, {"effect_rope.png", 20, 30},    {"effect_help.png", 30, 20},
    {"effect_Thx.png", 30, 20},      {"hp_background.png", 24, 4},    {"hp.png", 24, 4},
    {"hp_red.png", 24, 4},
};

// A battle scene whose tutorial can run: the battle scene's art and the
// tutorial's, and helpers to play it by touches.
class TutorialTest : public BattleSceneTest {
protected:
    TutorialTest() {
        for (const TestImage& i : kTutorialImages) engine().writePng(i.name, i.width, i.height);
        char name[32];
        for (const char* lang : {"kr", "jp"}) {
            for (int n = 1; n <= 5; ++n) {
                std::snprintf(name, sizeof name, "tutohow0%d_%s.png", n, lang);
                engine().writePng(name, 460, 300);
            }
        }
        eng::DeviceLanguage::setCurrent("en");
    }
    ~TutorialTest() override { eng::DeviceLanguage::setCurrent("en"); }

    // A touch from `down` to `up` (window points), one frame each.
    void touch(eng::Point down, eng::Point up) {
        engine().touchDown(down);
        engine().step();
        engine().touchUp(up);
        engine().step();
    }
    void tap(eng::Point p) { touch(p, p); }
    // A point of the 460 x 300 page (centred on the 568 x 320 window) as a
    // window point.
    static eng::Point fromPage(eng::Point p) { return p + eng::Point(284 - 230, 160 - 150); }
    static eng::Point onPageButton(const ImageDraw* b) {
        const eng::Rect box = b->m_Sprite->getBoundingBox();
        return fromPage(eng::Point(box.getMidX(), box.getMidY()));
    }

    // Steps frames until `done` holds, at most `limit`; the frames stepped,
    // or -1 when it never held.
    int stepUntil(const std::function<bool()>& done, int limit) {
        for (int n = 0; n <= limit; ++n) {
            if (done()) return n;
            engine().step();
        }
        return -1;
    }
    int untilInputReturns(int limit = 200) {
        return stepUntil([this] { return input()->isEnabled(); }, limit);
    }

    // Whether `node` is still in the tree under `root`; compares pointers
    // only, so `node` may already be freed.
    static bool inTree(eng::Node* root, const void* node) {
        for (eng::Node* n : harness::EngineHarness::allNodes(root))
            if (n == node) return true;
        return false;
    }

    bool loopRuns() { return battle()->isScheduled(&InGameScene::callEveryFrame); }
    uint8_t pauseOpacity() { return hud()->m_PauseButton->m_Sprite->getOpacity(); }

    // The unit the player steers; the first unit of `team` and category
    // run by the game.
    CUnit* commander() {
        for (CUnit* unit : units())
            if (unit->m_isUser == USER_PLAYER) return unit;
        return nullptr;
    }
    CUnit* aiUnit(e_Team team, int category) {
        for (CUnit* unit : units())
            if (unit->m_isUser == USER_AI && unit->m_Team == team && unit->m_Category == category) return unit;
        return nullptr;
    }

    // A first battle put straight into tutorial step `step`: its how-to
    // pages (open since input returned) taken away, the frame loop's
    // tutorial branch running, input on, no weather. Its only unit is the
    // player's commander, halted after its drop-in.
    void inTutorialStep(int step) {
        startBattle(false);
        untilInputReturns();
        hud()->DeleteTutorialHowtoPlay();
        toPlay();
        quietField();
        TutorialState = step;
    }
};

}  // namespace battletest
