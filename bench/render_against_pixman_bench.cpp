// Our rasterizer against pixman on real battle frames, one thread each.
//
// The frames are those the game itself draws: the desktop program plays the
// main road's script (tests/game/main_road.txt) headless with the generated
// pack, and every quad our rasterizer is handed for the chosen battle frames
// is kept. Each frame is then drawn again and again: by our rasterizer with
// one thread, and by pixman (a8r8g8b8, bilinear filter, OVER, each quad's
// colour and opacity as a solid component-alpha mask), in turn, so a busy
// machine slows both alike. The counter vs_pixman is our time over pixman's.
// Target: at most 1.0. With filter:1 pixman samples as each quad does
// (nearest for the game's pixel art), a harder yardstick.
//
// pixman is only the yardstick here: the game never uses it.
#include <benchmark/benchmark.h>
#include <pixman.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "desktop/DesktopApp.h"
#include "desktop/Options.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/platform/SqliteKeyValueStore.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/SoftwareRasterizer.h"
#include "game/app/DesktopEntryPoints.h"
#include "game/data/DataManager.h"

namespace {

namespace fs = std::filesystem;

// Frames of the main road: the squad in the field, the commander's death and
// the result window over the battle.
const unsigned long kFrames[] = {1010, 8190, 8407};

struct Frame {
    int width = 0, height = 0;
    std::vector<eng::RasterQuad> quads;
};

// Keeps the quads of the frames the program draws.
class Recorder : public eng::SdlRenderer::FrameTap {
public:
    void frameBegins(int w, int h) override {
        m_frames.emplace_back();
        m_frames.back().width = w;
        m_frames.back().height = h;
    }
    void quadAdded(const eng::RasterQuad& q) override {
        if (!m_frames.empty()) m_frames.back().quads.push_back(q);
    }
    std::vector<Frame> m_frames;
};

// The frames, recorded once per run.
const std::vector<Frame>& battleFrames() {
    static const std::vector<Frame> frames = [] {
        const fs::path dir = fs::temp_directory_path() / "squad-pixman-bench";
        std::error_code ec;
        fs::remove_all(dir, ec);
        fs::create_directories(dir);
        std::vector<std::string> args = {"--headless", "--seed", "7", "--data-dir", (dir / "data").string(),
                                         "--script", std::string(SQUAD_SOURCE_DIR) + "/tests/game/main_road.txt",
                                         "--frames", std::to_string(kFrames[2])};
        for (unsigned long f : kFrames) {
            args.push_back("--screenshot");
            args.push_back(std::to_string(f) + ":" + (dir / (std::to_string(f) + ".png")).string());
        }
        // A returning player, as the main road's test makes one: the
        // tutorial is finished.
        fs::create_directories(dir / "data");
        eng::KeyValueStore::setShared(eng::SqliteKeyValueStore::open((dir / "data" / "progress.sqlite").string()));
        DataManager::get_instance()->TutoSave(1);
        eng::KeyValueStore::setShared(nullptr);
        eng::Options options;
        std::string error;
        Recorder recorder;
        if (eng::Options::parse(args, std::string(SQUAD_BINARY_DIR) + "/assets", options, error)) {
            eng::SdlRenderer::setFrameTap(&recorder);
            eng::DesktopApp(options, DesktopEntryPoints()).run();
            eng::SdlRenderer::setFrameTap(nullptr);
        }
        fs::remove_all(dir, ec);
        return recorder.m_frames;
    }();
    return frames;
}

// pixman's copy of a texture: premultiplied a8r8g8b8.
struct PixmanTexture {
    std::vector<uint32_t> bits;
    int width = 0, height = 0;
};

class PixmanFrame {
public:
    PixmanFrame(const Frame& f, bool quadsFilter)
        : m_frame(f), m_quadsFilter(quadsFilter), m_bits(static_cast<size_t>(f.width) * f.height) {
        m_dest = pixman_image_create_bits(PIXMAN_a8r8g8b8, f.width, f.height, m_bits.data(), f.width * 4);
        for (const eng::RasterQuad& q : f.quads) texture(*q.texture);
    }
    ~PixmanFrame() {
        pixman_image_unref(m_dest);
    }
    PixmanFrame(const PixmanFrame&) = delete;
    PixmanFrame& operator=(const PixmanFrame&) = delete;

    void draw() {
        std::fill(m_bits.begin(), m_bits.end(), 0xFF000000u);
        for (const eng::RasterQuad& q : m_frame.quads) drawQuad(q);
    }

private:
    const PixmanTexture& texture(const eng::RasterTexture& t) {
        auto it = m_textures.find(&t);
        if (it != m_textures.end()) return it->second;
        PixmanTexture& p = m_textures[&t];
        p.width = t.getPixelsWide();
        p.height = t.getPixelsHigh();
        p.bits.resize(static_cast<size_t>(p.width) * p.height);
        for (int y = 0; y < p.height; ++y)
            for (int x = 0; x < p.width; ++x) {
                const uint32_t c = t.row(y)[x];  // R, G, B, A in memory
                const uint32_t a = c >> 24, r = c & 0xFF, g = (c >> 8) & 0xFF, b = (c >> 16) & 0xFF;
                p.bits[static_cast<size_t>(y) * p.width + x] =
                    (a << 24) | ((r * a / 255) << 16) | ((g * a / 255) << 8) | (b * a / 255);
            }
        return p;
    }

