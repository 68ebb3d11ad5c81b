#pragma once
#include <set>
#include <vector>

#include "engine/scene/Geometry.h"
#include "tests/support/BattleScenario.h"

class CCountFunc;
class CUnit;

namespace harness {
class EngineHarness;
}

namespace director_test {

// A unit the battle scene built from a spawn decision.
struct UnitOrder {
    int frame;      // play frame of the driver, from 1
    int team;       // 0 the player's side, 1 the enemy
    int kind;       // 10 x category + class
    int direct;     // e_direction it was built facing
    eng::Point pos; // battle-layer position it was built at
};

// A battle in normal play, played by the battle scene itself: the battle
// screen built and set up by the scene from the globals and the store as
// they stand (harness::BattleScenario), input back, then one swipe that
// starts the play. From then on every frame is the scene's own frame loop,
// pans included, and every unit the scene builds for the game (not the
// player's commander) is written down as an order.
//
// Nobody dies but by the test's hand: between frames every unit's hit
// points are kept out of reach of shots, touches and strikes. The kills
// below go through the units' own damage (which books the kill, and the
// wave-up for a boss) and the unit manager's removal step (which counts the
// dead off and tells the HUD), at once, as if the death were over.
class BattleDriver {
public:
    // The battle, set up at clock second `seed` (the scene seeds with it).
    explicit BattleDriver(harness::EngineHarness& engine, long seed = 1);

    // The battle state; owned by CCountFunc::instance while the driver lives.
    CCountFunc* battle() const { return m_scenario.m_Battle; }

    // Engine frames up to and with the next frame of normal play.
    void playFrame();
    void playFrames(int frames) {
        for (int i = 0; i < frames; ++i) playFrame();
    }
    // The continue bought on the result screen, as the scene makes it.
    void continueBattle();

    // The enemy soldier (a dog with `dog`) that came first and still lives
    // dies and is removed.
    void killSoldier(bool dog = false);
    // The boss dies and is removed: the wave goes up.
    void killBoss();

    // Orders of one team and category, in order.
    std::vector<UnitOrder> ordersOf(int team, int category) const;
    // The scene's counters of the enemies' steering.
    int bossAIFrame() const;
    int dogAIFrame() const;

    std::vector<UnitOrder> orders;
    int frame = 0;  // frames of normal play so far

private:
    // After every engine frame: the new units as orders, and everyone's
    // hit points out of reach again.
    void afterFrame();
    // Kills `unit` through its damage and removes it at once.
    void kill(CUnit* unit);
    // The first living enemy of `category`; null, with a failure, when none lives.
    CUnit* firstLiving(int category) const;

    harness::BattleScenario m_scenario;
    std::set<const CUnit*> m_seen;
};

}  // namespace director_test
