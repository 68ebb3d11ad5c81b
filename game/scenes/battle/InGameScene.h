#pragma once
#include "engine/scene/Geometry.h"
#include "engine/scene/Input.h"
#include "engine/scene/Layer.h"
#include "game/ui/HolderHandle.h"

class AnimationManager;
class CCountFunc;
class CUnit;
class CEffectManager;
class CUnitManager;
class DataManager;
class ImageLoading;
class InGameInterface;

// The battle scene's state (InGameScene::m_GameState).
enum e_GameState {
    GAME_READY = 0,             // built; units drop in until the first touch-up
    GAME_PLAY = 1,              // the battle runs (normal play or the tutorial)
    GAME_PAUSE = 2,             // pause popup; the frame loop is unscheduled
    GAME_RESULT = 3,            // result screen
    GAME_CHANGE_COMMANDER = 4,  // camera pans to the commander who took over
    GAME_BOSS_SCROLL_IN = 5,    // camera pans to the boss that landed
    GAME_BOSS_SCROLL_OUT = 6,   // camera pans back to the player's commander
    GAME_REVIEW = 7,            // result screen under the review request
    GAME_HOWTOPLAY = 8,         // the tutorial's how-to-play pages
    GAME_BOSS_SHOW = 100,       // the boss card, 2.7 s before the pan back
};

// The battle's buttons (InGameScene::m_TouchButton).
enum e_BattleButton {
    BUTTON_NONE = 0,
    BUTTON_PAUSE = 1,
    BUTTON_RESUME = 2,
    BUTTON_QUIT = 3,
    BUTTON_HOME = 4,
    BUTTON_REVIEW_YES = 5,
    BUTTON_REVIEW_NO = 6,
    BUTTON_SHARE = 7,
    BUTTON_CONTINUE = 8,
    BUTTON_HOWTO_PREV = 9,
    BUTTON_HOWTO_NEXT = 10,
    BUTTON_HOWTO_CLOSE = 11,
};

// The battle layer: every battle sprite is its child, the camera scrolls by
// moving it, and its one per-frame callback drives the battle. It sits in
// the battle screen's container beside the HUD (tag 10), which it finds when
// it comes on stage.
//
// Every delayed sequence of the battle runs on the background's sprite,
// which is never paused, so the delays go on while units, effects and map
// objects are paused.
//
// Leaving the battle (LeaveBattle, then GoMainScene) releases the battle's
// singletons; Deinit first stops every action and schedule of the outgoing
// scene, so no call-back can reach a released object in the frames the old
// scene still lives.
class InGameScene : public eng::Layer {
public:
    // The engine's create pattern: null when allocation or init fails, else
    // autoreleased.
    static InGameScene* create();
    ~InGameScene() override;

    // Registers the battle's touch listener (one by one, swallowing), finds
    // the HUD and shows the best-condition badge while the player's
    // commander kind has a charge left, using one charge.
    void onEnter() override;
    // Removes every one-by-one touch listener of the dispatcher.
    void onExit() override;
    // Builds the battle from the title's choices and the stored progress:
    // the battlefield's size, the background, the player's commander and the
    // squad's limits, map objects and weather, the starting ally and the
    // friend's commander (or the tutorial's entry), the delayed start of
    // input and the frame loop. Ends in GAME_READY with input still off.
    bool init() override;
    // The back key.
    void onKeyReleased(eng::KeyCode key, eng::Event* event) override;
    // Press phase; claims every touch.
    virtual bool TouchBegan(eng::Touch* touch, eng::Event* event);
    // Release phase; m_TouchButton is BUTTON_NONE afterwards.
    virtual void TouchEnded(eng::Touch* touch, eng::Event* event);

    // Ends every input lock of the battle: refreshes the wind indicator and
    // the squad counter, handles the tutorial's start and end, and switches
    // the engine's input on.
    void GameStartTouchEnable();
    // Delayed call-back of the tutorial: shows hint `step`.
    void TutorialFunc(int step);
    // The battle's frame loop; dt is not used (every timer counts frames).
    // First the background flag, then the work of m_GameState.
    void callEveryFrame(float dt);
    // Delayed call-back of the boss card: the scene goes to state `state`.
    void SceneChange(int state);
    // Stops the outgoing scene's actions, removes the background and
    // releases the battle state, the units, the effects and their managers.
    void Deinit();
    // Leaves the battle as every way back to the title does, in this order:
    // the HUD's teardown (InGameInterface::Deinit), then the battle layer's
    // (Deinit). `battle` may be null, for a battle without its screen (or
    // with none left): what is left of it goes all the same, the battle
    // state first, then the units and the effects, then the unit and effect
    // managers. The title that follows is the caller's (GoMainScene).
    static void LeaveBattle(InGameScene* battle);
    // Input off, and a new title replaces the battle.
    void GoMainScene();
    // Opens the store's review page on the Java side.
    void ReviewOpen();
    // A touch-up of the ready or play state while the tutorial runs: the
    // swipe from `began` to `ended` (dx, dy its absolute distances) goes to
    // the tutorial step that waits for one, in place of the squad's steering.
    void TutorialTouch(eng::Point began, eng::Point ended, float dx, float dy);

