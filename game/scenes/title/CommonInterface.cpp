#include "game/scenes/title/CommonInterface.h"

#include <algorithm>

#include "engine/action/Actions.h"
#include "engine/platform/Log.h"
#include "game/app/DeviceWH.h"
#include "game/app/FontPath.h"
#include "game/data/DataManager.h"
#include "game/data/LabelText.h"
#include "game/ui/RemoveHolder.h"
#include "game/ui/AnimationManager.h"
#include "game/ui/ImageDraw.h"
#include "game/ui/ImageLabel.h"
#include "game/ui/ImageLoading.h"

using eng::Point;

CommonInterface* CommonInterface::instance = nullptr;

namespace {

constexpr int kMessageTypes = kLabelWarningTextSize / kLabelLanguages;

// Message types answered with one OK button.
bool IsOkOnly(int type) { return type == PM_NOT_ENOUGH_CASH || (type >= PM_UPDATE_GAME && type <= PM_FIELD_WIDEST); }

}  // namespace

CommonInterface::CommonInterface() {
    m_DataManager = DataManager::get_instance();
    m_ImageLoading = ImageLoading::get_instance();
    m_AnimationManager = AnimationManager::get_instance();
}

CommonInterface* CommonInterface::get_instance() {
    if (!instance) instance = new CommonInterface();
    return instance;
}

void CommonInterface::releaseinstance() {
    if (!instance) return;
    delete instance;
    instance = nullptr;
}

CommonInterface::~CommonInterface() {
    DeleteCommanderSelectPopup();
    DeletePopup();
    DeleteShopPopup();
    DeleteHelpPopup();
    DeleteGCPopup();
    DeleteFriendPopup();
    if (instance == this) instance = nullptr;
}

// --- shared element handling --------------------------------------------

bool CommonInterface::KeepBackground(ImageDraw*& bg) {
    if (!bg->m_Sprite) {
        eng::logDebug("CommonInterface: a popup background did not load");
        delete bg;
        bg = nullptr;
        return false;
    }
    bg->m_Sprite->retain();
    m_KeptBackgrounds.push_back(bg->m_Sprite);
    return true;
}

void CommonInterface::RemoveBackground(ImageDraw*& bg) {
    if (!bg) return;
    if (eng::Sprite* sprite = bg->m_Sprite) {
        sprite->removeFromParent();
        auto kept = std::find(m_KeptBackgrounds.begin(), m_KeptBackgrounds.end(), sprite);
        if (kept != m_KeptBackgrounds.end()) {
            m_KeptBackgrounds.erase(kept);
            sprite->release();
        }
    }
    delete bg;
    bg = nullptr;
}

void CommonInterface::RemoveElement(ImageDraw*& element) { RemoveHolder(element); }

void CommonInterface::RemoveElement(ImageLabel*& label) { RemoveHolder(label); }

bool CommonInterface::IsOrphaned(const ImageDraw* bg) { return !bg->m_Sprite || !bg->m_Sprite->isRunning(); }

void CommonInterface::PopIn(ImageDraw* bg) {
    bg->m_Sprite->setScale(0.0f);
    bg->m_Sprite->runAction(m_AnimationManager->ScaleBounce(0.4f, 1.0f));
}

void CommonInterface::RunClosing(ImageDraw* bg, void (CommonInterface::*deleteOp)()) {
    if (!bg) return;
    if (IsOrphaned(bg)) {
        (this->*deleteOp)();
        return;
    }
    bg->m_Sprite->runAction(eng::Sequence::create(
        {m_AnimationManager->ScaleBounce(0.1f, 0.0f), eng::CallFunc::create(this, deleteOp)}));
}

// --- message popup ----------------------------------------------------------

