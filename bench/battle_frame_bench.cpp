// The battle's heaviest frame: a full squad of 17, a full enemy field at
// wave 20 (13 soldiers, the boss, its 8 guards and a pack of 5 dogs), 200
// shots in flight and at least 100 effects (the hits of 200 shots keep some
// 230 running). Target: under 0.15 ms a frame on one core.
//
// The same field 2, 4 and 8 times over (units, shots and effects; one boss
// with k times its guards) shows how a frame grows with the work: the
// engine's whole frame of each is measured against the 1x field's, built and
// measured first in the same run (counter vs_1x). Target: at most 2.2, 4.5
// and 9 times the 1x frame.
//
// More units, shots and effects are more work only when they are as far
// apart as before: k times the field on one battlefield is k times as dense,
// so every shot strikes k times sooner (k times k the hits, sparks and
// numbers a frame), every unit touches k times the units and sees k times
// the enemies in its box. So the scaled fields play on a battlefield that
// grows with them: k x 96 tiles (12 x 8 tiles for 1x, 16 x 12, 24 x 16 and
// the whole 32 x 24 for 8x), whole tiles taken off its width and height as
// a battle's set-up takes them (for 1x and 2x more than a set-up takes,
// which the spawn, walk and strike ranges still allow), the map objects
// taken away (the fields differ in size alone).
// The same fields on one battlefield are measured too (BM_DenserBattleFrame,
// against the 1x field on the battle's own battlefield). Counters per frame:
// topped_up (shots that hit, stopped or left the field, less those the
// units fired themselves: the new ones the field is kept full with) and
// struck (units that lost hit points).
//
// The battle is seeded and played by the battle scenario driver of the tests
// (the battle scene's own set-up and frame loop). Measured per frame: the frame loop of normal play (the
// director's calls, the units' rules, the effects and both removal steps);
// the engine's own frame (every timed action) runs between the measured
// frames and is measured with them in the second case. Between frames,
// unmeasured, the field is kept at its size: shots and effects topped up,
// no unit allowed to die (hit points kept out of reach), no new dog pack.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <random>

#include "engine/platform/KeyValueStore.h"
#include "engine/platform/Random.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Sprite.h"
#include "game/app/AppGlobals.h"
#include "game/battle/director/Battlefield.h"
#include "game/battle/director/CountFunc.h"
#include "game/battle/effects/CDamageEffect.h"
#include "game/battle/effects/CDamageFont.h"
#include "game/battle/effects/CDamageVehicle.h"
#include "game/battle/effects/CEffectManager.h"
#include "game/battle/effects/CHealEffect.h"
#include "game/battle/units/Character.h"
#include "game/battle/units/Enemy.h"
#include "game/battle/units/Projectiles.h"
#include "game/battle/units/UnitManager.h"
#include "game/data/DataManager.h"
#include "game/ui/ImageDraw.h"
#include "tests/support/BattleScenario.h"
#include "tests/support/EngineHarness.h"

using eng::Point;

