#include "game/scenes/title/InappPending.h"

#include <thread>

#include "engine/platform/KeyValueStore.h"
#include "game/data/DataManager.h"

std::atomic<int> InappPending::m_Reported[kPacks] = {};

namespace {

std::atomic<std::thread::id> g_EngineThread{std::thread::id()};

}  // namespace

int InappPending::PackBucks(int pack) {
    switch (pack) {
        case 1: return 10;
        case 2: return 200;
        case 3: return 1000;
        default: return 0;
    }
}

std::string InappPending::StoredKey(int pack) { return "pendingBucksPack" + std::to_string(pack); }

void InappPending::Report(int pack) {
    if (pack < 1 || pack > kPacks) return;
    m_Reported[pack - 1].fetch_add(1);
    if (OnEngineThread()) Persist();
}

void InappPending::SetEngineThread() { g_EngineThread.store(std::this_thread::get_id()); }

bool InappPending::OnEngineThread() { return g_EngineThread.load() == std::this_thread::get_id(); }

void InappPending::Persist() {
    eng::KeyValueStore& store = eng::KeyValueStore::shared();
    for (int pack = 1; pack <= kPacks; ++pack) {
        const int n = m_Reported[pack - 1].exchange(0);
        if (n <= 0) continue;
        const std::string key = StoredKey(pack);
        store.setInt(key, store.getInt(key) + n);
        store.flush();
    }
}

bool InappPending::Credit() {
    eng::KeyValueStore& store = eng::KeyValueStore::shared();
    DataManager* data = DataManager::get_instance();
    bool credited = false;
    for (int pack = 1; pack <= kPacks; ++pack) {
        const std::string key = StoredKey(pack);
        const int n = store.getInt(key);
        if (n <= 0) continue;
        // Unflushed: CSave's flush commits the clear together with the bucks.
        store.setInt(key, 0);
        data->CSave(data->CLoad() + n * PackBucks(pack));
        credited = true;
    }
    return credited;
}
