#include "tests/support/BattleScenario.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/action/Basic.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "engine/scene/AssetPaths.h"
#include "engine/scene/Image.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Sprite.h"
#include "game/app/DeviceWH.h"
#include "game/battle/director/CountFunc.h"
#include "game/battle/effects/CEffectManager.h"
#include "game/battle/units/Character.h"
#include "game/battle/units/Enemy.h"
#include "game/battle/units/Unit.h"
#include "game/battle/units/UnitManager.h"
#include "game/data/DataManager.h"
#include "game/scenes/battle/BattleGlobals.h"
#include "game/scenes/title/TitleGlobals.h"
#include "game/ui/ImageDraw.h"
#include "game/ui/ImageLoading.h"
#include "tests/support/EngineHarness.h"

namespace harness {

namespace fs = std::filesystem;
using eng::Point;

namespace {

// The battle screen's layers, as the battle container stacks them.
constexpr int kHudZ = 10;
constexpr int kHudTag = 10;
constexpr int kBattleZ = 1;
constexpr int kBattleTag = 1;

constexpr const char* kFrameKey = "battle scenario frame";

// The stand-in pack's folder: made from the pack's list on first use,
// removed when the program ends.
class Pack {
public:
    Pack() {
        std::string pattern = (fs::temp_directory_path() / "squad-battle-pack-XXXXXX").string();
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
        for (int i = 0; glyphs[i]; ++i)
            fnt += "char id=" + std::to_string(static_cast<int>(glyphs[i])) + " x=" + std::to_string(i * 9) +
                   " y=0 width=8 height=12 xoffset=0 yoffset=2 xadvance=9 page=0\n";
        std::ofstream(fs::path(m_root) / "fonts/number.fnt", std::ios::binary) << fnt;
    }
    ~Pack() {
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
    static const Pack pack;
    return pack.root();
}

// --- the recording HUD --------------------------------------------------------------

RecordingBattleHud* RecordingBattleHud::create() { return eng::createAutoreleased<RecordingBattleHud>(); }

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

BattleScenario::BattleScenario(EngineHarness& engine) : m_Engine(engine) {
    eng::AssetPaths::setRoot(StandInPack());
    m_Scene = eng::Scene::create();
    eng::Layer* container = eng::Layer::create();
    m_Scene->addChild(container);
    // The HUD's init makes the battle state.
    m_Hud = RecordingBattleHud::create();
    container->addChild(m_Hud, kHudZ, kHudTag);
    m_Layer = eng::Layer::create();
    container->addChild(m_Layer, kBattleZ, kBattleTag);
    m_Engine.runScene(m_Scene);
}

BattleScenario::~BattleScenario() {
    m_Layer->unscheduleCallback(kFrameKey);
    m_Hud->Deinit();
    eng::Node* root = m_Layer;
    while (root->getParent()) root = root->getParent();
    root->cleanup();
    m_Background.reset();
    CCountFunc::release_instance();
    if (CUnitManager::instance) CUnitManager::instance->DestoryUnit();
    if (CEffectManager::instance) CEffectManager::instance->DestoryEffect();
    CUnitManager::releaseinstance();
    CEffectManager::releaseinstance();
}

void BattleScenario::add(CUnit* unit) { m_Units->AddUnit(unit); }

void BattleScenario::chooseFieldSize() {
    DataManager* data = DataManager::get_instance();
    int sum = 0;
    for (int k = 0; k < 8; ++k) sum += data->CLVLoad(k);
    int w, h;
    if (sum <= 4) {
        w = eng::rand() % 3 + 10;
        h = eng::rand() % 2 + 9;
    } else if (sum <= 49) {
        w = eng::rand() % 5 + 8;
        h = eng::rand() % 3 + 8;
    } else if (sum <= 69) {
        w = eng::rand() % 9 + 4;
        h = eng::rand() % 6 + 5;
    } else {
        w = eng::rand() % 13;
        h = eng::rand() % 11;
    }
    d_GameBGResizeWidth = w % 2 == 1 ? w + 1 : w;
    d_GameBGResizeHeight = h % 2 == 1 ? h + 1 : h;
}

void BattleScenario::placeObjects(CUnit* commander) {
    const Point wh = DeviceWH::WH();
    const Point centre(wh.x / 2, wh.y / 2);
    const int n = eng::rand() % 7;
    for (int slot = 0; slot < n; ++slot) m_Battle->CreateObject(centre, m_Layer, slot, 1);
    if (n <= 4) {
        const int m = eng::rand() % (6 - n);
        for (int slot = n; slot < n + m; ++slot) m_Battle->CreateObject(centre, m_Layer, slot, 2);
    }
    // Nothing stands where the commander lands.
    const eng::Rect body = commander->m_UnitImage->m_Sprite->getBoundingBox();
    for (int slot = 0; slot < CCountFunc::kObjectSlots; ++slot) {
        CCountFunc::s_Stone& stone = m_Battle->m_Stone[slot];
        if (!stone.m_ObjectImage || !m_Battle->ObjectWithoutPos(body, slot)) continue;
        stone.m_ObjectImage.reset();
        stone.m_Footprint = eng::Rect(-10000, -10000, 0, 0);
        stone.m_WideFootprint = eng::Rect(-10000, -10000, 0, 0);
    }
}

void BattleScenario::start() {
    DataManager* data = DataManager::get_instance();
    data->TutoSave(1);
    m_Units = CUnitManager::get_instance(m_Layer);
    m_Effects = CEffectManager::get_instance();
    m_Battle = CCountFunc::get_instance();
    TutorialState = TUTO_NONE;
    chooseFieldSize();

    const Point wh = DeviceWH::WH();
    char file[16];
    std::snprintf(file, sizeof file, "map0%d.png", eng::rand() % 5);
    m_Background = new ImageDraw(m_Layer, file, Point(0, 0), 255, Point(wh.x / 2 - 512, wh.y / 2 - 384), 0);

    auto* commander = new Character(m_Layer, DIRECT_RIGHT, Point(wh.x / 2, wh.y / 2), m_WhoSelect, USER_PLAYER);
    add(commander);
    m_Battle->m_MaxAlly = commander->m_MaxAlly + (d_bestconditionKind == 5 ? 5 : 0);
    m_Battle->m_MaxRescue = commander->m_MaxRescue + (d_bestconditionKind == 4 ? 2 : 0);
    m_Battle->CreateObject(Point(wh.x / 2, wh.y / 2), m_Layer, 0, 0);
    m_Battle->CreateWeather();
    placeObjects(commander);

    // The first ally, and the friend's commander when one comes along.
    const Point allyAt = m_Battle->GetFindPos();
    const int allyKind = eng::rand() % 6 + 11;
    add(new Character(m_Layer, DIRECT_DOWN, allyAt, allyKind, USER_AI));
    m_Battle->m_AllyCount = 1;
    if (m_WhoFriendSelect != 0) {
        const Point friendAt = m_Battle->GetFindPos();
        const int friendKind = (data->FriendListInfoLoad(m_WhoFriendSelect - 1) / 10) % 100 + 20;
        add(new Character(m_Layer, DIRECT_DOWN, friendAt, friendKind, USER_AI));
        m_Battle->m_RescueCount = 1;
    }
    later(0.5f, &BattleScenario::gameStartTouchEnable);

    eng::setLogQuiet(true);  // the battle art the stand-in pack leaves out
    ImageLoading::get_instance()->InGameSceneTexLoad();
    eng::setLogQuiet(false);
    m_GameState = kReady;
    m_Layer->scheduleCallback([this](float) { callEveryFrame(); }, kFrameKey);
}

void BattleScenario::later(float seconds, void (BattleScenario::*step)()) {
    eng::Node* runner = m_Background.Sprite() ? static_cast<eng::Node*>(m_Background.Sprite())
                                              : static_cast<eng::Node*>(m_Layer);
    runner->runAction(
        eng::Sequence::create({eng::DelayTime::create(seconds), eng::CallFunc::create([this, step]() { (this->*step)(); })}));
}

void BattleScenario::gameStartTouchEnable() {
    ++m_InputStarts;
    if (!m_Hud->m_WindArrow) m_Hud->CreateWindInterface();
    m_Hud->updateWindDirec(m_Battle->m_Weather[0].m_Drift);
    m_Hud->SetAlly(m_Battle->m_SquadCount);
}

void BattleScenario::swipe(e_direction d) {
    if (m_GameState != kReady && m_GameState != kPlay) return;
    m_Units->SetDirectCheck(d);
    if (m_GameState == kReady) m_GameState = kPlay;
}

void BattleScenario::frames(int n) { m_Engine.step(n); }

CUnit* BattleScenario::player() const {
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

// --- the frame loop ------------------------------------------------------------------------

void BattleScenario::callEveryFrame() {
    ++m_Frame;
    switch (m_GameState) {
    case kReady:
        m_Units->UpdateCheck();
        m_Battle->updateLandAnimation();
        m_Battle->UpdateWeather();
        break;
    case kPlay:
        playFrame();
        break;
    case kChangeCommander:
    case kBossPan:
        endPan();
        break;
    case kResult:
    case kReview:
        m_Units->UpdateCheck();
        m_Effects->UpdateCheck();
        removalSteps();
        break;
    default:
        break;
    }
}

void BattleScenario::playFrame() {
    CCountFunc& b = *m_Battle;
    if (++b.m_PlayFrame % 60 == 0) m_Hud->SetAlly(b.m_SquadCount);
    protectionAndStealth();

    b.m_CreateResult = b.allyCreate();
    allyUnit();

    b.updateLandAnimation();
    b.UpdateWeather();
    if (b.m_WeatherKind == WEATHER_WIND && b.m_WindTimer <= 0) {
        for (int j = 0; j < 4; ++j) b.SetWindWeather(j);
        m_Hud->updateWindDirec(b.m_Weather[0].m_Drift);
    }

    b.Createvehicle();
    for (int v : {VEHICLE_GROUND, VEHICLE_PLANE}) {
        if (!b.m_Vehicle[v].m_AlertImage) continue;
        for (size_t i = 0; i < m_Units->m_UnitList.size(); ++i) {
            CUnit* unit = m_Units->m_UnitList[i];
            if (unit->m_isUser != USER_PLAYER || !unit->m_UnitImage || !unit->m_UnitImage->m_Sprite) continue;
            b.vehiclePosArrow(unit->m_UnitImage->m_Sprite->getPosition(), unit->m_MapPos, v);
        }
    }

    enemySpawning();
    if (b.m_WaveUp) waveUp();

    m_Units->UpdateCheck();
    m_Effects->UpdateCheck();
    m_Hud->KillComboCheck();
    removalSteps();
    consumeFlags();
}

void BattleScenario::protectionAndStealth() {
    for (CUnit* unit : m_Units->m_UnitList) {
        eng::Sprite* body = unit->m_UnitImage ? unit->m_UnitImage->m_Sprite : nullptr;
        if (unit->m_ProtectTime > 0) {
            const int t = --unit->m_ProtectTime;
            int opacity = -1;
            if (t == 61 || t == 41 || t == 21) opacity = 254;
            if (t == 51 || t == 31 || t == 11) opacity = 100;
            if (t == 0) opacity = 255;
            if (body && opacity >= 0) body->setOpacity(static_cast<uint8_t>(opacity));
        }
        if (unit->m_StealthTime > 0) {
            const int t = --unit->m_StealthTime;
            int opacity = -1;
            if (t == 61 || t == 41 || t == 21 || t == 0) opacity = 100;
            if (t == 51 || t == 31 || t == 11) opacity = 254;
            if (body && opacity >= 0) body->setOpacity(static_cast<uint8_t>(opacity));
            if (t == 0) unit->m_Speed = unit->m_BaseSpeed;
        }
    }
}

void BattleScenario::allyUnit() {
    const int answer = m_Battle->m_CreateResult;
    if (answer == CCountFunc::SPAWN_SOLDIER) {
        const Point at = m_Battle->GetFindPos();
        const int kind = eng::rand() % 6 + 11;
        add(new Character(m_Layer, DIRECT_DOWN, at, kind, USER_AI));
    } else if (answer >= CCountFunc::SPAWN_RESCUE_FIRST && answer <= CCountFunc::SPAWN_RESCUE_LAST) {
        const Point at = m_Battle->GetFindPos();
        add(new Character(m_Layer, DIRECT_DOWN, at, answer - 1, USER_AI));
    }
}

void BattleScenario::enemySpawning() {
    CCountFunc& b = *m_Battle;
    if (b.m_EnemySpawnOn) {
        b.m_CreateResult = b.EnemyCreate();
        if (b.m_CreateResult == CCountFunc::SPAWN_SOLDIER) {
            const auto direct = static_cast<e_direction>(eng::rand() % 4 + 1);
            const Point at = b.GetFindPos();
            const int kind = eng::rand() % 6 + 11;
            add(new Enemy(m_Layer, direct, at, kind, USER_AI, b.m_Wave));
        } else if (b.m_CreateResult == CCountFunc::SPAWN_BOSS) {
            b.m_BossDirect = eng::rand() % 4 + 1;
            b.m_BossPos = b.GetFindPos();
            const int kind = b.CreateBossKind();
            add(new Enemy(m_Layer, static_cast<e_direction>(b.m_BossDirect), b.m_BossPos, kind, USER_AI, b.m_Wave));
            m_Hud->CreateBossEffect();
        }
        if (b.EnemyDogCreate() == 1) {
            for (int n = 0; n < b.m_DogPack; ++n) {
                const auto direct = static_cast<e_direction>(eng::rand() % 4 + 1);
                const Point at = b.GetFindPos();
                const int kind = eng::rand() % 2 + 37;
                add(new Enemy(m_Layer, direct, at, kind, USER_AI, b.m_Wave));
                ++b.m_DogCount;
            }
            ++b.m_DogPack;
        }
        if (b.m_DogCount != 0 && ++m_DogAIFrame % 60 == 0) m_Units->UpdateBossAI(1);
    }
    if (b.m_BossAlive) {
        if (b.EnemyBossGuardCreate() == 1) {
            const Point at = b.GetFindGuardPos();
            const int kind = eng::rand() % 6 + 21;
            add(new Enemy(m_Layer, static_cast<e_direction>(b.m_BossDirect), at, kind, USER_AI, b.m_Wave));
        }
        if (++m_BossAIFrame % 120 == 0) m_Units->UpdateBossAI(0);
    } else {
        b.m_DogBossTimer = 0;
    }
}

void BattleScenario::waveUp() {
    m_Battle->m_WaveUp = false;
    m_Hud->CreateWaveUp();
    for (size_t i = 0; i < m_Units->m_UnitList.size(); ++i) {
        CUnit* unit = m_Units->m_UnitList[i];
        if (unit->m_Team != TEAM_B || unit->m_UnitState != UNIT_STATE_ACTIVE) continue;
        unit->LvupUnit();
        if (unit->m_Category == ENEMY_GUARD) unit->SetUnitState(UNIT_STATE_PANIC);
    }
}

void BattleScenario::removalSteps() {
    m_Units->DestoryCheck(m_Layer, m_Hud);
    m_Effects->DestoryCheck(m_Layer);
}

void BattleScenario::consumeFlags() {
    CCountFunc& b = *m_Battle;
    if (b.m_CommanderChanged) {
        b.m_CommanderChanged = false;
        ++m_CommanderChanges;
        pauseTrio();
        m_GameState = kChangeCommander;
    }
    if (b.m_BossAppear) {
        b.m_BossAppear = false;
        ++m_BossAppearances;
        pauseTrio();
        // The hand-over's pan, when both come in one frame, is not lost:
        // the new commander's mark comes when the pan ends.
        if (m_GameState != kChangeCommander) m_GameState = kBossPan;
    }
    if (b.m_GameOver) {
        b.m_GameOver = false;
        ++m_GameOvers;
        DataManager* data = DataManager::get_instance();
        if (data->ReviewLoad() == 5) {
            data->ReviewSave(6);
            m_GameState = kReview;
        } else {
            m_GameState = kResult;
        }
        later(2.0f, &BattleScenario::gameStartTouchEnable);
    }
}

void BattleScenario::endPan() {
    if (m_GameState == kChangeCommander)
        if (CUnit* commander = player()) commander->CommanderMarkCreate();
    resumeTrio();
    m_GameState = kPlay;
}

void BattleScenario::pauseTrio() {
    m_Units->PauseCheck();
    m_Effects->PauseCheck();
    m_Battle->PauseCheck();
}

void BattleScenario::resumeTrio() {
    m_Units->ResumeCheck();
    m_Effects->ResumeCheck();
    m_Battle->ResumeCheck();
}

}  // namespace harness
