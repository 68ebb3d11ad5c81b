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
