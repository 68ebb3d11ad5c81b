// The battle director's and the effect manager's share of a battle frame in
// the busiest sky: all three air strikes under way, six clouds and 100
// effects listed. Target: under 0.2 ms a frame on one core.
//
// Measured per frame: the director's calls of normal play (ally decision,
// land animation, weather, air strikes and the two warning arrows, enemy,
// dog and guard decisions) and the effect manager's UpdateCheck and
// DestoryCheck. The engine's own frame (the actions of arrows, bomb and
// effects) runs between the measured parts in the first case and is
// measured with them in the second.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

#include "bench/StandInAssets.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/platform/Random.h"
#include "engine/scene/AssetPaths.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Texture.h"
#include "game/app/AppGlobals.h"
#include "game/app/DeviceWH.h"
#include "game/battle/director/CountFunc.h"
#include "game/battle/effects/CDamageEffect.h"
#include "game/battle/effects/CDamageFont.h"
#include "game/battle/effects/CDamageVehicle.h"
#include "game/battle/effects/CEffectManager.h"
#include "game/battle/effects/CHealEffect.h"
#include "game/battle/units/UnitTypes.h"
#include "game/data/DataManager.h"
#include "game/scenes/battle/InGameScene.h"
#include "game/ui/ImageDraw.h"
#include "game/ui/ImageLoading.h"

using eng::Point;

namespace {

constexpr int kEffects = 100;

// The strikes', the weather's and the effects' images.
std::string assetFolder() {
    std::vector<std::string> names = {"attack01_01.png",    "attack02_01.png",    "attack03_01.png",
                                      "attack03_02.png",    "alert_attack01.png", "alert_attack02.png",
                                      "alert_attack03.png", "bullet_attack02.png"};
    benchassets::addNumbered(names, "weather_cloud%02d.png", 1, 4);
    const std::vector<std::string> effects = benchassets::effectFrames();
    names.insert(names.end(), effects.begin(), effects.end());
    return benchassets::folderWith("squad-bench-director", names);
}

// A battle at wave 20 on a layer on stage, with cloud weather, the three
// strikes launched and 100 effects listed.
class BusySky {
public:
    BusySky() {
        eng::KeyValueStore::setShared(nullptr);
        eng::Director::destroyInstance();
        eng::AssetPaths::setRoot(assetFolder());
        eng::Director* d = eng::Director::getInstance();
        eng::Scene* scene = eng::Scene::create();
        m_layer = eng::Layer::create();
        scene->addChild(m_layer);
        d->runWithScene(scene);

        ImageLoading* cache = ImageLoading::get_instance();
        for (int n = 0; n < 2; ++n) {
            eng::Texture* t = d->getTextureCache()->addImage(n == 0 ? "attack03_01.png" : "attack03_02.png");
            t->retain();
            cache->m_Texture[TextureSlot::kVehicle + n] = t;
        }

        m_WaveSelect = 20;
        d_GameBGResizeWidth = 0;
        d_GameBGResizeHeight = 0;
        isSound = 1;
        for (int k = 0; k < 8; ++k) DataManager::get_instance()->CLVSave(k, 10);
        // A seed whose roll gives clouds.
        for (long seed = 1;; ++seed) {
            CCountFunc::release_instance();
            m_layer->removeAllChildren();
            m_battle = CCountFunc::get_instance();
            m_battle->CreateObject(Point(), m_layer, 0, 0);
            eng::srand(seed);
            m_battle->CreateWeather();
            if (m_battle->m_WeatherKind == WEATHER_CLOUD) break;
        }
        m_battle->m_EnemySpawnOn = true;
        keepStrikesUnderWay();
        fill();
        eng::AutoreleasePool::drain();
    }

    ~BusySky() {
        InGameScene::LeaveBattle(nullptr);
        ImageLoading* cache = ImageLoading::get_instance();
        for (int n = 0; n < 2; ++n) {
            cache->m_Texture[TextureSlot::kVehicle + n]->release();
            cache->m_Texture[TextureSlot::kVehicle + n] = nullptr;
        }
        eng::Director::destroyInstance();
        eng::AutoreleasePool::drain();
        eng::KeyValueStore::setShared(nullptr);
    }

