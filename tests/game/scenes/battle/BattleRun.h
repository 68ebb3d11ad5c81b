#pragma once
// Whole battles drawn headless with the asset pack: the battle screen built
// as the title hands over to it, swipes that a small script decides from
// the field, and frames written as PNG files into the build folder
// (screenshots/).
#if defined(SQUAD_WITH_RENDER) && defined(SQUAD_ASSET_DIR)

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/render/SdlRenderer.h"
#include "engine/scene/AssetPaths.h"
#include "engine/scene/Image.h"
#include "game/battle/units/Unit.h"
#include "game/data/DataManager.h"
#include "game/scenes/battle/BattleGlobals.h"
#include "game/scenes/title/TitleGlobals.h"
#include "tests/game/scenes/battle/BattleFixture.h"

namespace battletest {

class BattleRun : public BattleFixture {
protected:
    std::unique_ptr<eng::SdlRenderer> renderer;
    std::string folder = std::string(SQUAD_BINARY_DIR) + "/screenshots";

    void SetUp() override {
        eng::AssetPaths::setRoot(SQUAD_ASSET_DIR);
        renderer = eng::SdlRenderer::createOffscreen(1136, 640);
        ASSERT_NE(renderer, nullptr);
        engine().director()->setRenderer(renderer.get());
        std::filesystem::create_directories(folder);
    }
    void TearDown() override {
        engine().director()->setRenderer(nullptr);
        renderer.reset();
    }

    // What the title leaves for the battle: a player who finished the
    // tutorial, with commander kind `who` at `level`, starting at `wave`,
    // alone, without a bonus, the sound switched off. Then the battle screen
    // replaces it as the start button does.
    void handOver(int who, int level, int wave) {
        DataManager* data = DataManager::get_instance();
        data->TutoSave(1);
        data->CLVSave(who - 1, level);
        m_WhoSelect = who;
        m_WaveSelect = wave;
        m_WhoFriendSelect = 0;
        d_bestconditionKind = 0;
        isMusic = 1;
        isSound = 1;
        input()->setEnabled(false);
        engine().runScene(GameLayerManager::createScene());
    }

    CCountFunc* state() { return CCountFunc::instance; }

    // The unit the player steers, if one stands on the field.
    CUnit* steered() {
        for (CUnit* unit : CUnitManager::instance->m_UnitList)
            if (unit->m_isUser == USER_PLAYER && unit->m_UnitState != UNIT_STATE_DYING) return unit;
        return nullptr;
    }

    // The script's target: the nearest unit waiting for rescue, else the
    // nearest enemy on the field.
    CUnit* target(CUnit* from) {
        CUnit* best = nullptr;
        float bestDistance = 0;
        for (int pass = 0; pass < 2 && !best; ++pass) {
            for (CUnit* unit : CUnitManager::instance->m_UnitList) {
                const bool wanted = pass == 0 ? unit->m_Team == TEAM_A && unit->m_UnitState == UNIT_STATE_WAIT_RESCUE
                                              : unit->m_Team == TEAM_B && unit->m_UnitState == UNIT_STATE_ACTIVE;
                if (!wanted) continue;
                const eng::Point d = unit->m_MapPos - from->m_MapPos;
                const float distance = std::fabs(d.x) + std::fabs(d.y);
                if (!best || distance < bestDistance) {
                    best = unit;
                    bestDistance = distance;
                }
            }
        }
        return best;
    }

    // One swipe of 60 points from the window's centre towards the script's
    // target (to the right when there is none); delivered over two frames.
    void swipe() {
        eng::Point along(60, 0);
        CUnit* from = steered();
        if (CUnit* to = from ? target(from) : nullptr) {
            const eng::Point d = to->m_MapPos - from->m_MapPos;
            if (std::fabs(d.y) > std::fabs(d.x))
                along = eng::Point(0, d.y > 0 ? 60.0f : -60.0f);
            else
                along = eng::Point(d.x > 0 ? 60.0f : -60.0f, 0);
        }
        const eng::Point centre(284, 160);
        engine().touchDown(centre);
        engine().step();
        engine().touchUp(centre + along);
        engine().step();
    }

    // Writes the frame drawn last into the screenshots folder.
    void shoot(const std::string& name) {
        const std::string path = folder + "/" + name;
        ASSERT_TRUE(renderer->saveScreenshot(path)) << path;
        eng::Image written;
        ASSERT_TRUE(written.initWithFile(path)) << path;
        EXPECT_EQ(written.getWidth(), 1136);
        EXPECT_EQ(written.getHeight(), 640);
    }
    // True when the pixel under design point `p` is not black.
    bool drawnAt(eng::Point p) {
        const eng::Point px = renderer->designToPixel(p);
        return (renderer->pixelAt(static_cast<int>(px.x), static_cast<int>(px.y)) & 0xFFFFFF00u) != 0;
    }
};

}  // namespace battletest

#endif
