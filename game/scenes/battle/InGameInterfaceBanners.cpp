// The battle's short announcements on the HUD: the change-commander banner
// around a hand-over pan, the best-condition badge until the first touch,
// the boss warning when a boss drops in and the boss card while the camera
// rests on the boss that landed.
#include <cassert>
#include <cstdio>

#include "engine/action/Actions.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "game/app/AppGlobals.h"
#include "game/app/DeviceWH.h"
#include "game/app/FontPath.h"
#include "game/battle/director/CountFunc.h"
#include "game/data/LabelText.h"
#include "game/scenes/battle/InGameInterface.h"
#include "game/ui/AnimationManager.h"
#include "game/ui/ImageDraw.h"
#include "game/ui/ImageLabel.h"

using eng::Point;

namespace {

// The banners' z orders: all above the HUD's counters, the boss warning's
// image over its background.
constexpr int kBannerZ = 21;
constexpr int kBossWarningZ = 22;
constexpr int kBossTextZ = 20;
constexpr int kBossPictureZ = 22;
// The boss card's caption.
constexpr eng::Color3B kBossRed(255, 0, 0);

constexpr float kChangeCommanderSlideSec = 0.2f;
constexpr float kChangeCommanderEaseRate = 0.1f;

constexpr float kBadgeGrowSec = 0.4f;
constexpr float kBadgeWaitSec = 0.4f;
constexpr float kBadgeShrinkSec = 0.2f;
constexpr int kBestConditionKinds = 12;

// The English boss card: the texts blink three times, stand, blink again
// and vanish, 2.7 s in all.
constexpr float kBossTextBlinkSec = 0.6f;
constexpr int kBossTextBlinks = 3;
constexpr float kBossTextStandSec = 1.5f;
// The illustrated card: in, a rest, out, 2.7 s in all.
constexpr float kBossCardSlideSec = 0.5f;
constexpr float kBossCardRestSec = 1.7f;

// Boss classes and the rows of their names in LabelInfo: classes 1-6 at
// rows 9-14, classes 7 and 8 at rows 31 and 32.
constexpr int kBossClasses = 8;
int BossNameRow(int bossClass) {
    if (bossClass == 7) return 31;
    if (bossClass == 8) return 32;
    return bossClass + 8;
}

// The illustrated card's slide for the card and its texts: in by one screen
// width, a rest, out to three screen widths right of where it started.
eng::Action* CardSlide(eng::Node* node, float w) {
    const Point start = node->getPosition();
    return eng::Sequence::create(
        {eng::EaseBackOut::create(eng::MoveTo::create(kBossCardSlideSec, Point(start.x + w, start.y))),
         eng::DelayTime::create(kBossCardRestSec),
         eng::EaseBackIn::create(eng::MoveTo::create(kBossCardSlideSec, Point(start.x + 3 * w, start.y)))});
}

}  // namespace

// --- change-commander banner ------------------------------------------------------------

void InGameInterface::CreateChangeCommander() {
    const Point wh = DeviceWH::WH();
    const float w = wh.x;
    const float h = wh.y;
    // 1. Shown: it leaves to the right and is removed.
    if (m_ChangeCommanderBanner) {
        if (eng::Sprite* banner = m_ChangeCommanderBanner.Sprite()) {
            banner->runAction(eng::Sequence::create(
                {eng::EaseOut::create(eng::MoveTo::create(kChangeCommanderSlideSec,
                                                          Point(w / 2 + w, banner->getPositionY())),
                                      kChangeCommanderEaseRate),
                 eng::CallFunc::create(this, &InGameInterface::DeleteChangeCommander)}));
        } else {
            // Its image never loaded: nothing to slide, so it goes at once.
            DeleteChangeCommander();
        }
        return;
    }
    // 2. It bounces in from the left into the centre.
    m_ChangeCommanderBanner =
        new ImageDraw(this, "effect_cmd.png", Point(0.5f, 0.5f), 255, Point(w / 2 - w, h / 2 + 30), kBannerZ);
    m_ChangeCommanderBanner.RunAction(
        eng::EaseBounceOut::create(eng::MoveTo::create(kChangeCommanderSlideSec, Point(w / 2, h / 2 + 30))));
}

void InGameInterface::DeleteChangeCommander() { m_ChangeCommanderBanner.reset(); }

// --- best-condition badge -----------------------------------------------------------------

void InGameInterface::CreateBestCondition() {
    const int kind = d_bestconditionKind;
    if (kind < 1 || kind > kBestConditionKinds) return;
    const Point wh = DeviceWH::WH();
    char file[40];
    std::snprintf(file, sizeof file, "effect_bestcondition%02d.png", kind - 1);
    m_BestConditionBadge =
        new ImageDraw(this, file, Point(0.5f, 0.5f), 255, Point(wh.x / 2, wh.y / 2 - 100), kBannerZ);
    m_BestConditionBadge.SetScale(0);
    if (m_AnimationManager) m_BestConditionBadge.RunAction(m_AnimationManager->ScaleBounce(kBadgeGrowSec, 1.0f));
}

void InGameInterface::DeleteBestCondition() {
    eng::Sprite* badge = m_BestConditionBadge.Sprite();
    if (!badge || !m_AnimationManager) return;
    // A badge already fading is left to its exit.
    if (badge->getOpacity() != 255) return;
    badge->runAction(eng::Sequence::create({eng::DelayTime::create(kBadgeWaitSec),
                                            m_AnimationManager->ScaleBtoSFadeOut(kBadgeShrinkSec, 0.0f),
                                            eng::CallFunc::create(this, &InGameInterface::DeleteBestConditionImage)}));
}

