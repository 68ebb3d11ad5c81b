// Loading every battle texture (1,108 slots) the way a battle start does:
// the whole unit art, vehicle, marks, object frames and badges, decoded
// from PNG files. Target: under 1 s headless.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/scene/AssetPaths.h"
#include "engine/scene/Director.h"
#include "engine/scene/Image.h"
#include "game/ui/ImageLoading.h"

namespace fs = std::filesystem;

namespace {

// The generated pack when it exists, else a folder of stand-in 32 x 40 images.
std::string assetFolder() {
    const std::string pack = std::string(SQUAD_BINARY_DIR) + "/assets";
    if (fs::exists(pack + "/AA1_1_wait0.png")) return pack;
    const std::string tmp = (fs::temp_directory_path() / "squad-bench-textures").string();
    fs::create_directories(tmp);
    std::vector<uint8_t> pixels(32 * 40 * 4, 200);
    eng::Image image;
    image.initWithRgba(32, 40, pixels);
    eng::AssetPaths::setRoot(tmp);
    ImageLoading* cache = ImageLoading::get_instance();
    cache->InGameSceneTexLoad();  // learn the names from the slots
    for (int s = TextureSlot::kBattleFirst; s < TextureSlot::kCount; ++s) {
        image.saveToPng(tmp + "/" + cache->m_Texture[s]->getSourceName());
        cache->m_Texture[s]->release();
        cache->m_Texture[s] = nullptr;
    }
    return tmp;
}

void BM_InGameSceneTexLoad(benchmark::State& state) {
    eng::AssetPaths::setRoot(assetFolder());
    ImageLoading* cache = ImageLoading::get_instance();
    for (auto _ : state) {
        cache->InGameSceneTexLoad();
        state.PauseTiming();
        for (int s = TextureSlot::kBattleFirst; s < TextureSlot::kCount; ++s) {
            if (cache->m_Texture[s]) cache->m_Texture[s]->release();
            cache->m_Texture[s] = nullptr;
        }
        state.ResumeTiming();
    }
}
BENCHMARK(BM_InGameSceneTexLoad)->Unit(benchmark::kMillisecond);

}  // namespace
