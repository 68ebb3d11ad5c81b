// The HUD's answers to kills and to a cleared wave: the running kill counter
// and the wave bar's fill and flash at each kill, the end of a combo 300
// frames of play after its last kill (its books, its bonus and the sliding
// bonus banner) and the wave-up banner with its rewards.
#include <cstdio>

#include "engine/action/Actions.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "game/app/DeviceWH.h"
#include "game/app/FontPath.h"
#include "game/app/GameSharing.h"
#include "game/battle/director/CountFunc.h"
#include "game/data/DataManager.h"
#include "game/data/QuestData.h"
#include "game/scenes/battle/InGameInterface.h"
#include "game/ui/ImageDraw.h"
#include "game/ui/ImageLabel.h"

using eng::Point;

namespace {

// Frames of play without a kill that end a combo.
constexpr int kComboEndFrames = 300;

// The banners' captions: the English font entry, size 17; the wave-up
// number is larger.
constexpr int kCaptionFontSize = 17;
constexpr int kWaveNumberFontSize = 55;

// The kill counter and the combo bonus banner stand above every other
// overlay of the battle.
constexpr int kComboZ = 23;
constexpr int kWaveBannerZ = 10;
constexpr int kWaveBannerOpacity = 200;

// The bonus banner rests with its right end 20 points from the screen's
// right edge and waits 200 points further right, beyond the edge.
constexpr float kBonusRestInset = 20.0f;
constexpr float kBonusAway = 180.0f;
constexpr float kBonusSlideSec = 0.2f;
constexpr float kBonusRestSec = 1.0f;
constexpr float kBonusEaseRate = 0.1f;

// The wave-up banner comes from 700 points left of the centre, rests in the
// centre and leaves to 700 points right of it.
constexpr float kWaveBannerReach = 700.0f;
constexpr float kWaveBannerSlideSec = 0.5f;
constexpr float kWaveBannerRestSec = 1.0f;
constexpr float kWaveBannerEaseRate = 0.3f;

// The full bar's flash fades out and in, a second each.
constexpr float kFlashFadeSec = 1.0f;

ImageLabel* Caption(eng::Node* parent, const char* text, int fontSize, int opacity, Point anchor, Point position,
                    int z) {
    return new ImageLabel(parent, text, FontPath[LANG_ENGLISH], fontSize, anchor, opacity, position, z);
}

// The combo bonus of n kills: the points (0 for a single kill) and the
// banner's text.
int ComboBonus(int n, char* text, size_t size) {
    static const struct {
        int points;
        const char* text;
    } kBonus[] = {{0, ""}, {10, "Double KILL"}, {20, "Triple KILL"}, {50, "Quadra KILL"},
                  {100, "Penta KILL"}, {200, "Hexa KILL"}};
    if (n >= 7) {
        const int points = n * n * 12;
        std::snprintf(text, size, "Fantastic KILL\n%d * %d * 12 = %d", n, n, points);
        return points;
    }
    const int row = n <= 1 ? 0 : n - 1;
    std::snprintf(text, size, "%s", kBonus[row].text);
    return kBonus[row].points;
}

// The bonus banner's slide for a label resting at `rest` and waiting at
// `away`: in, a second's rest, out, then `done`.
eng::Action* BonusSlide(Point rest, Point away, eng::FiniteTimeAction* done) {
    return eng::Sequence::create({eng::EaseOut::create(eng::MoveTo::create(kBonusSlideSec, rest), kBonusEaseRate),
                                  eng::DelayTime::create(kBonusRestSec),
                                  eng::EaseOut::create(eng::MoveTo::create(kBonusSlideSec, away), kBonusEaseRate),
                                  done});
}

}  // namespace

// --- kills ---------------------------------------------------------------------------

void InGameInterface::CreateKillCombo() {
    const Point wh = DeviceWH::WH();
    const float w = wh.x;
    const float h = wh.y;
    // 1. The wave bar: the kills towards the boss, or full and blinking
    // while the boss is due.
    CCountFunc* battle = m_CountFunc;
    if (battle) {
        if (battle->m_BossKillCount < battle->m_BossKillNeed) {
            m_WaveBarFlash.reset();
            m_WaveBarFill.SetScale(100.0f * static_cast<float>(battle->m_BossKillCount) /
                                       static_cast<float>(battle->m_BossKillNeed),
                                   1.0f);
        } else {
            m_WaveBarFill.SetScale(100.0f, 1.0f);
            if (!m_WaveBarFlash) {
                m_WaveBarFlash = new ImageDraw(this, "wavewhite.png", Point(0, 0.5f), 255, Point(w / 2 - 50, 15), 1);
                m_WaveBarFlash.SetScale(100.0f, 1.0f);
                m_WaveBarFlash.RunAction(eng::RepeatForever::create(
                    eng::Sequence::create({eng::FadeOut::create(kFlashFadeSec), eng::FadeIn::create(kFlashFadeSec)})));
            }
        }
    }
    // 2.
    m_KillComboTimer = 0;
    m_KillCombo += 1;
    // 3. The multi-kill quest counts the kills of this combo.
    QuestCountComboKill();
    // 4. Every kill from the 30th on sends the highest combo achievement
    // reached.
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
    // 5. The kill counter.
    char text[32];
    std::snprintf(text, sizeof text, "%d KILL", c);
    if (!m_KillComboLabel) {
        m_KillComboLabel =
            Caption(this, text, kCaptionFontSize, 255, Point(1, 0.5f), Point(w - 20, h / 2 + 50), kComboZ);
        m_KillComboLabel.SetColor(eng::Color3B(254, 222, 0));
    } else {
        m_KillComboLabel.SetText(text);
    }
}

