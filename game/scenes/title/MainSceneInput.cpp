// The title's input: the two touch handlers and the back key. Each popup
// state shows the touch a screen, a table of rows {element, id, when it
// answers, flags, what it does}, and one press and one release run them all;
// the back key, and each state's own back, no or OK button, leave the state
// as the exit table says.
//
// Buttons press in two phases (ButtonPress): touch-down records the element
// and grows it, touch-up shrinks the screen's buttons back and acts only for
// the recorded element when the touch ends on it. The title's exceptions are
// row flags: the music and effects switches, the commander portraits and the
// card's done button act at touch-down instead; during the first-run hint
// only the wave-1 start button answers, whatever its opacity. Only the
// select popup's start buttons and the friend slots can be disabled (below
// opacity 255); every other button of these screens is always enabled.
#include <cassert>

#include "engine/action/Actions.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/platform/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/scene/Sprite.h"
#include "game/app/AppActivity.h"
#include "game/app/AppGlobals.h"
#include "game/app/GameSharing.h"
#include "game/app/GameSound.h"
#include "game/data/CommanderCodes.h"
#include "game/data/DataManager.h"
#include "game/data/LabelText.h"
#include "game/scenes/title/CommonInterface.h"
#include "game/scenes/title/MainScene.h"
#include "game/scenes/title/TitleGlobals.h"
#include "game/ui/ButtonPress.h"
#include "game/ui/ImageDraw.h"
#include "game/ui/ImageLoading.h"
#include "game/ui/PopupGeometry.h"

using eng::Point;

namespace {

constexpr int kHelpPages = TextureSlot::kHowtoPages;
// The selected commander's portrait stands out at this scale.
constexpr float kSelectedPortraitScale = 1.3f;
// MainTutoState while the select popup's first-run hint is shown.
constexpr int kHintShown = 2;

eng::EventDispatcher* Dispatcher() { return eng::Director::getInstance()->getEventDispatcher(); }

// A touch mapped into the parent of a screen's elements: the title layer
// sits at the origin; a popup's elements lie in its background.
Point TitlePoint(Point p) { return p; }
Point MessagePoint(Point p) { return PopupGeometry::Into(p, PopupGeometry::kMessageHalf); }
Point TablePoint(Point p) { return PopupGeometry::Into(p, PopupGeometry::kTableHalf); }
Point SmallTablePoint(Point p) { return PopupGeometry::Into(p, PopupGeometry::kSmallTableHalf); }

// When a row answers.
enum class Answers {
    // The two-phase button: touch-down grows it with a click and records its
    // id, touch-up shrinks it back and acts when the touch ends on it with
    // its id recorded.
    kAtRelease,
    // Acts at touch-down when hit (a click and its id unless its flags say
    // otherwise); no growth, and nothing at touch-up.
    kAtTouchDown,
    // No element: runs whenever the touch-down reaches it.
    kStep,
};

// Row flags.
enum RowFlag : unsigned {
    // Pressed only at opacity 255.
    kNeedsEnabled = 1u << 0,
    // Acts at touch-up only at opacity 255 too.
    kActsEnabled = 1u << 1,
    // The one row the first-run hint leaves, pressed whatever its opacity.
    kDuringHint = 1u << 2,
    // A hit does not end the touch-down: the rows after it are tested too.
    kGoesOn = 1u << 3,
    // Acts at touch-down without a click.
    kSilent = 1u << 4,
    // Shrinks back at touch-up only when no row before it acted (the
    // panel's button, tested after the popup's own).
    kShrinksWhenReached = 1u << 5,
};

}  // namespace

struct MainScene::Screen {
    struct Row {
        const DrawHandle* element;  // null for a step
        int id;                     // e_TitleButton; TB_NONE records none
        Answers when;
        unsigned flags;
        RowAction act;
        int arg;
    };
    static constexpr int kMostRows = 16;

