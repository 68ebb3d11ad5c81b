#pragma once
#include <vector>

#include "engine/scene/Layer.h"
#include "game/battle/units/UnitGrid.h"
#include "game/battle/units/UnitTypes.h"

class AnimationManager;
class CCountFunc;
class CUnit;
class DrawHandle;
class ImageLoading;
class InGameInterface;

// The battle's unit registry: owns every live unit in creation order, hands
// the player's steering to the squad, pauses and resumes all units, removes
// finished shots and dead units, reports kills and squad changes to the HUD,
// passes command on when the steered commander dies and declares the game
// over when no commander is left. It also runs the per-frame battle rules.
//
// One manager per battle, made by get_instance while the battle layer is
// built and freed by releaseinstance when the battle is left (after
// DestoryUnit). It is never initialised as a node nor added to the scene
// graph.
class CUnitManager : public eng::Layer {
public:
    // The manager, made (empty) on first use. Every call takes the battle
    // state (making it if needed), the animation and texture singletons, and
    // `layer`, the battle layer (an eng::Node*, not owned).
    static CUnitManager* get_instance(void* layer);
    // Deletes the manager and its list; units still listed are not deleted
    // here (DestoryUnit does that, while the battle layer exists). Nothing
    // when there is none.
    static void releaseinstance();
    ~CUnitManager() override;

    // Appends a unit made with new; the manager owns it from now on.
    void AddUnit(CUnit* unit);
    // The end of the battle: deletes every unit still listed, each after its
    // shots, taking their sprites off the battle layer, and empties the list.
    // Call it while the battle layer still exists.
    void DestoryUnit();
    // The removal step, once a frame: keeps `layer` (the battle layer, not
    // owned), deletes each visited unit's first finished shot and at most one
    // destroyed unit, the first in list order, and reports its death to
    // `hud` (not owned). Units behind that one wait for the next call.
    void DestoryCheck(void* layer, InGameInterface* hud);
    // The per-frame battle rules: each unit in list order takes its turn of
    // world, movement and combat steps. Adds and removes no unit and deletes
    // no shot.
    void UpdateCheck();
    // SetDirectUnit(d) on every active player-side unit and on the unit the
    // player steers whatever its state, in list order.
    void SetDirectCheck(e_direction d);
    // SetDirectUnit(d) on every active boss and boss guard, in list order.
    void SetEnemyDirectCheck(e_direction d);
    // PauseUnit / ResumeUnit on every unit, whatever its state.
    void PauseCheck();
    void ResumeCheck();
    // Mode 0 steers the bosses and their guards, mode 1 the dogs.
    void UpdateBossAI(int mode);
    // Keeps the help marker of `waiting` at the screen edge while it is off
    // screen; `user` is the steered unit. Neither is owned.
    void RescueUnitPosArrow(CUnit* user, CUnit* waiting);

    // Fields, in this order.
    eng::Node* m_Layer = nullptr;          // the battle layer; not owned
    CCountFunc* m_CountFunc = nullptr;     // the battle state; not owned
    std::vector<CUnit*> m_UnitList;        // owned, in creation order
    AnimationManager* m_AnimationManager = nullptr;  // not owned
    ImageLoading* m_ImageLoading = nullptr;          // not owned

    static CUnitManager* instance;

private:
    CUnitManager() = default;
    // Deletes the unit's shots, their sprites off the battle layer first,
    // and empties its shot list.
    static void DeleteShots(CUnit* unit);
    // The HUD and battle-state side of the death of `unit`.
    void ReportDeath(CUnit* unit, InGameInterface* hud);
    // Command passes to the first active commander run by the game; with
    // none, the game is over.
    void HandOverCommand(CUnit* dead, InGameInterface* hud);

    // --- the per-frame rules, one member a step of a unit's turn ----------
    // The whole turn of `unit`, its steps in order. A unit killed in one step
    // suffers nothing more in that turn, though its shots still fly.
    void UnitTurn(CUnit* unit);
    // Step 2: the ground vehicle runs over a hittable unit at its foot point.
    void GroundVehicleKill(CUnit* unit);
    // Step 2: the ground vehicle turns back at the first solid object ahead.
    void GroundVehicleBounce();
    // Step 3: the strafing plane's gun point kills the unit it lies on.
    void PlaneGunKill(CUnit* unit);
    // Step 4: the bomb's blast: the target mark goes, every hittable unit in
    // the blast area dies.
    void BombBlast();
    // Step 5: a unit under the clouds heals a little every 60 frames a cloud.
    void CloudHealing(CUnit* unit);
    // Step 6: one frame of poison, then of burning.
    void PoisonAndBurnTicks(CUnit* unit);
    // Step 7: the unit's shots fly and hit.
    void MoveShots(CUnit* unit);
    // Step 8: the unit rescues the captives it touches and, once after it
    // became active or halted, takes the steered unit's facing.
    void RescueAndFollow(CUnit* unit);
    // Step 8's rescue of `waiting` by `unit`, and the help marker.
    void RescueByTouch(CUnit* unit, CUnit* waiting);
    // Step 9: units of the two sides that touch die, bosses excepted.
    void ContactKills(CUnit* unit);
    // Step 10: a unit walking into a solid object starts a detour around it.
    void DetourStart(CUnit* unit);
    // Step 11: mud, pollution and fire traps under the unit's feet.
    void LandHazards(CUnit* unit);
    // Step 12: the unit aims, fires or heals.
    void TargetFireAndHeal(CUnit* unit);
    // Step 13: once clear of every object the unit walks on as before.
    void DetourEnd(CUnit* unit);

    // A kill: 100000 damage.
    static void KillUnit(CUnit* unit);
    // A floating number of `amount` (> 0 damage, <= 0 a heal) and `type`
    // (e_DamageFontType) over the unit, handed to the effect manager.
    void ShowNumber(const CUnit* unit, int amount, int type);
    // The poison or burning mark `file` on the unit sprite, in place of the
    // one `mark` held, kept in `mark`.
    static void NewMark(CUnit* unit, DrawHandle& mark, const char* file);

    // --- steering ---------------------------------------------------------
    // Offset and distance from `unit` to the nearest active unit of the
    // other side, sprite to sprite; all 0 when there is none.
    struct Aim {
        float dx = 0;
        float dy = 0;
        float distance = 0;
    };
    Aim NearestTarget(const CUnit* unit) const;

    // Where the units stand in this frame's UpdateCheck: their hit
    // rectangles for the shots and the touches, their positions for aiming
    // and healing.
    UnitGrid m_HitGrid{UnitGrid::Binning::HitRects};
    UnitGrid m_SightGrid{UnitGrid::Binning::Positions};
    // The units waiting for rescue and the first steered unit, list indices
    // in list order, as this frame's UpdateCheck found them: during it no
    // unit starts to wait (a landing does, between frames) or takes over
    // the steering (the removal step does), and a unit that stops waiting
    // is asked again.
    struct RescueView {
        bool built = false;
        std::vector<size_t> waiting;
        size_t player = 0;
        bool hasPlayer = false;
    };
    RescueView m_RescueView;
    // The list index of the unit whose turn it is.
    size_t m_TurnIndex = 0;
};
