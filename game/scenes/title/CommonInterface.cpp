/*
 * Runs the message popup from building to removal and takes down the commander select, shop and
 * friend popups. CreatePopup builds a background, has KeepBackground take a reference on its
 * sprite, hangs the text and buttons on it and starts the pop-in. ClosePopup hands DeletePopup to
 * RunClosing, which runs it after the shrinking animation, or at once when the popup's scene has
 * gone. The background handle is the shared state: while it is set the popup counts as existing.
 * Each popup's removal here ends in RemoveBackground, which gives that reference back.
 */
#include "game/scenes/title/CommonInterface.h"

#include <algorithm>

#include "engine/action/Actions.h"
#include "engine/platform/Log.h"
#include "game/app/DeviceWH.h"
#include "game/app/FontPath.h"
#include "game/data/DataManager.h"
#include "game/data/LabelText.h"
#include "game/ui/AnimationManager.h"
#include "game/ui/ImageDraw.h"
#include "game/ui/ImageLabel.h"
#include "game/ui/ImageLoading.h"
#include "game/ui/PopupGeometry.h"

using eng::Point;

CommonInterface* CommonInterface::instance = nullptr;

namespace {

// The table is flat, one row per message with one entry per language, so the division gives the
// number of rows. CreatePopup relies on it to keep its index inside the table.
constexpr int kMessageTypes = kLabelWarningTextSize / kLabelLanguages;

// Message types answered with one OK button.
bool IsOkOnly(int type) { return type == PM_NOT_ENOUGH_CASH || (type >= PM_UPDATE_GAME && type <= PM_FIELD_WIDEST); }

}  // namespace

CommonInterface::CommonInterface() {
    // Borrowed singletons: the destructor leaves them alone.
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
    // The kept background references are given back through these Deletes, so a new kind of popup
    // needs its Delete called here too.
    DeleteCommanderSelectPopup();
    DeletePopup();
    DeleteShopPopup();
    DeleteHelpPopup();
    DeleteGCPopup();
    DeleteFriendPopup();
    // Covers a builder deleted without releaseinstance: get_instance then makes a new one instead
    // of returning a dangling pointer.
    if (instance == this) instance = nullptr;
}

// --- shared element handling --------------------------------------------

bool CommonInterface::KeepBackground(DrawHandle& bg) {
    eng::Sprite* sprite = bg.Sprite();
    if (!sprite) {
        eng::logDebug("CommonInterface: a popup background did not load");
        // The emptied handle makes the popup count as not existing, so a later Create can try
        // again.
        bg.reset();
        return false;
    }
    sprite->retain();
    m_KeptBackgrounds.push_back(sprite);
    return true;
}

void CommonInterface::RemoveBackground(DrawHandle& bg) {
    // Read before the reset, because the emptied handle can no longer name the sprite to release.
    eng::Sprite* sprite = bg.Sprite();
    // Off its parent first; the builder's reference keeps it until then.
    bg.reset();
    if (!sprite) return;
    auto kept = std::find(m_KeptBackgrounds.begin(), m_KeptBackgrounds.end(), sprite);
    // Only a sprite in the list carries the builder's reference; releasing another would take away
    // a reference someone else holds.
    if (kept != m_KeptBackgrounds.end()) {
        m_KeptBackgrounds.erase(kept);
        sprite->release();
    }
}

// The sprite can still be asked after its scene has gone, because the builder's reference keeps it
// alive.
bool CommonInterface::IsOrphaned(const DrawHandle& bg) { return !bg.Sprite() || !bg.Sprite()->isRunning(); }

void CommonInterface::PopIn(const DrawHandle& bg) {
    bg.SetScale(0.0f);
    bg.RunAction(m_AnimationManager->ScaleBounce(0.4f, 1.0f));
}

void CommonInterface::RunClosing(const DrawHandle& bg, void (CommonInterface::*deleteOp)()) {
    if (!bg) return;
    if (IsOrphaned(bg)) {
        (this->*deleteOp)();
        return;
    }
    // The handle stays set until deleteOp runs at the end of the sequence, so the popup still
    // counts as existing while it shrinks.
    bg.RunAction(eng::Sequence::create(
        {m_AnimationManager->ScaleBounce(0.1f, 0.0f), eng::CallFunc::create(this, deleteOp)}));
}

// --- message popup ----------------------------------------------------------

