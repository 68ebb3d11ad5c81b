// The pause popup: a table with a title, the resume and quit buttons and the
// three active quests with their progress and rewards, rebuilt from the
// quests at every pause. Also the quest rows' texts and rewards, which the
// result screen shows as well.
#include <cstdio>

#include "engine/action/Action.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "game/app/DeviceWH.h"
#include "game/app/FontPath.h"
#include "game/data/LabelText.h"
#include "game/data/QuestData.h"
#include "game/scenes/battle/InGameInterface.h"
#include "game/ui/AnimationManager.h"
#include "game/ui/ImageDraw.h"
#include "game/ui/ImageLabel.h"
#include "game/ui/PopupGeometry.h"

using eng::Point;

namespace {

// The popup's layout, in the 460 x 300 table's own coordinates.
constexpr int kTableZ = 30;
constexpr int kElementZ = 31;
constexpr int kRowTextZ = 32;
constexpr int kQuestFontSize = 16;
constexpr float kFirstRowY = 190;
constexpr float kRowStep = 40;
// A finished quest's texts.
constexpr eng::Color3B kDone(255, 90, 90);

const char* const* const kQuestTables[kQuestSlots] = {LabelQuestText1, LabelQuestText2, LabelQuestText3};
constexpr int kQuestRewards[kQuestSlots] = {300, 1000, 5000};

}  // namespace

// --- quest rows --------------------------------------------------------------------

const char* InGameInterface::QuestText(int slot, int kind) {
    if (slot < 0 || slot >= kQuestSlots || kind < 1 || kind > kQuestKinds) return "";
    return kQuestTables[slot][(kind - 1) * kLabelLanguages + DeviceWH::WhatLang()];
}

int InGameInterface::QuestReward(int slot) {
    return slot >= 0 && slot < kQuestSlots ? kQuestRewards[slot] : 0;
}

eng::Node* InGameInterface::TableNode(const DrawHandle& table) {
    if (eng::Sprite* sprite = table.Sprite()) return sprite;
    return this;
}

// --- pause popup ---------------------------------------------------------------------

void InGameInterface::CreatePause(int) {
    // A popup still up is replaced, not left behind unreachable.
    if (m_PauseTable) DeletePause();
    // 1. The pause button cannot be pressed while the popup is up.
    m_PauseButton.SetOpacity(100);

    // 2.
    m_PauseTable = new ImageDraw(this, "table_background.png", Point(0.5f, 0.5f), 255,
                                 PopupGeometry::Centre(), kTableZ);
    eng::Node* table = TableNode(m_PauseTable);
    m_PauseTitle = new ImageDraw(table, "title_pause.png", Point(0.5f, 0.5f), 255, Point(230, 230), kElementZ);
    m_ResumeButton = new ImageDraw(table, "button_resume.png", Point(1, 0), 255, Point(455, 5), kElementZ);
    i_QuitBt = new ImageDraw(table, "button_quit.png", Point(0, 0), 255, Point(5, 5), kElementZ);

    // 3. The quests as they stand now.
    const int lang = DeviceWH::WhatLang();
    for (int i = 0; i < kQuestSlots; ++i) {
        const g_QuestData& q = quest_data[i];
        const float y = kFirstRowY - kRowStep * static_cast<float>(i);
        m_PauseQuestRow[i] = new ImageDraw(table, "list_friend.png", Point(0.5f, 0.5f), 255, Point(230, y), kElementZ);
        m_PauseQuestText[i] = new ImageLabel(table, QuestText(i, q.kind), FontPath[lang], kQuestFontSize,
                                             Point(0, 0.5f), 255, Point(30, y), kRowTextZ);
        const bool done = q.progress >= q.goal;
        char text[48];
        if (done)
            std::snprintf(text, sizeof text, "Done");
        else
            std::snprintf(text, sizeof text, "%d/%d\n%d G", q.progress, q.goal, QuestReward(i));
        m_PauseQuestReward[i] = new ImageLabel(table, text, FontPath[lang], kQuestFontSize, Point(1, 0.5f), 255,
                                               Point(425, y), kRowTextZ);
        if (done) {
            m_PauseQuestText[i].SetColor(kDone);
            m_PauseQuestReward[i].SetColor(kDone);
        }
    }

    // 4. The pop-in: everything on the table grows with it.
    m_PauseTable.SetScale(0.0f);
    m_PauseTable.RunAction(m_AnimationManager->ScaleBounce(0.4f, 1.0f));
}

void InGameInterface::DeletePause() {
    m_PauseButton.SetOpacity(255);
    m_ResumeButton.reset();
    i_QuitBt.reset();
    m_PauseTitle.reset();
    for (int i = 0; i < kQuestSlots; ++i) {
        m_PauseQuestRow[i].reset();
        m_PauseQuestText[i].reset();
        m_PauseQuestReward[i].reset();
    }
    m_PauseTable.reset();
}
