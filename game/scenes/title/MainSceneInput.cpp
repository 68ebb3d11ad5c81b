// The title's input: the two touch handlers and the back key, each running
// the block of the popup state the title is in, and the blocks of the title
// screen, the message popup, the commander select popup, the friend popup,
// the how-to-play and the game-services popups and the shop.
//
// Buttons press in two phases (ButtonPress): touch-down records the element
// and grows it, touch-up shrinks the screen's buttons back and acts only for
// the recorded element when the touch ends on it. The music and effects
// switches and the commander portraits act at touch-down instead. Only the
// select popup's start buttons and the friend slots can be disabled (below
// opacity 255); every other button of these screens is always enabled.
#include <initializer_list>

#include "engine/action/Actions.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/platform/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/scene/Sprite.h"
#include "game/app/AppActivity.h"
#include "game/app/Common.h"
#include "game/app/DeviceWH.h"
#include "game/app/GameSharing.h"
#include "game/app/GameSound.h"
#include "game/data/DataManager.h"
#include "game/data/LabelText.h"
#include "game/scenes/title/CommonInterface.h"
#include "game/scenes/title/FriendRecords.h"
#include "game/scenes/title/MainScene.h"
#include "game/scenes/title/TitleGlobals.h"
#include "game/ui/ButtonPress.h"
#include "game/ui/ImageDraw.h"
#include "game/ui/ImageLoading.h"

using eng::Point;

namespace {

constexpr int kHelpPages = TextureSlot::kHowtoPages;
// The selected commander's portrait stands out at this scale.
constexpr float kSelectedPortraitScale = 1.3f;

eng::EventDispatcher* Dispatcher() { return eng::Director::getInstance()->getEventDispatcher(); }

// A touch in the scene's coordinates mapped into a popup's background,
// whose half size is hw x hh; the background's current scale is ignored.
Point IntoPopup(Point p, float hw, float hh) {
    const Point wh = DeviceWH::WH();
    return Common::PopupSetupXY(p, Point(hw - wh.x / 2, hh - wh.y / 2));
}

Point IntoMessage(Point p) { return IntoPopup(p, 162, 82); }
Point IntoTable(Point p) { return IntoPopup(p, 230, 150); }
Point IntoSmallTable(Point p) { return IntoPopup(p, 140, 130); }

// Message states answered by no and yes; the others have one OK button.
bool HasYesButton(int state) { return state == PS_NO_GOLD || state == PS_PLAY_ALONE || state == PS_EXIT; }

}  // namespace

// --- the frame of the handlers ---------------------------------------------------

MainScene::TouchBlocks MainScene::BlocksOf(int state) {
    switch (state) {
        case PS_NONE: return {&MainScene::TitleScreenPress, &MainScene::TitleScreenRelease};
        case PS_NO_GOLD:
        case PS_PLAY_ALONE:
        case PS_EXIT:
        case PS_NO_CASH:
        case PS_FEATURE_NOTICE: return {&MainScene::MessagePress, &MainScene::MessageRelease};
        case PS_HOWTOPLAY: return {&MainScene::HelpPopupPress, &MainScene::HelpPopupRelease};
        case PS_GAMECENTER: return {&MainScene::GCPopupPress, &MainScene::GCPopupRelease};
        case PS_SHOP: return {&MainScene::ShopPopupPress, &MainScene::ShopPopupRelease};
        case PS_COMMANDER_SELECT: return {&MainScene::SelectPopupPress, &MainScene::SelectPopupRelease};
        case PS_FRIEND: return {&MainScene::FriendPopupPress, &MainScene::FriendPopupRelease};
        default: return {};
    }
}

bool MainScene::TouchBegan(eng::Touch* touch, eng::Event*) {
    // Every touch starts with no element: a press whose touch-up never came
    // (input went off in between) acts for no later touch.
    m_TouchButton = TB_NONE;
    if (const TouchBlock press = BlocksOf(m_PopupState).press) (this->*press)(touch->getLocation());
    return true;
}

