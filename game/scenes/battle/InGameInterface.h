#pragma once
#include <memory>

#include "engine/platform/KeyValueStore.h"
#include "engine/scene/Geometry.h"
#include "engine/scene/Layer.h"
#include "game/ui/HolderHandle.h"

class AnimationManager;
class CCountFunc;
class CommonInterface;
class DataManager;
class ImageLoading;

// The battle HUD: the layer the battle screen holds above the battle layer
// (z order 10, tag 10), fixed on the screen while the camera scrolls. It
// shows the pause button, the high score, the score, the wave label and bar,
// the squad counter and, in a wind battle, the wind indicator; and it builds
// and removes the battle's overlays: pause popup, kill combo and wave-up
// banners, result screen, battle banners and tutorial overlays.
//
// The unit manager reports kills, score, wave and squad changes and the game
// over through SetScore, SetWave, SetAlly, CreateKillCombo and CreateResult;
// these five are virtual so that a stand-in can record them.
//
// Every element is kept in an owning handle to its drawing holder (empty =
// not shown); the sprites and labels themselves belong to the scene graph. A
// Delete operation resets its handles, taking the elements out of their
// parents, so it may run at any time; holders still set when the HUD dies
// are freed with it.
class InGameInterface : public eng::Layer {
public:
    // The engine's create pattern: null when init fails, else autoreleased.
    static InGameInterface* create();
    InGameInterface();
    ~InGameInterface() override;
    // Fetches the singletons (this is the call that makes the battle's state
    // and a new popup builder) and builds the HUD's counters.
    bool init() override;

    // --- counters ----------------------------------------------------------
    // Adds `add` to the battle score and shows the new total.
    virtual void SetScore(int add);
    // Shows `wave` in the wave label.
    virtual void SetWave(int wave);
    // Shows the squad counter with `n` out of the squad's limit, fully opaque.
    virtual void SetAlly(int n);

    // --- wind ----------------------------------------------------------------
    // Builds the wind arrow, symbol and caption in a wind battle; nothing in
    // any other. It does not look whether they exist: the caller builds them once.
    void CreateWindInterface();
    // Turns the wind arrow to the wind's direction (the drift of a wind
    // sprite); the horizontal part decides when it is not 0, (0, 0) keeps
    // the arrow as it was. Nothing without an arrow.
    void updateWindDirec(eng::Point wind);

    // The battle is left: removes the overlays and the HUD's elements.
    void Deinit();

    // --- pause popup -----------------------------------------------------------
    // Opens the pause popup (the argument is always 0).
    void CreatePause(int mode);
    // Removes the pause popup and makes the pause button usable again.
    void DeletePause();

    // --- kill combo and wave-up banners ------------------------------------------
    // The combo timer, once a frame of normal play.
    void KillComboCheck();
    // One more kill in the running kill combo.
    virtual void CreateKillCombo();
    // Ends the combo's display: no combo, no kill counter.
    void DeleteKillCombo();
    // The end of a combo: its books, its bonus and the bonus banner.
    void CreateBonus();
    void DeleteBonus();
    // The wave-up banner, its achievements, the best wave and the wave bonus.
    void CreateWaveUp();
    // Opacity (modulo 256) of the wave-up caption and number, all ten labels.
    void WaveTextOpacity(int opacity);
    void DeleteWaveUp();

    // --- result screen --------------------------------------------------------------
    // The result screen of a lost battle and its bookkeeping.
    virtual void CreateResult();
    // Replaces the finished quest of row `slot` (0-2) by a new one and shows it.
    void RefleshQuest(int slot);
    // Pays the reward of quest row `slot` (0-2) and shows it flying up.
    void RewardAnimation(int slot);
    void DeleteResult();

    // --- battle banners -------------------------------------------------------------
    // A toggle: slides the change-commander banner in, or out and away.
    void CreateChangeCommander();
    void DeleteChangeCommander();
    // Shows the badge of the battle's best-condition bonus.
    void CreateBestCondition();
    // Starts the badge's exit when it is fully shown.
    void DeleteBestCondition();
    // Removes the badge (the end of its exit).
    void DeleteBestConditionImage();
    // The boss warning over the battlefield.
    void CreateBossEffect();
    void DeleteBossEffect();
    // The boss card for boss class `bossClass` (1-8).
    void AppearBossEffect(int bossClass);
    // Removes the boss card.
    void DisappearBossEffect();

    // --- tutorial overlays -------------------------------------------------------------
    // Shows controller hint 1-5; other numbers do nothing.
    void CreateControllTutorial(int hint);
    // Opacity (modulo 256) of the hint text's five labels.
    void TutoTextOpacity(int opacity);
    // Removes the hint shown, if any.
    void DeleteControllTutorial();
    // Opens the how-to-play pages at page 1.
    void CreateTutorialHowtoPlay();
    // Shows page `page` (1-5) and the buttons that page allows.
    void MoveTutorialHowtoPlay(int page);
    // The pages' closing animation, then DeleteTutorialHowtoPlay.
    void CloseTutorialHowtoPlay();
    void DeleteTutorialHowtoPlay();

