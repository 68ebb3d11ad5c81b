#pragma once
#include <vector>

#include "engine/scene/Geometry.h"

class CCountFunc;

namespace director_test {

// A unit the battle scene would build from a spawn decision.
struct UnitOrder {
    int frame;      // play frame of the driver, from 1
    int team;       // 0 the player's side, 1 the enemy
    int kind;       // 10 x category + class
    int direct;     // e_direction
    eng::Point pos; // battle-layer position
};

// Plays the battle scene's role in normal play as far as the battle state
// goes: each play frame makes the director's calls in the scene's order and
// turns every answer into a unit order (with the scene's random draws for
// direction, position and kind, in that order), without building units.
// A few helpers stand in for what the units and the unit manager write when
// enemies die.
class BattleDriver {
public:
    explicit BattleDriver(CCountFunc* battle) : m_battle(battle) {}

    // One frame of normal play.
    void playFrame();
    void playFrames(int frames) {
        for (int i = 0; i < frames; ++i) playFrame();
    }
    // The continue on the result screen: three ally decisions at once.
    void continueBattle();

    // An enemy soldier or dog dies and is removed.
    void killSoldier(bool dog = false);
    // The boss dies and is removed: the wave goes up.
    void killBoss();

    // Orders of one team and category, in order.
    std::vector<UnitOrder> ordersOf(int team, int category) const;

    std::vector<UnitOrder> orders;
    int frame = 0;
    int bossAIFrame = 0;  // the scene's m_BossAIFrame
    int dogAIFrame = 0;   // the scene's m_DogAIFrame

private:
    void allyDecision();
    void order(int team, int kind, int direct, eng::Point pos);
    CCountFunc* m_battle;
};

}  // namespace director_test
