// The how-to-play popup of CommonInterface: five instruction pages shown one
// at a time on a 460 x 300 table, with arrows that step through them in a
// ring. The title loads the page textures (slots 60-64) before it opens the
// popup, frees them when it closes it, and turns the pages itself.
#include "engine/scene/Sprite.h"
#include "game/scenes/title/CommonInterface.h"
#include "game/ui/ImageDraw.h"
#include "game/ui/PopupGeometry.h"

using eng::Point;

void CommonInterface::CreateHelpPopup(void* parent) {
    m_Parent = parent;
    if (m_HelpBg || !parent) return;

    const Point mid(0.5f, 0.5f);
    m_HelpBg = new ImageDraw(parent, "table_background.png", mid, 255, PopupGeometry::Centre(), 100);
    if (!KeepBackground(m_HelpBg)) return;
    eng::Sprite* bg = m_HelpBg.Sprite();

    m_HelpTitle = new ImageDraw(bg, "title_howtoplay.png", mid, 255, Point(230, 265), 102);
    // One arrow image, drawn pointing left; the next-page arrow is its mirror.
    for (int i = 0; i < 2; ++i)
        m_HelpPageArrow[i] = new ImageDraw(bg, "arrow.png", mid, 255, Point(20 + 420 * i, 150), 102);
    if (eng::Sprite* next = m_HelpPageArrow[1].Sprite()) next->setFlippedX(true);
    // Every opening shows the first page, whichever page the arrows reached.
    m_HelpPageImage = new ImageDraw(bg, "howtoplay_01.png", mid, 255, Point(230, 170), 101);
    m_HelpBackButton = new ImageDraw(bg, "button_back.png", Point(0.5f, 0), 255, Point(230, 5), 102);
    PopIn(m_HelpBg);
}

void CommonInterface::CloseHelpPopup() { RunClosing(m_HelpBg, &CommonInterface::DeleteHelpPopup); }

void CommonInterface::DeleteHelpPopup() {
    if (!m_HelpBg) return;
    m_HelpTitle.reset();
    m_HelpBackButton.reset();
    m_HelpPageArrow[0].reset();
    m_HelpPageArrow[1].reset();
    m_HelpPageImage.reset();
    RemoveBackground(m_HelpBg);
}