namespace {

constexpr long kSeed = 7;
constexpr int kShots = 200;
constexpr int kEffects = 100;
// About what the 1x field's hits keep running.
constexpr int kRunningEffects = 250;
constexpr int kDogs = 5;
// Frames each scaled field is measured over.
constexpr int kScaledFrames = 300;
// Hit points no shot, touch or strike brings down in a run.
constexpr float kEndless = 1e9f;

// A fresh in-memory store before the engine and the battle exist.
struct FreshStore {
    FreshStore() { eng::KeyValueStore::setShared(nullptr); }
    ~FreshStore() { eng::KeyValueStore::setShared(nullptr); }
};

// The title's choices for the battle, made before the battle screen (whose
// HUD makes the battle state at the chosen wave) is built.
struct Wave20Choices {
    Wave20Choices() {
        m_WaveSelect = 20;
        m_WhoSelect = 1;
        m_WhoFriendSelect = 0;
        d_bestconditionKind = 0;
        isSound = 1;
    }
};

// The battlefield of a field `times` over that grows with it: the tiles
// taken off its width and height.
struct GrownField {
    int times;
    int takenOffWidth;
    int takenOffHeight;
};
constexpr GrownField kGrownFields[] = {{1, 20, 16}, {2, 16, 12}, {4, 8, 8}, {8, 0, 0}};

class HeaviestBattle {
public:
    // `times` copies of the field: squad, enemies, shots and effects; with
    // `grown`, on a battlefield of kGrownFields, else on the battle's own.
    explicit HeaviestBattle(int times = 1, bool grown = false)
        : m_battle(m_engine), m_times(times), m_shots(kShots * times), m_effects(kEffects * times) {
        DataManager* data = DataManager::get_instance();
        for (int k = 0; k < 8; ++k) data->CLVSave(k, 20);  // 12 allies and 4 rescues
        m_battle.start(kSeed);
        m_battle.frames(40);
        if (grown) growField();
        m_battle.swipe(DIRECT_RIGHT);
        CCountFunc& b = *m_battle.m_Battle;
        InGameScene* scene = m_battle.m_Layer;

        // The squad, built by the scene's own spawn steps: the commander, 12
        // soldiers (the first ally among them) and 4 commanders, all rescued.
        for (int i = 1; i < b.m_MaxAlly * times; ++i) scene->CreateAlly(CCountFunc::SPAWN_SOLDIER);
        for (int i = 0; i < b.m_MaxRescue * times; ++i)
            scene->CreateAlly(CCountFunc::SPAWN_RESCUE_FIRST + 1 + i % b.m_MaxRescue);  // classes 2-5
        b.m_AllyCount = b.m_MaxAlly;
        b.m_RescueCount = b.m_MaxRescue;
        m_battle.frames(25);  // the drop-ins
        for (CUnit* unit : m_battle.units(TEAM_A)) unit->RescueUnit();

        // The enemies: a full field of soldiers, the wave's boss and its
        // guards, a pack of dogs.
        b.m_EnemySpawnOn = true;
        for (int i = 0; i < b.m_MaxEnemy * times; ++i) scene->CreateEnemy(CCountFunc::SPAWN_SOLDIER);
        b.m_EnemyCount = b.m_MaxEnemy;
        b.m_BossKillCount = b.m_BossKillNeed;
        b.m_BossAlive = true;
        scene->CreateEnemy(CCountFunc::SPAWN_BOSS);
        const int guards = b.m_BossGuardLeft;
        for (int n = 0; n < guards * times; ++n) scene->CreateGuard();
        b.m_BossGuardLeft = 0;
        b.m_DogPack = kDogs * times;
        scene->CreateDogPack();  // counts the dogs; the next pack would be one larger
        for (CUnit* unit : m_battle.m_Units->m_UnitList) unit->m_MaxHp = unit->m_Hp = kEndless;

        // The parachutes land, the boss is shown; the battle plays on.
        m_battle.frames(170);
        while (m_battle.m_GameState != harness::BattleScenario::kPlay) m_battle.frames();
        refill();
        eng::AutoreleasePool::drain();
    }

    // Keeps the field as heavy as it was built, and counts what the frame
    // before struck and ended.
    void refill() {
        CCountFunc& b = *m_battle.m_Battle;
        b.m_DogIdleTimer = 0;
        b.m_DogBossTimer = 0;
        for (CUnit* unit : m_battle.m_Units->m_UnitList) {
            m_struck += unit->m_Hp < kEndless;
            unit->m_Hp = kEndless;
        }
        m_toppedUp += topUpShots();
        trimEffects();
        topUpEffects();
    }
    // Units struck and shots topped up since the last call.
    void takeCounts(double& struck, double& toppedUp) {
        struck += m_struck;
        toppedUp += m_toppedUp;
        m_struck = m_toppedUp = 0;
    }

    int shotsInFlight() const {
        int n = 0;
        for (CUnit* unit : m_battle.m_Units->m_UnitList)
            for (ProjectilesManager* shot : unit->m_Projectiles) n += !shot->m_Done;
        return n;
    }
    int units(int team) const { return static_cast<int>(m_battle.units(team).size()); }
    int times() const { return m_times; }
    int effects() const { return static_cast<int>(m_battle.m_Effects->m_EffectList.size()); }

    harness::BattleScenario& battle() { return m_battle; }
    harness::EngineHarness& engine() { return m_engine; }

private:
    // The battlefield of kGrownFields for this field, before the squad and
    // the enemies come: the tiles taken off, the map objects taken away as
    // the set-up takes away those under the commander, the units already
    // there (the commander and the first ally) brought onto it.
    void growField() {
        for (const GrownField& f : kGrownFields) {
            if (f.times != m_times) continue;
            d_GameBGResizeWidth = f.takenOffWidth;
            d_GameBGResizeHeight = f.takenOffHeight;
        }
        CCountFunc& b = *m_battle.m_Battle;
        for (int slot = 0; slot < CCountFunc::kObjectSlots; ++slot) b.ClearObject(slot);
        const Battlefield field = Battlefield::Current();
        const eng::Rect area = field.Playable();
        for (CUnit* unit : m_battle.m_Units->m_UnitList) {
            eng::Sprite* body = unit->m_UnitImage->m_Sprite;
            if (!area.containsPoint(body->getPosition())) body->setPosition(b.GetFindPos());
            unit->m_MapPos = field.ToMap(body->getPosition());
        }
    }

