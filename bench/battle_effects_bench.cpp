// The effect manager's share of a battle frame with 100 effects listed:
// CEffectManager::UpdateCheck + DestoryCheck, as the battle scene calls them
// once a frame. Target: far below the 0.2 ms a frame that the battle's
// director and effects share on one core. A third case adds the engine's
// frame (the effects' actions) and the making of new effects.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/StandInAssets.h"
#include "engine/scene/AssetPaths.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Ref.h"
#include "game/battle/effects/CDamageEffect.h"
#include "game/battle/effects/CDamageFont.h"
#include "game/battle/effects/CDamageVehicle.h"
#include "game/battle/effects/CEffectManager.h"
#include "game/battle/effects/CHealEffect.h"
#include "game/scenes/battle/InGameScene.h"

using eng::Point;

namespace {

constexpr int kEffects = 100;

// The effects' frames and the number font.
std::string assetFolder() { return benchassets::folderWith("squad-bench-effects", benchassets::effectFrames()); }

// A battle layer on stage with its effect manager; the director lives from
// construction to destruction.
class EffectBattle {
public:
    EffectBattle() {
        eng::Director::destroyInstance();
        eng::AssetPaths::setRoot(assetFolder());
        eng::Director* d = eng::Director::getInstance();
        eng::Scene* scene = eng::Scene::create();
        m_layer = eng::Layer::create();
        scene->addChild(m_layer);
        d->runWithScene(scene);
        eng::AutoreleasePool::drain();
    }
    ~EffectBattle() {
        InGameScene::LeaveBattle(nullptr);
        eng::Director::destroyInstance();
        eng::AutoreleasePool::drain();
    }

    CEffectManager* manager() const { return CEffectManager::get_instance(); }
    eng::Layer* layer() const { return m_layer; }

    // One effect of a battle's usual mix: sparks and numbers most, then heals
    // and air-strike impacts.
    void addEffect() {
        const int k = m_made++ % 8;
        const Point p(100 + (m_made % 50) * 8, 80 + (m_made % 20) * 10);
        CEffect* e;
        switch (k) {
        case 0: case 1: case 2: e = new CDamageEffect(m_layer, p); break;
        case 3: case 4: e = new CDamageFont(m_layer, p, 12, FONT_NORMAL); break;
        case 5: e = new CHealEffect(m_layer, p, 1, DIRECT_DOWN, TEAM_A); break;
        case 6: e = new CHealEffect(m_layer, p, 2, DIRECT_LEFT, TEAM_B); break;
        default: e = new CDamageVehicle(m_layer, p, m_made % 2 ? 1 : 2); break;
        }
        manager()->AddEffect(e);
    }
    int made() const { return m_made; }
    void fill() {
        while (manager()->m_EffectList.size() < static_cast<size_t>(kEffects)) addEffect();
        eng::AutoreleasePool::drain();
    }

private:
    eng::Layer* m_layer = nullptr;
    int m_made = 0;
};

// 100 effects still running: both checks walk the whole list, nothing is due.
void BM_ChecksWithHundredRunningEffects(benchmark::State& state) {
    EffectBattle battle;
    battle.fill();
    CEffectManager* m = battle.manager();
    for (auto _ : state) {
        m->UpdateCheck();
        m->DestoryCheck(battle.layer());
    }
    state.counters["effects"] = kEffects;
}
BENCHMARK(BM_ChecksWithHundredRunningEffects)->Unit(benchmark::kMicrosecond);

// 100 effects that all ended together: each frame's checks delete one.
void BM_ChecksReapingHundredFinishedEffects(benchmark::State& state) {
    EffectBattle battle;
    CEffectManager* m = battle.manager();
    eng::Director* d = eng::Director::getInstance();
    auto refill = [&] {
        battle.fill();
        for (int f = 0; f < 50; ++f) d->stepFrame();  // longer than the longest effect
    };
    refill();
    for (auto _ : state) {
        if (m->m_EffectList.empty()) {
            state.PauseTiming();
            refill();
            state.ResumeTiming();
        }
        m->UpdateCheck();
        m->DestoryCheck(battle.layer());
    }
    state.counters["effects"] = kEffects;
    state.counters["reaped/call"] = double(battle.made() - int(m->m_EffectList.size())) / double(state.iterations());
}
BENCHMARK(BM_ChecksReapingHundredFinishedEffects)->Unit(benchmark::kMicrosecond);

// A whole frame for the effects: the engine's frame (their actions and the
// clean-up), the two checks, and a new effect for each one reaped, so that
// 100 stay listed.
void BM_FrameWithHundredEffects(benchmark::State& state) {
    EffectBattle battle;
    battle.fill();
    CEffectManager* m = battle.manager();
    eng::Director* d = eng::Director::getInstance();
    for (auto _ : state) {
        d->stepFrame();
        m->UpdateCheck();
        m->DestoryCheck(battle.layer());
        battle.fill();
    }
    state.counters["effects"] = kEffects;
    // One a frame once the first effects have ended.
    state.counters["reaped/frame"] = double(battle.made() - kEffects) / double(state.iterations());
}
BENCHMARK(BM_FrameWithHundredEffects)->Unit(benchmark::kMicrosecond);

}  // namespace