    Point (*map)(Point) = TitlePoint;
    // The first-run hint holds this screen to its kDuringHint row.
    bool heedsHint = false;
    Row rows[kMostRows] = {};
    int count = 0;

    void add(const DrawHandle& element, int id, Answers when, unsigned flags, RowAction act, int arg = 0) {
        push({&element, id, when, flags, act, arg});
    }
    void step(RowAction act) { push({nullptr, TB_NONE, Answers::kStep, 0, act, 0}); }
    void push(const Row& row) {
        assert(count < kMostRows && "a screen holds at most kMostRows rows");
        if (count < kMostRows) rows[count++] = row;
    }
};

struct MainScene::StateExit {
    int state;
    bool keyLocks;     // the back key locks input for 0.5 s
    bool buttonLocks;  // the state's own back, no or OK button does
    int next;          // the state the title returns to
    void (MainScene::*close)();
};

// --- the screens --------------------------------------------------------------------

MainScene::Screen MainScene::ScreenOf(int state) const {
    Screen s;
    CommonInterface* ci = m_CommonInterface;
    if (!ci) return s;
    const Answers release = Answers::kAtRelease;
    const Answers touchDown = Answers::kAtTouchDown;
    switch (state) {
        // The title screen's buttons are always enabled; the two switches
        // act at touch-down, the effects switch without a click.
        case PS_NONE:
            s.add(m_StartGameButton, TB_STARTGAME, release, 0, &MainScene::OpenSelect);
            s.add(m_HowToPlayButton, TB_HOWTOPLAY, release, 0, &MainScene::OpenHowToPlay);
            s.add(m_ShopButton, TB_SHOP, release, 0, &MainScene::OpenShop);
            s.add(m_GameCenterButton, TB_GAMECENTER, release, 0, &MainScene::OpenGameServices);
            s.add(m_MusicButton, TB_NONE, touchDown, 0, &MainScene::SwitchMusic);
            s.add(m_FxButton, TB_NONE, touchDown, kSilent, &MainScene::SwitchEffects);
            s.add(m_MoreGamesButton, TB_MOREGAMES, release, 0, &MainScene::OpenMoreGames);
            break;
        // No and yes; the single OK button of the other messages sits in
        // m_PopupNo and answers as no.
        case PS_NO_GOLD:
        case PS_PLAY_ALONE:
        case PS_EXIT: {
            s.map = MessagePoint;
            s.add(ci->m_PopupNo, TB_NO, release, 0, &MainScene::LeaveByButton, state);
            const RowAction yes = state == PS_NO_GOLD      ? &MainScene::GoToShop
                                  : state == PS_PLAY_ALONE ? &MainScene::PlayAlone
                                                           : &MainScene::ExitGame;
            s.add(ci->m_PopupYes, TB_YES, release, 0, yes);
            break;
        }
        case PS_NO_CASH:
        case PS_FEATURE_NOTICE:
            s.map = MessagePoint;
            s.add(ci->m_PopupNo, TB_NO, release, 0, &MainScene::LeaveByButton, state);
            break;
        // The first element that acts ends the touch-down, but the portraits:
        // every one is tested, and the last one hit stays selected. The
        // panel's buttons come after them, also while a card is open.
        case PS_COMMANDER_SELECT:
            s.map = TablePoint;
            s.heedsHint = true;
            s.add(ci->m_SelectBack, TB_NO, release, 0, &MainScene::LeaveByButton, state);
            s.add(ci->m_StartButton, TB_START, release, kNeedsEnabled | kActsEnabled | kDuringHint,
                  &MainScene::StartWave, 1);
            s.add(ci->m_Start10Button, TB_START10, release, kNeedsEnabled | kActsEnabled, &MainScene::StartWave, 10);
            s.add(ci->m_Start20Button, TB_START20, release, kNeedsEnabled | kActsEnabled, &MainScene::StartWave, 20);
            // An open card holds the selection.
            if (!ci->m_InfoDoneButton) {
                s.step(&MainScene::ShrinkPortraits);
                for (int k = 0; k < 8; ++k)
                    s.add(ci->m_CmdPortrait[k], TB_PORTRAIT + k, touchDown, kGoesOn, &MainScene::PickPortrait, k);
                s.step(&MainScene::ShowSelection);
            }
            // Pressed whatever its opacity. The seventh portrait records its
            // id as well (TB_PORTRAIT + 6), so a touch from it released over
            // the button upgrades the commander it has just selected.
            s.add(ci->m_UpgradeButton, TB_UPGRADE, release, kGoesOn | kShrinksWhenReached,
                  &MainScene::UpgradeSelected);
            // Also on the touch-down whose portrait pass has just opened the card.
            s.add(ci->m_InfoDoneButton, TB_NONE, touchDown, kSilent, &MainScene::CloseCard);
            break;
        // Only a slot drawn at opacity 255 (an available friend) can be pressed.
        case PS_FRIEND:
            s.map = TablePoint;
            s.add(ci->m_AloneButton, TB_ALONE, release, 0, &MainScene::AskPlayAlone);
            s.add(ci->m_FriendBackButton, TB_FRIEND_BACK, release, 0, &MainScene::LeaveByButton, state);
            for (int i = 0; i < DataManager::kFriendSlots; ++i)
                s.add(ci->m_FriendButton[i], TB_FRIEND + i, release, kNeedsEnabled, &MainScene::PickFriend, i);
            break;
        case PS_HOWTOPLAY:
            s.map = TablePoint;
            s.add(ci->m_HelpBackButton, TB_NO, release, 0, &MainScene::LeaveByButton, state);
            s.add(ci->m_HelpPageArrow[0], TB_HELP_LEFT, release, 0, &MainScene::PreviousPage);
            s.add(ci->m_HelpPageArrow[1], TB_HELP_RIGHT, release, 0, &MainScene::NextPage);
            break;
        case PS_GAMECENTER:
            s.map = SmallTablePoint;
            s.add(ci->m_GCBackButton, TB_NO, release, 0, &MainScene::LeaveByButton, state);
            s.add(ci->m_GCButton[0], TB_ACHIEVEMENTS, release, 0, &MainScene::ShowAchievements);
            s.add(ci->m_GCButton[1], TB_LEADERBOARDS, release, 0, &MainScene::ShowLeaderboardsWithRecords);
            break;
        case PS_SHOP:
            s.map = TablePoint;
            s.add(ci->m_ShopBackButton, TB_NO, release, 0, &MainScene::LeaveByButton, state);
            for (int j = 0; j < 3; ++j)
                s.add(ci->m_ShopGoldButton[j], TB_GOLDPACK + j, release, 0, &MainScene::BuyGoldPack, j);
            for (int j = 0; j < 3; ++j)
                s.add(ci->m_ShopBuckButton[j], TB_BUCKPACK + j, release, 0, &MainScene::OrderBuckPack, j);
            break;
        default: break;
    }
    return s;
}

