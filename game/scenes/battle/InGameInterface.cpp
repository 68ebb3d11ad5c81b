#include "game/scenes/battle/InGameInterface.h"

#include <cstdio>

#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "game/app/DeviceWH.h"
#include "game/app/FontPath.h"
#include "game/app/GameSharing.h"
#include "game/battle/director/CountFunc.h"
#include "game/data/DataManager.h"
#include "game/data/QuestData.h"
#include "game/scenes/title/CommonInterface.h"
#include "game/ui/RemoveHolder.h"
#include "game/ui/AnimationManager.h"
#include "game/ui/ImageDraw.h"
#include "game/ui/ImageLabel.h"
#include "game/ui/ImageLoading.h"

using eng::Point;

namespace {

// The HUD's captions and counters: the English font entry at size 17.
constexpr int kCounterFontSize = 17;

ImageLabel* Counter(eng::Node* parent, const char* text, Point anchor, int opacity, Point position, int z) {
    return new ImageLabel(parent, text, FontPath[LANG_ENGLISH], kCounterFontSize, anchor, opacity, position, z);
}

}  // namespace

InGameInterface* InGameInterface::create() { return eng::createAutoreleased<InGameInterface>(); }

InGameInterface::InGameInterface() = default;

// The scene graph frees the sprites and labels; the holders still set (an
// overlay the battle left on the screen) are freed here.
InGameInterface::~InGameInterface() {
    ImageDraw** draws[] = {&m_WaveBarBg, &m_WaveBarFill, &m_WaveBarFlash, &m_WindArrow, &m_WindSymbol,
                           &m_PauseButton, &m_PauseTable, &m_PauseTitle, &m_ResumeButton, &i_QuitBt,
                           &m_PauseQuestRow[0], &m_PauseQuestRow[1], &m_PauseQuestRow[2], &m_HowtoPage,
                           &m_HowtoLeftArrow, &m_HowtoRightArrow, &m_HowtoStartButton, &m_WaveUpBanner,
                           &m_ResultTable, &m_ResultTitle, &m_ResultHighScoreBadge, &m_ResultHighScoreFlash,
                           &m_ResultOkButton, &m_ResultShareButton, &m_ResultShareIcon, &m_ResultContinueButton,
                           &m_ResultQuestRow[0], &m_ResultQuestRow[1], &m_ResultQuestRow[2],
                           &m_ChangeCommanderBanner, &m_TutoImage, &m_TutoHand, &m_BestConditionBadge,
                           &m_BossWarning, &m_BossWarningBg, &m_BossCardBg, &m_BossCardPicture};
    for (ImageDraw** d : draws) {
        delete *d;
        *d = nullptr;
    }
    ImageLabel** labels[] = {&m_ScoreLabel, &m_HighScoreLabel, &m_WaveLabel, &m_WindLabel, &m_TeamLabel,
                             &m_PauseQuestText[0], &m_PauseQuestText[1], &m_PauseQuestText[2],
                             &m_PauseQuestReward[0], &m_PauseQuestReward[1], &m_PauseQuestReward[2],
                             &m_KillComboLabel, &m_BonusLabel, &m_WaveUpTitle, &m_WaveUpNumber,
                             &m_ResultWaveCaption, &m_ResultWaveValue, &m_ResultRewardCaption,
                             &m_ResultRewardValue, &m_ResultScoreCaption, &m_ResultScoreValue,
                             &m_ResultContinueCost, &m_ResultQuestText[0], &m_ResultQuestText[1],
                             &m_ResultQuestText[2], &m_ResultQuestProgress[0], &m_ResultQuestProgress[1],
                             &m_ResultQuestProgress[2], &m_ResultQuestReward[0], &m_ResultQuestReward[1],
                             &m_ResultQuestReward[2], &m_TutoText, &m_BossCardWave, &m_BossCardName};
    for (ImageLabel** l : labels) {
        delete *l;
        *l = nullptr;
    }
}

bool InGameInterface::init() {
    // 1.
    if (!eng::Layer::init()) return false;
    // 2. The battle state and the popup builder are made here for the battle.
    m_DataManager = DataManager::get_instance();
    m_AnimationManager = AnimationManager::get_instance();
    m_CountFunc = CCountFunc::get_instance();
    m_CommonInterface = CommonInterface::get_instance();
    m_ImageLoading = ImageLoading::get_instance();

    // 3. The counters, in this order.
    const Point wh = DeviceWH::WH();
    const float w = wh.x;
    const float h = wh.y;
    char text[48];
    m_PauseButton = new ImageDraw(this, "button_pause.png", Point(1, 1), 255, Point(w, h), 0);

    std::snprintf(text, sizeof text, "High score %d", m_DataManager->HighScoreLoad());
    m_HighScoreLabel = Counter(this, text, Point(0, 1), 255, Point(10, h - 10), 1);
    SetLabelColor(m_HighScoreLabel, 128, 128, 128);

    std::snprintf(text, sizeof text, "Score      %d", 0);
    m_ScoreLabel = Counter(this, text, Point(0, 1), 255, Point(10, h - 30), 1);

    std::snprintf(text, sizeof text, "%d WAVE", m_CountFunc->m_Wave);
    m_WaveLabel = Counter(this, text, Point(0.5f, 0), 255, Point(w / 2, 20), 1);
    SetLabelColor(m_WaveLabel, 0, 255, 228);

    m_WaveBarBg = new ImageDraw(this, "wavebg.png", Point(0, 0.5f), 255, Point(w / 2 - 52, 15), 0);
    if (m_WaveBarBg->m_Sprite) m_WaveBarBg->m_Sprite->setScale(104, 1);
    m_WaveBarFill = new ImageDraw(this, "wavein.png", Point(0, 0.5f), 255, Point(w / 2 - 50, 15), 0);
    if (m_WaveBarFill->m_Sprite) m_WaveBarFill->m_Sprite->setScale(0);

    // Hidden until the battle's first SetAlly: the squad's limits are not
    // known yet.
    std::snprintf(text, sizeof text, "Team %d/%d", 1, m_CountFunc->m_MaxAlly + m_CountFunc->m_MaxRescue + 1);
    m_TeamLabel = Counter(this, text, Point(0, 1), 0, Point(10, h - 50), 1);
    SetLabelColor(m_TeamLabel, 0, 255, 228);
    return true;
}