void MainScene::TouchEnded(eng::Touch* touch, eng::Event*) {
    if (const TouchBlock release = BlocksOf(m_PopupState).release) (this->*release)(touch->getLocation());
    m_TouchButton = TB_NONE;
}

// The back key never ends the program; in the exit question it only closes it.
void MainScene::onKeyReleased(eng::KeyCode key, eng::Event*) {
    if (key != eng::KeyCode::Back) return;
    switch (m_PopupState) {
        case PS_NONE: OpenMessage(PS_EXIT, PM_EXIT_GAME); break;
        case PS_EXIT:
            m_PopupState = PS_NONE;
            LockTouchBriefly();
            m_CommonInterface->ClosePopup();
            break;
        case PS_NO_GOLD:
            LockTouchBriefly();
            m_PopupState = PS_COMMANDER_SELECT;
            m_CommonInterface->ClosePopup();
            break;
        case PS_NO_CASH:
            LockTouchBriefly();
            m_PopupState = PS_SHOP;
            m_CommonInterface->ClosePopup();
            break;
        // The shop's own back button does not lock.
        case PS_SHOP:
            LockTouchBriefly();
            m_PopupState = PS_NONE;
            m_CommonInterface->CloseShopPopup();
            break;
        case PS_HOWTOPLAY: CloseHowToPlay(); break;
        case PS_GAMECENTER: CloseGameServices(); break;
        // Back to the friend popup, without a lock (its no button locks).
        case PS_PLAY_ALONE:
            m_PopupState = PS_FRIEND;
            m_CommonInterface->ClosePopup();
            break;
        case PS_FEATURE_NOTICE:
            LockTouchBriefly();
            m_PopupState = PS_COMMANDER_SELECT;
            m_CommonInterface->ClosePopup();
            break;
        // No input lock.
        case PS_COMMANDER_SELECT:
            m_PopupState = PS_NONE;
            m_CommonInterface->CloseCommanderSelectPopup();
            break;
        // Back to the select popup, which stayed beneath; no input lock
        // (the popup's back button locks).
        case PS_FRIEND:
            m_PopupState = PS_COMMANDER_SELECT;
            m_CommonInterface->CloseFriendPopup();
            break;
        default: break;
    }
}

void MainScene::LockTouchBriefly() { LockTouch(0.5f); }

void MainScene::LockTouch(float seconds) {
    Dispatcher()->setEnabled(false);
    SequenceNode(m_TitleBackground)
        ->runAction(eng::Sequence::create(
            {eng::DelayTime::create(seconds), eng::CallFunc::create(this, &MainScene::GameStartTouchEnable)}));
}

void MainScene::OpenMessage(int state, int type) {
    const int before = m_PopupState;
    const bool refused = m_CommonInterface->IsPopupShown();
    m_PopupState = state;
    m_CommonInterface->CreatePopup(this, type);
    if (refused || !m_CommonInterface->m_PopupBg) {
        eng::logDebug("MainScene: message %d could not be opened", type);
        m_PopupState = before;
    }
}

// --- the title screen -------------------------------------------------------------

void MainScene::TitleScreenPress(Point p) {
    if (ButtonPress::Press(m_StartGameButton, p, TB_STARTGAME, m_TouchButton)) return;
    if (ButtonPress::Press(m_HowToPlayButton, p, TB_HOWTOPLAY, m_TouchButton)) return;
    if (ButtonPress::Press(m_ShopButton, p, TB_SHOP, m_TouchButton)) return;
    if (ButtonPress::Press(m_GameCenterButton, p, TB_GAMECENTER, m_TouchButton)) return;
    if (ButtonPress::Hit(m_MusicButton, p)) {
        GameSound::PlayEffect("button1.wav");
        if (m_DataManager->MusicStateLoad() == 0) {
            m_MusicButton.SetTexture(m_ImageLoading->m_Texture[TextureSlot::kMusicOff]);
            m_DataManager->MusicStateSave(1);
            isMusic = 1;
            GameSound::StopMusic(false);
        } else {
            m_MusicButton.SetTexture(m_ImageLoading->m_Texture[TextureSlot::kMusicOn]);
            m_DataManager->MusicStateSave(0);
            isMusic = 0;
            GameSound::PlayMusic("bgm1.mp3");
        }
        return;
    }
    // The effects switch makes no click either way.
    if (ButtonPress::Hit(m_FxButton, p)) {
        if (m_DataManager->SoundStateLoad() == 0) {
            m_FxButton.SetTexture(m_ImageLoading->m_Texture[TextureSlot::kFxOff]);
            m_DataManager->SoundStateSave(1);
            isSound = 1;
        } else {
            m_FxButton.SetTexture(m_ImageLoading->m_Texture[TextureSlot::kFxOn]);
            m_DataManager->SoundStateSave(0);
            isSound = 0;
        }
        return;
    }
    ButtonPress::Press(m_MoreGamesButton, p, TB_MOREGAMES, m_TouchButton);
}

