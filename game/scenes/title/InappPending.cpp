#include "game/scenes/title/InappPending.h"

#include <mutex>

#include "engine/platform/KeyValueStore.h"
#include "engine/platform/Log.h"
#include "game/data/DataManager.h"

namespace {

// Held by a report from its read of the count to its commit, and by the
// credit from its reads to its commit, so that neither overwrites the other.
std::mutex& PendingMutex() {
    static std::mutex m;
    return m;
}

// A stored count as the game can have stored it.
int StoredCount(int pack) {
    const int n = eng::KeyValueStore::shared().getInt(InappPending::StoredKey(pack));
    if (n >= 0 && n <= InappPending::kMaxPending) return n;
    const int held = n < 0 ? 0 : InappPending::kMaxPending;
    eng::logDebug("stored purchases of bucks pack %d: %d is out of range, read as %d", pack, n, held);
    return held;
}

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
    std::lock_guard<std::mutex> lock(PendingMutex());
    eng::StoreStep::Aside aside;
    eng::StoreStep step;
    const int n = StoredCount(pack);
    if (n >= kMaxPending) {
        eng::logDebug("bucks pack %d: %d purchases already wait to be credited; this one is not counted", pack, n);
        return;
    }
    eng::KeyValueStore& store = eng::KeyValueStore::shared();
    store.setInt(StoredKey(pack), n + 1);
    store.flush();
}

bool InappPending::Credit() {
    if (eng::StoreStep::isOpen()) return false;
    std::lock_guard<std::mutex> lock(PendingMutex());
    eng::StoreStep step;
    eng::KeyValueStore& store = eng::KeyValueStore::shared();
    DataManager* data = DataManager::get_instance();
    bool credited = false;
    for (int pack = 1; pack <= kPacks; ++pack) {
        const int n = StoredCount(pack);
        if (n <= 0) continue;
        store.setInt(StoredKey(pack), 0);
        data->CSave(data->CLoad() + n * PackBucks(pack));
        credited = true;
    }
    return credited;
}
