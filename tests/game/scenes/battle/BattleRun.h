#pragma once
// Whole battles drawn headless with the asset pack: the battle screen built
// as the title hands over to it, swipes that a small script decides from
// the field, and frames written as PNG files into the build folder
// (screenshots/).
#if defined(SQUAD_WITH_RENDER) && defined(SQUAD_ASSET_DIR)

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/render/SdlRenderer.h"
#include "engine/scene/AssetPaths.h"
#include "engine/scene/Image.h"
#include "game/app/AppGlobals.h"
#include "game/battle/units/Unit.h"
#include "game/data/DataManager.h"
#include "tests/game/scenes/battle/BattleFixture.h"
#include "tests/support/ScreenshotFolder.h"

namespace battletest {

class BattleRun : public BattleFixture {
protected:
    std::unique_ptr<eng::SdlRenderer> renderer;
    std::string folder = harness::ScreenshotFolder();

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
        startBattle(who, wave);
    }

    // The start button's hand-over alone, on whatever progress is stored:
    // commander kind `who` at `wave`, alone, no bonus, sound off.
    void startBattle(int who, int wave) {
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

    // The script's target: units waiting for rescue, nearest first, else
    // the enemies on the field, nearest first. A captive may stand where an
    // object or the walk limits keep the squad from touching it: after a few
    // swipes without getting closer the script turns to the next one.
    CUnit* target(CUnit* from) {
        std::vector<std::pair<float, CUnit*>> found;
        for (int pass = 0; pass < 2 && found.empty(); ++pass) {
            for (CUnit* unit : CUnitManager::instance->m_UnitList) {
                const bool wanted = pass == 0 ? unit->m_Team == TEAM_A && unit->m_UnitState == UNIT_STATE_WAIT_RESCUE
                                              : unit->m_Team == TEAM_B && unit->m_UnitState == UNIT_STATE_ACTIVE;
                if (!wanted) continue;
                const eng::Point d = unit->m_MapPos - from->m_MapPos;
                found.emplace_back(std::fabs(d.x) + std::fabs(d.y), unit);
            }
        }
        if (found.empty()) return nullptr;
        std::stable_sort(found.begin(), found.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        CUnit* chosen = found[static_cast<size_t>(m_stuckSwipes / 3) % found.size()].second;
        const eng::Point d = chosen->m_MapPos - from->m_MapPos;
        const float distance = std::fabs(d.x) + std::fabs(d.y);
        const bool closer = chosen == m_lastTarget && distance < m_lastDistance - 4;
        m_stuckSwipes = closer || chosen != m_lastTarget ? m_stuckSwipes : m_stuckSwipes + 1;
        m_lastTarget = chosen;
        m_lastDistance = distance;
        return chosen;
    }
    int m_stuckSwipes = 0;
    const CUnit* m_lastTarget = nullptr;
    float m_lastDistance = 0;

    // One swipe of 60 points from the window's centre towards the script's
    // target (to the right when there is none), delivered over two frames:
    // across until the target is within a few points sideways, then up or
    // down, so the squad walks onto a captive's body box.
    void swipe() {
        eng::Point along(60, 0);
        CUnit* from = steered();
        if (CUnit* to = from ? target(from) : nullptr) {
            const eng::Point d = to->m_MapPos - from->m_MapPos;
            if (std::fabs(d.x) <= 8)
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

    // Frames until the next swipe: often near the target, so the squad
    // does not walk past it.
    int swipeInterval() {
        CUnit* from = steered();
        CUnit* to = from ? nearestTarget(from) : nullptr;
        if (!to) return 45;
        const eng::Point d = to->m_MapPos - from->m_MapPos;
        return std::fabs(d.x) + std::fabs(d.y) < 90 ? 6 : 30;
    }
    CUnit* nearestTarget(CUnit* from) {
        const int stuck = m_stuckSwipes;
        const CUnit* last = m_lastTarget;
        const float distance = m_lastDistance;
        CUnit* t = target(from);
        m_stuckSwipes = stuck;  // a look, not a swipe
        m_lastTarget = last;
        m_lastDistance = distance;
        return t;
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