    // Shots of fighters of both sides at random units of the other side,
    // as their CShootBullet launches them; how many.
    int topUpShots() {
        std::vector<CUnit*> all = m_battle.m_Units->m_UnitList;
        std::vector<CUnit*> fighters;
        for (CUnit* unit : all)
            if (unit->m_Class != CLASS_MEDIC && !(unit->m_Team == TEAM_B && unit->m_Category == ENEMY_DOG))
                fighters.push_back(unit);  // medics heal and dogs bite
        const int inFlight = shotsInFlight();
        for (int n = inFlight; n < m_shots; ++n) {
            CUnit* shooter = fighters[m_pick() % fighters.size()];
            CUnit* target = nullptr;
            while (!target) {
                CUnit* t = all[m_pick() % all.size()];
                if (t->m_Team != shooter->m_Team) target = t;
            }
            const e_direction facing = shooter->m_Direct <= DIRECT_RIGHT ? shooter->m_Direct : shooter->m_DetourDirect;
            auto* shot = new ProjectilesManager();
            shot->CreateProjectiles(m_battle.m_Layer, shooter->m_MapPos, target->m_MapPos, shooter->m_Team,
                                    shooter->m_Class, shooter->m_Attack, facing,
                                    shooter->m_UnitImage->m_Sprite->getLocalZOrder());
            shooter->m_Projectiles.push_back(shot);
        }
        return std::max(0, m_shots - inFlight);
    }

    // Two hundred shots in flight strike far more often than a battle's
    // shooting does, and the removal takes one finished effect a frame:
    // finished effects beyond the hundred go here.
    //
    // A field k times over on the same battlefield is k times as dense, so
    // its shots strike k times as often: beyond k times the 1x field's
    // running effects, the oldest go too, so that the frame works on k
    // times the effects.
    void trimEffects() {
        CEffectManager* m = m_battle.m_Effects;
        while (m->m_EffectList.size() > static_cast<size_t>(m_effects)) {
            const size_t before = m->m_EffectList.size();
            m->DestoryCheck(m_battle.m_Layer);
            if (m->m_EffectList.size() == before) break;  // none finished
        }
        const size_t most = static_cast<size_t>(kRunningEffects * m_times);
        if (m->m_EffectList.size() <= most) return;
        const size_t excess = m->m_EffectList.size() - most;
        for (size_t i = 0; i < excess; ++i) delete m->m_EffectList[i];
        m->m_EffectList.erase(m->m_EffectList.begin(), m->m_EffectList.begin() + static_cast<long>(excess));
    }

    // A battle's usual mix of effects.
    void topUpEffects() {
        CEffectManager* m = m_battle.m_Effects;
        eng::Node* layer = m_battle.m_Layer;
        while (m->m_EffectList.size() < static_cast<size_t>(m_effects)) {
            const int k = m_made++ % 8;
            const Point p(100 + (m_made % 50) * 8, 80 + (m_made % 20) * 10);
            CEffect* e;
            switch (k) {
            case 0: case 1: case 2: e = new CDamageEffect(layer, p); break;
            case 3: case 4: e = new CDamageFont(layer, p, 12, FONT_NORMAL); break;
            case 5: e = new CHealEffect(layer, p, 1, DIRECT_DOWN, TEAM_A); break;
            case 6: e = new CHealEffect(layer, p, 2, DIRECT_LEFT, TEAM_B); break;
            default: e = new CDamageVehicle(layer, p, 2); break;
            }
            m->AddEffect(e);
        }
    }

