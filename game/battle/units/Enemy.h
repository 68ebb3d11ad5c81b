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

// An enemy-side battle unit: the boss of a wave (kinds 1-8), an enemy soldier
// that stands where it lands (11-16), a boss guard that walks with its boss
// (21-26) or a dog (37, 38; the class picks one of the two dog kinds).
//
// Made with new by the battle scene at the wave's level and handed at once to
// CUnitManager::AddUnit, which owns it and deletes it once its death is over.
// Every image is an ImageDraw the unit owns: the unit sprite on the battle
// layer, every other image on the unit sprite. An enemy drops in by
// parachute, fights, and at its death books the kill for the quests and the
// waves; a boss's death raises the wave.
class Enemy : public CUnit {
public:
    // `layer` is the battle layer (an eng::Node*, not owned); `dir` the first
    // direction 1-4; `pos` the landing point on the battle layer; `kind` 10 x
    // category + class; `user` always USER_AI; `level` the current wave, 1 or
    // more. The enemy hangs 200 points above its landing point and lands 2.5 s
    // later, which makes it active.
    Enemy(void* layer, e_direction dir, eng::Point pos, int kind, e_isUser user, int level);
    // Takes the range flash, the hit-point bar, the parachute, the shadow and
    // the level-up letters off the unit sprite; the unit part then takes the
    // remaining marks and last the unit sprite.
    ~Enemy() override;

    // Clocks, bar fade, walking or standing by category, the death and the
    // panic sequences; once a frame.
    void UpdateUnit() override;
    // Turns an active boss, guard or dog (1-4) or starts a detour move (5-8)
    // that keeps the facing; soldiers never turn.
    void SetDirectUnit(e_direction d) override;
    // Hold and continue the actions of the shadow and the unit sprite.
    void PauseUnit() override;
    void ResumeUnit() override;
    // One shot from map point `from` at map point `to` once more frames than
    // the fire interval have passed; a hitman boss shows itself.
    void CShootBullet(eng::Point from, eng::Point to) override;
    void DamageUnit(int amount) override;
    // Nothing: enemies are never rescued.
    void RescueUnit() override;
    // The boss mark under the unit, with its white pop flash.
    void CommanderMarkCreate() override;
    // Stats, kill score and full health for the current wave, with the
    // floating level-up letters.
    void LvupUnit() override;
    bool CHeal(bool found) override;
    void SetUnitState(e_UnitState state) override;

    // True for a kind whose category (0-3) and class (1-8) have a row in the
    // stat tables. Any other kind is refused: the enemy is built without
    // stats or images in a drop that never ends, so it never acts, is never
    // hit and never counts as a kill.
    static bool KindInStatTable(int kind);

    // The death fade is over: the unit manager deletes the unit from now on.
    void SetDestroyUnit();
    // Takes off the range flash and the level-up letters, those still shown.
    void DeleteUnitRangeImage();
    // Takes off the boss mark's pop flash.
    void DeleteCaptainEffectImage();

    // Fields, in this order.
    DataManager* m_DataManager;  // singleton; not owned
    ImageLoading* m_Textures;    // singleton; not owned
    CCountFunc* m_CountFunc;     // the battle state; not owned
    int m_AniFrame;              // animation clock, +1 a frame
    int m_ShotFrame;             // frames since the last shot or heal
    DrawHandle m_LvupLetters[7]; // empty when not shown

private:
    // The unit sprite; null when its image failed to load.
    eng::Sprite* UnitSprite() const;
    // The first slot of the enemy's art in the texture cache: the boss block
    // for a boss, else the soldier block, where a dog's class 7 or 8 lands on
    // the dog block.
    int ArtBlock() const;
    // Shows art `view` (1-3), `pose` (0 wait, 1 go, 2 death) and `frame` of
    // `block` for the unit's class; the mirroring is left alone.
    void ShowArt(int block, int view, int pose, int frame);
    // The range box of the unit's stat row: x along the facing, y across.
    eng::Point RowRange() const;
    // The speed of the unit's stat row, in points per frame.
    float RowSpeed() const;
    // Stats and kill score of the unit's row at level `level`, each scaled
    // value = base x (first + step x (level - 1)); dogs are never scaled.
    void ApplyStats(int level, double first, const int scoreBase[4]);
    // Moves the unit sprite and the map point alike.
    void Step(float dx, float dy);
    // z order from the map point; the poison and burning marks just above.
    void UpdateZOrder();
    // The hit-point bar shown at full opacity, its length the hit points left.
    void ShowHpBar();
    void RemoveLvupLetters();
    void UpdateActive();
    void UpdateDying();
    void UpdatePanic();
};
