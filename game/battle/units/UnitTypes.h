#pragma once
// The words every battle unit is described with: where it heads, what it
// is doing, whose side it is on and who steers it. Plain ints, as the
// battle's rules compute with them (a detour move is its direction + 4).

// Movement direction. x grows to the right, y upwards.
enum e_direction {
    DIRECT_NONE = 0,
    DIRECT_DOWN = 1,   // towards -y; front view
    DIRECT_LEFT = 2,   // towards -x; side view
    DIRECT_UP = 3,     // towards +y; back view
    DIRECT_RIGHT = 4,  // towards +x; side view mirrored
    // Half-speed detour moves around an obstacle; the unit keeps facing the
    // way it went before.
    DIRECT_DETOUR_DOWN = 5,
    DIRECT_DETOUR_LEFT = 6,
    DIRECT_DETOUR_UP = 7,
    DIRECT_DETOUR_RIGHT = 8,
};

// Life state of a unit.
enum e_UnitState {
    UNIT_STATE_DROP = 0,         // drop-in or parachute running
    UNIT_STATE_WAIT_RESCUE = 1,  // a captive waiting for the squad
    UNIT_STATE_ACTIVE = 2,
    UNIT_STATE_HALT = 3,
    UNIT_STATE_DYING = 4,
    UNIT_STATE_PANIC = 5,
};

// Side: the player's ("A" art) or the enemy's ("B" art).
enum e_Team {
    TEAM_A = 0,
    TEAM_B = 1,
};

// Who steers a unit: the player (one unit at a time) or the game.
enum e_isUser {
    USER_PLAYER = 0,
    USER_AI = 1,
};

// A unit kind is 10 x category + class, given when the unit is built. The
// category is read by side: a player-side kind 21-28 is a friend's
// commander, which is a commander from then on.
enum e_UnitCategory {
    UNIT_COMMANDER = 0,         // player side, kinds 1-8
    UNIT_SOLDIER = 1,           // player side, kinds 11-16
    UNIT_FRIEND_COMMANDER = 2,  // player side, kinds 21-28 as given; stored as UNIT_COMMANDER
};

enum e_EnemyCategory {
    ENEMY_BOSS = 0,     // kinds 1-8
    ENEMY_SOLDIER = 1,  // kinds 11-16; stands where it lands
    ENEMY_GUARD = 2,    // kinds 21-26; walks with its boss
    ENEMY_DOG = 3,      // kinds 37, 38; the class picks the dog kind
};

// The unit classes (m_Class); per-class tables are read at class - 1.
enum e_UnitClass {
    CLASS_RIFLE = 1,
    CLASS_SWAT = 2,
    CLASS_SNIPER = 3,
    CLASS_SCOUT = 4,
    CLASS_RANGER = 5,
    CLASS_MEDIC = 6,
    CLASS_FIRE = 7,
    CLASS_HITMAN = 8,
};

// The category a unit of `team` (an e_Team) stores for `kind`: kind / 10,
// except that a player-side friend's commander becomes a commander.
inline int UnitKindCategory(int team, int kind) {
    const int category = kind / 10;
    if (team == TEAM_A && category == UNIT_FRIEND_COMMANDER) return UNIT_COMMANDER;
    return category;
}

// The class 1-8 of `kind` on either side.
inline int UnitKindClass(int kind) { return kind % 10; }
