#pragma once
#include "engine/scene/Geometry.h"
#include "engine/scene/Layer.h"

class AnimationManager;
class CCountFunc;
class CommonInterface;
class DataManager;
class ImageDraw;
class ImageLabel;
class ImageLoading;

// The battle HUD: the layer the battle screen holds above the battle layer,
// fixed on the screen while the camera scrolls. It shows the score, the wave,
// the wave bar, the squad counter, the wind and the overlays of the battle
// (pause popup, kill combo, result screen, banners, tutorial).
//
// The unit manager reports kills, score, wave and squad changes and the game
// over through SetScore, SetWave, SetAlly, CreateKillCombo and CreateResult;
// these five are virtual so that a stand-in can record them. For now they
// keep the counts and the books; the HUD's own elements and overlays come
// with the rest of the battle screen.
class InGameInterface : public eng::Layer {
public:
    // The engine's create pattern: null when init fails, else autoreleased.
    static InGameInterface* create();
    InGameInterface();
    ~InGameInterface() override;
    // Fetches the singletons; this is the call that makes the battle's state.
    bool init() override;

    // Adds `add` to the battle score and shows the new total.
    virtual void SetScore(int add);
    // Shows `wave` in the wave label.
    virtual void SetWave(int wave);
    // Shows the squad counter with `n` out of the squad's limit, fully opaque.
    virtual void SetAlly(int n);
    // One more kill in the running kill combo.
    virtual void CreateKillCombo();
    // The result screen of a lost battle and its bookkeeping.
    virtual void CreateResult();

    // Builds the wind indicator in a wind battle.
    void CreateWindInterface();
    // Turns the wind arrow to the wind's direction (the drift of a wind sprite).
    void updateWindDirec(eng::Point wind);
    // Removes the HUD's elements when the battle is left.
    void Deinit();

    // Fields, in this order. Holders are owned by the HUD; null = not shown.
    DataManager* m_DataManager = nullptr;            // singleton; not owned
    AnimationManager* m_AnimationManager = nullptr;  // singleton; not owned
    CCountFunc* m_CountFunc = nullptr;               // the battle state; not owned
    CommonInterface* m_CommonInterface = nullptr;    // popup builder; not owned
    ImageLoading* m_ImageLoading = nullptr;          // singleton; not owned
    ImageLabel* m_ScoreLabel = nullptr;       // "Score      %d"
    ImageLabel* m_HighScoreLabel = nullptr;   // "High score %d"
    ImageLabel* m_WaveLabel = nullptr;        // "%d WAVE"
    ImageDraw* m_WaveBarBg = nullptr;
    ImageDraw* m_WaveBarFill = nullptr;       // scaled 0-100 wide by the kills towards the boss
    ImageDraw* m_WaveBarFlash = nullptr;      // blinking full bar while the boss is due
    ImageDraw* m_WindArrow = nullptr;
    ImageDraw* m_WindSymbol = nullptr;
    ImageLabel* m_WindLabel = nullptr;        // "WIND"
    ImageLabel* m_TeamLabel = nullptr;        // "Team %d/%d"
    int m_Score = 0;                          // the battle score; the battle's gold is a tenth of it
    ImageDraw* m_PauseButton = nullptr;       // opacity 255 usable, 100 dimmed
    int m_HowtoPageIndex = 1;
    ImageLabel* m_KillComboLabel = nullptr;   // "%d KILL" while a combo runs
    ImageLabel* m_BonusLabel = nullptr;       // the combo bonus banner
    int m_KillCombo = 0;                      // kills in the running combo; 0 = none
    int m_KillComboTimer = 0;                 // frames of play since the combo's last kill
};
