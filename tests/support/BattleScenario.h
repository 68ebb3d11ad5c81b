#pragma once
#include <string>
#include <vector>

#include "engine/scene/Geometry.h"
#include "game/battle/units/UnitTypes.h"
#include "game/scenes/battle/InGameInterface.h"

class CCountFunc;
class CEffectManager;
class CUnit;
class CUnitManager;

namespace eng {
class Layer;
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

// Plays the battle scene's part in a battle after the tutorial, on a plain
// layer standing in for the battle layer beside a recording HUD, until the
// battle scene itself takes the part over. start() sets the battle up as the
// scene does; every engine frame then runs the scene's frame loop for its
// state from a schedule of the layer, after the engine's timed actions, as
// the scene's own frame update runs:
// - ready (before the first swipe): the units' rules, land animation and weather;
// - play: the frame and squad counters, the protection and stealth
//   countdowns, ally spawning, land and weather (and the wind's turn), air
//   strikes and their arrows, enemy, boss, dog and guard spawning with the
//   boss and dog steering, the wave-up, the units' rules, the effects, the
//   kill-combo timer, both removal steps and last the three flags;
// - a commander hand-over or a boss appearance pauses the battle for one
//   frame, which stands for the camera pan; the new commander then gets its
//   mark and the battle resumes;
// - result: the units' rules, the effects and both removal steps.
// The camera stays where it is (the layer does not move) and the pause,
// continue and back-key paths are not played.
//
// Uses the engine of `engine` (a running director) and the stand-in pack as
// the asset root. The battle's singletons are made by the HUD and start()
// and released, the units and effects deleted, when the scenario ends.
class BattleScenario {
public:
    // The battle scene's states (as InGameScene's e_GameState).
    static constexpr int kReady = 0;
    static constexpr int kPlay = 1;
    static constexpr int kResult = 3;
    static constexpr int kChangeCommander = 4;
    static constexpr int kBossPan = 5;
    static constexpr int kReview = 7;

    // Builds the battle screen (the HUD at z order 10, tag 10, then the
    // battle layer at 1, tag 1) and runs it; nothing of the battle yet.
    explicit BattleScenario(EngineHarness& engine);
    // Leaves the battle as the scene does: the HUD's teardown, every action
    // stopped, the battle state released, the units and effects deleted and
    // their managers released.
    ~BattleScenario();
    BattleScenario(const BattleScenario&) = delete;
    BattleScenario& operator=(const BattleScenario&) = delete;

    // The battle's set-up, with the globals and the store as they stand
    // (the tutorial is stored as done): the battlefield's size, the
    // background, the player's commander and the squad's limits, the map
    // objects and the weather, the first ally and the friend's commander,
    // the battle textures; input comes 0.5 s later. Ready state.
    void start();
    // A swipe: the squad turns to `d`; the first swipe starts the play.
    void swipe(e_direction d);
    // `n` engine frames, each running the frame loop once.
    void frames(int n = 1);
    // The frame loop once, outside the engine's frame: for measuring it
    // alone, with the battle layer paused so that its schedule holds.
    void frameLoop() { callEveryFrame(); }

    // The unit the player steers; null when there is none.
    CUnit* player() const;
    // Listed units of `team`, of `category` unless it is -1.
    std::vector<CUnit*> units(int team, int category = -1) const;

    // Fields the battle scene keeps.
    int m_GameState = kReady;
    int m_BossAIFrame = 0;
    int m_DogAIFrame = 0;
    // Flags consumed so far, and the frames the scene's start of input ran.
    int m_CommanderChanges = 0;
    int m_BossAppearances = 0;
    int m_GameOvers = 0;
    int m_InputStarts = 0;
    int m_Frame = 0;  // frame loops run

    eng::Scene* m_Scene = nullptr;           // held by the director
    eng::Layer* m_Layer = nullptr;           // the battle layer; held by the scene
    RecordingBattleHud* m_Hud = nullptr;     // held by the scene
    CCountFunc* m_Battle = nullptr;          // owned by CCountFunc::instance
    CUnitManager* m_Units = nullptr;         // owned by CUnitManager::instance
    CEffectManager* m_Effects = nullptr;     // owned by CEffectManager::instance

private:
    void callEveryFrame();
    void playFrame();
    void protectionAndStealth();
    // Turns the director's ally answer in m_CreateResult into a unit.
    void allyUnit();
    void enemySpawning();
    void waveUp();
    void consumeFlags();
    void endPan();
    void removalSteps();
    void pauseTrio();
    void resumeTrio();
    void gameStartTouchEnable();
    // After `seconds`, on the background's sprite, as the scene's delays run.
    void later(float seconds, void (BattleScenario::*step)());
    void chooseFieldSize();
    void placeObjects(CUnit* commander);
    void add(CUnit* unit);

    EngineHarness& m_Engine;
    DrawHandle m_Background;  // its sprite is on the battle layer
};

}  // namespace harness
