// Player-side units: the frame update (animation, walk, death) and turning.
#include <algorithm>

#include "engine/scene/Sprite.h"
#include "game/battle/director/Battlefield.h"
#include "game/battle/director/CountFunc.h"
#include "game/battle/units/Character.h"
#include "game/ui/ImageDraw.h"

namespace {

constexpr int kPoseWait = 0;
constexpr int kPoseGo = 1;
constexpr int kPoseDeath = 2;

// The view the unit art shows for `direct` while walking or halted; 0 leaves
// the texture as it is (a detour move up or down keeping a front or back
// facing).
int facingView(int direct, int detour) {
    switch (direct) {
    case DIRECT_DOWN:
        return 1;
    case DIRECT_LEFT:
    case DIRECT_RIGHT:
        return 2;
    case DIRECT_UP:
        return 3;
    case DIRECT_DETOUR_DOWN:
    case DIRECT_DETOUR_UP:
        return detour == DIRECT_LEFT || detour == DIRECT_RIGHT ? 2 : 0;
    case DIRECT_DETOUR_LEFT:
    case DIRECT_DETOUR_RIGHT:
        return detour;
    default:
        return 0;
    }
}

// Lowers a sprite's opacity by `by`, not below 0.
void fade(eng::Sprite* sprite, int by) {
    if (sprite) sprite->setOpacity(static_cast<uint8_t>(std::max(0, sprite->getOpacity() - by)));
}

}  // namespace

void Character::UpdateUnit() {
    ++m_AniFrame;
    ++m_ShotFrame;

    // The hit-point bar fades out again after every change.
    eng::Sprite* bar = m_HpImage.Sprite();
    if (bar && bar->getOpacity() > 4) {
        fade(bar, 5);
        fade(m_HpBackImage.Sprite(), 5);
    }

    const bool swap = m_AniFrame % 5 == 0;
    switch (m_UnitState) {
    case UNIT_STATE_WAIT_RESCUE:
        if (swap) ShowArt(1, kPoseWait, ArtFrame());
        break;
    case UNIT_STATE_HALT:
        if (swap) ShowArt(facingView(m_Direct, m_DetourDirect), kPoseWait, ArtFrame());
        break;
    case UNIT_STATE_ACTIVE:
        Walk();
        if (swap) ShowArt(facingView(m_Direct, m_DetourDirect), kPoseGo, ArtFrame());
        break;
    case UNIT_STATE_DYING:
        DeathStep();
        break;
    default:
        break;
    }
}

void Character::Walk() {
    const int direct = m_Direct;
    if (direct < DIRECT_DOWN || direct > DIRECT_DETOUR_RIGHT) return;
    const bool detour = direct >= DIRECT_DETOUR_DOWN;
    const int move = detour ? direct - 4 : direct;
    float step = m_Speed - (m_Speed / 2) * static_cast<float>(m_InCover);  // half speed in cover
    if (detour) step = step / 2;

    // Walk limits on the map point; commanders reach a little further than
    // soldiers at the bottom, left and right edges.
    const bool commander = m_Category == UNIT_COMMANDER;
    const Battlefield::Edges limit = Battlefield::Current().WalkLimits(commander ? Battlefield::kCommanderWalk
                                                                                 : Battlefield::kSoldierWalk);
    const eng::Point wind = m_CountFunc->m_WindForce;
    bool allowed = false;
    eng::Point delta(0, 0);
    switch (move) {
    case DIRECT_DOWN:
        allowed = m_MapPos.y > limit.bottom;
        delta.y = -step + m_Speed * wind.y;
        break;
    case DIRECT_LEFT:
        allowed = m_MapPos.x > limit.left;
        delta.x = -step + m_Speed * wind.x;
        break;
    case DIRECT_UP:
        allowed = m_MapPos.y < limit.top;
        delta.y = step + m_Speed * wind.y;
        break;
    case DIRECT_RIGHT:
        allowed = m_MapPos.x < limit.right;
        delta.x = step + m_Speed * wind.x;
        break;
    default:
        break;
    }

    eng::Sprite* unit = UnitSprite();
    if (allowed) {
        const eng::Point p = unit->getPosition();
        unit->setPosition(p.x + delta.x, p.y + delta.y);
        m_MapPos = eng::Point(m_MapPos.x + delta.x, m_MapPos.y + delta.y);
    }
    if (move == DIRECT_DOWN || move == DIRECT_UP) {
        // Lower on the map is nearer the viewer; the marks stay just above.
        const int z = 748 - static_cast<int>(m_MapPos.y);
        unit->setLocalZOrder(z);
        if (eng::Sprite* poison = m_PoisonImage.Sprite()) poison->setLocalZOrder(z + 1);
        if (eng::Sprite* fire = m_FireImage.Sprite()) fire->setLocalZOrder(z + 1);
    }
}

