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

// The scene graph frees the sprites and labels; the handles free the holders
// still set (an overlay the battle left on the screen).
InGameInterface::~InGameInterface() = default;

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
    m_HighScoreLabel.SetColor(eng::Color3B(128, 128, 128));

    std::snprintf(text, sizeof text, "Score      %d", 0);
    m_ScoreLabel = Counter(this, text, Point(0, 1), 255, Point(10, h - 30), 1);

    std::snprintf(text, sizeof text, "%d WAVE", m_CountFunc->m_Wave);
    m_WaveLabel = Counter(this, text, Point(0.5f, 0), 255, Point(w / 2, 20), 1);
    m_WaveLabel.SetColor(eng::Color3B(0, 255, 228));

    m_WaveBarBg = new ImageDraw(this, "wavebg.png", Point(0, 0.5f), 255, Point(w / 2 - 52, 15), 0);
    m_WaveBarBg.SetScale(104, 1);
    m_WaveBarFill = new ImageDraw(this, "wavein.png", Point(0, 0.5f), 255, Point(w / 2 - 50, 15), 0);
    m_WaveBarFill.SetScale(0);

    // Hidden until the battle's first SetAlly: the squad's limits are not
    // known yet.
    std::snprintf(text, sizeof text, "Team %d/%d", 1, m_CountFunc->m_MaxAlly + m_CountFunc->m_MaxRescue + 1);
    m_TeamLabel = Counter(this, text, Point(0, 1), 0, Point(10, h - 50), 1);
    m_TeamLabel.SetColor(eng::Color3B(0, 255, 228));
    return true;
}

// --- counters ----------------------------------------------------------------------

// Once the result screen is shown the score stands still: what dies on the
// field behind it adds nothing, so a continue takes back exactly the gold
// the screen paid for the score.
void InGameInterface::SetScore(int add) {
    if (m_ResultShown) return;
    m_Score += add;
    char text[48];
    std::snprintf(text, sizeof text, "Score      %d", m_Score);
    m_ScoreLabel.SetText(text);
}

void InGameInterface::SetWave(int wave) {
    char text[32];
    std::snprintf(text, sizeof text, "%d WAVE", wave);
    m_WaveLabel.SetText(text);
}

void InGameInterface::SetAlly(int n) {
    if (!m_TeamLabel || !m_CountFunc) return;
    char text[48];
    std::snprintf(text, sizeof text, "Team %d/%d", n, m_CountFunc->m_MaxAlly + m_CountFunc->m_MaxRescue + 1);
    m_TeamLabel.SetText(text);
    m_TeamLabel.SetOpacity(255);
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
    if (wind.x < 0)
        m_WindArrow.SetRotation(90);
    else if (wind.x > 0)
        m_WindArrow.SetRotation(270);
    else if (wind.y < 0)
        m_WindArrow.SetRotation(0);
    else if (wind.y > 0)
        m_WindArrow.SetRotation(180);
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
    m_PauseButton.reset();
    m_ScoreLabel.reset();
    m_HighScoreLabel.reset();
    m_WaveLabel.reset();
    m_WaveBarBg.reset();
    m_WaveBarFill.reset();
    m_TeamLabel.reset();
    m_WindArrow.reset();
    m_WindSymbol.reset();
    m_WindLabel.reset();
    // The full bar's flash lies over the fill; it goes with the bar.
    m_WaveBarFlash.reset();
}
