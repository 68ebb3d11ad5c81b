// An enemy's own frame: clocks, the hit-point bar's fade, walking inside the
// walk limits or standing by category, the death and panic sequences; and
// its turns and detour moves.
#include "engine/platform/Random.h"
#include "engine/scene/Sprite.h"
#include "game/battle/director/Battlefield.h"
#include "game/battle/units/Enemy.h"
#include "game/data/UnitInfo.h"
#include "game/ui/ImageDraw.h"
#include "game/ui/ImageLoading.h"

namespace {

constexpr int kPoseWait = 0;
constexpr int kPoseGo = 1;
constexpr int kPoseDeath = 2;

// The view a facing shows: front, side (either way) or back; 0 for none.
int viewOf(int direct) {
    switch (direct) {
    case DIRECT_DOWN:
        return 1;
    case DIRECT_LEFT:
    case DIRECT_RIGHT:
        return 2;
    case DIRECT_UP:
        return 3;
    default:
        return 0;
    }
}

}  // namespace

void Enemy::Step(float dx, float dy) {
    if (eng::Sprite* self = UnitSprite()) self->setPosition(self->getPositionX() + dx, self->getPositionY() + dy);
    m_MapPos = eng::Point(m_MapPos.x + dx, m_MapPos.y + dy);
}

void Enemy::UpdateZOrder() {
    eng::Sprite* self = UnitSprite();
    if (!self) return;
    self->setLocalZOrder(748 - static_cast<int>(m_MapPos.y));
    for (const DrawHandle* mark : {&m_PoisonImage, &m_FireImage})
        if (eng::Sprite* sprite = mark->Sprite()) sprite->setLocalZOrder(self->getLocalZOrder() + 1);
}

void Enemy::UpdateUnit() {
    ++m_AniFrame;
    ++m_ShotFrame;

    // The bar shown by a hit fades out again, 5 a frame.
    eng::Sprite* bar = m_HpImage.Sprite();
    if (bar && bar->getOpacity() > 4) {
        bar->setOpacity(static_cast<uint8_t>(bar->getOpacity() - 5));
        if (eng::Sprite* back = m_HpBackImage.Sprite()) {
            back->setOpacity(static_cast<uint8_t>(back->getOpacity() > 5 ? back->getOpacity() - 5 : 0));
        }
    }

    const bool swap = m_AniFrame % 5 == 0;
    const int f = (m_AniFrame / 5) % 4;
    switch (m_UnitState) {
    case UNIT_STATE_HALT:
        if (swap) ShowArt(ArtBlock(), 2, kPoseWait, f);
        break;
    case UNIT_STATE_ACTIVE:
        UpdateActive();
        break;
    case UNIT_STATE_DYING:
        UpdateDying();
        break;
    case UNIT_STATE_PANIC:
        UpdatePanic();
        break;
    default:  // dropping: the parachute's action moves the unit
        break;
    }
}

void Enemy::UpdateActive() {
    const bool swap = m_AniFrame % 5 == 0;
    const int f = (m_AniFrame / 5) % 4;

    if (m_Category == ENEMY_SOLDIER) {
        // A soldier stands where it landed, idling in its spawn facing.
        const int view = viewOf(m_Direct);
        if (swap && view != 0) ShowArt(ArtBlock(), view, kPoseWait, f);
        return;
    }

    // Bosses and guards turn back at a limit; a dog stops there, walking on
    // the spot until the dog steering turns it.
    const bool turns = m_Category != ENEMY_DOG;
    const float s = m_Speed;
    // Enemies walk as far as commanders do.
    const Battlefield::Edges limit = Battlefield::Current().WalkLimits(Battlefield::kCommanderWalk);
    bool zOrder = false;
    int view = 0;  // the art of the direction the frame started with; 0 none
    switch (m_Direct) {
    case DIRECT_DOWN:
        if (m_MapPos.y > limit.bottom)
            Step(0, -s);
        else if (turns)
            SetDirectUnit(DIRECT_UP);
        zOrder = true;
        view = 1;
        break;
    case DIRECT_LEFT:
        if (m_MapPos.x > limit.left)
            Step(-s, 0);
        else if (turns)
            SetDirectUnit(DIRECT_RIGHT);
        view = 2;
        break;
    case DIRECT_UP:
        if (m_MapPos.y < limit.top)
            Step(0, s);
        else if (turns)
            SetDirectUnit(DIRECT_DOWN);
        zOrder = true;
        view = 3;
        break;
    case DIRECT_RIGHT:
        if (m_MapPos.x < limit.right)
            Step(s, 0);
        else if (turns)
            SetDirectUnit(DIRECT_LEFT);
        view = 2;
        break;
    // Detour moves go at half speed, keep the facing and stand at a limit.
    case DIRECT_DETOUR_DOWN:
        if (m_MapPos.y > limit.bottom) Step(0, -s / 2);
        zOrder = true;
        if (m_DetourDirect == DIRECT_LEFT || m_DetourDirect == DIRECT_RIGHT) view = 2;
        break;
    case DIRECT_DETOUR_LEFT:
        if (m_MapPos.x > limit.left) Step(-s / 2, 0);
        view = m_DetourDirect;
        break;
    case DIRECT_DETOUR_UP:
        if (m_MapPos.y < limit.top) Step(0, s / 2);
        zOrder = true;
        if (m_DetourDirect == DIRECT_LEFT || m_DetourDirect == DIRECT_RIGHT) view = 2;
        break;
    case DIRECT_DETOUR_RIGHT:
        if (m_MapPos.x < limit.right) Step(s / 2, 0);
        view = m_DetourDirect;
        break;
    default:
        return;
    }
    if (zOrder) UpdateZOrder();
    if (swap && view != 0) ShowArt(ArtBlock(), view, kPoseGo, f);
}