// --- element helpers ------------------------------------------------------------

void InGameInterface::SetLabelText(ImageLabel* label, const char* text) {
    if (!label) return;
    if (label->m_Label) label->m_Label->setString(text);
    for (eng::Label* outline : label->m_Shadow)
        if (outline) outline->setString(text);
}

void InGameInterface::SetLabelOpacity(ImageLabel* label, int opacity) {
    if (!label) return;
    const uint8_t alpha = static_cast<uint8_t>(opacity & 0xFF);
    if (label->m_Label) label->m_Label->setOpacity(alpha);
    for (eng::Label* outline : label->m_Shadow)
        if (outline) outline->setOpacity(alpha);
}

void InGameInterface::SetLabelColor(ImageLabel* label, int r, int g, int b) {
    if (label && label->m_Label)
        label->m_Label->setColor(
            eng::Color3B(static_cast<uint8_t>(r), static_cast<uint8_t>(g), static_cast<uint8_t>(b)));
}

void InGameInterface::RemoveElement(ImageDraw*& element) { RemoveHolder(element); }

void InGameInterface::RemoveElement(ImageLabel*& label) { RemoveHolder(label); }

// --- counters ----------------------------------------------------------------------

// Once the result screen is shown the score stands still: what dies on the
// field behind it adds nothing, so a continue takes back exactly the gold
// the screen paid for the score.
void InGameInterface::SetScore(int add) {
    if (m_ReportListener) m_ReportListener(Report::Score, add);
    if (m_ResultShown) return;
    m_Score += add;
    char text[48];
    std::snprintf(text, sizeof text, "Score      %d", m_Score);
    SetLabelText(m_ScoreLabel, text);
}

void InGameInterface::SetWave(int wave) {
    if (m_ReportListener) m_ReportListener(Report::Wave, wave);
    char text[32];
    std::snprintf(text, sizeof text, "%d WAVE", wave);
    SetLabelText(m_WaveLabel, text);
}

void InGameInterface::SetAlly(int n) {
    if (m_ReportListener) m_ReportListener(Report::Ally, n);
    if (!m_TeamLabel || !m_CountFunc) return;
    char text[48];
    std::snprintf(text, sizeof text, "Team %d/%d", n, m_CountFunc->m_MaxAlly + m_CountFunc->m_MaxRescue + 1);
    SetLabelText(m_TeamLabel, text);
    SetLabelOpacity(m_TeamLabel, 255);
}

// --- wind ------------------------------------------------------------------------------

void InGameInterface::CreateWindInterface() {
    if (!m_CountFunc || m_CountFunc->m_WeatherKind != WEATHER_WIND) return;
    const Point wh = DeviceWH::WH();
    const Point mid(0.5f, 0.5f);
    m_WindArrow = new ImageDraw(this, "weather_arrow.png", mid, 255, Point(wh.x - 50, 50), 1);
    m_WindSymbol = new ImageDraw(this, "weather_windsymbol.png", mid, 255, Point(wh.x - 80, 10), 1);
    m_WindLabel = Counter(this, "WIND", mid, 255, Point(wh.x - 40, 10), 1);
}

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

// --- leaving the battle ---------------------------------------------------------------

void InGameInterface::Deinit() {
    // 1. The overlays.
    DeletePause();
    DeleteResult();
    DeleteWaveUp();
    DeleteKillCombo();
    DeleteBonus();
    DeleteChangeCommander();
    DeleteBossEffect();
    // The review request goes at once, even in the middle of its closing
    // animation, which would never end once the battle is gone: the popup
    // builder serves the title's messages from now on.
    if (m_CommonInterface) m_CommonInterface->DeletePopup();
    // 2. The HUD's own elements.
    RemoveElement(m_PauseButton);
    RemoveElement(m_ScoreLabel);
    RemoveElement(m_HighScoreLabel);
    RemoveElement(m_WaveLabel);
    RemoveElement(m_WaveBarBg);
    RemoveElement(m_WaveBarFill);
    RemoveElement(m_TeamLabel);
    RemoveElement(m_WindArrow);
    RemoveElement(m_WindSymbol);
    RemoveElement(m_WindLabel);
    // The full bar's flash lies over the fill; it goes with the bar.
    RemoveElement(m_WaveBarFlash);
}
