#pragma once
#include <vector>

#include "engine/scene/Geometry.h"
#include "engine/scene/Layer.h"
#include "game/battle/units/UnitTypes.h"
#include "game/ui/HolderHandle.h"

class AnimationManager;
class ImageLoading;
class ProjectilesManager;

// The base of every battle unit: the player's commanders and soldiers
// (Character) and the enemies (Enemy). A unit is made with new by the battle
// scene and handed at once to CUnitManager::AddUnit, which owns it and is
// the only one to delete it. The unit object is never added to the scene
// graph: only its images' sprites are, the unit sprite on the battle layer
// and most other images on the unit sprite. Every image field is the handle
// of an ImageDraw the unit owns; an image leaves through its handle's reset.
class CUnit : public eng::Layer {
public:
    // The defaults every kind starts from: active, no direction, no images,
    // nothing suffered yet. Side, controller, kind, stats and the battle
    // layer are the subclass's to set.
    CUnit();
    // Runs after the subclass's destructor: forgets the shots (the unit
    // manager deletes them before it deletes a unit), then takes every image
    // still shown off its parent, the unit sprite last.
    ~CUnit() override;

    // The eleven unit operations; none does anything here (CHeal answers
    // false). The kinds fill them in.
    // One frame of the unit's own behaviour (animation, movement, dying).
    virtual void UpdateUnit() {}
    // Turn to `d` (1-4), or start a half-speed detour move (5-8) keeping the facing.
    virtual void SetDirectUnit(e_direction d) { (void)d; }
    // Hold and continue the running actions of the unit sprite.
    virtual void PauseUnit() {}
    virtual void ResumeUnit() {}
    // Fire one shot from map point `from` at map point `to` once the fire
    // interval has passed.
    virtual void CShootBullet(eng::Point from, eng::Point to) {
        (void)from;
        (void)to;
    }
    // The medic's cadence: true when `found` and the interval has passed.
    virtual bool CHeal(bool found) {
        (void)found;
        return false;
    }
    // Hit points lost (a negative amount heals); 100000 kills outright.
    virtual void DamageUnit(int amount) { (void)amount; }
    // A waiting unit joins the squad.
    virtual void RescueUnit() {}
    // The ground mark under a commander or boss, with its pop flash.
    virtual void CommanderMarkCreate() {}
    virtual void LvupUnit() {}
    // Enter state `s` with its visuals.
    virtual void SetUnitState(e_UnitState s) { (void)s; }

    // True once the unit's death sequence is over; the unit manager then
    // deletes it.
    bool isDestroyUnit() const { return m_Destroy; }

    // Makes m_UnitImage: the sprite of `file` on the battle layer, anchored
    // at the middle of its bottom edge, at `at` with `opacity`. Without its
    // art the unit still stands on the field as an empty sprite, so that its
    // marks, its drop and the battle's rules have a node.
    void MakeUnitImage(const char* file, eng::Point at, int opacity);

    // Fields, in this order.
    eng::Node* m_Layer;    // the battle layer, parent of the unit sprite and of the shots' sprites; not owned
    e_Team m_Team;
    e_isUser m_isUser;     // rewritten by the commander hand-over
    bool m_Destroy;
    bool m_FollowUser;     // take the steered unit's direction once
    e_UnitState m_UnitState;
    e_direction m_Direct;
    e_direction m_DetourDirect;  // the facing kept during a detour move; DIRECT_NONE otherwise
    eng::Point m_Range;    // attack or heal box, oriented with the facing
    eng::Point m_MapPos;   // map coordinates; shots aim from map point to map point
    int m_Category;        // e_UnitCategory or e_EnemyCategory by side
    int m_Class;           // e_UnitClass
    int m_Level;
    int m_Exp;
    int m_KillScore;       // what killing this enemy is worth
    float m_MaxHp;
    float m_Hp;
    float m_Attack;        // one shot's damage, or one heal
    int m_FireInterval;    // frames between two shots or heals
    float m_Speed;         // points per frame
    float m_BaseSpeed;
    int m_InCover;         // 1 while standing on mud
    int m_PoisonTime;      // frames of poison left
    int m_BurnTime;        // frames of burning left
    int m_BurnDamage;
    int m_WeatherTime;     // frames to the next cloud tick
    int m_MaxAlly;         // the player's commander: allied soldiers at once
    int m_MaxRescue;       // the player's commander: commanders rescued per battle
    AnimationManager* m_AnimationManager;  // singleton; not owned
    ImageLoading* m_ImageLoading;          // singleton; not owned
    std::vector<ProjectilesManager*> m_Projectiles;  // shots in flight, oldest first; owned
    DrawHandle m_UnitImage;
    DrawHandle m_HpBackImage;
    DrawHandle m_HpImage;
    DrawHandle m_RangeImage;
    DrawHandle m_ParachuteImage;
    DrawHandle m_ShadowImage;
    DrawHandle m_CommanderMark;
    DrawHandle m_CommanderMarkFlash;
    DrawHandle m_HelpArrow;  // on the battle layer, not on the unit sprite
    DrawHandle m_NoticeImage;
    DrawHandle m_PanicImage;
    DrawHandle m_PanicImage2;
    DrawHandle m_PoisonImage;
    DrawHandle m_FireImage;
    int m_ProtectTime;   // frames of protection left after a continue
    int m_StealthTime;   // frames a hitman stays visible after a shot
};
