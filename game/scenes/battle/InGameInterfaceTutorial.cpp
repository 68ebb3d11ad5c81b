// The HUD's tutorial overlays: the how-to-play pages that open the first
// battle's tutorial (five pictures leafed with two arrows and closed with a
// start button) and the five controller hints the tutorial shows one at a
// time (an arrow and a sliding hand for the two swipes, a picture with a
// blinking "tap" line for the two stops, and the closing banner).
//
// When they show and what the player's touches do meanwhile is the battle
// scene's business (InGameSceneTutorial.cpp, InGameSceneInput.cpp); this file
// builds, animates and removes them. Removal takes every element out of its
// parent with its running actions, so a Delete may run at any time.
#include <cassert>

#include "engine/action/Actions.h"
#include "engine/platform/Log.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/Texture.h"
#include "game/app/DeviceWH.h"
#include "game/app/FontPath.h"
#include "game/data/LabelText.h"
#include "game/scenes/battle/InGameInterface.h"
#include "game/ui/AnimationManager.h"
#include "game/ui/ImageDraw.h"
#include "game/ui/ImageLabel.h"
#include "game/ui/ImageLoading.h"
#include "game/ui/PopupGeometry.h"

using eng::Point;

namespace {

// Every hint element stands on the HUD at this z order.
constexpr int kHintZ = 10;
// The hints' texts: size and colour of the main label.
constexpr int kHintFontSize = 16;
constexpr eng::Color3B kHintText(254, 222, 0);
// Rows of LabelInfo: the tap prompt of hints 3 and 4, the closing line of hint 5.
constexpr int kTapPromptRow = 7;
constexpr int kClosingLineRow = 8;
// One blink of the tap prompt every half second.
constexpr float kPromptBlinkSec = 0.5f;

// Hint 5: the banner slides in from far left, rests while its text shows,
// and slides out to far right.
constexpr float kBannerSlideSec = 0.5f;
constexpr float kBannerEaseRate = 0.3f;
constexpr float kBannerRestSec = 2.0f;
constexpr float kBannerOffset = 800.0f;
constexpr int kBannerOpacity = 200;

// The page picture is made from this file and then shows the cached page of
// the device language.
constexpr const char* kPageSpriteFile = "tutohow01_en.png";
constexpr int kPages = 5;
// The page's buttons stand on the page at this z order.
constexpr int kPageZ = 1;
// Each arrow shows a 100 x 150 part of its image around its position: the
// area a touch must hit.
const eng::Rect kArrowRect(-50, 0, 100, 150);

constexpr uint8_t kShown = 255;
constexpr uint8_t kHidden = 0;

// The closing animation of the pages: a little swell, then down to nothing.
constexpr float kCloseSec = 0.1f;

// The text of `row` of LabelInfo in the device language.
const char* HintText(int row) { return LabelInfo[row * kLabelLanguages + DeviceWH::WhatLang()]; }

}  // namespace

// --- controller hints ---------------------------------------------------------------

void InGameInterface::CreateControllTutorial(int hint) {
    if (hint < 1 || hint > 5) return;
    // The tutorial removes each hint before it shows the next; one still
    // shown would otherwise be left on the screen with its holders lost.
    assert(!m_TutoImage && !m_TutoHand && !m_TutoText && "one hint at a time");
    DeleteControllTutorial();

    const Point wh = DeviceWH::WH();
    const float w = wh.x;
    const float h = wh.y;
    const Point mid(0.5f, 0.5f);
    const Point bottomMiddle(0.5f, 0);
    const int lang = DeviceWH::WhatLang();

    switch (hint) {
    case 1:
        // Swipe right: the arrow turned to point right, the hand sliding right.
        m_TutoImage = new ImageDraw(this, "tuto_arrow.png", mid, 255, Point(w / 2, h / 2), kHintZ);
        m_TutoImage.SetRotation(-90);
        m_TutoHand = new ImageDraw(this, "tuto_hand.png", bottomMiddle, 255, Point(w / 2 - 100, h / 2 - 70), kHintZ);
        if (eng::Sprite* hand = m_TutoHand.Sprite())
            if (m_AnimationManager) hand->runAction(m_AnimationManager->TutoControllMove(hand->getPosition(), 1));
        break;
    case 2:
        // Swipe down: the arrow as drawn (pointing down), the hand turned on
        // its side and sliding down.
        m_TutoImage = new ImageDraw(this, "tuto_arrow.png", mid, 255, Point(w / 2 + 100, h / 2), kHintZ);
        m_TutoHand = new ImageDraw(this, "tuto_hand.png", bottomMiddle, 255, Point(w / 2 + 20, h / 2 + 100), kHintZ);
        if (eng::Sprite* hand = m_TutoHand.Sprite()) {
            hand->setRotation(90);
            if (m_AnimationManager) hand->runAction(m_AnimationManager->TutoControllMove(hand->getPosition(), 2));
        }
        break;
    case 3:
    case 4: {
        // A picture and the blinking tap prompt: hint 3 low on the right, at
        // a fixed height whatever the screen's; hint 4 by the centre.
        if (hint == 3) {
            m_TutoImage = new ImageDraw(this, "tuto4.png", bottomMiddle, 255, Point(w / 2 + 190, 120), kHintZ);
            m_TutoText = new ImageLabel(this, HintText(kTapPromptRow), FontPath[lang], kHintFontSize, bottomMiddle, 255,
                                        Point(w / 2 + 180, 100), kHintZ);
        } else {
            m_TutoImage = new ImageDraw(this, "tuto5.png", mid, 255, Point(w / 2 - 130, h / 2 + 50), kHintZ);
            m_TutoText = new ImageLabel(this, HintText(kTapPromptRow), FontPath[lang], kHintFontSize, mid, 255,
                                        Point(w / 2 - 150, h / 2 + 20), kHintZ);
        }
        if (m_AnimationManager) {
            m_TutoText.RunOnEach(
                [this](eng::Label*, Point) { return m_AnimationManager->FlashImage(kPromptBlinkSec); });
        }
        m_TutoText.SetColor(kHintText);
        break;
    }
    case 5: {
        // The closing banner: in from far left, its line shown while it rests
        // at the centre, out to far right, where it stays until removed.
        m_TutoImage =
            new ImageDraw(this, "tuto6.png", mid, kBannerOpacity, Point(w / 2 - kBannerOffset, h / 2), kHintZ);
        m_TutoText = new ImageLabel(this, HintText(kClosingLineRow), FontPath[lang], kHintFontSize, mid, 0,
                                    Point(w / 2, h / 2), kHintZ);
        m_TutoText.SetColor(kHintText);
        eng::Sprite* banner = m_TutoImage.Sprite();
        if (!banner) {
            eng::logDebug("InGameInterface: no banner image; the tutorial's closing line is not shown");
            break;
        }
        banner->runAction(eng::Sequence::create(
            {eng::EaseOut::create(eng::MoveTo::create(kBannerSlideSec, Point(w / 2, h / 2)), kBannerEaseRate),
             eng::CallFunc::create(this, &InGameInterface::TutoTextOpacity, 255),
             eng::DelayTime::create(kBannerRestSec), eng::CallFunc::create(this, &InGameInterface::TutoTextOpacity, 0),
             eng::EaseIn::create(eng::MoveTo::create(kBannerSlideSec, Point(w / 2 + kBannerOffset, h / 2)),
                                 kBannerEaseRate)}));
        break;
    }
    default:
        break;
    }
}

