#pragma once
#include "engine/scene/Geometry.h"
#include "engine/scene/Layer.h"
#include "game/ui/HolderHandle.h"

class AnimationManager;
class DataManager;
class ImageLoading;

// What a map object is (s_Stone::m_ObjectKind).
enum ObjectKind {
    OBJECT_NONPASS = 0,        // blocks walking and shots
    OBJECT_MUD = 1,            // slows units
    OBJECT_POLLUTION_3X4 = 2,  // poisons units, puffs now and then
    OBJECT_POLLUTION_4X3 = 3,
    OBJECT_TRAPFIRE_1X3 = 4,   // burns units while its burst runs
    OBJECT_TRAPFIRE_3X1 = 5,
    OBJECT_PASS_2X2 = 6,       // blocks walking, not shots; four-frame loop
    OBJECT_PASS_2X4 = 7,
    OBJECT_PASS_4X2 = 8,
};

// The battle's weather (CCountFunc::m_WeatherKind).
enum WeatherKind {
    WEATHER_NONE = 0,
    WEATHER_CLOUD = 1,  // slots 0-5 of m_Weather hold clouds
    WEATHER_WIND = 2,   // slots 0-3 hold wind sprites
};

// Index of an air strike in CCountFunc::m_Vehicle.
enum VehicleKind {
    VEHICLE_GROUND = 0,
    VEHICLE_PLANE = 1,
    VEHICLE_BOMBER = 2,
};

// The battle's shared state and its director: wave values, spawn timers and
// counters, the flags through which the units signal the battle scene, the
// camera points of the scene's pans, and the records of the map objects, the
// air strikes and the weather. The spawn operations only decide: they update
// the counters and answer with a code that the battle scene turns into a
// unit. The unit manager, the units, the scene and the HUD read and write the
// fields directly.
//
// One instance per battle, made by get_instance and freed by
// release_instance; it is never initialised as a node, never added to the
// scene graph and never drawn. The sprites it makes belong to the battle
// layer (m_GameLayer); the ImageDraw holders in its records' handles are
// its own and are deleted with it.
class CCountFunc : public eng::Layer {
public:
    // One air strike (0 ground vehicle, 1 strafing plane, 2 bomber).
    struct s_Vehicle {
        DrawHandle m_VehicleImage;            // empty = no strike under way
        DrawHandle m_AlertImage;              // warning arrow, or the bomber's target mark
        DrawHandle m_BombImage;               // the bomber's falling bomb
        int m_VehicleDirect = 0;              // e_direction 2 (towards -x) or 4 (towards +x)
        eng::Rect m_HitRect;                  // kill area (ground vehicle), blast area (bomber)
        float m_VehicleSpeed = 0.0f;          // signed points per frame
    };

    // One cloud or wind sprite.
    struct s_Weather {
        DrawHandle m_WeatherImage;
        int m_Motion = 0;                     // clouds: 1 rising, 3 falling; wind: e_direction
        eng::Point m_Drift;                   // points per frame
    };

    // One map object; an empty image marks a free slot.
    struct s_Stone {
        DrawHandle m_ObjectImage;            // anchor (0, 0): the sprite stands on its lower-left corner
        bool m_StopShot = false;             // shots end at m_Footprint
        bool m_Solid = false;                // units detour around m_WideFootprint
        eng::Rect m_Footprint;               // ground rectangle, battle-layer coordinates
        eng::Rect m_WideFootprint;           // tested against a unit's foot point
        int m_ObjectKind = OBJECT_NONPASS;   // ObjectKind
        int m_ObjectTimer = 0;               // animation counter
        bool m_Burning = false;              // a fire trap's burst is running
    };

    // Answers of allyCreate: 0 nothing, 1 an allied soldier, 2-7 a commander
    // of class (answer - 1) that waits for rescue. Answers of EnemyCreate: 0
    // nothing, 1 an enemy soldier, 2 the boss.
    static constexpr int SPAWN_NOTHING = 0;
    static constexpr int SPAWN_SOLDIER = 1;
    static constexpr int SPAWN_RESCUE_FIRST = 2;
    static constexpr int SPAWN_RESCUE_LAST = 7;
    static constexpr int SPAWN_BOSS = 2;

    static constexpr int kObjectSlots = 6;
    static constexpr int kWeatherSlots = 6;
    static constexpr int kVehicles = 3;

    // The battle's instance, made on first use (by the HUD while the battle
    // screen is built). Owned by the class until release_instance.
    static CCountFunc* get_instance();
    // Stops the actions this object started on its sprites (so no call-back
    // reaches a freed instance), destroys the instance and clears the
    // pointer; nothing when there is none. The sprites stay in the battle layer.
    static void release_instance();
    // The handles delete the holders still in the records; their sprites
    // are left alone.
    ~CCountFunc() override;

    // The wave values of `wave` and the rescue flags from the stored levels.
    void WaveInfoSetting(int wave);
    // The boss died: the next wave, its values, the kill count back to 0 and
    // m_WaveUp raised for the battle scene. The ally interval and the rescue
    // flags stay as they are.
    void WaveUp();

    // --- spawn decisions, once per play frame -----------------------------
    // 0 nothing, 1 an allied soldier, 2-7 a commander of class answer - 1
    // waiting for rescue.
    int allyCreate();
    // While enemy spawning is on: 0 nothing, 1 an enemy soldier, 2 the boss.
    int EnemyCreate();
    // While a boss lives: 1 = one guard now, else 0.
    int EnemyBossGuardCreate();
    // The class (1-8) of the boss EnemyCreate just called.
    int CreateBossKind();
    // While enemy spawning is on: 1 = a dog pack now, else 0.
    int EnemyDogCreate();

