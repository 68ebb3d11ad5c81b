#pragma once
#include "engine/scene/Geometry.h"
#include "game/battle/units/Unit.h"

class CCountFunc;
class DataManager;
class ImageDraw;
class ImageLoading;

namespace eng {
class Sprite;
}

// A player-side battle unit: the player's commander, an allied soldier that
// drops onto the field, a captive commander waiting for rescue, or the
// commander of the friend taken into the battle.
//
// Made with new by the battle scene on the battle layer and handed at once to
// CUnitManager::AddUnit, which owns it and deletes it once it has finished
// (isDestroyUnit). The unit sprite stands on the battle layer; every other
// image of the unit is a child of the unit sprite, except the help marker,
// which stands on the battle layer too. Every image field holds an ImageDraw
// the unit owns.
//
// Lives: drop-in (0.4 s), then halted (the player's commander, until the
// player first steers it) or waiting for rescue (everyone else); active;
// dying (a spin, the death frames and a fade); finished.
class Character : public CUnit {
public:
    static constexpr int kLvupLetters = 7;

    // A unit of `kind` (1-8 a commander, 11-16 an allied soldier, 21-28 the
    // friend's commander) standing at `pos` on `layer` (the battle layer, an
    // eng::Node*, not owned), first facing `dir`, steered by `user`. Stats
    // come from the stat tables with the stored commander level (the friend's
    // from its slot code) and the battle's best-condition bonus. A kind whose
    // class has no stat row gets no stats and shows no art; the battle never
    // builds one (see FriendCodeIsValid).
    Character(void* layer, e_direction dir, eng::Point pos, int kind, e_isUser user);
    // Takes the unit's images off, the unit sprite last; the unit part then
    // takes off whatever is left.
    ~Character() override;

    // True when a friend slot's stored code (level x 1000 + class x 10 +
    // state) names a commander class 1-8, so that a friend's commander can be
    // built from it. An empty slot (0) or a damaged code answers false.
    static bool FriendCodeIsValid(int code);

    // One frame: animation and shot clocks, the hit-point bar's fade, the
    // frame swaps of the current view and pose, the walk (inside the walk
    // limits, halved in cover, pushed by the wind) and the death timeline.
    void UpdateUnit() override;
    // Turns to `dir` 1-4, or starts a half-speed detour move 5-8 keeping the
    // current facing; a halted unit becomes active first. A turn out of a
    // running detour first steps back out of it.
    void SetDirectUnit(e_direction dir) override;
    // Pause and resume the unit sprite's actions; its child images run on.
    void PauseUnit() override;
    void ResumeUnit() override;
    // One shot from map point `from` at map point `to` when more frames than
    // the fire interval have passed since the last shot or heal. A hitman
    // shows itself at once and runs at double speed for 180 frames.
    void CShootBullet(eng::Point from, eng::Point to) override;
    // The medic's cadence: true (and the count restarted) when `found` and
    // more frames than the fire interval have passed.
    bool CHeal(bool found) override;
    // Loses `amount` hit points (a negative amount heals, never above the
    // maximum) with a hurt voice and the bar shown; at 0 the unit starts
    // dying. A unit already dying only cries out.
    void DamageUnit(int amount) override;
    // A waiting unit joins the squad: quests, a cheer, the markers off, the
    // squad count up, a thank-you bubble, active 1 s later, and the starting
    // experience of the battle's bonus and starting wave. Nothing for a unit
    // that is not waiting.
    void RescueUnit() override;
    // The ground mark under a commander, with a white pop flash.
    void CommanderMarkCreate() override;
    // An allied soldier takes the level its experience reaches: badge, wing
    // flash, stats, a full bar and the LEVEL UP letters. Nothing for
    // commanders, for a level that does not change, or for a unit that is
    // dying or finished.
    void LvupUnit() override;
    // Enters `state` with its visuals: a new range flash (and the steered
    // unit's direction once) on becoming active or halted, the death
    // timeline and the commander mark shrinking away on dying.
    void SetUnitState(e_UnitState state) override;

    // The end of the death: the markers leave and the unit is marked
    // finished. May run again on a finished unit; it removes nothing twice.
    void SetDestroyUnit();
    // Call-back: the range flash and the LEVEL UP letters leave.
    void DeleteUnitRangeImage();
    // Call-back: the commander mark's flash and the level flash leave.
    void DeleteCaptainEffectImage();

    // Fields, in this order.
    DataManager* m_DataManager;  // singleton; not owned
    ImageLoading* m_Textures;    // singleton; the unit art slots; not owned
    CCountFunc* m_CountFunc;     // the battle state; not owned
    int m_AniFrame;              // animation clock, +1 a frame; 0 when dying starts
    int m_ShotFrame;             // frames since the last shot or heal
    DrawHandle m_RopeImage;      // set from construction (units run by the game) until the rescue
    DrawHandle m_HelpImage;      // the help bubble, then the thank-you bubble
    DrawHandle m_LvupLetters[kLvupLetters];
    DrawHandle m_LevelImage;     // an allied soldier's level badge
    DrawHandle m_LevelFlash;     // the wing flash over the badge

private:
    // The unit sprite (never null once constructed).
    eng::Sprite* UnitSprite() const;
    // A new image on the unit sprite.
    ImageDraw* MakeOnUnit(const char* file, eng::Point anchor, int opacity, eng::Point position, int z);
    // The unit sprite shows art frame `frame` of `view` (1 front, 2 side, 3
    // back) and `pose` (0 wait, 1 go, 2 death) of its class; nothing for a
    // view outside 1-3, a unit without art or a slot not loaded.
    void ShowArt(int view, int pose, int frame);
    // The running frame of the animation clock.
    int ArtFrame() const;
    // The range box of the unit's stat row (x along the facing); false for a
    // class without a row.
    bool RowRange(eng::Point& range) const;
    // The hit-point bar and its background at full opacity, scaled to the
    // hit points left.
    void ShowHpBar();
    // One step of the walk by m_Direct.
    void Walk();
    // One frame of the death timeline.
    void DeathStep();
};
