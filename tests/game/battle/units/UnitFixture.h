#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Layer.h"
#include "game/battle/director/CountFunc.h"
#include "game/battle/units/Projectiles.h"
#include "game/battle/units/Unit.h"
#include "game/battle/units/UnitManager.h"
#include "game/scenes/battle/InGameInterface.h"
#include "tests/support/BattleHudLog.h"
#include "tests/support/GameFixture.h"

namespace units_test {

// What reached the stand-ins and the HUD, in order: "<unit> SetDirectUnit 3",
// "<unit> deleted", "<shot> deleted", "hud SetScore 30", ... The HUD's
// CreateResult notes whether the game-over flag was already up:
// "hud CreateResult, game over raised" or "... not raised".
using Log = std::vector<std::string>;

// A shot that writes its deletion into the log.
class TestShot : public ProjectilesManager {
public:
    TestShot(Log* log, std::string name) : m_log(log), m_name(std::move(name)) {}
    ~TestShot() override { m_log->push_back(m_name + " deleted"); }

private:
    Log* m_log;
    std::string m_name;
};

// What a test unit is: side, category, class, controller and state.
struct UnitDesc {
    const char* name;
    e_Team team;
    int category;
    e_isUser user;
    e_UnitState state;
};

// A battle unit standing in for the player-side and enemy kinds: it sets the
// fields the unit manager reads, shows a unit sprite on the battle layer and
// writes every unit operation that reaches it into the log. DamageUnit takes
// hit points off and, at 0, only moves it to UNIT_STATE_DYING.
class TestUnit : public CUnit {
public:
    TestUnit(eng::Node* layer, Log* log, const UnitDesc& desc, eng::Point position);
    ~TestUnit() override;

    // Fires a shot straight up from the unit's map point, finished or not;
    // it is named "<unit>.shot<n>".
    TestShot* AddShot(bool done);
    // Every image a unit can have: the marks on the unit sprite and the
    // help marker on the battle layer.
    void MakeAllImages();

    void UpdateUnit() override { note("UpdateUnit"); }
    void SetDirectUnit(e_direction d) override { note("SetDirectUnit " + std::to_string(d)); }
    void PauseUnit() override { note("PauseUnit"); }
    void ResumeUnit() override { note("ResumeUnit"); }
    void CShootBullet(eng::Point, eng::Point) override { note("CShootBullet"); }
    bool CHeal(bool) override {
        note("CHeal");
        return false;
    }
    void DamageUnit(int amount) override;
    void RescueUnit() override { note("RescueUnit"); }
    void CommanderMarkCreate() override { note("CommanderMarkCreate"); }
    void LvupUnit() override { note("LvupUnit"); }
    void SetUnitState(e_UnitState s) override { note("SetUnitState " + std::to_string(s)); }

    std::string m_Name;

private:
    void note(const std::string& what) { m_log->push_back(m_Name + " " + what); }
    Log* m_log;
    int m_shots = 0;
};

// A test unit that walks `step` in its own update, as units do in their turn.
class Walker : public TestUnit {
public:
    using TestUnit::TestUnit;
    void UpdateUnit() override;
    eng::Point step;
};

// The unit manager's ground: the game fixture, a running scene holding a
// layer that stands in for the battle layer, the unit and shot images in the
// asset root (each bullet image of its own width), the HUD, the battle
// state and the manager made as the battle screen makes them, and the HUD's
// reports in the log. The battle is left at the end as the scene leaves it.
class UnitsTest : public harness::GameFixture {
protected:
    UnitsTest();
    ~UnitsTest() override;

    // A new unit at `position` (battle layer), handed to the manager.
    TestUnit* add(const UnitDesc& desc, eng::Point position = eng::Point(100, 100));
    // The names of the listed units, in list order.
    std::vector<std::string> listed() const;
    // Log lines that start with `prefix`.
    std::vector<std::string> linesOf(const std::string& prefix) const;
    bool onLayer(const eng::Node* node) const;

    eng::Scene* scene = nullptr;
    eng::Layer* layer = nullptr;     // held by the scene
    CCountFunc* battle = nullptr;    // owned by CCountFunc::instance
    CUnitManager* manager = nullptr; // owned by CUnitManager::instance
    InGameInterface* hud = nullptr;  // held by the scene
    Log log;
    harness::HudReportLog reports;
};

// Every bullet image and its width in the test pack.
struct BulletArt {
    const char* file;
    int width;
};
const std::vector<BulletArt>& bulletArt();

}  // namespace units_test
