// The game-services popup of CommonInterface: achievements and leaderboards
// buttons and a back button on the small 280 x 260 table. The title answers
// its buttons.
#include "engine/scene/Sprite.h"
#include "game/scenes/title/CommonInterface.h"
#include "game/ui/ImageDraw.h"
#include "game/ui/PopupGeometry.h"

using eng::Point;

void CommonInterface::CreateGCPopup(void* parent) {
    m_Parent = parent;
    // m_Parent is replaced even when the popup is already open or parent is null; only the
    // building is skipped.
    if (m_GCBg || !parent) return;

    const Point mid(0.5f, 0.5f);
    m_GCBg = new ImageDraw(parent, "tablesmall_background.png", mid, 255, PopupGeometry::Centre(), 100);
    // Every later image hangs on the background's sprite, so without it the build stops before any
    // title or button exists.
    if (!KeepBackground(m_GCBg)) return;
    eng::Sprite* bg = m_GCBg.Sprite();

    // Positions are in the table's own space: x = 140 is the middle of its 280 width.
    m_GCTitle = new ImageDraw(bg, "gamecenter_title.png", mid, 255, Point(140, 235), 100);
    m_GCButton[0] = new ImageDraw(bg, "button_achievements_and.png", mid, 255, Point(140, 160), 101);
    m_GCButton[1] = new ImageDraw(bg, "button_leaderboards_and.png", mid, 255, Point(140, 90), 101);
    m_GCBackButton = new ImageDraw(bg, "button_back.png", Point(0.5f, 0), 255, Point(140, 5), 100);
    PopIn(m_GCBg);
}

void CommonInterface::CloseGCPopup() { RunClosing(m_GCBg, &CommonInterface::DeleteGCPopup); }

void CommonInterface::DeleteGCPopup() {
    if (!m_GCBg) return;
    // The title and button handles are reset before the background whose sprite carries them is
    // removed.
    m_GCTitle.reset();
    m_GCBackButton.reset();
    m_GCButton[0].reset();
    m_GCButton[1].reset();
    RemoveBackground(m_GCBg);
}
