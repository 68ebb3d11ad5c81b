#pragma once
#include "engine/scene/Input.h"
#include "engine/scene/Layer.h"
#include "game/ui/HolderHandle.h"

class AnimationManager;
class CommonInterface;
class DataManager;
class ImageLoading;
class WebviewManager;

// Which popup the title shows (MainScene::m_PopupState). 6 and 11 are unused.
enum e_PopupState {
    PS_NONE = 0,
    PS_COMMANDER_SELECT = 1,
    PS_NO_GOLD = 2,
    PS_SHOP = 3,
    PS_HOWTOPLAY = 4,
    PS_GAMECENTER = 5,
    PS_NO_CASH = 7,
    PS_FRIEND = 8,
    PS_PLAY_ALONE = 9,
    PS_EXIT = 10,
    PS_FEATURE_NOTICE = 12,
};

// The element pressed at touch-down (MainScene::m_TouchButton). A value
// means something only with the popup state it was recorded in, so several
// values are shared.
enum e_TitleButton {
    TB_NONE = 0,
    TB_YES = 1,
    TB_NO = 2,         // no or OK of a message; back of a popup
    TB_PORTRAIT = 3,   // + kind index 0-7
    TB_UPGRADE = 9,
    TB_STARTGAME = 10,
    TB_HOWTOPLAY = 11,
    TB_SHOP = 12,
    TB_GAMECENTER = 13,
    TB_MOREGAMES = 14,
    TB_ACHIEVEMENTS = 15,
    TB_LEADERBOARDS = 16,
    TB_HELP_LEFT = 17,
    TB_HELP_RIGHT = 18,
    TB_GOLDPACK = 19,  // + pack index 0-2
    TB_ALONE = 20,
    TB_FRIEND = 21,    // + slot index 0-3
    TB_BUCKPACK = 22,  // + pack index 0-2
    TB_START = 25,
    TB_START10 = 26,
    TB_START20 = 27,
    TB_FRIEND_BACK = 28,
};

// The title and lobby scene: background, scrolling band, logo, gold and
// bucks counters, seven buttons and six animated title commanders. The
// first title of a run plays the intro (maker logo, presents card, the logo
// assembling) and takes input after 4.7 s; every later one shows the
// finished logo and takes input after 0.5 s. Its frame update credits the
// store's purchases and animates the band and the commanders.
//
// Input: m_PopupState says which popup is on top; the touch handlers run
// only that state's screen, a table of its elements, and the back key leaves
// the state as its row of the exit table says (MainSceneInput.cpp).
//
// Every element is kept in an owning handle to its drawing holder; the
// sprites and labels are children of the scene, which owns them.
class MainScene : public eng::Layer {
public:
    // A new engine scene holding a new MainScene (both autoreleased).
    static eng::Scene* createScene();
    // A new, initialised, autoreleased title; null when it cannot be made.
    static MainScene* create();
    ~MainScene() override;

    bool init() override;
    // Registers the title's touch listener (one by one, swallowing).
    void onEnter() override;
    // Removes every one-by-one touch listener of the dispatcher.
    void onExit() override;
    // The back key (code 6) only.
    void onKeyReleased(eng::KeyCode key, eng::Event* event) override;

    // Tears the title down before a battle: frame update off, title
    // textures freed, every element taken off the scene.
    virtual void Deinit();
    // Press phase; claims every touch.
    virtual bool TouchBegan(eng::Touch* touch, eng::Event* event);
    // Release phase; m_TouchButton is TB_NONE afterwards.
    virtual void TouchEnded(eng::Touch* touch, eng::Event* event);

    // The intro's steps 1 and 2, run by its delayed sequence; other values do nothing.
    void TitleAnimation(int step);
    // Switches the engine's input back on; every input lock of the title ends here.
    void GameStartTouchEnable();
    // Input off, and back on 0.5 s later (run on the background's sprite).
    void LockTouchBriefly();
    // Input off, and back on `seconds` later (run on the background's sprite).
    void LockTouch(float seconds);
    // The title's frame update; counts frames, dt is not used.
    void callEveryFrame(float dt);

    // Enters message state `state` showing message `type` (e_PopupMessage)
    // over what the title shows. A message that cannot be opened (the last
    // one is still closing, or its images did not load) leaves the title in
    // the state it was in, so it never waits on buttons that are not there.
    void OpenMessage(int state, int type);

    // The one way into a battle, once the choices are made (m_WhoSelect,
    // m_WaveSelect, m_WhoFriendSelect): input off for good, the loading
    // screen with a random tip, the chosen commander's rest restarted, the
    // best-condition bonus rolled, and the battle 2 s later.
    void StartLoading();
    // Rolls d_bestconditionKind: one draw of rand() % 100 at every call; the
    // bonus 1-12 by its band only while the chosen commander has a
    // best-condition charge, else 0.
    void SetBestCondition();
    // The loading screen's delayed call-back: the popup builder goes (with
    // every popup it shows), then the title's teardown, and the battle
    // screen replaces the running scene.
    void GotoInGameScene();