// How each state is left. The back key and the state's own button do not
// always agree on the lock: the shop's back button does not lock while the
// back key there does; the play-alone question's no button and the friend
// popup's back button lock while the back key there does not. The back key
// on the title screen itself asks whether to exit instead.
const MainScene::StateExit* MainScene::ExitOf(int state) {
    static const StateExit kExits[] = {
        // state              key locks  button locks  next                 closes
        {PS_EXIT,             true,      true,         PS_NONE,             &MainScene::CloseMessage},
        {PS_NO_GOLD,          true,      true,         PS_COMMANDER_SELECT, &MainScene::CloseMessage},
        {PS_NO_CASH,          true,      true,         PS_SHOP,             &MainScene::CloseMessage},
        {PS_FEATURE_NOTICE,   true,      true,         PS_COMMANDER_SELECT, &MainScene::CloseMessage},
        {PS_PLAY_ALONE,       false,     true,         PS_FRIEND,           &MainScene::CloseMessage},
        {PS_COMMANDER_SELECT, false,     false,        PS_NONE,             &MainScene::CloseSelect},
        {PS_SHOP,             true,      false,        PS_NONE,             &MainScene::CloseShop},
        {PS_HOWTOPLAY,        false,     false,        PS_NONE,             &MainScene::CloseHowToPlay},
        {PS_GAMECENTER,       false,     false,        PS_NONE,             &MainScene::CloseGameServices},
        // The select popup stayed beneath.
        {PS_FRIEND,           false,     true,         PS_COMMANDER_SELECT, &MainScene::CloseFriend},
    };
    for (const StateExit& e : kExits)
        if (e.state == state) return &e;
    return nullptr;
}