    // Fields, in this order.
    DataManager* m_DataManager = nullptr;            // singleton; not owned
    AnimationManager* m_AnimationManager = nullptr;  // singleton; not owned
    CCountFunc* m_CountFunc = nullptr;               // the battle state; not owned
    CommonInterface* m_CommonInterface = nullptr;    // popup builder (the review request); not owned
    ImageLoading* m_ImageLoading = nullptr;          // singleton; not owned
    LabelHandle m_ScoreLabel;                 // "Score      %d"
    LabelHandle m_HighScoreLabel;             // "High score %d", the stored best when the battle began
    LabelHandle m_WaveLabel;                  // "%d WAVE"
    DrawHandle m_WaveBarBg;
    DrawHandle m_WaveBarFill;                 // scaled 0-100 wide by the kills towards the boss
    DrawHandle m_WaveBarFlash;                // blinking full bar while the boss is due
    DrawHandle m_WindArrow;
    DrawHandle m_WindSymbol;
    LabelHandle m_WindLabel;                  // "WIND"
    LabelHandle m_TeamLabel;                  // "Team %d/%d", hidden until the first SetAlly
    int m_Score = 0;                          // the battle score; the battle's gold is a tenth of it
    DrawHandle m_PauseButton;                 // opacity 255 usable, 100 dimmed

    // Pause popup; the table is the parent of the rest.
    DrawHandle m_PauseTable;
    DrawHandle m_PauseTitle;
    DrawHandle m_ResumeButton;
    DrawHandle i_QuitBt;
    DrawHandle m_PauseQuestRow[3];
    LabelHandle m_PauseQuestText[3];
    LabelHandle m_PauseQuestReward[3];        // progress and reward, or "Done"

    // How-to-play pages; the page is the parent of its three buttons.
    DrawHandle m_HowtoPage;
    DrawHandle m_HowtoLeftArrow;
    DrawHandle m_HowtoRightArrow;
    DrawHandle m_HowtoStartButton;
    int m_HowtoPageIndex = 1;                 // the page shown, 1-5

    // Kill combo and wave-up banner.
    LabelHandle m_KillComboLabel;             // "%d KILL" while a combo runs
    LabelHandle m_BonusLabel;                 // the combo bonus banner
    int m_KillCombo = 0;                      // kills in the running combo; 0 = none
    int m_KillComboTimer = 0;                 // frames of play since the combo's last kill
    LabelHandle m_WaveUpTitle;                // "WAVE"
    LabelHandle m_WaveUpNumber;
    DrawHandle m_WaveUpBanner;

    // Result screen; the table is the parent of the rest (the share mark
    // sits on the share button, the price on the continue button).
    DrawHandle m_ResultTable;
    DrawHandle m_ResultTitle;
    LabelHandle m_ResultWaveCaption;
    LabelHandle m_ResultWaveValue;
    LabelHandle m_ResultRewardCaption;
    LabelHandle m_ResultRewardValue;
    LabelHandle m_ResultScoreCaption;
    LabelHandle m_ResultScoreValue;
    DrawHandle m_ResultHighScoreBadge;
    DrawHandle m_ResultHighScoreFlash;
    DrawHandle m_ResultOkButton;
    DrawHandle m_ResultShareButton;
    DrawHandle m_ResultShareIcon;             // while the share reward is available
    DrawHandle m_ResultContinueButton;        // opacity 255 usable, 100 dimmed
    LabelHandle m_ResultContinueCost;
    DrawHandle m_ResultQuestRow[3];
    LabelHandle m_ResultQuestText[3];
    LabelHandle m_ResultQuestProgress[3];
    LabelHandle m_ResultQuestReward[3];       // made only when the quest is paid
    bool m_ResultShown = false;  // from CreateResult to DeleteResult; the score stops counting meanwhile
    // The store step of the battle's end while finished quests wait to be
    // paid: the books of CreateResult, the quests stored done, their
    // replacements and their rewards commit together when the last one is
    // paid, so a kill meanwhile leaves the progress as it was before the
    // battle's end, never a quest done and unpaid.
    std::unique_ptr<eng::StoreStep> m_ResultPayoutStep;
    int m_ResultPayoutsDue = 0;

    // Change-commander banner.
    DrawHandle m_ChangeCommanderBanner;

    // Tutorial hint.
    DrawHandle m_TutoImage;
    DrawHandle m_TutoHand;
    LabelHandle m_TutoText;

    // Best-condition badge, boss warning and boss card.
    DrawHandle m_BestConditionBadge;
    DrawHandle m_BossWarning;
    DrawHandle m_BossWarningBg;
    DrawHandle m_BossCardBg;                  // illustrated card only
    DrawHandle m_BossCardPicture;             // illustrated card only
    LabelHandle m_BossCardWave;               // "WAVE %d BOSS"
    LabelHandle m_BossCardName;

protected:
    // The text of quest `kind` (1-39) in slot `slot` (0-2) in the device
    // language; "" for a kind or slot outside the tables.
    static const char* QuestText(int slot, int kind);
    // The gold a finished quest of slot 0, 1 or 2 pays: 300, 1000, 5000.
    static int QuestReward(int slot);
    // Where the elements of a table overlay go: the table's sprite, or this
    // layer when the table's image did not load (the overlay still works,
    // drawn off its place).
    eng::Node* TableNode(const DrawHandle& table);
};
