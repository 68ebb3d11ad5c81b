#include "tests/game/battle/director/BattleDriver.h"

#include "engine/platform/Random.h"
#include "game/battle/director/CountFunc.h"

namespace director_test {

namespace {
constexpr int kDirectDown = 1;
}

void BattleDriver::order(int team, int kind, int direct, eng::Point pos) {
    orders.push_back({frame, team, kind, direct, pos});
}

void BattleDriver::allyDecision() {
    CCountFunc& b = *m_battle;
    b.m_CreateResult = b.allyCreate();
    if (b.m_CreateResult == CCountFunc::SPAWN_SOLDIER) {
        const eng::Point pos = b.GetFindPos();
        const int kind = eng::rand() % 6 + 11;
        order(0, kind, kDirectDown, pos);
    } else if (b.m_CreateResult >= CCountFunc::SPAWN_RESCUE_FIRST) {
        order(0, b.m_CreateResult - 1, kDirectDown, b.GetFindPos());
    }
}

void BattleDriver::playFrame() {
    CCountFunc& b = *m_battle;
    ++frame;
    ++b.m_PlayFrame;
    allyDecision();
    b.updateLandAnimation();
    b.UpdateWeather();
    if (b.m_WeatherKind == WEATHER_WIND && b.m_WindTimer <= 0)
        for (int j = 0; j < 4; ++j) b.SetWindWeather(j);
    b.Createvehicle();
    if (b.m_EnemySpawnOn) {
        b.m_CreateResult = b.EnemyCreate();
        if (b.m_CreateResult == CCountFunc::SPAWN_SOLDIER) {
            const int direct = eng::rand() % 4 + 1;
            const eng::Point pos = b.GetFindPos();
            const int kind = eng::rand() % 6 + 11;
            order(1, kind, direct, pos);
        } else if (b.m_CreateResult == CCountFunc::SPAWN_BOSS) {
            b.m_BossDirect = eng::rand() % 4 + 1;
            b.m_BossPos = b.GetFindPos();
            order(1, b.CreateBossKind(), b.m_BossDirect, b.m_BossPos);
        }
        if (b.EnemyDogCreate() == 1) {
            for (int n = 0; n < b.m_DogPack; ++n) {
                const int direct = eng::rand() % 4 + 1;
                const eng::Point pos = b.GetFindPos();
                const int kind = eng::rand() % 2 + 37;
                order(1, kind, direct, pos);
                ++b.m_DogCount;
            }
            ++b.m_DogPack;
        }
        if (b.m_DogCount != 0) ++dogAIFrame;
    }
    if (b.m_BossAlive) {
        if (b.EnemyBossGuardCreate() == 1) {
            const eng::Point pos = b.GetFindGuardPos();
            order(1, eng::rand() % 6 + 21, b.m_BossDirect, pos);
        }
        ++bossAIFrame;
    } else {
        b.m_DogBossTimer = 0;
    }
    b.m_WaveUp = false;  // the wave-up banner and level-ups are the scene's
}

void BattleDriver::continueBattle() {
    m_battle->m_PlayFrame = 0;
    m_battle->m_AllyTimer = 0;
    for (int i = 0; i < 3; ++i) {
        m_battle->m_AllyTimer = 100000;
        allyDecision();
    }
}

void BattleDriver::killSoldier(bool dog) {
    CCountFunc& b = *m_battle;
    if (b.m_BossKillCount < b.m_BossKillNeed) ++b.m_BossKillCount;
    if (!dog) --b.m_EnemyCount;
    b.m_DogIdleTimer = 0;
}

void BattleDriver::killBoss() {
    CCountFunc& b = *m_battle;
    b.m_BossKillCount = 0;
    ++b.m_Wave;
    b.m_MaxEnemy = b.m_Wave / 2 + 3;
    b.m_BossKillNeed = b.m_Wave + 4;
    b.m_EnemyInterval = 1000 / (b.m_Wave + 5) + 60;
    b.m_BossGuardLeft = b.m_Wave / 3 + 2;
    b.m_WaveUp = true;
    b.m_BossAlive = false;
    b.m_DogIdleTimer = 0;
}

std::vector<UnitOrder> BattleDriver::ordersOf(int team, int category) const {
    std::vector<UnitOrder> out;
    for (const UnitOrder& o : orders)
        if (o.team == team && o.kind / 10 == category) out.push_back(o);
    return out;
}

}  // namespace director_test