// --- the press and the release ---------------------------------------------------------

bool MainScene::TouchBegan(eng::Touch* touch, eng::Event*) {
    // Every touch starts with no element: a press whose touch-up never came
    // (input went off in between) acts for no later touch.
    m_TouchButton = TB_NONE;
    Press(ScreenOf(m_PopupState), touch->getLocation());
    return true;
}

// A touch whose state changed since its touch-down is judged by the screen
// of the state it ends in, with the id recorded in the other.
void MainScene::TouchEnded(eng::Touch* touch, eng::Event*) {
    Release(ScreenOf(m_PopupState), touch->getLocation());
    m_TouchButton = TB_NONE;
}

void MainScene::Press(const Screen& screen, Point p) {
    const Point q = screen.map(p);
    if (screen.heedsHint && MainTutoState != 0) {
        if (MainTutoState != kHintShown) return;
        // The hint ends with the first press of the row it leaves.
        for (int i = 0; i < screen.count; ++i) {
            const Screen::Row& row = screen.rows[i];
            if ((row.flags & kDuringHint) && ButtonPress::Press(*row.element, q, row.id, m_TouchButton)) {
                MainTutoState = 0;
                return;
            }
        }
        return;
    }
    for (int i = 0; i < screen.count; ++i) {
        const Screen::Row& row = screen.rows[i];
        switch (row.when) {
            case Answers::kStep: (this->*row.act)(row.arg); continue;
            case Answers::kAtRelease:
                if (!ButtonPress::Press(*row.element, q, row.id, m_TouchButton, row.flags & kNeedsEnabled)) continue;
                break;
            case Answers::kAtTouchDown:
                if (!ButtonPress::Hit(*row.element, q)) continue;
                if ((row.flags & kNeedsEnabled) && !ButtonPress::IsEnabled(*row.element)) continue;
                if (!(row.flags & kSilent)) GameSound::PlayEffect("button1.wav");
                if (row.id != TB_NONE) m_TouchButton = row.id;
                (this->*row.act)(row.arg);
                break;
        }
        if (!(row.flags & kGoesOn)) return;
    }
}

void MainScene::Release(const Screen& screen, Point p) {
    for (int i = 0; i < screen.count; ++i) {
        const Screen::Row& row = screen.rows[i];
        if (row.when == Answers::kAtRelease && !(row.flags & kShrinksWhenReached))
            ButtonPress::ScaleBack(*row.element);
    }
    const Point q = screen.map(p);
    for (int i = 0; i < screen.count; ++i) {
        const Screen::Row& row = screen.rows[i];
        if (row.when != Answers::kAtRelease) continue;
        if (row.flags & kShrinksWhenReached) ButtonPress::ScaleBack(*row.element);
        if (!ButtonPress::Released(*row.element, q, row.id, m_TouchButton)) continue;
        if ((row.flags & kActsEnabled) && !ButtonPress::IsEnabled(*row.element)) continue;
        (this->*row.act)(row.arg);
        return;
    }
}

// --- leaving a state --------------------------------------------------------------------