// A popup still closing (the state already reads PS_NONE) keeps its
// background until it is gone, so its button opens no second one meanwhile.
void MainScene::TitleScreenRelease(Point p) {
    for (const DrawHandle* b :
         {&m_StartGameButton, &m_HowToPlayButton, &m_ShopButton, &m_GameCenterButton, &m_MoreGamesButton})
        ButtonPress::ScaleBack(*b);

    if (ButtonPress::Released(m_StartGameButton, p, TB_STARTGAME, m_TouchButton)) {
        if (m_CommonInterface->m_SelectBg) return;
        m_PopupState = PS_COMMANDER_SELECT;
        m_CommonInterface->CreateCommanderSelectPopup(this);
        return;
    }
    if (ButtonPress::Released(m_HowToPlayButton, p, TB_HOWTOPLAY, m_TouchButton)) {
        if (m_CommonInterface->m_HelpBg) return;
        m_PopupState = PS_HOWTOPLAY;
        m_ImageLoading->HelpSceneTexLoad();
        m_CommonInterface->CreateHelpPopup(this);
        return;
    }
    if (ButtonPress::Released(m_ShopButton, p, TB_SHOP, m_TouchButton)) {
        if (m_CommonInterface->m_ShopBg) return;
        m_PopupState = PS_SHOP;
        m_CommonInterface->CreateShopPopup(this);
        return;
    }
    if (ButtonPress::Released(m_GameCenterButton, p, TB_GAMECENTER, m_TouchButton)) {
        if (m_CommonInterface->m_GCBg) return;
        m_PopupState = PS_GAMECENTER;
        m_CommonInterface->CreateGCPopup(this);
        return;
    }
    if (ButtonPress::Released(m_MoreGamesButton, p, TB_MOREGAMES, m_TouchButton))
        AppActivity::CallStaticVoid("JniopenURL", "()V");
}

// --- the message states -----------------------------------------------------------

void MainScene::MessagePress(Point p) {
    const Point q = IntoMessage(p);
    if (ButtonPress::Press(m_CommonInterface->m_PopupNo, q, TB_NO, m_TouchButton)) return;
    if (HasYesButton(m_PopupState)) ButtonPress::Press(m_CommonInterface->m_PopupYes, q, TB_YES, m_TouchButton);
}

void MainScene::MessageRelease(Point p) {
    const Point q = IntoMessage(p);
    const bool twoButtons = HasYesButton(m_PopupState);
    ButtonPress::ScaleBack(m_CommonInterface->m_PopupNo);
    if (twoButtons) ButtonPress::ScaleBack(m_CommonInterface->m_PopupYes);
    if (ButtonPress::Released(m_CommonInterface->m_PopupNo, q, TB_NO, m_TouchButton))
        MessageNo();
    else if (twoButtons && ButtonPress::Released(m_CommonInterface->m_PopupYes, q, TB_YES, m_TouchButton))
        MessageYes();
}

