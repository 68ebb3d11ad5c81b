// The friend popup of CommonInterface: the four stored friend slots, a
// play-alone button and a back button on the 460 x 300 table, shown at once
// over the commander select popup. Slot i's row lies at y = 215 - 42 i. An
// available friend's pick button is drawn at opacity 255; a resting or an
// empty slot's at 254, so it never answers. The title answers the buttons
// and runs the rest countdowns (MainSceneInput.cpp, MainScene.cpp).
#include <cstdio>
#include <string>

#include "engine/platform/Log.h"
#include "engine/platform/Utf8.h"
#include "engine/scene/Sprite.h"
#include "game/app/AppActivity.h"
#include "game/app/FontPath.h"
#include "game/data/CommanderCodes.h"
#include "game/data/DataManager.h"
#include "game/scenes/title/CommonInterface.h"
#include "game/scenes/title/FriendRecords.h"
#include "game/ui/ImageDraw.h"
#include "game/ui/ImageLabel.h"
#include "game/ui/PopupGeometry.h"

using eng::Point;

namespace {

const char* const kFriendPortraits[8] = {"cmd_rifle1.png",  "cmd_swat1.png",  "cmd_sniper1.png", "cmd_scout1.png",
                                         "cmd_ranger1.png", "cmd_medic1.png", "cmd_fire1.png",   "cmd_hitman1.png"};

// Friend names and rests use the system font.
const char* const kFriendFont = "Marker Felt";
constexpr int kFriendFontSize = 17;

// The pick button of a slot that cannot be picked.
constexpr int kUnpickableOpacity = 254;

float SlotY(int i) { return 215.0f - 42.0f * static_cast<float>(i); }

// Room kept between a friend's id and its slot's button.
constexpr float kNameGap = 6;

// An id too long for its row is drawn smaller, so that it ends before the
// slot's button and the word or countdown on it.
void FitNameBeforeButton(const LabelHandle& name, const DrawHandle& button) {
    const eng::Label* label = name.Label();
    const eng::Sprite* sprite = button.Sprite();
    if (!label || !sprite) return;
    const float room = sprite->getBoundingBox().getMinX() - kNameGap - label->getPositionX();
    const float width = label->getContentSize().width;
    if (room <= 0 || width <= room) return;
    name.SetScale(room / width);
}

}  // namespace

std::string CommonInterface::FriendRestText(int seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%d:%02d:%02d", seconds / 3600, (seconds / 60) % 60, seconds % 60);
    return text;
}

void CommonInterface::CreateFriendPopup(void* parent) {
    // 1-3.
    DeleteFriendPopup();
    AppActivity::CallStaticVoid("PvpDataLoad", "()V");
    m_Parent = parent;
    if (!parent) return;

    // 4.
    const Point mid(0.5f, 0.5f);
    const Point left(0, 0.5f);
    m_FriendBg = new ImageDraw(parent, "table_background.png", mid, 255, PopupGeometry::Centre(), 100);
    if (!KeepBackground(m_FriendBg)) return;
    eng::Sprite* bg = m_FriendBg.Sprite();
    m_FriendTitle = new ImageDraw(bg, "title_friend.png", mid, 255, Point(230, 265), 101);

    // 5. Per slot: row, button, portrait, level, name, rest.
    char text[32];
    for (int i = 0; i < DataManager::kFriendSlots; ++i) {
        const int code = m_DataManager->FriendListInfoLoad(i);
        const int status = FriendSlotStatus(code);
        const float y = SlotY(i);
        if (status == FRIEND_AVAILABLE) {
            m_FriendRow[i] = new ImageDraw(bg, "list_friend.png", mid, 255, Point(230, y), 101);
            m_FriendButton[i] = new ImageDraw(bg, "button_friend.png", mid, 255, Point(387, y), 101);
        } else {
            m_FriendRow[i] = new ImageDraw(bg, "list_friendtime.png", mid, 255, Point(230, y), 101);
            m_FriendButton[i] = new ImageDraw(bg, "button_friendtime.png", mid, kUnpickableOpacity, Point(387, y), 101);
        }
        if (status != FRIEND_AVAILABLE && status != FRIEND_RESTING) continue;

        const int kind = FriendSlotClass(code);
        if (kind >= 1 && kind <= 8) {
            m_FriendPortrait[i] = new ImageDraw(bg, kFriendPortraits[kind - 1], mid, 255, Point(100, y), 101);
            m_FriendPortrait[i].SetScale(0.5f);
        } else {
            eng::logDebug("CommonInterface: friend slot %d names commander kind %d, which has no portrait", i, kind);
        }
        std::snprintf(text, sizeof text, "Lv.%d", FriendSlotLevel(code));
        m_FriendLevelLabel[i] = new ImageLabel(bg, text, FontPath[1], kFriendFontSize, left, 255, Point(30, y), 103);
        m_FriendLevelLabel[i].SetColor(eng::Color3B(0, 255, 228));
        // An id stored before ids were cut as they arrive is cut here.
        const std::string id = eng::utf8Prefix(m_DataManager->FriendListIDLoad(i), kMaxFriendIdChars);
        m_FriendNameLabel[i] = new ImageLabel(bg, id.c_str(), kFriendFont, kFriendFontSize, left, 255, Point(120, y), 103);
        FitNameBeforeButton(m_FriendNameLabel[i], m_FriendButton[i]);
        if (status != FRIEND_RESTING) continue;

        m_FriendCooldown[i] = m_DataManager->YourIDLoad(id.c_str());
        m_FriendTimeLabel[i] = new ImageLabel(bg, FriendRestText(m_FriendCooldown[i]).c_str(), kFriendFont, kFriendFontSize, mid, 255, Point(387, y), 103);
    }

    // 6.
    m_AloneButton = new ImageDraw(bg, "button_alone.png", Point(0.5f, 0), 255, Point(372, 20), 102);
    m_FriendBackButton = new ImageDraw(bg, "button_back.png", Point(0, 0), 255, Point(5, 5), 102);
}

void CommonInterface::CloseFriendPopup() { RunClosing(m_FriendBg, &CommonInterface::DeleteFriendPopup); }
