#include "tests/support/BattleScenario.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "engine/scene/AssetPaths.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/scene/Image.h"
#include "engine/scene/Ref.h"
#include "game/app/DeviceWH.h"
#include "game/battle/director/CountFunc.h"
#include "game/battle/effects/CEffectManager.h"
#include "game/battle/units/Unit.h"
#include "game/battle/units/UnitManager.h"
#include "game/data/DataManager.h"
#include "game/scenes/battle/GameLayerManager.h"
#include "tests/support/EngineHarness.h"

namespace harness {

namespace fs = std::filesystem;
using eng::Point;

namespace {

// The line the scene logs at every end of an input lock.
constexpr const char* kInputStartLine = "GameStartTouchEnable";
// How far a swipe moves.
constexpr float kSwipeLength = 60;

// The stand-in pack's folder: made from the pack's list on first use,
// removed when the program ends.
class Pack {
public:
    // Reads one "name size" pair per manifest line, skipping blank lines and those that start with
    // '#'. A .png with a readable size becomes a white opaque image: "64x32" gives 64 * 32 * 4 =
    // 8192 bytes of 0xFF. A .ttf or .otf becomes a stub, and for other names only the folder is
    // made.
    Pack() {
        std::string pattern = (fs::temp_directory_path() / "squad-battle-pack-XXXXXX").string();
        // mkdtemp replaces the X's in place, so it needs a writable, null-terminated copy of the
        // pattern. On failure m_root stays empty.
        std::vector<char> buffer(pattern.begin(), pattern.end());
        buffer.push_back('\0');
        if (char* made = ::mkdtemp(buffer.data())) m_root = made;
        std::ifstream list(std::string(SQUAD_SOURCE_DIR) + "/assets/manifest.txt");
        std::string line;
        while (std::getline(list, line)) {
            if (line.empty() || line[0] == '#') continue;
            std::istringstream fields(line);
            std::string name, size;
            fields >> name >> size;
            const fs::path path = fs::path(m_root) / name;
            fs::create_directories(path.parent_path());
            int w = 0, h = 0;
            if (name.size() > 4 && name.compare(name.size() - 4, 4, ".png") == 0 &&
                std::sscanf(size.c_str(), "%dx%d", &w, &h) == 2 && w > 0 && h > 0) {
                eng::Image image;
                image.initWithRgba(w, h, std::vector<uint8_t>(static_cast<size_t>(w) * h * 4, 0xFF));
                image.saveToPng(path.string());
            } else if (name.size() > 4 && (name.compare(name.size() - 4, 4, ".ttf") == 0 ||
                                           name.compare(name.size() - 4, 4, ".otf") == 0)) {
                std::ofstream(path, std::ios::binary) << std::string("OTTO" "font", 8);
            }
        }
        // The number font the floating numbers are drawn with.
        std::string fnt =
            "common lineHeight=16 base=13 scaleW=256 scaleH=64 pages=1\n"
            "page id=0 file=\"number.png\"\n";
        const char glyphs[] = "0123456789+- ";
        // Each glyph sits in a 9-pixel cell, 8 wide plus a gap: '+' is at index 10, so it gets id
        // 43 and x=90. The last one, the space, starts at 108 and ends well inside the 256-pixel
        // page.
        for (int i = 0; glyphs[i]; ++i)
            fnt += "char id=" + std::to_string(static_cast<int>(glyphs[i])) + " x=" + std::to_string(i * 9) +
                   " y=0 width=8 height=12 xoffset=0 yoffset=2 xadvance=9 page=0\n";
        // The stream creates no folder, so this relies on a manifest entry under fonts/ having
        // made it in the loop above.
        std::ofstream(fs::path(m_root) / "fonts/number.fnt", std::ios::binary) << fnt;
    }
    ~Pack() {
        // The error_code overload keeps a failed removal from throwing out of the destructor.
        std::error_code ec;
        if (!m_root.empty()) fs::remove_all(m_root, ec);
    }
    const std::string& root() const { return m_root; }

private:
    std::string m_root;
};

std::string report(const char* what, int n) { return std::string(what) + " " + std::to_string(n); }

}  // namespace

const std::string& StandInPack() {
    // A function-local static: the folder is built by the first call, shared by later scenarios,
    // and removed at program exit.
    static const Pack pack;
    return pack.root();
}

// --- the recording HUD --------------------------------------------------------------

RecordingBattleHud* RecordingBattleHud::create() { return eng::createAutoreleased<RecordingBattleHud>(); }

// In this and the other overrides the call is recorded before the base class runs, so a report
// that the base makes in turn is listed after the one that caused it.
void RecordingBattleHud::SetScore(int add) {
    m_Calls.push_back(report("SetScore", add));
    InGameInterface::SetScore(add);
}

void RecordingBattleHud::SetWave(int wave) {
    m_Calls.push_back(report("SetWave", wave));
    InGameInterface::SetWave(wave);
}

void RecordingBattleHud::SetAlly(int n) {
    m_Calls.push_back(report("SetAlly", n));
    InGameInterface::SetAlly(n);
}

void RecordingBattleHud::CreateKillCombo() {
    m_Calls.push_back("CreateKillCombo");
    InGameInterface::CreateKillCombo();
}

void RecordingBattleHud::CreateResult() {
    m_Calls.push_back("CreateResult");
    InGameInterface::CreateResult();
}

int RecordingBattleHud::count(const std::string& call) const {
    int n = 0;
    for (const std::string& c : m_Calls) n += c == call;
    return n;
}

std::vector<std::string> RecordingBattleHud::callsOf(const std::string& prefix) const {
    std::vector<std::string> out;
    for (const std::string& c : m_Calls)
        if (c.compare(0, prefix.size(), prefix) == 0) out.push_back(c);
    return out;
}

// --- the battle screen -----------------------------------------------------------------

BattleScenario::StateView::operator int() const {
    // Before start() there is no layer, and the state reads as GAME_READY.
    const InGameScene* scene = m_scenario.m_Layer;
    return scene ? scene->m_GameState : GAME_READY;
}

BattleScenario::BattleScenario(EngineHarness& engine)
    : m_Engine(engine), m_Log(std::make_unique<eng::LogCapture>()) {
    // Replaces the root that the engine harness set to its own temporary folder.
    eng::AssetPaths::setRoot(StandInPack());
}

BattleScenario::~BattleScenario() {
    // Without a started battle there is nothing to take down.
    if (!m_Layer) return;
    // As the way back to the title leaves the battle, before its new title.
    m_Layer->unschedule(&InGameScene::callEveryFrame);
    m_Hud->Deinit();
    m_Layer->Deinit();
}

void BattleScenario::start(long seed) {
    DataManager::get_instance()->TutoSave(1);
    eng::Director* director = m_Engine.director();
    director->getEventDispatcher()->setEnabled(false);  // the title's start button

    // The scene seeds from the clock: pin what that seeding gives.
    const bool pinned = eng::hasFixedSeed();
    // The earlier seed is kept so that start() leaves no trace: with 7 pinned before, start(1)
    // lets the scene seed with 1 and then pins 7 again. With nothing pinned, the pin is cleared.
    const long pinnedSeed = eng::detail::g_fixedSeed.load();
    eng::setFixedSeed(seed);
    eng::setLogQuiet(true);  // the battle art the stand-in pack leaves out
    m_Hud = RecordingBattleHud::create();
    GameLayerManager* screen = GameLayerManager::createWithInterface(m_Hud);
    eng::setLogQuiet(false);
    if (pinned)
        eng::setFixedSeed(pinnedSeed);
    else
        eng::clearFixedSeed();

    m_Scene = eng::Scene::create();
    m_Scene->addChild(screen);
    m_Layer = dynamic_cast<InGameScene*>(screen->getChildByTag(GameLayerManager::kSceneTag));
    // The singletons are read only now because the scene's init, run inside createWithInterface,
    // sets the battle up.
    m_Battle = CCountFunc::instance;
    m_Units = CUnitManager::instance;
    m_Effects = CEffectManager::instance;
    if (director->getRunningScene()) {
        // In place of the battle before, by one frame's replacement.
        director->replaceScene(m_Scene);
        // This frame does not go through frames(), so a state change within it is not counted.
        m_Engine.step();
    } else {
        m_Engine.runScene(m_Scene);
    }
}

void BattleScenario::swipe(e_direction d) {
    if (!m_Layer || (m_Layer->m_GameState != GAME_READY && m_Layer->m_GameState != GAME_PLAY)) return;
    eng::EventDispatcher* input = m_Engine.director()->getEventDispatcher();
    if (!input->isEnabled()) return;
    const Point wh = DeviceWH::WH();
    const Point from(wh.x / 2, wh.y / 2);
    Point along(0, 0);
    switch (d) {
    case DIRECT_UP: along = Point(0, kSwipeLength); break;
    case DIRECT_DOWN: along = Point(0, -kSwipeLength); break;
    case DIRECT_RIGHT: along = Point(kSwipeLength, 0); break;
    // Covers the left swipe, the direction without a case of its own.
    default: along = Point(-kSwipeLength, 0); break;
    }
    // Both ends of the touch are queued and dispatched here, so the scene has handled the swipe
    // when this returns, without waiting for a frame. With a 568 by 320 screen, an upward swipe
    // runs from (284,160) to (284,220).
    input->queueTouch(eng::EventDispatcher::TouchPhase::Began, from);
    input->queueTouch(eng::EventDispatcher::TouchPhase::Ended, from + along);
    input->dispatchQueued(m_Engine.director()->getRunningScene());
}

void BattleScenario::frames(int n) {
    for (int i = 0; i < n; ++i) {
        // The int takes a copy; m_GameState itself is a live view that would change with the step.
        const int before = m_GameState;
        m_Engine.step();
        note(before);
    }
}

// Bypasses note(), so the counters stand still, and needs a started battle, as m_Layer is not
// checked.
void BattleScenario::frameLoop() { m_Layer->callEveryFrame(0); }

// Compares only the states at the two ends of a frame, so a state entered and left within one
// frame goes unseen.
void BattleScenario::note(int before) {
    const int now = m_GameState;
    if (now != before) {
        if (now == GAME_CHANGE_COMMANDER) ++m_CommanderChanges;
        if (now == GAME_BOSS_SCROLL_IN) ++m_BossAppearances;
        // A game over that passes through review counts once: play to review adds one, and review
        // to result adds none.
        if ((now == GAME_RESULT || now == GAME_REVIEW) && before != GAME_REVIEW) ++m_GameOvers;
    }
    for (const std::string& line : m_Log->debugLines()) m_InputStarts += line == kInputStartLine;
    // Cleared after counting, so that the next frame does not count the same lines again.
    m_Log->clear();
}

CUnit* BattleScenario::player() const {
    // Returns the first match in list order.
    for (CUnit* unit : m_Units->m_UnitList)
        if (unit->m_isUser == USER_PLAYER) return unit;
    return nullptr;
}

std::vector<CUnit*> BattleScenario::units(int team, int category) const {
    std::vector<CUnit*> out;
    for (CUnit* unit : m_Units->m_UnitList)
        if (unit->m_Team == team && (category < 0 || unit->m_Category == category)) out.push_back(unit);
    return out;
}

}  // namespace harness