// Each answer names the state the title returns to before the message's
// closing animation runs, so the popup underneath answers at once.
void MainScene::MessageNo() {
    switch (m_PopupState) {
        case PS_NO_GOLD:
            m_PopupState = PS_COMMANDER_SELECT;
            LockTouchBriefly();
            m_CommonInterface->ClosePopup();
            break;
        case PS_NO_CASH:
            LockTouchBriefly();
            m_PopupState = PS_SHOP;
            m_CommonInterface->ClosePopup();
            break;
        case PS_PLAY_ALONE:
            LockTouchBriefly();
            m_PopupState = PS_FRIEND;
            m_CommonInterface->ClosePopup();
            break;
        case PS_EXIT:
            m_PopupState = PS_NONE;
            LockTouchBriefly();
            m_CommonInterface->ClosePopup();
            break;
        case PS_FEATURE_NOTICE:
            LockTouchBriefly();
            m_PopupState = PS_COMMANDER_SELECT;
            m_CommonInterface->ClosePopup();
            break;
        default: break;
    }
}

void MainScene::MessageYes() {
    switch (m_PopupState) {
        // On to the shop: the select popup goes at once while the question
        // shrinks away, and the shop pops in.
        case PS_NO_GOLD:
            LockTouchBriefly();
            m_CommonInterface->ClosePopup();
            m_CommonInterface->DeleteCommanderSelectPopup();
            m_PopupState = PS_SHOP;
            m_CommonInterface->CreateShopPopup(this);
            break;
        // The battle without a friend (m_WhoFriendSelect is already 0); the
        // state stays until the battle replaces the title.
        case PS_PLAY_ALONE:
            m_CommonInterface->ClosePopup();
            StartLoading();
            break;
        // The program ends; the question stays on screen until it does.
        case PS_EXIT: eng::Director::getInstance()->end(); break;
        default: break;
    }
}

// --- the commander select popup ---------------------------------------------------

// The first element that acts ends the press, but the portraits: every one
// is tested, and the last one hit stays selected.
void MainScene::SelectPopupPress(Point p) {
    const Point q = IntoTable(p);
    CommonInterface* ci = m_CommonInterface;
    // The first-run hint: the wave-1 start button alone, whatever its opacity.
    if (MainTutoState == 2) {
        if (ButtonPress::Press(ci->m_StartButton, q, TB_START, m_TouchButton)) MainTutoState = 0;
        return;
    }
    if (MainTutoState != 0) return;
    if (ButtonPress::Press(ci->m_SelectBack, q, TB_NO, m_TouchButton)) return;
    if (ButtonPress::Press(ci->m_StartButton, q, TB_START, m_TouchButton, true)) return;
    if (ButtonPress::Press(ci->m_Start10Button, q, TB_START10, m_TouchButton, true)) return;
    if (ButtonPress::Press(ci->m_Start20Button, q, TB_START20, m_TouchButton, true)) return;
    // An open card holds the selection.
    if (!ci->m_InfoDoneButton) SelectPortraits(q);
    CommanderInfoPress(q);
}

void MainScene::SelectPortraits(Point q) {
    CommonInterface* ci = m_CommonInterface;
    for (int i = 0; i < 8; ++i) {
        eng::Sprite* portrait = ci->m_CmdPortrait[i].Sprite();
        if (!portrait) continue;
        portrait->setScale(1.0f);
        if (!ButtonPress::Hit(ci->m_CmdPortrait[i], q)) continue;
        GameSound::PlayEffect("button1.wav");
        m_TouchButton = TB_PORTRAIT + i;
        // The first touch on an unlocked commander selects it, the second
        // shows its card; a locked one shows its card at once.
        const bool locked = m_DataManager->CLVLoad(i) == 0;
        if ((i + 1 == m_WhoSelect && !locked) || locked) {
            ci->DeleteCommanderTextInfo();
            ci->CreateCommanderTextInfo(i);
        }
        m_WhoSelect = i + 1;
        portrait->setScale(kSelectedPortraitScale);
        m_DataManager->RecentSelectCharSave(m_WhoSelect);
        ci->CreateCommanderInfo(i);
    }
    // Also after a touch beside every portrait.
    const int selected = m_WhoSelect - 1;
    ci->m_CmdPortrait[selected].SetScale(kSelectedPortraitScale);
    ci->SetStartButtons(selected);
    ci->CreateCommanderInfo(selected);
}