    // Launches, in the next director step, every strike that has left.
    void keepStrikesUnderWay() {
        bool due = false;
        int* timers[3] = {&m_battle->m_TankTimer, &m_battle->m_PlaneTimer, &m_battle->m_BomberTimer};
        const int above[3] = {4200, 8880, 17760};
        for (int i = 0; i < 3; ++i) {
            if (m_battle->m_Vehicle[i].m_VehicleImage) continue;
            *timers[i] = above[i];
            due = true;
        }
        if (due) m_battle->Createvehicle();
    }

    // Tops the list up to 100 effects of a battle's usual mix.
    void fill() {
        CEffectManager* m = CEffectManager::get_instance();
        while (m->m_EffectList.size() < static_cast<size_t>(kEffects)) {
            const int k = m_made++ % 8;
            const Point p(100 + (m_made % 50) * 8, 80 + (m_made % 20) * 10);
            CEffect* e;
            switch (k) {
            case 0: case 1: case 2: e = new CDamageEffect(m_layer, p); break;
            case 3: case 4: e = new CDamageFont(m_layer, p, 12, FONT_NORMAL); break;
            case 5: e = new CHealEffect(m_layer, p, 1, DIRECT_DOWN, TEAM_A); break;
            case 6: e = new CHealEffect(m_layer, p, 2, DIRECT_LEFT, TEAM_B); break;
            default: e = new CDamageVehicle(m_layer, p, 2); break;
            }
            m->AddEffect(e);
        }
    }

    // The measured part of a frame.
    void directorAndEffects() {
        CCountFunc* b = m_battle;
        benchmark::DoNotOptimize(b->allyCreate());
        b->updateLandAnimation();
        b->UpdateWeather();
        b->Createvehicle();
        const Point wh = DeviceWH::WH();
        const Point unit(wh.x / 2, wh.y / 2);
        for (int i : {VEHICLE_GROUND, VEHICLE_PLANE})
            if (b->m_Vehicle[i].m_AlertImage) b->vehiclePosArrow(unit, Point(512, 384), i);
        benchmark::DoNotOptimize(b->EnemyCreate());
        benchmark::DoNotOptimize(b->EnemyDogCreate());
        benchmark::DoNotOptimize(b->EnemyBossGuardCreate());
        CEffectManager* m = CEffectManager::get_instance();
        m->UpdateCheck();
        m->DestoryCheck(m_layer);
    }

    // Whatever keeps the sky busy: strikes relaunched, effects topped up.
    void refill() {
        keepStrikesUnderWay();
        fill();
        m_battle->m_EnemyCount = 0;  // no units are made here
    }

    int strikesUnderWay() const {
        int n = 0;
        for (const auto& v : m_battle->m_Vehicle) n += v.m_VehicleImage != nullptr;
        return n;
    }

private:
    eng::Layer* m_layer = nullptr;
    CCountFunc* m_battle = nullptr;
    int m_made = 0;
};

// The director's and the effect manager's calls alone; the engine's frame
// runs between them, unmeasured.
void BM_DirectorAndEffectsInABusySky(benchmark::State& state) {
    BusySky sky;
    eng::Director* d = eng::Director::getInstance();
    int strikes = 0;
    for (auto _ : state) {
        d->stepFrame();
        const auto start = std::chrono::steady_clock::now();
        sky.directorAndEffects();
        const auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        strikes += sky.strikesUnderWay();
        sky.refill();
    }
    state.counters["effects"] = kEffects;
    state.counters["clouds"] = CCountFunc::kWeatherSlots;
    state.counters["strikes/frame"] = double(strikes) / double(state.iterations());
}
BENCHMARK(BM_DirectorAndEffectsInABusySky)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The same with the engine's frame measured too: an upper bound of the
// battle's share of a frame in this sky.
void BM_FrameInABusySky(benchmark::State& state) {
    BusySky sky;
    eng::Director* d = eng::Director::getInstance();
    for (auto _ : state) {
        d->stepFrame();
        sky.directorAndEffects();
        sky.refill();
    }
    state.counters["effects"] = kEffects;
}
BENCHMARK(BM_FrameInABusySky)->Unit(benchmark::kMicrosecond);

}  // namespace