    FreshStore m_store;
    Wave20Choices m_choices;
    harness::EngineHarness m_engine;
    harness::BattleScenario m_battle;
    int m_times;
    int m_shots;
    int m_effects;
    std::mt19937 m_pick{kSeed};
    int m_made = 0;
    int m_struck = 0;
    int m_toppedUp = 0;
};

void report(benchmark::State& state, HeaviestBattle& heavy, double shots, double effects) {
    state.counters["squad"] = heavy.units(TEAM_A);
    state.counters["enemies"] = heavy.units(TEAM_B);
    state.counters["shots"] = shots / static_cast<double>(state.iterations());
    state.counters["effects"] = effects / static_cast<double>(state.iterations());
    state.counters["play"] = heavy.battle().m_GameState == harness::BattleScenario::kPlay;
}

// The frame loop alone; the engine's frame runs between, unmeasured.
void BM_HeaviestBattleFrame(benchmark::State& state) {
    HeaviestBattle heavy;
    harness::BattleScenario& battle = heavy.battle();
    battle.m_Layer->pause();  // the loop runs here only
    double shots = 0, effects = 0;
    for (auto _ : state) {
        heavy.engine().step();
        heavy.refill();
        shots += heavy.shotsInFlight();
        effects += heavy.effects();
        const auto start = std::chrono::steady_clock::now();
        battle.frameLoop();
        const auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    }
    report(state, heavy, shots, effects);
}
BENCHMARK(BM_HeaviestBattleFrame)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The engine's whole frame: every timed action, then the frame loop.
void BM_HeaviestBattleFrameWithTheEngine(benchmark::State& state) {
    HeaviestBattle heavy;
    double shots = 0, effects = 0;
    for (auto _ : state) {
        heavy.refill();
        shots += heavy.shotsInFlight();
        effects += heavy.effects();
        const auto start = std::chrono::steady_clock::now();
        heavy.engine().step();
        const auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    }
    report(state, heavy, shots, effects);
}
BENCHMARK(BM_HeaviestBattleFrameWithTheEngine)->UseManualTime()->Unit(benchmark::kMicrosecond);

// One engine frame of the 1x field and of a larger one: apart, so that an
// instruction count (valgrind --tool=callgrind --toggle-collect=...) can
// tell them apart on a busy machine.
// (Each counts its frames, so that the compiler cannot fold the two into one.)
int g_oneTimesFrames = 0, g_scaledFrames = 0;
__attribute__((noinline)) void stepOneTimesField(HeaviestBattle& heavy) {
    ++g_oneTimesFrames;
    heavy.engine().step();
}
__attribute__((noinline)) void stepScaledField(HeaviestBattle& heavy) {
    ++g_scaledFrames;
    heavy.engine().step();
}

// What the engine's frames of a field do, on average over a run of them.
struct FrameFigures {
    double seconds = 0;
    double struck = 0;    // units struck a frame
    double toppedUp = 0;  // shots ended a frame (less the units' own)
};

// `frames` engine frames of a field `times` over.
FrameFigures measure(HeaviestBattle& heavy, int frames) {
    FrameFigures f;
    heavy.refill();
    double ignored = 0;
    heavy.takeCounts(ignored, ignored);  // the frames before are not these
    for (int i = 0; i < frames; ++i) {
        const auto start = std::chrono::steady_clock::now();
        if (heavy.times() == 1)
            stepOneTimesField(heavy);
        else
            stepScaledField(heavy);
        f.seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        heavy.refill();
        heavy.takeCounts(f.struck, f.toppedUp);
    }
    f.seconds /= frames;
    f.struck /= frames;
    f.toppedUp /= frames;
    return f;
}

// The 1x field's frames, on the battle's own battlefield or on the grown
// one, measured once per run (its battle is built, played and left before
// the larger one is built: one battle lives at a time).
FrameFigures oneTimes(bool grown) {
    static FrameFigures figures[2];
    static bool measured[2] = {false, false};
    if (!measured[grown]) {
        HeaviestBattle one(1, grown);
        measure(one, 30);  // warm
        figures[grown] = measure(one, kScaledFrames);
        measured[grown] = true;
    }
    return figures[grown];
}

// The engine's whole frame with the field `times` over, against the 1x one.
void scaledFrame(benchmark::State& state, bool grown) {
    const int times = static_cast<int>(state.range(0));
    const FrameFigures one = oneTimes(grown);
    HeaviestBattle heavy(times, grown);
    measure(heavy, 30);  // warm
    double shots = 0, effects = 0;
    FrameFigures all;
    for (auto _ : state) {
        shots += heavy.shotsInFlight();
        effects += heavy.effects();
        const FrameFigures f = measure(heavy, 1);
        state.SetIterationTime(f.seconds);
        all.seconds += f.seconds;
        all.struck += f.struck;
        all.toppedUp += f.toppedUp;
    }
    report(state, heavy, shots, effects);
    const double n = static_cast<double>(state.iterations());
    state.counters["vs_1x"] = all.seconds / n / one.seconds;
    state.counters["struck"] = all.struck / n;
    state.counters["struck_vs_1x"] = all.struck / n / one.struck;
    state.counters["topped_up"] = all.toppedUp / n;
    state.counters["topped_up_vs_1x"] = all.toppedUp / n / one.toppedUp;
}

// On a battlefield k times the 1x field's: the figure.
void BM_ScaledBattleFrame(benchmark::State& state) { scaledFrame(state, true); }
// On the battle's own battlefield, k times as dense.
void BM_DenserBattleFrame(benchmark::State& state) { scaledFrame(state, false); }
// Each 2, 4 and 8 times over, over kScaledFrames frames.
void scaledRuns(benchmark::internal::Benchmark* b) {
    b->Arg(2)->Arg(4)->Arg(8)->ArgName("times")->Iterations(kScaledFrames)->UseManualTime()->Unit(
        benchmark::kMicrosecond);
}
BENCHMARK(BM_ScaledBattleFrame)->Apply(scaledRuns);
BENCHMARK(BM_DenserBattleFrame)->Apply(scaledRuns);

}  // namespace