// The panel's button presses whatever its opacity. Then, whether or not it
// was pressed, the card's done button closes the card at once, without a
// click or an id; a card opened by this very touch closes again when the
// touch lies on its done button.
void MainScene::CommanderInfoPress(Point q) {
    CommonInterface* ci = m_CommonInterface;
    ButtonPress::Press(ci->m_UpgradeButton, q, TB_UPGRADE, m_TouchButton);
    if (ButtonPress::Hit(ci->m_InfoDoneButton, q)) ci->DeleteCommanderTextInfo();
}

// The seventh portrait records the button's id as well (TB_PORTRAIT + 6), so
// a touch from it released over the button upgrades the commander it has
// just selected.
void MainScene::CommanderInfoRelease(Point q) {
    CommonInterface* ci = m_CommonInterface;
    ButtonPress::ScaleBack(ci->m_UpgradeButton);
    if (ButtonPress::Released(ci->m_UpgradeButton, q, TB_UPGRADE, m_TouchButton)) ci->UpgradeCommander(this);
}

void MainScene::SelectPopupRelease(Point p) {
    const Point q = IntoTable(p);
    CommonInterface* ci = m_CommonInterface;
    for (const DrawHandle* b : {&ci->m_SelectBack, &ci->m_StartButton, &ci->m_Start10Button, &ci->m_Start20Button})
        ButtonPress::ScaleBack(*b);

    if (ButtonPress::Released(ci->m_SelectBack, q, TB_NO, m_TouchButton)) {
        m_PopupState = PS_NONE;
        ci->CloseCommanderSelectPopup();
        return;
    }
    struct Start {
        const DrawHandle& button;
        int id;
        int wave;
    };
    const Start starts[] = {{ci->m_StartButton, TB_START, 1},
                            {ci->m_Start10Button, TB_START10, 10},
                            {ci->m_Start20Button, TB_START20, 20}};
    for (const Start& s : starts)
        if (ButtonPress::Released(s.button, q, s.id, m_TouchButton) && ButtonPress::IsEnabled(s.button)) {
            StartFromSelect(s.wave);
            return;
        }
    CommanderInfoRelease(q);
}

// Once any commander is above level 1 a friend may join: the friend popup
// comes over this one, which stays beneath, and the battle starts from it.
void MainScene::StartFromSelect(int wave) {
    bool levelled = false;
    for (int k = 0; k < 8; ++k)
        if (m_DataManager->CLVLoad(k) > 1) levelled = true;
    if (levelled) {
        m_PopupState = PS_FRIEND;
        m_CommonInterface->CreateFriendPopup(this);
        m_WaveSelect = wave;
        return;
    }
    m_WaveSelect = wave;
    StartLoading();
}

// --- the friend popup -------------------------------------------------------------

void MainScene::FriendPopupPress(Point p) {
    const Point q = IntoTable(p);
    CommonInterface* ci = m_CommonInterface;
    if (ButtonPress::Press(ci->m_AloneButton, q, TB_ALONE, m_TouchButton)) return;
    if (ButtonPress::Press(ci->m_FriendBackButton, q, TB_FRIEND_BACK, m_TouchButton)) return;
    for (int i = 0; i < kFriendSlotCount; ++i)
        if (ButtonPress::Press(ci->m_FriendButton[i], q, TB_FRIEND + i, m_TouchButton, true)) return;
}

// A slot takes the friend stored in it now, which a slot build since the
// popup was drawn may have changed.
void MainScene::FriendPopupRelease(Point p) {
    const Point q = IntoTable(p);
    CommonInterface* ci = m_CommonInterface;
    ButtonPress::ScaleBack(ci->m_AloneButton);
    ButtonPress::ScaleBack(ci->m_FriendBackButton);
    for (const DrawHandle& b : ci->m_FriendButton) ButtonPress::ScaleBack(b);

    // The question comes over the friend popup, which stays.
    if (ButtonPress::Released(ci->m_AloneButton, q, TB_ALONE, m_TouchButton)) {
        m_WhoFriendSelect = 0;
        OpenMessage(PS_PLAY_ALONE, PM_PLAY_ALONE);
        return;
    }
    if (ButtonPress::Released(ci->m_FriendBackButton, q, TB_FRIEND_BACK, m_TouchButton)) {
        m_PopupState = PS_COMMANDER_SELECT;
        ci->CloseFriendPopup();
        LockTouchBriefly();
        return;
    }
    for (int i = 0; i < kFriendSlotCount; ++i)
        if (ButtonPress::Released(ci->m_FriendButton[i], q, TB_FRIEND + i, m_TouchButton)) {
            // The friend rests from now on, before the battle begins; the
            // state stays until the battle replaces the title.
            m_WhoFriendSelect = i + 1;
            m_DataManager->YourIDSave(i, false);
            StartLoading();
            return;
        }
}

