#include "game/data/UnitInfo.h"

// Every table is constant data, set up before any code of the game runs.

// class, hp, attack, fireInterval, speed, range
const info_SoldierUnit i_soldierinfo[6] = {
    {1, 600, 34, 18, 105, {200, 120}},  // rifle
    {2, 640, 180, 90, 123, {60, 60}},   // swat
    {3, 340, 300, 210, 87, {520, 40}},  // sniper
    {4, 520, 29, 12, 141, {250, 75}},   // scout
    {5, 720, 22, 15, 83, {120, 200}},   // ranger
    {6, 520, 72, 130, 96, {460, 300}},  // medic
};

// class, hp, attack, fireInterval, speed, range
const info_CommanderUnit i_commanderinfo[8] = {
    {1, 1000, 50, 17, 128, {210, 130}},  // rifle
    {2, 1090, 270, 82, 147, {90, 90}},   // swat
    {3, 415, 450, 190, 101, {530, 50}},  // sniper
    {4, 820, 48, 12, 174, {260, 85}},    // scout
    {5, 1360, 43, 14, 93, {130, 210}},   // ranger
    {6, 820, 108, 118, 114, {480, 320}}, // medic
    {7, 1600, 11, 6, 80, {200, 140}},    // fire
    {8, 280, 540, 290, 94, {380, 240}},  // hitman
};

// class, hp, attack, fireInterval, speed, range, extra
const info_EnemySoldierUnit i_enemysoldierinfo[8] = {
    {1, 300, 27, 22, 59, {210, 130}, 1200},   // rifle
    {2, 320, 144, 108, 71, {72, 72}, 1200},   // swat
    {3, 170, 240, 252, 46, {530, 50}, 1200},  // sniper
    {4, 260, 23, 15, 84, {260, 85}, 1200},    // scout
    {5, 360, 17, 18, 43, {130, 210}, 1200},   // ranger
    {6, 260, 58, 156, 52, {480, 320}, 1200},  // medic
    {7, 150, 0, 0, 150, {480, 320}, 1200},    // fast dog
    {8, 600, 0, 0, 40, {480, 320}, 1200},     // heavy dog
};

// class, hp, attack, fireInterval, speed, range, extra
const info_EnemyCommanderUnit i_enemycommanderinfo[8] = {
    {1, 700, 40, 21, 41, {252, 156}, 1200},   // rifle
    {2, 763, 216, 98, 49, {108, 108}, 1300},  // swat
    {3, 291, 360, 228, 30, {636, 60}, 1400},  // sniper
    {4, 574, 35, 15, 60, {312, 102}, 1500},   // scout
    {5, 952, 26, 17, 27, {156, 252}, 1700},   // ranger
    {6, 574, 86, 142, 36, {576, 384}, 1800},  // medic
    {7, 1120, 9, 7, 22, {240, 168}, 2000},    // fire
    {8, 196, 432, 348, 28, {456, 288}, 2200}, // hitman
};