// The back key never ends the program; in the exit question it only closes it.
void MainScene::onKeyReleased(eng::KeyCode key, eng::Event*) {
    if (key != eng::KeyCode::Back) return;
    if (m_PopupState == PS_NONE)
        OpenMessage(PS_EXIT, PM_EXIT_GAME);
    else
        LeaveByKey(m_PopupState);
}

void MainScene::LeaveByKey(int state) {
    if (const StateExit* exit = ExitOf(state)) Leave(*exit, exit->keyLocks);
}

void MainScene::LeaveByButton(int state) {
    if (const StateExit* exit = ExitOf(state)) Leave(*exit, exit->buttonLocks);
}

// The state the title returns to is set before the popup's closing animation
// runs, so the popup underneath answers at once.
void MainScene::Leave(const StateExit& exit, bool locks) {
    m_PopupState = exit.next;
    if (locks) LockTouchBriefly();
    (this->*exit.close)();
}

void MainScene::CloseMessage() { m_CommonInterface->ClosePopup(); }
void MainScene::CloseSelect() { m_CommonInterface->CloseCommanderSelectPopup(); }
void MainScene::CloseShop() { m_CommonInterface->CloseShopPopup(); }
void MainScene::CloseHowToPlay() {
    m_CommonInterface->CloseHelpPopup();
    m_ImageLoading->HelpSceneTexDelete();
}
void MainScene::CloseGameServices() { m_CommonInterface->CloseGCPopup(); }
void MainScene::CloseFriend() { m_CommonInterface->CloseFriendPopup(); }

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

void MainScene::OpenSelect(int) {
    if (m_CommonInterface->m_SelectBg) return;
    m_PopupState = PS_COMMANDER_SELECT;
    m_CommonInterface->CreateCommanderSelectPopup(this);
}

void MainScene::OpenHowToPlay(int) {
    if (m_CommonInterface->m_HelpBg) return;
    m_PopupState = PS_HOWTOPLAY;
    m_ImageLoading->HelpSceneTexLoad();
    m_CommonInterface->CreateHelpPopup(this);
}

void MainScene::OpenShop(int) {
    if (m_CommonInterface->m_ShopBg) return;
    m_PopupState = PS_SHOP;
    m_CommonInterface->CreateShopPopup(this);
}

void MainScene::OpenGameServices(int) {
    if (m_CommonInterface->m_GCBg) return;
    m_PopupState = PS_GAMECENTER;
    m_CommonInterface->CreateGCPopup(this);
}

void MainScene::OpenMoreGames(int) { AppActivity::CallStaticVoid("JniopenURL", "()V"); }

void MainScene::SwitchMusic(int) {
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
}

void MainScene::SwitchEffects(int) {
    if (m_DataManager->SoundStateLoad() == 0) {
        m_FxButton.SetTexture(m_ImageLoading->m_Texture[TextureSlot::kFxOff]);
        m_DataManager->SoundStateSave(1);
        isSound = 1;
    } else {
        m_FxButton.SetTexture(m_ImageLoading->m_Texture[TextureSlot::kFxOn]);
        m_DataManager->SoundStateSave(0);
        isSound = 0;
    }
}

// --- the yes answers --------------------------------------------------------------

// The select popup goes at once while the question shrinks away, and the
// shop pops in.
void MainScene::GoToShop(int) {
    LockTouchBriefly();
    m_CommonInterface->ClosePopup();
    m_CommonInterface->DeleteCommanderSelectPopup();
    m_PopupState = PS_SHOP;
    m_CommonInterface->CreateShopPopup(this);
}

// m_WhoFriendSelect is already 0; the state stays until the battle replaces
// the title.
void MainScene::PlayAlone(int) {
    m_CommonInterface->ClosePopup();
    StartLoading();
}

// The question stays on screen until the program has ended.
void MainScene::ExitGame(int) { eng::Director::getInstance()->end(); }

// --- the commander select popup ---------------------------------------------------