void CommonInterface::CreatePopup(void* parent, int type) {
    m_Parent = parent;
    // A popup whose scene has gone (a battle left during its closing
    // animation) would never finish closing; it no longer counts as open.
    if (m_PopupBg && IsOrphaned(m_PopupBg)) DeletePopup();
    if (m_PopupBg) return;
    // A type outside the message table is refused quietly: no popup, and the
    // caller goes on as after any refusal.
    if (type < 0 || type >= kMessageTypes) {
        eng::logDebug("CommonInterface: message type %d is not in the message table", type);
        return;
    }
    if (!parent) return;

    const Point wh = DeviceWH::WH();
    const int lang = DeviceWH::WhatLang();
    m_PopupBg = new ImageDraw(parent, "yesno_background.png", Point(0.5f, 0.5f), 255, Point(wh.x / 2, wh.y / 2), 110);
    if (!KeepBackground(m_PopupBg)) return;
    eng::Sprite* bg = m_PopupBg->m_Sprite;

    m_PopupText = new ImageLabel(bg, LabelWarningText[type * kLabelLanguages + lang], FontPath[lang], 14,
                                 Point(0.5f, 0.5f), 255, Point(162, 100), 103);
    if (IsOkOnly(type)) {
        m_PopupNo = new ImageDraw(bg, "button_yes.png", Point(0.5f, 0), 255, Point(162, 5), 111);
    } else {
        m_PopupNo = new ImageDraw(bg, "button_no.png", Point(0, 0), 255, Point(5, 5), 111);
        m_PopupYes = new ImageDraw(bg, "button_yes.png", Point(1, 0), 255, Point(319, 5), 111);
    }
    PopIn(m_PopupBg);
}

void CommonInterface::ClosePopup() { RunClosing(m_PopupBg, &CommonInterface::DeletePopup); }

bool CommonInterface::IsPopupShown() const { return m_PopupBg && !IsOrphaned(m_PopupBg); }

void CommonInterface::DeletePopup() {
    RemoveElement(m_PopupNo);
    RemoveElement(m_PopupYes);
    RemoveElement(m_PopupText);
    RemoveBackground(m_PopupBg);
}

// --- the other popups' removal ---------------------------------------------

void CommonInterface::DeleteCommanderSelectPopup() {
    for (int i = 0; i < 8; ++i) {
        RemoveElement(m_CmdPlate[i]);
        RemoveElement(m_CmdLevel[i]);
        RemoveElement(m_CmdCondition[i]);
        RemoveElement(m_CmdPortrait[i]);
    }
    DeleteCommanderTextInfo();
    RemoveElement(m_SelectTitle);
    RemoveElement(m_StartButton);
    RemoveElement(m_Start10Button);
    RemoveElement(m_Start20Button);
    RemoveElement(m_SelectBack);
    RemoveElement(m_TutoArrow);
    RemoveElement(m_InfoPanel);
    RemoveElement(m_InfoName);
    RemoveElement(m_InfoHp);
    RemoveElement(m_InfoAttack);
    RemoveElement(m_InfoSpeed);
    RemoveElement(m_InfoAllies);
    RemoveElement(m_InfoRescues);
    RemoveElement(m_UpgradePrice);
    RemoveElement(m_UpgradeButton);
    RemoveBackground(m_SelectBg);
}

void CommonInterface::DeleteCommanderTextInfo() {
    RemoveElement(m_InfoCard);
    RemoveElement(m_InfoDoneButton);
}

void CommonInterface::DeleteShopPopup() {
    RemoveElement(m_ShopTitle);
    RemoveElement(m_ShopBackButton);
    for (int j = 0; j < 3; ++j) {
        RemoveElement(m_ShopGoldLabel[j]);
        RemoveElement(m_ShopGoldPriceLabel[j]);
        RemoveElement(m_ShopGoldButton[j]);
        RemoveElement(m_ShopBuckLabel[j]);
        RemoveElement(m_ShopBuckPriceLabel[j]);
        RemoveElement(m_ShopBuckButton[j]);
    }
    RemoveBackground(m_ShopBg);
}

void CommonInterface::DeleteFriendPopup() {
    if (!m_FriendBg) return;
    RemoveElement(m_FriendTitle);
    RemoveElement(m_AloneButton);
    RemoveElement(m_FriendBackButton);
    for (int i = 0; i < 4; ++i) {
        RemoveElement(m_FriendRow[i]);
        RemoveElement(m_FriendPortrait[i]);
        RemoveElement(m_FriendButton[i]);
        RemoveElement(m_FriendLevelLabel[i]);
        RemoveElement(m_FriendNameLabel[i]);
        RemoveElement(m_FriendTimeLabel[i]);
    }
    RemoveBackground(m_FriendBg);
}