void InGameInterface::TutoTextOpacity(int opacity) { m_TutoText.SetOpacity(opacity); }

void InGameInterface::DeleteControllTutorial() {
    m_TutoImage.reset();
    m_TutoHand.reset();
    m_TutoText.reset();
}

// --- how-to-play pages --------------------------------------------------------------

void InGameInterface::CreateTutorialHowtoPlay() {
    // Opened once per battle; a second opening would lose the first's holders.
    assert(!m_HowtoPage && "the pages are open already");
    if (m_HowtoPage) return;

    const Point mid(0.5f, 0.5f);
    m_HowtoPage = new ImageDraw(this, kPageSpriteFile, mid, 255, PopupGeometry::Centre(), kPageZ);
    // The cached page of the device language; while the cache holds none,
    // the picture stays the one the sprite was made from.
    m_HowtoPage.SetTexture(m_ImageLoading ? m_ImageLoading->m_Texture[TextureSlot::HowtoPage(1)] : nullptr);

    // The buttons lie in the page's own 460 x 300 coordinates.
    eng::Node* page = TableNode(m_HowtoPage);
    m_HowtoStartButton = new ImageDraw(page, "button_start.png", Point(0.5f, 0), kHidden, Point(230, 5), kPageZ);
    m_HowtoLeftArrow = new ImageDraw(page, "arrow.png", mid, kHidden, Point(20, 150), kPageZ);
    m_HowtoRightArrow = new ImageDraw(page, "arrow.png", mid, kShown, Point(440, 150), kPageZ);
    // One image serves both: drawn for the previous arrow, mirrored for the next.
    if (eng::Sprite* next = m_HowtoRightArrow.Sprite()) next->setFlippedX(true);
    if (eng::Sprite* prev = m_HowtoLeftArrow.Sprite()) prev->setTextureRect(kArrowRect);
    if (eng::Sprite* next = m_HowtoRightArrow.Sprite()) next->setTextureRect(kArrowRect);
}

void InGameInterface::MoveTutorialHowtoPlay(int page) {
    assert(page >= 1 && page <= kPages && "a how-to page is 1-5");
    if (page < 1 || page > kPages) return;
    // 1. The cached picture of that page; an empty slot keeps the picture shown.
    m_HowtoPage.SetTexture(m_ImageLoading ? m_ImageLoading->m_Texture[TextureSlot::HowtoPage(page)] : nullptr);
    // 2.
    m_HowtoLeftArrow.SetOpacity(page == 1 ? kHidden : kShown);
    // 3. The last page offers the start in place of the next arrow.
    m_HowtoRightArrow.SetOpacity(page == kPages ? kHidden : kShown);
    m_HowtoStartButton.SetOpacity(page == kPages ? kShown : kHidden);
}

void InGameInterface::CloseTutorialHowtoPlay() {
    if (!m_HowtoPage) return;
    eng::Sprite* page = m_HowtoPage.Sprite();
    if (!page || !m_AnimationManager) {
        // Nothing to animate: the pages go at once.
        DeleteTutorialHowtoPlay();
        return;
    }
    page->runAction(eng::Sequence::create({m_AnimationManager->ScaleBounce(kCloseSec, 0.0f),
                                           eng::CallFunc::create(this, &InGameInterface::DeleteTutorialHowtoPlay)}));
}

void InGameInterface::DeleteTutorialHowtoPlay() {
    m_HowtoStartButton.reset();
    m_HowtoLeftArrow.reset();
    m_HowtoRightArrow.reset();
    m_HowtoPage.reset();
}