void InGameInterface::DeleteKillCombo() {
    m_KillCombo = 0;
    m_KillComboLabel.reset();
}

// --- the end of a combo ------------------------------------------------------------------

void InGameInterface::KillComboCheck() {
    if (m_KillCombo == 0) return;
    m_KillComboTimer += 1;
    if (m_KillComboTimer >= kComboEndFrames) CreateBonus();
}

void InGameInterface::CreateBonus() {
    const int n = m_KillCombo;
    const Point wh = DeviceWH::WH();
    const float w = wh.x;
    const float h = wh.y;
    // 1. The best multi-kill and the total of kills.
    DataManager* data = DataManager::get_instance();
    {
        eng::StoreStep step;
        data->MultiKillSave(n);
        data->TotalKillSave(n);
    }
    // 2. A multi-kill quest not reached by this combo starts again.
    QuestEndCombo();
    // 3.
    char text[64];
    const int points = ComboBonus(n, text, sizeof text);
    if (n >= 2) SetScore(points);
    // 4. A banner still up (its labels gone with a font that did not load,
    // or still sliding) gives way to the new one.
    const Point away(w + kBonusAway, h / 2 + 30);
    m_BonusLabel.reset();
    m_BonusLabel = Caption(this, text, kCaptionFontSize, 255, Point(1, 0.5f), away, kComboZ);
    m_BonusLabel.SetColor(n <= 5 ? eng::Color3B(254, 222, 0) : eng::Color3B(0, 228, 255));
    // 5.
    DeleteKillCombo();
    // 6. Each of the five labels slides from where it stands, so the
    // outlines stay round the text; the first to finish removes the banner.
    const Point rest(w - kBonusRestInset, away.y);
    m_BonusLabel.RunOnEach([&](eng::Label*, Point offset) {
        return BonusSlide(rest + offset, away + offset, eng::CallFunc::create(this, &InGameInterface::DeleteBonus));
    });
}

void InGameInterface::DeleteBonus() { m_BonusLabel.reset(); }

// --- wave-up ------------------------------------------------------------------------------

void InGameInterface::CreateWaveUp() {
    const int wave = m_CountFunc ? m_CountFunc->m_Wave : 0;
    const Point wh = DeviceWH::WH();
    const float w = wh.x;
    const float h = wh.y;
    // 1. The wave achievements.
    static const struct {
        int wave;
        int achievement;
    } kWaveAchievements[] = {{5, 1}, {10, 2}, {20, 3}, {30, 4}, {50, 5}, {100, 6}};
    for (const auto& a : kWaveAchievements)
        if (a.wave == wave) GameSharing::UnlockAchivement(a.achievement);
    // 2.
    DataManager::get_instance()->WaveSave(wave);
    // 3.
    SetScore(wave * (wave + 1) * 50);
    // 4. The texts wait unseen until the banner is in the centre. A banner
    // still up gives way to the new one.
    DeleteWaveUp();
    m_WaveUpTitle = Caption(this, "WAVE", kCaptionFontSize, 0, Point(0.5f, 0.5f), Point(w / 2, h / 2 + 40), kComboZ);
    m_WaveUpTitle.SetColor(eng::Color3B(0, 228, 255));
    char text[16];
    std::snprintf(text, sizeof text, "%d", wave);
    m_WaveUpNumber = Caption(this, text, kWaveNumberFontSize, 0, Point(0.5f, 0.5f), Point(w / 2, h / 2 - 5), kComboZ);
    m_WaveUpNumber.SetColor(eng::Color3B(254, 222, 0));
    m_WaveUpBanner = new ImageDraw(this, "tuto6.png", Point(0.5f, 0.5f), kWaveBannerOpacity,
                                   Point(w / 2 - kWaveBannerReach, h / 2), kWaveBannerZ);
    // 5. Across the screen in 2 s, the texts shown while it rests.
    m_WaveUpBanner.RunAction(eng::Sequence::create(
        {eng::EaseOut::create(eng::MoveTo::create(kWaveBannerSlideSec, Point(w / 2, h / 2)), kWaveBannerEaseRate),
         eng::CallFunc::create(this, &InGameInterface::WaveTextOpacity, 255),
         eng::DelayTime::create(kWaveBannerRestSec),
         eng::CallFunc::create(this, &InGameInterface::WaveTextOpacity, 0),
         eng::EaseIn::create(eng::MoveTo::create(kWaveBannerSlideSec, Point(w / 2 + kWaveBannerReach, h / 2)),
                             kWaveBannerEaseRate),
         eng::CallFunc::create(this, &InGameInterface::DeleteWaveUp)}));
}

void InGameInterface::WaveTextOpacity(int opacity) {
    m_WaveUpTitle.SetOpacity(opacity);
    m_WaveUpNumber.SetOpacity(opacity);
}

void InGameInterface::DeleteWaveUp() {
    m_WaveUpTitle.reset();
    m_WaveUpNumber.reset();
    m_WaveUpBanner.reset();
}
