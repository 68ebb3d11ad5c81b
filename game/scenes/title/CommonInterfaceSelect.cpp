// The commander select popup of CommonInterface, the lobby of a battle: the
// eight commanders as portraits on plates with their stored levels (locked
// ones greyed, a BEST mark on those with a best-condition charge), the
// first-run hint arrow, a back button and the three start buttons for waves
// 1, 10 and 20. Inside it sit the selected commander's info panel and its
// description card (CommonInterfaceInfo.cpp). The title answers its touches
// (MainSceneInput.cpp) and animates the portraits in its frame update.
#include <cassert>
#include <cstdio>

#include "engine/action/Action.h"
#include "engine/scene/Sprite.h"
#include "game/app/AppGlobals.h"
#include "game/app/DeviceWH.h"
#include "game/app/FontPath.h"
#include "game/data/DataManager.h"
#include "game/scenes/title/CommonInterface.h"
#include "game/scenes/title/TitleGlobals.h"
#include "game/ui/AnimationManager.h"
#include "game/ui/ImageDraw.h"
#include "game/ui/ImageLabel.h"
#include "game/ui/PopupGeometry.h"

using eng::Point;

namespace {

constexpr int kKinds = 8;

// The word each commander kind uses in its file names, by kind index.
const char* const kKindWords[kKinds] = {"rifle", "swat", "sniper", "scout", "ranger", "medic", "fire", "hitman"};
// A locked commander's portrait is greyed.
const eng::Color3B kLockedColour(100, 100, 100);
// The level labels' outline colour.
const eng::Color3B kLevelOutline(100, 11, 1);

// Start buttons: enabled exactly at 255.
constexpr int kEnabled = 255;
constexpr int kDisabled = 100;

// The selected portrait stands out at this scale.
constexpr float kSelectedScale = 1.3f;

bool ValidKind(int k) { return k >= 0 && k < kKinds; }

}  // namespace

void CommonInterface::CreateCommanderSelectPopup(void* parent) {
    // 1.
    m_Parent = parent;
    if (m_SelectBg || !parent) return;

    // 2.
    const Point mid(0.5f, 0.5f);
    m_SelectBg = new ImageDraw(parent, "table_background.png", mid, 255, PopupGeometry::Centre(), 100);
    if (!KeepBackground(m_SelectBg)) return;
    eng::Sprite* bg = m_SelectBg.Sprite();
    bg->setScale(0.0f);
    m_SelectTitle = new ImageDraw(bg, "title_commander.png", mid, 255, Point(230, 265), 101);

    // 3.
    char text[32];
    for (int i = 0; i < kKinds; ++i) {
        const int level = m_DataManager->CLVLoad(i);
        const Point at(40.0f + 55.0f * i, 160.0f);
        std::snprintf(text, sizeof text, "cmd_%s1.png", kKindWords[i]);
        m_CmdPortrait[i] = new ImageDraw(bg, text, Point(0.5f, 0), 255, at, 102);
        // Drawn behind its portrait.
        m_CmdPlate[i] = new ImageDraw(bg, "cmd_bottom.png", mid, 255, Point(at.x, at.y + 5), 101);
        eng::Sprite* portrait = m_CmdPortrait[i].Sprite();
        // A portrait whose image did not load carries no label or mark.
        if (!portrait) continue;
        std::snprintf(text, sizeof text, "Lv.%d", level);
        m_CmdLevel[i] = new ImageLabel(portrait, text, FontPath[LANG_ENGLISH], 14, mid, 255, Point(25, 65), 103);
        m_CmdLevel[i].SetOutlineColor(kLevelOutline);
        if (level == 0) {
            portrait->setColor(kLockedColour);
            m_CmdLevel[i].SetOpacity(0);
            continue;
        }
        // A rest that has run out (or never ran) grants the charge.
        m_DataManager->CBestLoad(i);
        if (m_DataManager->CBestBattleLoad(i) > 0)
            m_CmdCondition[i] = new ImageDraw(portrait, "cmd_condition.png", Point(0.5f, 0), 255, Point(30, 0), 103);
    }

    // 4. The first-run hint: only the wave-1 start button answers.
    if (m_DataManager->TutoLoad() == 0) {
        MainTutoState = 2;
        m_TutoArrow = new ImageDraw(bg, "tuto_arrow2.png", mid, 255, Point(420, 75), 102);
        if (eng::Sprite* arrow = m_TutoArrow.Sprite()) {
            arrow->setRotation(180.0f);
            arrow->runAction(m_AnimationManager->MovePatrol(Point(390, 75), 2));
        }
    }

    // 5.
    const int recent = m_DataManager->RecentSelectCharLoad();
    m_DataManager->RecentSelectCharSave(recent);
    // 6.
    CreateCommanderInfo(recent - 1);

    // 7.
    m_SelectBack = new ImageDraw(bg, "button_back.png", Point(0, 0), 255, Point(5, 5), 101);
    m_StartButton = new ImageDraw(bg, "button_start.png", Point(1, 0), kDisabled, Point(455, 5), 101);
    m_Start10Button = new ImageDraw(bg, "button_start10wave.png", Point(1, 0), kDisabled, Point(350, 5), 101);
    m_Start20Button = new ImageDraw(bg, "button_start20wave.png", Point(1, 0), kDisabled, Point(245, 5), 101);
    SetStartButtons(recent - 1);

    // 8.
    m_WhoSelect = recent;
    m_CmdPortrait[recent - 1].SetScale(kSelectedScale);

    // 9.
    bg->runAction(m_AnimationManager->ScaleBounce(0.4f, 1.0f));
}

void CommonInterface::CloseCommanderSelectPopup() {
    RunClosing(m_SelectBg, &CommonInterface::DeleteCommanderSelectPopup);
}

void CommonInterface::SetStartButtons(int k) {
    assert(ValidKind(k) && "a kind index is 0-7");
    if (!ValidKind(k)) return;
    if (m_DataManager->CLVLoad(k) == 0) {
        m_StartButton.SetOpacity(kDisabled);
        m_Start10Button.SetOpacity(kDisabled);
        m_Start20Button.SetOpacity(kDisabled);
        return;
    }
    const int bestWave = m_DataManager->WaveLoad();
    m_StartButton.SetOpacity(kEnabled);
    m_Start10Button.SetOpacity(bestWave > 9 ? kEnabled : kDisabled);
    m_Start20Button.SetOpacity(bestWave > 19 ? kEnabled : kDisabled);
}
