// Wave values and the spawn decisions of allies, captives, enemy soldiers,
// bosses, guards and dog packs.
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "game/app/AppGlobals.h"
#include "game/battle/director/CountFunc.h"
#include "game/data/DataManager.h"

void CCountFunc::SetWaveValues(int wave) {
    m_MaxEnemy = wave / 2 + 3;
    m_BossKillNeed = wave + 4;
    m_EnemyInterval = 1000 / (wave + 5) + 60;
    m_BossGuardLeft = wave / 3 + 2;
}

void CCountFunc::WaveInfoSetting(int wave) {
    SetWaveValues(wave);
    m_AllyInterval = m_AllyTotal * 30 + 180;
    for (int i = 0; i < 8; ++i) m_RescueFlag[i] = m_DataManager->CLVLoad(i) != 0 ? 1 : 0;
    // The player's own commander is never offered for rescue. A selection
    // outside 1-8 names no flag, and none is written.
    if (m_WhoSelect >= 1 && m_WhoSelect <= 8)
        m_RescueFlag[m_WhoSelect - 1] = 0;
    else
        eng::logDebug("WaveInfoSetting: commander selection %d is out of range", m_WhoSelect);
}

void CCountFunc::WaveUp() {
    m_BossKillCount = 0;
    ++m_Wave;
    // Guards of the old boss not yet on the field are dropped with it.
    SetWaveValues(m_Wave);
    m_WaveUp = true;
}

int CCountFunc::allyCreate() {
    if (m_MaxAlly > m_AllyCount || m_MaxRescue > m_RescueCount)
        ++m_AllyTimer;
    else
        m_AllyTimer = 0;
    if (m_AllyTimer < m_AllyInterval) return SPAWN_NOTHING;

    if (eng::rand() % 100 <= 19) {
        // Rescue: the first class still on offer from a random start; only
        // classes 1-6 are ever offered.
        const int a = eng::rand() % 6;
        int found = -1;
        for (int i = a; i <= a + 5; ++i) {
            if (m_RescueFlag[i % 6] == 1) {
                found = i % 6;
                break;
            }
        }
        if (found < 0) return SPAWN_NOTHING;  // the timer keeps its value: the next frame decides again
        m_RescueFlag[found] = 0;
        if (m_MaxRescue > m_RescueCount) {
            m_AllyTimer = 0;
            ++m_RescueCount;
            return found + SPAWN_RESCUE_FIRST;
        }
        // No room for a rescue: a soldier, if there is room for one (the class stays taken).
    }

    if (m_MaxAlly > m_AllyCount) {
        m_AllyTimer = 0;
        ++m_AllyCount;
        ++m_AllyTotal;
        m_AllyInterval = m_AllyTotal * 30 + 180;
        return SPAWN_SOLDIER;
    }
    return SPAWN_NOTHING;
}

int CCountFunc::EnemyCreate() {
    ++m_EnemyTimer;
    if (m_EnemyCount == 0) {
        // An empty field gets its next soldier after 60 frames, whatever the interval.
        if (m_EnemyTimer >= 60) {
            m_EnemyTimer = 0;
            ++m_EnemyCount;
            return SPAWN_SOLDIER;
        }
    } else if (m_EnemyTimer >= m_EnemyInterval) {
        m_EnemyTimer = 0;  // also when the field is full
        if (m_EnemyCount < m_MaxEnemy) {
            ++m_EnemyCount;
            return SPAWN_SOLDIER;
        }
    }
    if (m_BossKillCount == m_BossKillNeed && !m_BossAlive) {
        m_BossAlive = true;
        return SPAWN_BOSS;
    }
    return SPAWN_NOTHING;
}

int CCountFunc::EnemyBossGuardCreate() {
    if (m_BossGuardLeft != 0 && m_BossKillCount == m_BossKillNeed) {
        ++m_BossGuardTimer;
        if (m_BossGuardTimer > 30) {
            m_BossGuardTimer = 0;
            --m_BossGuardLeft;
            return 1;
        }
    }
    return 0;
}

int CCountFunc::CreateBossKind() {
    if (m_Wave % 6 == 1)
        for (int& used : m_BossKindUsed) used = 0;
    if (m_DataManager->WaveLoad() <= 3 && m_Wave == 1) {
        m_BossKindUsed[0] = 6;
        return 6;
    }
    if (m_Wave == 10) return 7;
    if (m_Wave == 20) return 8;

    // A cycle of six waves records at most six classes, but a second boss in
    // one wave finds every entry taken and would draw for ever: such a
    // cycle starts anew.
    bool anyFree = false;
    for (int used : m_BossKindUsed) anyFree = anyFree || used == 0;
    if (!anyFree) {
        eng::logDebug("CreateBossKind: every class of the cycle is taken at wave %d; the cycle starts anew", m_Wave);
        for (int& used : m_BossKindUsed) used = 0;
    }

    for (int draw = 0; draw < kMaxSearchDraws; ++draw) {
        const int c = eng::rand() % 6 + 1;
        for (int& used : m_BossKindUsed) {
            if (used == c) break;  // taken: draw again
            if (used == 0) {
                used = c;
                return c;
            }
        }
    }
    // Past the bound: the lowest class not taken, in the first free entry.
    for (int c = 1; c <= 6; ++c) {
        bool taken = false;
        int* freeEntry = nullptr;
        for (int& used : m_BossKindUsed) {
            if (used == c) taken = true;
            if (used == 0 && !freeEntry) freeEntry = &used;
        }
        if (!taken && freeEntry) {
            *freeEntry = c;
            return c;
        }
    }
    return 1;  // not reached: a free entry always leaves a class untaken
}

int CCountFunc::EnemyDogCreate() {
    ++m_DogIdleTimer;
    ++m_DogBossTimer;
    if (m_DogIdleTimer > 900) {
        m_DogIdleTimer = 0;
        return 1;
    }
    if (m_DogBossTimer > 3600) {
        m_DogBossTimer = 0;
        return 1;
    }
    return 0;
}
