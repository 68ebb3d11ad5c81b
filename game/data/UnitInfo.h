#pragma once
#include "engine/scene/Geometry.h"

// Base statistics of every unit class, one row per class (row = class - 1).
// All numbers are whole values, also where a field is a float; readers turn
// the integer fields into floats where they compute with them. The widths of
// hp and attack differ between the four records on purpose.
//
// range is the range box in pixels: x its length along the unit's facing,
// y its breadth across it. speed is in hundredths of a pixel per frame.

// An allied soldier, classes 1-6.
struct info_SoldierUnit {
    int unitClass;     // the class of the row; rows are found by position
    float hp;
    float attack;      // damage of one shot; for the medic the amount one heal restores
    int fireInterval;  // frames between two shots or heals
    float speed;
    eng::Point range;
};

// One of the player's commanders, classes 1-8, at level 1.
struct info_CommanderUnit {
    int unitClass;
    int hp;
    int attack;
    int fireInterval;
    float speed;
    eng::Point range;
};

// An enemy soldier or boss guard (classes 1-6) or a dog (rows 7 and 8).
struct info_EnemySoldierUnit {
    int unitClass;
    int hp;
    int attack;
    int fireInterval;
    float speed;
    eng::Point range;
    int extra;  // carried with the row; the battle does not use it
};

// A boss, classes 1-8.
struct info_EnemyCommanderUnit {
    int unitClass;
    float hp;
    float attack;
    int fireInterval;
    float speed;
    eng::Point range;
    int extra;  // carried with the row; the battle does not use it
};

// Constant from load to exit; index = class - 1.
extern const info_SoldierUnit i_soldierinfo[6];
extern const info_CommanderUnit i_commanderinfo[8];
extern const info_EnemySoldierUnit i_enemysoldierinfo[8];
extern const info_EnemyCommanderUnit i_enemycommanderinfo[8];