    void drawQuad(const eng::RasterQuad& q) {
        const PixmanTexture& t = texture(*q.texture);
        // The source rectangle's part on the image, as a view of its own.
        const int x0 = std::max(0, static_cast<int>(q.source.getMinX()));
        const int y0 = std::max(0, static_cast<int>(q.source.getMinY()));
        const int x1 = std::min(t.width, static_cast<int>(std::ceil(q.source.getMaxX())));
        const int y1 = std::min(t.height, static_cast<int>(std::ceil(q.source.getMaxY())));
        if (x1 <= x0 || y1 <= y0) return;
        pixman_image_t* src = pixman_image_create_bits(
            PIXMAN_a8r8g8b8, x1 - x0, y1 - y0,
            const_cast<uint32_t*>(t.bits.data() + static_cast<size_t>(y0) * t.width + x0), t.width * 4);
        // Pixels back to the view's texels.
        const eng::AffineTransform m = q.texelToPixel * eng::AffineTransform::translation(float(x0), float(y0));
        pixman_f_transform f;
        pixman_f_transform_init_identity(&f);
        f.m[0][0] = m.a;
        f.m[0][1] = m.c;
        f.m[0][2] = m.tx;
        f.m[1][0] = m.b;
        f.m[1][1] = m.d;
        f.m[1][2] = m.ty;
        pixman_f_transform inv;
        if (!pixman_f_transform_invert(&inv, &f)) {
            pixman_image_unref(src);
            return;
        }
        pixman_transform fixed;
        pixman_transform_from_pixman_f_transform(&fixed, &inv);
        pixman_image_set_transform(src, &fixed);
        const bool nearest = m_quadsFilter && q.sampling == eng::Sampling::Nearest;
        pixman_image_set_filter(src, nearest ? PIXMAN_FILTER_NEAREST : PIXMAN_FILTER_BILINEAR, nullptr, 0);
        // Where it lands in the frame.
        const double cx[4] = {double(x0), double(x1), double(x1), double(x0)};
        const double cy[4] = {double(y0), double(y0), double(y1), double(y1)};
        double minX = 1e9, minY = 1e9, maxX = -1e9, maxY = -1e9;
        for (int k = 0; k < 4; ++k) {
            const eng::AffineTransform& p = q.texelToPixel;
            const double x = p.a * cx[k] + p.c * cy[k] + p.tx, y = p.b * cx[k] + p.d * cy[k] + p.ty;
            minX = std::min(minX, x), maxX = std::max(maxX, x), minY = std::min(minY, y), maxY = std::max(maxY, y);
        }
        const int dx0 = std::max(0, static_cast<int>(std::floor(minX)));
        const int dy0 = std::max(0, static_cast<int>(std::floor(minY)));
        const int dx1 = std::min(m_frame.width, static_cast<int>(std::ceil(maxX)));
        const int dy1 = std::min(m_frame.height, static_cast<int>(std::ceil(maxY)));
        pixman_image_t* mask = nullptr;
        const eng::Color4B& c = q.color;
        if (c.r != 255 || c.g != 255 || c.b != 255 || c.a != 255) {
            const pixman_color_t colour = {static_cast<uint16_t>(c.r * c.a / 255 * 257),
                                           static_cast<uint16_t>(c.g * c.a / 255 * 257),
                                           static_cast<uint16_t>(c.b * c.a / 255 * 257),
                                           static_cast<uint16_t>(c.a * 257)};
            mask = pixman_image_create_solid_fill(&colour);
            pixman_image_set_component_alpha(mask, 1);
        }
        if (dx1 > dx0 && dy1 > dy0)
            pixman_image_composite32(PIXMAN_OP_OVER, src, mask, m_dest, dx0, dy0, 0, 0, dx0, dy0, dx1 - dx0, dy1 - dy0);
        if (mask) pixman_image_unref(mask);
        pixman_image_unref(src);
    }

    const Frame& m_frame;
    bool m_quadsFilter;
    std::vector<uint32_t> m_bits;
    pixman_image_t* m_dest = nullptr;
    std::map<const eng::RasterTexture*, PixmanTexture> m_textures;
};

void BM_RealBattleFrameAgainstPixman(benchmark::State& state) {
    const std::vector<Frame>& frames = battleFrames();
    const size_t which = static_cast<size_t>(state.range(0));
    if (which >= frames.size()) {
        state.SkipWithError("the battle frames could not be recorded");
        return;
    }
    const Frame& frame = frames[which];
    eng::SoftwareRasterizer ours(1);
    ours.resize(frame.width, frame.height);
    PixmanFrame pixman(frame, state.range(1) != 0);
    double oursTotal = 0, pixmanTotal = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        ours.beginFrame(eng::Color4B(0, 0, 0, 255));
        for (const eng::RasterQuad& q : frame.quads) ours.addQuad(q);
        ours.finishFrame();
        benchmark::DoNotOptimize(ours.pixels());
        auto mid = std::chrono::steady_clock::now();
        pixman.draw();
        auto end = std::chrono::steady_clock::now();
        oursTotal += std::chrono::duration<double>(mid - start).count();
        pixmanTotal += std::chrono::duration<double>(end - mid).count();
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["quads"] = static_cast<double>(frame.quads.size());
    state.counters["ours_ms"] = oursTotal / n * 1e3;
    state.counters["pixman_ms"] = pixmanTotal / n * 1e3;
    state.counters["vs_pixman"] = pixmanTotal > 0 ? oursTotal / pixmanTotal : 0;
}
BENCHMARK(BM_RealBattleFrameAgainstPixman)
    ->ArgsProduct({{0, 1, 2}, {0, 1}})
    ->ArgNames({"frame", "filter"})
    ->Unit(benchmark::kMillisecond);

}  // namespace