    // The pause (pause button, back key, the app going to the background):
    // the frame loop stops, GAME_PAUSE, the pause popup opens, and the
    // units, the effects and the battle state hold their actions.
    void PauseBattle();
    // The resume from the pause popup: the frame loop runs again in
    // GAME_PLAY, the popup goes and everything held runs on. A background
    // event that came while the popup was open is forgotten, so the battle
    // does not pause again at once.
    void ResumeBattle();
    // The continue bought on the result screen: the gold of the score is
    // taken back, the continue's bucks are paid, the result screen goes and
    // the battle plays on with a new commander where the last one fell,
    // protected for 600 frames, the enemies that the game over halted back
    // in the fight, and up to three allies dropping in.
    void ContinueBattle();

    // The frame loop's spawn steps: each builds the units that one answer of
    // the battle state asks for, on this layer, with the draws in the order
    // the frame loop makes them, and hands them to the unit manager (the
    // frame loop asks the battle state; a field can also be filled through
    // these directly).
    // An answer of CCountFunc::allyCreate: an allied soldier (1) or a
    // commander of class answer - 1 waiting for rescue (2-7); 0 builds
    // nothing.
    void CreateAlly(int answer);
    // An answer of CCountFunc::EnemyCreate: an enemy soldier (1) or the
    // wave's boss (2), whose facing and place the battle state keeps for its
    // guards, with the HUD's boss warning; 0 builds nothing.
    void CreateEnemy(int answer);
    // A dog pack of the battle state's m_DogPack dogs, counted in its
    // m_DogCount; the next pack is one dog larger.
    void CreateDogPack();
    // A boss guard beside the boss, facing the boss's way.
    void CreateGuard();

    // Fields, in this order.
    DataManager* m_DataManager = nullptr;            // never set: the stored progress is reached through its singleton
    ImageLoading* m_ImageLoading = nullptr;          // singleton; not owned
    AnimationManager* m_AnimationManager = nullptr;  // singleton; not owned
    CUnitManager* m_UnitManager = nullptr;           // the battle's; released by Deinit
    CEffectManager* m_EffectManager = nullptr;       // the battle's; released by Deinit
    CCountFunc* m_CountFunc = nullptr;               // the battle state; released by Deinit
    InGameInterface* m_Interface = nullptr;          // the HUD beside this layer; not owned
    int m_GameState = GAME_READY;                    // e_GameState
    int m_TouchButton = BUTTON_NONE;                 // e_BattleButton pressed by the current touch
    eng::Point m_TouchBeganPos;                      // touch-down point of the current swipe
    DrawHandle m_MapImage;                           // the background; its sprite runs the delays
    int m_BossAIFrame = 0;                           // frames counted while a boss lives
    int m_DogAIFrame = 0;                            // frames counted while dogs exist

private:
    InGameScene() = default;
    // The node that runs the battle's delayed sequences: the background's
    // sprite, or this layer when the background image did not load, so the
    // delays (and the input they give back) still run.
    eng::Node* SequenceNode();

    // --- input (InGameSceneInput.cpp) ---
    // The way back to the title: LeaveBattle, then the new title.
    void BackToTitle();
    // The result screen's share: the Java side's share and, while it is
    // available, the share reward.
    void ShareResult();
    // A touch-up of the ready or play state that was no pause: the first
    // one starts the play, then the swipe to `p` steers the squad (or goes
    // to the tutorial).
    void PlayRelease(eng::Point p);
    // The touch-up action of button `id` (e_BattleButton).
    void ButtonAction(int id);

    // --- the frame loop (InGameSceneFrame.cpp) ----------------------------
    // One frame of normal play, in its fixed order.
    void PlayFrame();
    // One frame of play while the tutorial runs.
    void TutorialFrame();
    // One frame under the result screen: the dying finish, effects play out.
    void ResultFrame();
    // The protection and stealth countdowns of one unit.
    void CountDownCover(CUnit* unit);
    // Enemy soldiers, the boss, dog packs and the dogs' steering.
    void CreateEnemies();
    // Boss guards and the bosses' steering while a boss lives.
    void BossFrame();
    // The wave-up: banner, enemies levelled, guards in panic.
    void WaveUpFrame();
    // Units, effects and battle state hold or run on, in this order.
    void PauseUnitsEffectsState();
    void ResumeUnitsEffectsState();

    // --- the camera (InGameSceneCamera.cpp) -------------------------------
    // The camera follows the unit the player steers (normal play).
    void CameraFollow();
    // The same in the tutorial, without cover and wind.
    void TutorialCameraFollow();
    // The boss pan's look points, ratio and the boss card's class.
    void BossPanSetting();
    // One frame of each pan; each ends with its arrival.
    void BossScrollIn();
    void BossScrollOut();
    void ChangeCommanderScroll();

    // --- the tutorial (InGameSceneTutorial.cpp) ---------------------------
    // The tutorial's checks of the frame loop.
    void TutorialCheck();
    // A checkpoint of the tutorial, run on the background's sprite: hint
    // `hint` at once, then after `waitSec` GameStartTouchEnable, which gives
    // input back.
    void TutorialCheckpoint(int hint, float waitSec);
    // Frames the steered unit has stood still while the tutorial waits for
    // its rescue, and where it stood (see TutorialCheck).
    int m_TutoStillFrames = 0;
    eng::Point m_TutoLastPos;
};