    // Pause or resume the actions of the map-object sprites, the strikes'
    // arrows and target mark, and the falling bomb.
    void PauseCheck();
    void ResumeCheck();

    // --- battlefield and map objects --------------------------------------
    // The lower-left corner of the playable area, battle-layer coordinates
    // (Battlefield::Current().Origin()).
    static eng::Point MapOrigin();
    // The playable area: (1024 - 32 rw) x (768 - 32 rh) from the map origin
    // (Battlefield::Current().Playable()).
    static eng::Rect PlayableArea();

    // Keeps `layer` (an eng::Node*, not owned) as the parent of every sprite
    // made here; type 1 places an obstacle, type 2 a land hazard (from a
    // commander level sum of 10) in slot `slot`; type 0 places nothing. `p`
    // is not used. A slot for which no free place is found stays free.
    void CreateObject(eng::Point p, void* layer, int slot, int type);
    // A free lower-left corner on the 32-point grid for an object of `shape`
    // 0-6; on a field with no free place, the last candidate drawn.
    eng::Point GetFindObjectPos(int shape);
    // True when `r` meets the grown footprint (20 points on every side) of
    // object `index` (0-5), or of any object when `index` is 100.
    bool ObjectWithoutPos(eng::Rect r, int index);
    // A free spawn point for a unit, battle-layer coordinates.
    eng::Point GetFindPos();
    // A free spawn point within 32 points of m_BossPos.
    eng::Point GetFindGuardPos();
    // True when `p` lies in the playable area.
    bool WorldMapInPos(eng::Point p);

    // --- land hazards -------------------------------------------------------
    // One animation step of the six map objects.
    void updateLandAnimation();
    // Action call-back: the burst of the fire trap in `slot` is over.
    void finishLandEffect(int slot);

    // --- weather ------------------------------------------------------------
    // Rolls the battle's weather and makes its sprites on the battle layer
    // (handed over by CreateObject first).
    void CreateWeather();
    // Moves the weather sprites one frame.
    void UpdateWeather();
    // New direction and speed of wind sprite j (0-3).
    void SetWindWeather(int j);

    // --- air strikes --------------------------------------------------------
    // The per-frame step of the three air strikes; nothing before
    // CreateObject has handed over the battle layer.
    void Createvehicle();
    // Action call-back: the bomb has landed.
    void CreateBombEffect();
    // Holds the warning arrow of vehicle 0 or 1 at the screen edge while
    // that vehicle is off the screen; `unitPos` is the battle-layer position
    // of the steered unit's sprite, `unitMapPos` its map position.
    void vehiclePosArrow(eng::Point unitPos, eng::Point unitMapPos, int vehicle);

    // Fields, in this order.
    DataManager* m_DataManager;            // not owned
    ImageLoading* m_ImageLoading;          // not owned
    AnimationManager* m_AnimationManager;  // not owned
    eng::Node* m_GameLayer;                // the battle layer; not owned
    int m_PlayFrame;
    bool m_EnemySpawnOn;
    int m_AllyTimer;
    int m_EnemyTimer;
    int m_AllyInterval;
    int m_EnemyInterval;
    int m_MaxAlly;
    int m_MaxRescue;
    int m_AllyCount;
    int m_RescueCount;
    int m_SquadCount;
    int m_AllyTotal;
    int m_RescueFlag[8];
    int m_CreateResult;
    int m_CommanderLevelSum;
    eng::Point m_DeadCommanderPos;
    int m_BossKindUsed[6];
    bool m_BossAlive;
    bool m_WaveUp;
    eng::Point m_BossPos;
    int m_BossDirect;
    int m_BossGuardLeft;
    int m_BossGuardTimer;
    int m_DogIdleTimer;
    int m_DogBossTimer;
    int m_DogPack;
    int m_DogCount;
    int m_Wave;
    int m_MaxEnemy;
    int m_BossKillNeed;
    int m_BossKillCount;
    int m_EnemyCount;
    s_Vehicle m_Vehicle[kVehicles];
    int m_TankTimer;
    int m_TankFrame;
    int m_PlaneGunFrame;
    int m_PlaneTimer;
    int m_BomberTimer;
    bool m_BombHit;
    int m_WeatherKind;
    s_Weather m_Weather[kWeatherSlots];
    int m_WindTimer;
    eng::Point m_WindForce;
    s_Stone m_Stone[kObjectSlots];
    bool m_GameOver;
    bool m_CommanderChanged;
    eng::Point m_ChangeCameraPos;
    bool m_BossAppear;
    int m_BossClass;
    eng::Point m_PanRatio;
    eng::Point m_BossCameraPos;
    eng::Point m_CommanderCameraPos;

    static CCountFunc* instance;

    // Draws a position search makes before it settles for its fallback.
    static constexpr int kMaxSearchDraws = 1000;

private:
    CCountFunc();
    // The values a wave sets: the soldiers at most, the kills that call the
    // boss, the soldiers' interval and the boss's guards.
    void SetWaveValues(int wave);
    // A free corner for `shape` into `out`; false (and the last candidate
    // in `out`) when none was found within kMaxSearchDraws draws.
    bool SearchObjectPos(int shape, eng::Point& out);
    // Stops every action on the sprites held in the records.
    void StopActions();
};
