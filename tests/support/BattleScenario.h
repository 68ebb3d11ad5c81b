#pragma once
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/scene/Geometry.h"
#include "game/battle/units/UnitTypes.h"
#include "game/scenes/battle/InGameInterface.h"
#include "game/scenes/battle/InGameScene.h"

class CCountFunc;
class CEffectManager;
class CUnit;
class CUnitManager;

namespace eng {
class LogCapture;
class Scene;
}  // namespace eng

namespace harness {

class EngineHarness;

// The battle HUD, which also writes down in order every report the unit
// manager and the frame loop make to it through its five reporting
// operations: "SetScore 36", "SetWave 2", "SetAlly 3", "CreateKillCombo",
// "CreateResult". Each report then does what the HUD does with it.
class RecordingBattleHud : public InGameInterface {
public:
    // The engine's create pattern; null when init fails.
    static RecordingBattleHud* create();

    void SetScore(int add) override;
    void SetWave(int wave) override;
    void SetAlly(int n) override;
    void CreateKillCombo() override;
    void CreateResult() override;

    // How many reports equal `call`, and those that start with `prefix`.
    int count(const std::string& call) const;
    std::vector<std::string> callsOf(const std::string& prefix) const;

    std::vector<std::string> m_Calls;
};

// A folder with a stand-in for every image of the game's pack (one colour,
// the size the pack's list gives), stub font files and a working number
// font; made once per test program and removed when it ends.
const std::string& StandInPack();

// A battle after the tutorial, played by the battle scene itself: start()
// builds the battle screen as the title's start button does (the container,
// the HUD, here a recording one, and InGameScene, whose init sets the
// battle up), with the stand-in pack as the asset root, and puts it on stage;
// every engine frame then runs the scene's own frame loop (callEveryFrame)
// after the engine's timed actions, camera and pans included. Swipes reach
// the scene's own touch handlers.
//
// Uses the engine of `engine` (a running director). The battle is left when
// the scenario ends as the scene leaves it (the HUD's and the scene's
// Deinit), without the title that would follow.
class BattleScenario {
public:
    // The battle scene's states (InGameScene's e_GameState).
    static constexpr int kReady = GAME_READY;
    static constexpr int kPlay = GAME_PLAY;
    static constexpr int kResult = GAME_RESULT;
    static constexpr int kChangeCommander = GAME_CHANGE_COMMANDER;
    static constexpr int kBossPan = GAME_BOSS_SCROLL_IN;
    static constexpr int kReview = GAME_REVIEW;

    // The scene's state as it stands (reads as an int).
    class StateView {
    public:
        explicit StateView(const BattleScenario& scenario) : m_scenario(scenario) {}
        operator int() const;
        friend std::ostream& operator<<(std::ostream& out, const StateView& s) { return out << int(s); }

    private:
        const BattleScenario& m_scenario;
    };

    explicit BattleScenario(EngineHarness& engine);
    // Leaves the battle as the scene does: the frame loop stopped, the
    // HUD's teardown, then the scene's (every action stopped, the battle
    // state released, the units and effects deleted, their managers
    // released).
    ~BattleScenario();
    BattleScenario(const BattleScenario&) = delete;
    BattleScenario& operator=(const BattleScenario&) = delete;

    // The battle's set-up by the scene's init, with the globals and the
    // store as they stand (the tutorial is stored as done). The scene seeds
    // the random numbers itself, from the clock; `seed` is what it seeds
    // with here. Input is locked, as the title's start button leaves it,
    // until the scene gives it back half a second later. Ready state.
    void start(long seed = 1);
    // A swipe from the middle of the screen, 60 points towards `d`, handed
    // to the scene's touch handlers at once (the first one starts the play).
    // The scenario swipes only on the field: in a state other than ready and
    // play, or while input is locked, it touches nothing.
    void swipe(e_direction d);
    // `n` engine frames; each runs the scene's frame loop once.
    void frames(int n = 1);
    // The frame loop once, outside the engine's frame: for measuring it
    // alone, with the battle layer paused so that its schedule holds.
    void frameLoop();

    // The unit the player steers; null when there is none.
    CUnit* player() const;
    // Listed units of `team`, of `category` unless it is -1.
    std::vector<CUnit*> units(int team, int category = -1) const;

    StateView m_GameState{*this};
    // Seen over the frames run by frames(): the pans to a new commander and
    // to a boss that began, the game overs, and the runs of the scene's
    // GameStartTouchEnable (the ends of input locks).
    int m_CommanderChanges = 0;
    int m_BossAppearances = 0;
    int m_GameOvers = 0;
    int m_InputStarts = 0;

    eng::Scene* m_Scene = nullptr;        // held by the director
    InGameScene* m_Layer = nullptr;       // the battle layer; held by the scene
    RecordingBattleHud* m_Hud = nullptr;  // held by the scene
    CCountFunc* m_Battle = nullptr;       // owned by CCountFunc::instance
    CUnitManager* m_Units = nullptr;      // owned by CUnitManager::instance
    CEffectManager* m_Effects = nullptr;  // owned by CEffectManager::instance

private:
    // What the frame that went from state `before` to the present one began.
    void note(int before);

    EngineHarness& m_Engine;
    std::unique_ptr<eng::LogCapture> m_Log;  // the scene's debug lines
};

}  // namespace harness