void InGameInterface::DeleteBestConditionImage() { m_BestConditionBadge.reset(); }

// --- boss warning ---------------------------------------------------------------------------

void InGameInterface::CreateBossEffect() {
    const Point wh = DeviceWH::WH();
    const Point at(wh.x / 2, wh.y / 2 + 100);
    const Point mid(0.5f, 0.5f);
    m_BossWarning = new ImageDraw(this, "effect_boss.png", mid, 0, at, kBossWarningZ);
    m_BossWarningBg = new ImageDraw(this, "effect_bossbg.png", mid, 0, at, kBannerZ);
    // 1. In, a stand, out and away, 4.6 s after the boss spawned.
    m_BossWarning.RunAction(eng::Sequence::create({eng::FadeIn::create(1.0f), eng::DelayTime::create(3.2f),
                                                   eng::FadeOut::create(0.4f),
                                                   eng::CallFunc::create(this, &InGameInterface::DeleteBossEffect)}));
    // 2. The background pulses and is unseen from 4.2 s on.
    m_BossWarningBg.RunAction(eng::Sequence::create({eng::FadeIn::create(1.0f), eng::FadeOut::create(0.7f),
                                                     eng::FadeIn::create(0.7f), eng::FadeOut::create(0.7f),
                                                     eng::FadeIn::create(0.7f), eng::FadeOut::create(0.4f)}));
}

void InGameInterface::DeleteBossEffect() {
    m_BossWarning.reset();
    m_BossWarningBg.reset();
}

// --- boss card ------------------------------------------------------------------------------

void InGameInterface::AppearBossEffect(int bossClass) {
    // A card still up is replaced, not left behind unreachable.
    DisappearBossEffect();
    const Point wh = DeviceWH::WH();
    const float w = wh.x;
    const float h = wh.y;
    const int lang = DeviceWH::WhatLang();
    const int wave = m_CountFunc ? m_CountFunc->m_Wave : 0;
    char caption[32];
    std::snprintf(caption, sizeof caption, "WAVE %d BOSS", wave);
    // Boss classes are 1-8; any other has no name.
    assert(bossClass >= 1 && bossClass <= kBossClasses && "a boss class is 1-8");
    const char* name =
        bossClass >= 1 && bossClass <= kBossClasses ? LabelInfo[BossNameRow(bossClass) * kLabelLanguages + lang] : "";
    const Point mid(0.5f, 0.5f);

    // 1. English: blinking texts in the middle of the screen.
    if (lang == LANG_ENGLISH) {
        m_BossCardWave =
            new ImageLabel(this, caption, FontPath[LANG_ENGLISH], 16, mid, 255, Point(w / 2, h / 2 - 30), kBossTextZ);
        m_BossCardWave.SetColor(kBossRed);
        m_BossCardName = new ImageLabel(this, name, FontPath[lang], 16, mid, 255, Point(w / 2, h / 2 - 50), kBossTextZ);
        const auto blinks = [](eng::Label*, Point) -> eng::Action* {
            return eng::Sequence::create({eng::Blink::create(kBossTextBlinkSec, kBossTextBlinks),
                                          eng::DelayTime::create(kBossTextStandSec),
                                          eng::Blink::create(kBossTextBlinkSec, kBossTextBlinks),
                                          eng::FadeOut::create(0.0f)});
        };
        m_BossCardWave.RunOnEach(blinks);
        m_BossCardName.RunOnEach(blinks);
        return;
    }

    // 2. Korean and Japanese: the illustrated card, built off screen, the
    // card and its texts one screen to the left, the illustration one screen
    // to the right.
    const Point bottomRight(1, 0);
    m_BossCardBg = new ImageDraw(this, "effect_bossillubg.png", Point(0.5f, 0), 255, Point(w / 2 - w, 0), kBannerZ);
    m_BossCardWave =
        new ImageLabel(this, caption, FontPath[LANG_ENGLISH], 24, bottomRight, 255, Point(-20, 70), kBannerZ);
    m_BossCardWave.SetColor(kBossRed);
    m_BossCardName = new ImageLabel(this, name, FontPath[lang], 33, bottomRight, 255, Point(-20, 30), kBannerZ);
    char picture[16];
    std::snprintf(picture, sizeof picture, "BB1_%d.png", bossClass);
    m_BossCardPicture = new ImageDraw(this, picture, Point(0, 0), 255, Point(w, 0), kBossPictureZ);

    if (eng::Sprite* card = m_BossCardBg.Sprite()) card->runAction(CardSlide(card, w));
    const auto slide = [w](eng::Label* label, Point) { return CardSlide(label, w); };
    m_BossCardWave.RunOnEach(slide);
    m_BossCardName.RunOnEach(slide);
    if (eng::Sprite* art = m_BossCardPicture.Sprite()) {
        const float y = art->getPositionY();
        art->runAction(
            eng::Sequence::create({eng::EaseBackOut::create(eng::MoveTo::create(kBossCardSlideSec, Point(0, y))),
                                   eng::DelayTime::create(kBossCardRestSec),
                                   eng::EaseBackIn::create(eng::MoveTo::create(kBossCardSlideSec, Point(-w, y)))}));
    }
}

void InGameInterface::DisappearBossEffect() {
    m_BossCardBg.reset();
    m_BossCardPicture.reset();
    m_BossCardWave.reset();
    m_BossCardName.reset();
}