void Character::DeathStep() {
    eng::Sprite* unit = UnitSprite();
    if (m_AniFrame <= 39) {
        // The spin: side, back, side mirrored, front, and round again.
        if (m_AniFrame % 5 == 0) {
            const int turn = (m_AniFrame / 5) % 4 + 1;  // 4 is the mirrored side view
            unit->setFlippedX(turn == 4);
            ShowArt(turn == 4 ? 2 : turn, kPoseDeath, 0);
        }
    } else if (m_AniFrame <= 59) {
        // The fall, facing front; the spin's last mirroring stays.
        if (m_AniFrame % 5 == 0) ShowArt(1, kPoseDeath, (m_AniFrame - 40) / 5);
    } else {
        fade(unit, 5);
    }
    if (unit->getOpacity() <= 9) SetDestroyUnit();
}

void Character::SetDirectUnit(e_direction dir) {
    // The first steering of the halted commander lets it go, with no flash.
    if (m_UnitState == UNIT_STATE_HALT) m_UnitState = UNIT_STATE_ACTIVE;
    if (m_UnitState != UNIT_STATE_ACTIVE) return;
    // Along the way it goes, or the way it faces during a detour: nothing.
    if (dir == m_Direct || dir == m_DetourDirect) return;

    eng::Sprite* unit = UnitSprite();
    if (m_DetourDirect != DIRECT_NONE) {
        // Back out of the detour, against the facing it kept.
        const float back = m_BaseSpeed + 2;
        eng::Point delta(0, 0);
        switch (m_DetourDirect) {
        case DIRECT_DOWN:
            delta.y = back;
            break;
        case DIRECT_LEFT:
            delta.x = back;
            break;
        case DIRECT_UP:
            delta.y = -back;
            break;
        case DIRECT_RIGHT:
            delta.x = -back;
            break;
        default:
            break;
        }
        const eng::Point p = unit->getPosition();
        unit->setPosition(p.x + delta.x, p.y + delta.y);
        m_MapPos = eng::Point(m_MapPos.x + delta.x, m_MapPos.y + delta.y);
    }

    const bool turn = dir >= DIRECT_DOWN && dir <= DIRECT_RIGHT;
    m_DetourDirect = turn ? DIRECT_NONE : m_Direct;
    m_Direct = dir;

    eng::Sprite* flash = m_RangeImage.Sprite();
    eng::Point row;
    const bool hasRow = RowRange(row);
    const int frame = ArtFrame();
    auto face = [&](bool mirrored, int view, eng::Point range, eng::Point anchor, eng::Point position) {
        unit->setFlippedX(mirrored);
        ShowArt(view, kPoseGo, frame);
        if (hasRow) m_Range = range;
        if (flash) {
            flash->setAnchorPoint(anchor);
            flash->setPosition(position);
        }
    };
    const eng::Point along = row;
    const eng::Point across(row.y, row.x);
    switch (dir) {
    case DIRECT_DOWN:
        face(false, 1, across, eng::Point(0.5f, 1), eng::Point(32, 12));
        break;
    case DIRECT_LEFT:
        face(false, 2, along, eng::Point(1, 0.5f), eng::Point(12, 32));
        break;
    case DIRECT_UP:
        face(false, 3, across, eng::Point(0.5f, 0), eng::Point(32, 52));
        break;
    case DIRECT_RIGHT:
        face(true, 2, along, eng::Point(0, 0.5f), eng::Point(52, 32));
        break;
    case DIRECT_DETOUR_DOWN:
    case DIRECT_DETOUR_UP:
        // Sideways past the obstacle, still facing left or right.
        if (m_DetourDirect == DIRECT_RIGHT || m_DetourDirect == DIRECT_LEFT) {
            unit->setFlippedX(m_DetourDirect == DIRECT_RIGHT);
            ShowArt(2, kPoseGo, frame);
        }
        break;
    case DIRECT_DETOUR_LEFT:
    case DIRECT_DETOUR_RIGHT:
        unit->setFlippedX(false);
        ShowArt(m_DetourDirect, kPoseGo, frame);
        break;
    default:
        break;
    }
    if (flash && turn) flash->setScale(m_Range.x, m_Range.y);
}