// Once any commander is above level 1 a friend may join: the friend popup
// comes over this one, which stays beneath, and the battle starts from it.
void MainScene::StartWave(int wave) {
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

void MainScene::ShrinkPortraits(int) {
    for (const DrawHandle& portrait : m_CommonInterface->m_CmdPortrait) portrait.SetScale(1.0f);
}

// The first touch on an unlocked commander selects it, the second shows its
// card; a locked one shows its card at once.
void MainScene::PickPortrait(int k) {
    CommonInterface* ci = m_CommonInterface;
    const bool locked = m_DataManager->CLVLoad(k) == 0;
    if ((k + 1 == m_WhoSelect && !locked) || locked) {
        ci->DeleteCommanderTextInfo();
        ci->CreateCommanderTextInfo(k);
    }
    m_WhoSelect = k + 1;
    ci->m_CmdPortrait[k].SetScale(kSelectedPortraitScale);
    m_DataManager->RecentSelectCharSave(m_WhoSelect);
    ci->CreateCommanderInfo(k);
}

// Also after a touch beside every portrait.
void MainScene::ShowSelection(int) {
    CommonInterface* ci = m_CommonInterface;
    const int selected = m_WhoSelect - 1;
    ci->m_CmdPortrait[selected].SetScale(kSelectedPortraitScale);
    ci->SetStartButtons(selected);
    ci->CreateCommanderInfo(selected);
}

void MainScene::UpgradeSelected(int) { m_CommonInterface->UpgradeCommander(this); }

// Without a click or an id.
void MainScene::CloseCard(int) { m_CommonInterface->DeleteCommanderTextInfo(); }

// --- the friend popup -------------------------------------------------------------

// The question comes over the friend popup, which stays.
void MainScene::AskPlayAlone(int) {
    m_WhoFriendSelect = 0;
    OpenMessage(PS_PLAY_ALONE, PM_PLAY_ALONE);
}

// The slot takes the friend stored in it now, which a slot build since the
// popup was drawn may have changed. The friend rests from now on, before
// the battle begins; the state stays until the battle replaces the title.
void MainScene::PickFriend(int slot) {
    m_WhoFriendSelect = slot + 1;
    m_DataManager->YourIDSave(slot, false);
    StartLoading();
}

// --- the how-to-play popup --------------------------------------------------------

// The arrows step through the five pages in a ring; only the press clicks.
void MainScene::PreviousPage(int) {
    int& page = m_CommonInterface->m_HelpPage;
    page -= 1;
    if (page < 0) page = kHelpPages - 1;
    ShowHelpPage();
}

void MainScene::NextPage(int) {
    int& page = m_CommonInterface->m_HelpPage;
    page += 1;
    if (page > kHelpPages - 1) page = 0;
    ShowHelpPage();
}

void MainScene::ShowHelpPage() {
    CommonInterface* ci = m_CommonInterface;
    ci->m_HelpPageImage.SetTexture(m_ImageLoading->m_Texture[TextureSlot::HowtoPage(ci->m_HelpPage + 1)]);
}

// --- the game-services popup --------------------------------------------------------

// The service buttons leave the popup open; they can be used again and again.
void MainScene::ShowAchievements(int) { GameSharing::ShowAchievementsUI(); }

// Board 1 the high score, 2 the best multi-kill, 3 the total kills, 5 the
// best wave and 4 the player's commander code; then the boards.
void MainScene::ShowLeaderboardsWithRecords(int) {
    const int info = CharacterInfo(BestCommanderScan());
    const int highScore = m_DataManager->HighScoreLoad();
    const int multiKill = m_DataManager->MultiKillLoad();
    const int totalKill = m_DataManager->TotalKillLoad();
    const int wave = m_DataManager->WaveLoad();
    GameSharing::SubmitScore(highScore, multiKill, totalKill, wave, info, 0);
    GameSharing::ShowLeaderboards(0);
}

// --- the shop ---------------------------------------------------------------------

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