// --- the how-to-play popup --------------------------------------------------------

void MainScene::HelpPopupPress(Point p) {
    const Point q = IntoTable(p);
    CommonInterface* ci = m_CommonInterface;
    if (ButtonPress::Press(ci->m_HelpBackButton, q, TB_NO, m_TouchButton)) return;
    if (ButtonPress::Press(ci->m_HelpPageArrow[0], q, TB_HELP_LEFT, m_TouchButton)) return;
    ButtonPress::Press(ci->m_HelpPageArrow[1], q, TB_HELP_RIGHT, m_TouchButton);
}

// The arrows step through the five pages in a ring; only the press clicks.
void MainScene::HelpPopupRelease(Point p) {
    const Point q = IntoTable(p);
    CommonInterface* ci = m_CommonInterface;
    ButtonPress::ScaleBack(ci->m_HelpBackButton);
    ButtonPress::ScaleBack(ci->m_HelpPageArrow[0]);
    ButtonPress::ScaleBack(ci->m_HelpPageArrow[1]);

    if (ButtonPress::Released(ci->m_HelpBackButton, q, TB_NO, m_TouchButton)) {
        CloseHowToPlay();
        return;
    }
    if (ButtonPress::Released(ci->m_HelpPageArrow[0], q, TB_HELP_LEFT, m_TouchButton)) {
        ci->m_HelpPage -= 1;
        if (ci->m_HelpPage < 0) ci->m_HelpPage = kHelpPages - 1;
    } else if (ButtonPress::Released(ci->m_HelpPageArrow[1], q, TB_HELP_RIGHT, m_TouchButton)) {
        ci->m_HelpPage += 1;
        if (ci->m_HelpPage > kHelpPages - 1) ci->m_HelpPage = 0;
    } else {
        return;
    }
    ci->m_HelpPageImage.SetTexture(m_ImageLoading->m_Texture[TextureSlot::HowtoPage(ci->m_HelpPage + 1)]);
}

// No input lock. The page on screen keeps its own reference to its texture
// while the popup shrinks away.
void MainScene::CloseHowToPlay() {
    m_PopupState = PS_NONE;
    m_CommonInterface->CloseHelpPopup();
    m_ImageLoading->HelpSceneTexDelete();
}

// --- the game-services popup --------------------------------------------------------

void MainScene::GCPopupPress(Point p) {
    const Point q = IntoSmallTable(p);
    CommonInterface* ci = m_CommonInterface;
    if (ButtonPress::Press(ci->m_GCBackButton, q, TB_NO, m_TouchButton)) return;
    if (ButtonPress::Press(ci->m_GCButton[0], q, TB_ACHIEVEMENTS, m_TouchButton)) return;
    ButtonPress::Press(ci->m_GCButton[1], q, TB_LEADERBOARDS, m_TouchButton);
}

// The service buttons leave the popup open; they can be used again and again.
void MainScene::GCPopupRelease(Point p) {
    const Point q = IntoSmallTable(p);
    CommonInterface* ci = m_CommonInterface;
    ButtonPress::ScaleBack(ci->m_GCBackButton);
    ButtonPress::ScaleBack(ci->m_GCButton[0]);
    ButtonPress::ScaleBack(ci->m_GCButton[1]);

    if (ButtonPress::Released(ci->m_GCBackButton, q, TB_NO, m_TouchButton))
        CloseGameServices();
    else if (ButtonPress::Released(ci->m_GCButton[0], q, TB_ACHIEVEMENTS, m_TouchButton))
        GameSharing::ShowAchievementsUI();
    else if (ButtonPress::Released(ci->m_GCButton[1], q, TB_LEADERBOARDS, m_TouchButton))
        ShowLeaderboardsWithRecords();
}