    DataManager* m_DataManager = nullptr;
    ImageLoading* m_ImageLoading = nullptr;
    AnimationManager* m_AnimationManager = nullptr;
    CommonInterface* m_CommonInterface = nullptr;
    WebviewManager* m_WebviewManager = nullptr;
    int m_PopupState = PS_NONE;    // e_PopupState
    int m_TouchButton = TB_NONE;   // e_TitleButton
    DrawHandle m_TitleBackground;         // its sprite also runs the short input locks
    DrawHandle m_LoadingImage;            // set once a battle is started
    LabelHandle m_LoadingTip;             // set once a battle is started
    DrawHandle m_TopLoop[2];
    DrawHandle m_IntroCover;              // intro only
    DrawHandle m_IntroLogo;               // intro only
    DrawHandle m_IntroPresent;            // intro only
    DrawHandle m_LogoUpper;
    DrawHandle m_LogoFirstWord;           // intro only
    DrawHandle m_LogoSecondWord;
    DrawHandle m_LogoFlash;               // intro only
    DrawHandle m_LogoBar;
    DrawHandle m_LogoLetterA;             // intro only
    DrawHandle m_LogoLetterN;             // intro only
    DrawHandle m_LogoLetterE;             // intro only
    DrawHandle m_GoldIcon;
    LabelHandle m_GoldLabel;
    DrawHandle m_BuckIcon;
    LabelHandle m_BuckLabel;
    DrawHandle m_StartGameButton;
    DrawHandle m_MusicButton;
    DrawHandle m_FxButton;
    DrawHandle m_HowToPlayButton;
    DrawHandle m_ShopButton;
    DrawHandle m_GameCenterButton;
    DrawHandle m_MoreGamesButton;
    DrawHandle m_TitleCommander[6];       // kinds 1 to 6
    int m_FrameCount = 0;                 // frames since init; the first frame counts 1

private:
    MainScene() = default;

    void BuildIntro();
    void BuildFinishedLogo();
    void BuildIntroLogo();
    void BuildCounters();
    void BuildButtons();
    void BuildTitleCommanders();

    // Frame update steps.
    void FriendSlotBuild();
    void FriendCountdown();
    void CreditPurchases();
    void ScrollTopBand();
    void AnimateCommanders();

    // The bucks counter shows the stored bucks.
    void ShowBucks();
    // The gold counter shows the stored gold.
    void ShowGold();

    // --- input (MainSceneInput.cpp) ---------------------------------------------------
    // What the popup state shows to a touch: its rows in the order the
    // touch tests them ({element, id, when it answers, flags, what it does}),
    // and the mapping of a touch into the elements' parent. One press and
    // one release run every screen.
    struct Screen;
    // How a state is left, by the back key or by its own back, no or OK
    // button: whether input is locked briefly, the state the title returns
    // to and the popup that closes.
    struct StateExit;
    // What a row does; `arg` is the row's own (a pack, a slot, a wave, a kind
    // index or the state it leaves).
    using RowAction = void (MainScene::*)(int arg);

    // The screen of popup state `state`; none for an unused state.
    Screen ScreenOf(int state) const;
    // The touch-down and the touch-up on `screen`; p is the touch in the
    // scene's coordinates.
    void Press(const Screen& screen, eng::Point p);
    void Release(const Screen& screen, eng::Point p);
    // How `state` is left; null where it cannot be.
    static const StateExit* ExitOf(int state);
    // Leaves `state` by the back key or by its own button (RowAction).
    void LeaveByKey(int state);
    void LeaveByButton(int state);
    void Leave(const StateExit& exit, bool locks);
    // The closings of StateExit: the message, the commander select popup, the
    // shop, the how-to-play popup (its page textures freed too, with no input
    // lock; the page on screen keeps its own reference while it shrinks
    // away), the game-services popup and the friend popup.
    void CloseMessage();
    void CloseSelect();
    void CloseShop();
    void CloseHowToPlay();
    void CloseGameServices();
    void CloseFriend();

    // The title screen (PS_NONE). The four popups open unless they are
    // still there, closing (the state already reads PS_NONE).
    void OpenSelect(int);
    void OpenHowToPlay(int);
    void OpenShop(int);
    void OpenGameServices(int);
    void OpenMoreGames(int);
    // The music and effects switches, at touch-down.
    void SwitchMusic(int);
    void SwitchEffects(int);
    // The yes answers of PS_NO_GOLD (on to the shop), PS_PLAY_ALONE (the
    // battle without a friend) and PS_EXIT (the program ends).
    void GoToShop(int);
    void PlayAlone(int);
    void ExitGame(int);
    // The commander select popup (PS_COMMANDER_SELECT). A start button
    // released with wave `wave` (1, 10 or 20): the friend popup once any
    // commander is above level 1, else the battle at once.
    void StartWave(int wave);
    // The touch-down's portrait pass: every portrait is tested at scale 1,
    // each one hit is picked (kind index `k`, its card shown by the card
    // rule), then the selection's portrait, start buttons and panel are
    // shown again.
    void ShrinkPortraits(int);
    void PickPortrait(int k);
    void ShowSelection(int);
    // The panel's button (upgrade or unlock) and the card's done button.
    void UpgradeSelected(int);
    void CloseCard(int);
    // The friend popup (PS_FRIEND): the play-alone question, and friend slot
    // 0-3 taken into the battle.
    void AskPlayAlone(int);
    void PickFriend(int slot);
    // The how-to-play popup (PS_HOWTOPLAY): the pages in a ring, the page
    // sprite showing the cached texture of the page index.
    void PreviousPage(int);
    void NextPage(int);
    void ShowHelpPage();
    // The game-services popup (PS_GAMECENTER).
    void ShowAchievements(int);
    // Leaderboards: the five records submitted, then the boards shown.
    void ShowLeaderboardsWithRecords(int);
    // The shop (PS_SHOP): gold pack 0-2 bought with bucks, or the
    // not-enough-bucks message; bucks pack 0-2 ordered from the store, with
    // input off for 2 s.
    void BuyGoldPack(int pack);
    void OrderBuckPack(int pack);

    // The node that runs a delayed sequence meant for `holder`'s sprite: the
    // sprite, or the scene itself when the image did not load, so the
    // sequence (and the input it gives back) still runs.
    eng::Node* SequenceNode(const DrawHandle& holder);
};