void Enemy::UpdateDying() {
    eng::Sprite* self = UnitSprite();
    const bool swap = m_AniFrame % 5 == 0;
    if (m_AniFrame < 40) {
        // The spin: side, back, mirrored side, front, twice over.
        if (swap) {
            const int k = (m_AniFrame / 5) % 4;
            if (self) self->setFlippedX(k == 3);
            ShowArt(ArtBlock(), k == 3 ? 2 : k + 1, kPoseDeath, 0);
        }
    } else if (m_AniFrame < 60) {
        if (swap) ShowArt(ArtBlock(), 1, kPoseDeath, (m_AniFrame / 5) % 4);
    } else if (self) {
        self->setOpacity(static_cast<uint8_t>(self->getOpacity() > 5 ? self->getOpacity() - 5 : 0));
    }
    // Faded out (or never drawn): the unit manager may take the unit.
    if (!self || self->getOpacity() <= 9) SetDestroyUnit();
}

void Enemy::UpdatePanic() {
    if (m_AniFrame < 80) {
        // Four turns on the spot, in the soldier art of the guard's class.
        if (m_AniFrame % 5 == 0) {
            const int k = (m_AniFrame / 5) % 4;
            if (eng::Sprite* self = UnitSprite()) self->setFlippedX(k == 3);
            ShowArt(TextureSlot::kBlockB, k == 3 ? 2 : k + 1, kPoseDeath, 0);
        }
        return;
    }
    // The panic is over: off in a new random direction, which may well be
    // the old one, since both directions are cleared first.
    m_PanicImage.reset();
    m_PanicImage2.reset();
    m_UnitState = UNIT_STATE_ACTIVE;
    m_DetourDirect = DIRECT_NONE;
    m_Direct = DIRECT_NONE;
    SetDirectUnit(static_cast<e_direction>(eng::rand() % 4 + 1));
    SetUnitState(UNIT_STATE_ACTIVE);
}

void Enemy::SetDirectUnit(e_direction d) {
    if (m_UnitState != UNIT_STATE_ACTIVE || m_Category == ENEMY_SOLDIER || d == m_Direct || d == m_DetourDirect)
        return;

    // Leaving a detour: one full step back against the kept facing first.
    const float s = m_Speed;
    switch (m_DetourDirect) {
    case DIRECT_DOWN:
        Step(0, s);
        break;
    case DIRECT_LEFT:
        Step(s, 0);
        break;
    case DIRECT_UP:
        Step(0, -s);
        break;
    case DIRECT_RIGHT:
        Step(-s, 0);
        break;
    default:
        break;
    }

    const bool detour = d >= DIRECT_DETOUR_DOWN && d <= DIRECT_DETOUR_RIGHT;
    m_DetourDirect = detour ? m_Direct : DIRECT_NONE;
    m_Direct = d;

    const int f = (m_AniFrame / 5) % 4;
    eng::Sprite* self = UnitSprite();
    eng::Sprite* flash = m_RangeImage.Sprite();
    const bool ranged = m_Category != ENEMY_DOG;
    const eng::Point row = RowRange();
    auto face = [&](bool mirrored, int view, eng::Point range, eng::Point anchor, eng::Point at) {
        if (self) self->setFlippedX(mirrored);
        ShowArt(ArtBlock(), view, kPoseGo, f);
        if (ranged) m_Range = range;
        if (flash) {
            flash->setAnchorPoint(anchor);
            flash->setPosition(at);
        }
    };
    switch (d) {
    case DIRECT_DOWN:
        face(false, 1, eng::Point(row.y, row.x), eng::Point(0.5f, 1), eng::Point(32, 12));
        break;
    case DIRECT_LEFT:
        face(false, 2, row, eng::Point(1, 0.5f), eng::Point(12, 32));
        break;
    case DIRECT_UP:
        face(false, 3, eng::Point(row.y, row.x), eng::Point(0.5f, 0), eng::Point(32, 52));
        break;
    case DIRECT_RIGHT:
        face(true, 2, row, eng::Point(0, 0.5f), eng::Point(52, 32));
        break;
    case DIRECT_DETOUR_DOWN:
    case DIRECT_DETOUR_UP:
        // Sideways past an obstacle while facing left or right.
        if (m_DetourDirect == DIRECT_LEFT || m_DetourDirect == DIRECT_RIGHT) {
            if (self) self->setFlippedX(m_DetourDirect == DIRECT_RIGHT);
            ShowArt(ArtBlock(), 2, kPoseGo, f);
        }
        break;
    case DIRECT_DETOUR_LEFT:
    case DIRECT_DETOUR_RIGHT:
        if (self) self->setFlippedX(false);
        ShowArt(ArtBlock(), m_DetourDirect, kPoseGo, f);
        break;
    default:
        break;
    }
    if (flash && d >= DIRECT_DOWN && d <= DIRECT_RIGHT) flash->setScale(m_Range.x, m_Range.y);
}
