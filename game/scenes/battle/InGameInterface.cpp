#include "game/scenes/battle/InGameInterface.h"

#include <cstdio>

#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "game/app/GameSharing.h"
#include "game/app/GameSound.h"
#include "game/battle/director/CountFunc.h"
#include "game/data/DataManager.h"
#include "game/data/QuestData.h"
#include "game/scenes/title/TitleGlobals.h"
#include "game/ui/AnimationManager.h"
#include "game/ui/ImageDraw.h"
#include "game/ui/ImageLabel.h"
#include "game/ui/ImageLoading.h"

namespace {

// Text goes to the main label and its four outlines alike.
void setLabelText(ImageLabel* label, const char* text) {
    if (!label) return;
    if (label->m_Label) label->m_Label->setString(text);
    for (eng::Label* outline : label->m_Shadow)
        if (outline) outline->setString(text);
}

void setLabelOpacity(ImageLabel* label, uint8_t opacity) {
    if (!label) return;
    if (label->m_Label) label->m_Label->setOpacity(opacity);
    for (eng::Label* outline : label->m_Shadow)
        if (outline) outline->setOpacity(opacity);
}

void removeLabel(eng::Node* parent, ImageLabel*& label) {
    if (!label) return;
    if (label->m_Label) parent->removeChild(label->m_Label, true);
    for (eng::Label* outline : label->m_Shadow)
        if (outline) parent->removeChild(outline, true);
    delete label;
    label = nullptr;
}

void removeImage(eng::Node* parent, ImageDraw*& image) {
    if (!image) return;
    if (image->m_Sprite) parent->removeChild(image->m_Sprite, true);
    delete image;
    image = nullptr;
}

}  // namespace

InGameInterface* InGameInterface::create() { return eng::createAutoreleased<InGameInterface>(); }

InGameInterface::InGameInterface() = default;

InGameInterface::~InGameInterface() = default;

bool InGameInterface::init() {
    if (!eng::Layer::init()) return false;
    m_DataManager = DataManager::get_instance();
    m_AnimationManager = AnimationManager::get_instance();
    m_CountFunc = CCountFunc::get_instance();
    // The popup builder is not in the game yet; it is taken here once it is.
    m_ImageLoading = ImageLoading::get_instance();
    return true;
}

void InGameInterface::SetScore(int add) {
    m_Score += add;
    char text[48];
    std::snprintf(text, sizeof text, "Score      %d", m_Score);
    setLabelText(m_ScoreLabel, text);
}

void InGameInterface::SetWave(int wave) {
    char text[32];
    std::snprintf(text, sizeof text, "%d WAVE", wave);
    setLabelText(m_WaveLabel, text);
}

void InGameInterface::SetAlly(int n) {
    if (!m_TeamLabel || !m_CountFunc) return;
    char text[48];
    std::snprintf(text, sizeof text, "Team %d/%d", n, m_CountFunc->m_MaxAlly + m_CountFunc->m_MaxRescue + 1);
    setLabelText(m_TeamLabel, text);
    setLabelOpacity(m_TeamLabel, 255);
}

// The combo's count, timer, quest and achievements; the kill counter and the
// wave bar show it when they are on the screen. The bar's blinking flash
// comes with the HUD's banners.
void InGameInterface::CreateKillCombo() {
    CCountFunc* battle = m_CountFunc;
    if (battle && m_WaveBarFill && m_WaveBarFill->m_Sprite) {
        if (battle->m_BossKillCount < battle->m_BossKillNeed)
            m_WaveBarFill->m_Sprite->setScale(
                100.0f * static_cast<float>(battle->m_BossKillCount) / static_cast<float>(battle->m_BossKillNeed),
                1.0f);
        else
            m_WaveBarFill->m_Sprite->setScale(100.0f, 1.0f);
    }
    m_KillComboTimer = 0;
    m_KillCombo += 1;
    QuestCountComboKill();
    const int c = m_KillCombo;
    if (c >= 500)
        GameSharing::UnlockAchivement(15);
    else if (c >= 300)
        GameSharing::UnlockAchivement(14);
    else if (c >= 200)
        GameSharing::UnlockAchivement(13);
    else if (c >= 100)
        GameSharing::UnlockAchivement(12);
    else if (c >= 50)
        GameSharing::UnlockAchivement(11);
    else if (c >= 30)
        GameSharing::UnlockAchivement(10);
    char text[32];
    std::snprintf(text, sizeof text, "%d KILL", c);
    setLabelText(m_KillComboLabel, text);
}

// The books of the battle's end: the commander-game quests, the sound, the
// gold share of the score, the high score and the quests stored. The screen
// itself, the finished quests' rewards and the review request come with the
// result screen.
void InGameInterface::CreateResult() {
    QuestCountBattleEnd(m_WhoSelect);
    GameSound::PlayEffect("win.wav");
    DataManager* data = DataManager::get_instance();
    data->GSave(data->GLoad() + m_Score / 10);
    data->HighScoreSave(m_Score);
    for (int slot = 0; slot < kQuestSlots; ++slot) data->QuestSave(slot);
}

void InGameInterface::CreateWindInterface() {}

void InGameInterface::updateWindDirec(eng::Point wind) {
    if (!m_WindArrow || !m_WindArrow->m_Sprite) return;
    eng::Sprite* arrow = m_WindArrow->m_Sprite;
    if (wind.x < 0)
        arrow->setRotation(90);
    else if (wind.x > 0)
        arrow->setRotation(270);
    else if (wind.y < 0)
        arrow->setRotation(0);
    else if (wind.y > 0)
        arrow->setRotation(180);
}

void InGameInterface::Deinit() {
    removeImage(this, m_PauseButton);
    removeLabel(this, m_ScoreLabel);
    removeLabel(this, m_HighScoreLabel);
    removeLabel(this, m_WaveLabel);
    removeImage(this, m_WaveBarBg);
    removeImage(this, m_WaveBarFill);
    removeLabel(this, m_TeamLabel);
    removeImage(this, m_WindArrow);
    removeImage(this, m_WindSymbol);
    removeLabel(this, m_WindLabel);
    removeLabel(this, m_KillComboLabel);
    removeLabel(this, m_BonusLabel);
    removeImage(this, m_WaveBarFlash);
    m_KillCombo = 0;
}