// No input lock.
void MainScene::CloseGameServices() {
    m_PopupState = PS_NONE;
    m_CommonInterface->CloseGCPopup();
}

// Board 1 the high score, 2 the best multi-kill, 3 the total kills, 5 the
// best wave and 4 the player's commander code; then the boards.
void MainScene::ShowLeaderboardsWithRecords() {
    const int info = CharacterInfo(BestCommanderScan());
    const int highScore = m_DataManager->HighScoreLoad();
    const int multiKill = m_DataManager->MultiKillLoad();
    const int totalKill = m_DataManager->TotalKillLoad();
    const int wave = m_DataManager->WaveLoad();
    GameSharing::SubmitScore(highScore, multiKill, totalKill, wave, info, 0);
    GameSharing::ShowLeaderboards(0);
}

// --- the shop ---------------------------------------------------------------------

void MainScene::ShopPopupPress(Point p) {
    const Point q = IntoTable(p);
    CommonInterface* ci = m_CommonInterface;
    if (ButtonPress::Press(ci->m_ShopBackButton, q, TB_NO, m_TouchButton)) return;
    for (int j = 0; j < 3; ++j)
        if (ButtonPress::Press(ci->m_ShopGoldButton[j], q, TB_GOLDPACK + j, m_TouchButton)) return;
    for (int j = 0; j < 3; ++j)
        if (ButtonPress::Press(ci->m_ShopBuckButton[j], q, TB_BUCKPACK + j, m_TouchButton)) return;
}

void MainScene::ShopPopupRelease(Point p) {
    const Point q = IntoTable(p);
    CommonInterface* ci = m_CommonInterface;
    ButtonPress::ScaleBack(ci->m_ShopBackButton);
    for (const DrawHandle& b : ci->m_ShopGoldButton) ButtonPress::ScaleBack(b);
    for (const DrawHandle& b : ci->m_ShopBuckButton) ButtonPress::ScaleBack(b);

    // No input lock (the back key locks).
    if (ButtonPress::Released(ci->m_ShopBackButton, q, TB_NO, m_TouchButton)) {
        m_PopupState = PS_NONE;
        ci->CloseShopPopup();
        return;
    }
    for (int j = 0; j < 3; ++j)
        if (ButtonPress::Released(ci->m_ShopGoldButton[j], q, TB_GOLDPACK + j, m_TouchButton)) {
            BuyGoldPack(j);
            return;
        }
    for (int j = 0; j < 3; ++j)
        if (ButtonPress::Released(ci->m_ShopBuckButton[j], q, TB_BUCKPACK + j, m_TouchButton)) {
            OrderBuckPack(j);
            return;
        }
}

// Takes effect at once and silently; the shop stays open. Too few bucks
// charge nothing and ask over the shop, unless a message is still on screen.
void MainScene::BuyGoldPack(int pack) {
    const int price = CommonInterface::ShopGoldPrice(pack);
    if (m_DataManager->CLoad() < price) {
        if (!m_CommonInterface->m_PopupBg) OpenMessage(PS_NO_CASH, PM_NOT_ENOUGH_CASH);
        return;
    }
    const int gold = CommonInterface::ShopGoldAmount(pack, TotalCommanderLevel());
    {
        // The bucks paid and the gold given commit together.
        eng::StoreStep step;
        m_DataManager->CSave(m_DataManager->CLoad() - price);
        m_DataManager->GSave(m_DataManager->GLoad() + gold);
    }
    ShowBucks();
    ShowGold();
}

// The bucks come later, when the store reports the purchase to the frame
// update. Input returns after 2 s whatever the store does, so a second
// order cannot follow the first at once.
void MainScene::OrderBuckPack(int pack) {
    LockTouch(2.0f);
    AppActivity::CallStaticVoid(CommonInterface::ShopBuckMethod(pack), "()V");
}