void CommonInterface::CreatePopup(void* parent, int type) {
    m_Parent = parent;
    // A popup whose scene has gone (a battle left during its closing
    // animation) would never finish closing; it no longer counts as open.
    if (m_PopupBg && IsOrphaned(m_PopupBg)) DeletePopup();
    // The new message is dropped, not queued, and the popup already there keeps its text.
    if (m_PopupBg) return;
    // A type outside the message table is refused quietly: no popup, and the
    // caller goes on as after any refusal.
    if (type < 0 || type >= kMessageTypes) {
        eng::logDebug("CommonInterface: message type %d is not in the message table", type);
        return;
    }
    if (!parent) return;

    const int lang = DeviceWH::WhatLang();
    m_PopupBg = new ImageDraw(parent, "yesno_background.png", Point(0.5f, 0.5f), 255, PopupGeometry::Centre(), 110);
    if (!KeepBackground(m_PopupBg)) return;
    eng::Sprite* bg = m_PopupBg.Sprite();

    // Type 2 in language 1 reads entry 2 * kLabelLanguages + 1.
    m_PopupText = new ImageLabel(bg, LabelWarningText[type * kLabelLanguages + lang], FontPath[lang], 14,
                                 Point(0.5f, 0.5f), 255, Point(162, 100), 103);
    if (IsOkOnly(type)) {
        m_PopupNo = new ImageDraw(bg, "button_yes.png", Point(0.5f, 0), 255, Point(162, 5), 111);
    } else {
        // The anchors pin no by its left edge at x 5 and yes by its right edge at x 319; the
        // single OK button sits midway, at 162.
        m_PopupNo = new ImageDraw(bg, "button_no.png", Point(0, 0), 255, Point(5, 5), 111);
        m_PopupYes = new ImageDraw(bg, "button_yes.png", Point(1, 0), 255, Point(319, 5), 111);
    }
    PopIn(m_PopupBg);
}

void CommonInterface::ClosePopup() { RunClosing(m_PopupBg, &CommonInterface::DeletePopup); }

bool CommonInterface::IsPopupShown() const { return m_PopupBg && !IsOrphaned(m_PopupBg); }

void CommonInterface::DeletePopup() {
    m_PopupNo.reset();
    m_PopupYes.reset();
    m_PopupText.reset();
    RemoveBackground(m_PopupBg);
}

// --- the other popups' removal ---------------------------------------------

void CommonInterface::DeleteCommanderSelectPopup() {
    // The literal bounds in these removals must match the array sizes in the class: 8 commanders,
    // 3 shop packs, 4 friend slots.
    for (int i = 0; i < 8; ++i) {
        m_CmdPlate[i].reset();
        m_CmdLevel[i].reset();
        m_CmdCondition[i].reset();
        m_CmdPortrait[i].reset();
    }
    DeleteCommanderTextInfo();
    m_SelectTitle.reset();
    m_StartButton.reset();
    m_Start10Button.reset();
    m_Start20Button.reset();
    m_SelectBack.reset();
    m_TutoArrow.reset();
    m_InfoPanel.reset();
    m_InfoName.reset();
    m_InfoHp.reset();
    m_InfoAttack.reset();
    m_InfoSpeed.reset();
    m_InfoAllies.reset();
    m_InfoRescues.reset();
    m_UpgradePrice.reset();
    m_UpgradeButton.reset();
    RemoveBackground(m_SelectBg);
}

void CommonInterface::DeleteCommanderTextInfo() {
    m_InfoCard.reset();
    m_InfoDoneButton.reset();
}

void CommonInterface::DeleteShopPopup() {
    m_ShopTitle.reset();
    m_ShopBackButton.reset();
    for (int j = 0; j < 3; ++j) {
        m_ShopGoldLabel[j].reset();
        m_ShopGoldPriceLabel[j].reset();
        m_ShopGoldButton[j].reset();
        m_ShopBuckLabel[j].reset();
        m_ShopBuckPriceLabel[j].reset();
        m_ShopBuckButton[j].reset();
    }
    RemoveBackground(m_ShopBg);
}

void CommonInterface::DeleteFriendPopup() {
    if (!m_FriendBg) return;
    m_FriendTitle.reset();
    m_AloneButton.reset();
    m_FriendBackButton.reset();
    for (int i = 0; i < 4; ++i) {
        m_FriendRow[i].reset();
        m_FriendPortrait[i].reset();
        m_FriendButton[i].reset();
        m_FriendLevelLabel[i].reset();
        m_FriendNameLabel[i].reset();
        m_FriendTimeLabel[i].reset();
    }
    RemoveBackground(m_FriendBg);
}
