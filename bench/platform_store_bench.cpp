// How fast the progress store takes the game's pattern of one write and one
// flush per stored value. Target: 10,000 int set-and-flush pairs in under
// 2 s (the 10k benchmark's time per iteration).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include "engine/platform/SqliteKeyValueStore.h"

namespace {

class TempStore {
public:
    TempStore() {
        char pattern[] = "/tmp/squad-bench-XXXXXX";
        m_dir = ::mkdtemp(pattern) ? pattern : "/tmp";
        store = eng::SqliteKeyValueStore::open(m_dir + "/progress.sqlite");
    }
    ~TempStore() {
        store.reset();
        std::error_code ignored;
        if (m_dir != "/tmp") std::filesystem::remove_all(m_dir, ignored);
    }
    std::unique_ptr<eng::SqliteKeyValueStore> store;

private:
    std::string m_dir;
};

// The keys a battle's end touches: a few dozen, written over and over.
std::string key(int i) { return "nbjnbqwyuviqbniovbchcncqyqgiotkt" + std::to_string(i % 40); }

void BM_TenThousandIntSetAndFlushPairs(benchmark::State& state) {
    TempStore temp;
    if (!temp.store) {
        state.SkipWithError("the store file cannot be opened");
        return;
    }
    for (auto _ : state) {
        for (int i = 0; i < 10000; ++i) {
            temp.store->setInt(key(i), i);
            temp.store->flush();
        }
    }
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_TenThousandIntSetAndFlushPairs)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_GetInt(benchmark::State& state) {
    TempStore temp;
    if (!temp.store) {
        state.SkipWithError("the store file cannot be opened");
        return;
    }
    for (int i = 0; i < 40; ++i) temp.store->setInt(key(i), i);
    temp.store->flush();
    int i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(temp.store->getInt(key(i++)));
}
BENCHMARK(BM_GetInt);

}  // namespace
