// One frame of 2,000 small sprites (32 x 40 points, every tenth turned)
// drawn by the renderer's software path (our rasterizer, on its own thread
// pool) into a 1136 x 640 offscreen image, the headless output of the game.
// Target: under 8 ms a frame, wall-clock time. The same frame at 568 x 320
// pixels (one pixel a point, a quarter of the pixels to fill) is measured
// beside it for comparison, and the bare rasterizer with 1 to 8 threads.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/render/SdlRenderer.h"
#include "engine/render/SoftwareRasterizer.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "engine/scene/Image.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/Texture.h"

namespace {

// Times the same crowd of sprites by two routes. One builds a scene and sends it through the
// offscreen renderer, the other hands ready-made quads straight to the rasterizer, so the gap
// between them shows what the scene and renderer add. Both take their picture from makeUnitTexture
// and reseed drand48 with the same value, which makes the layout repeat from run to run. Set-up
// stays outside the timed loops.
constexpr int kSprites = 2000;
constexpr int kWidth = 32;
constexpr int kHeight = 40;

// A unit-like picture: an opaque body with a transparent margin and a
// half-transparent shadow row.
eng::Texture* makeUnitTexture(eng::Sampling sampling) {
    // The caller gets a texture it must release once.
    std::vector<uint8_t> rgba(static_cast<size_t>(kWidth) * kHeight * 4, 0);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            uint8_t* p = &rgba[(static_cast<size_t>(y) * kWidth + x) * 4];
            // The body covers x 4 to 27 and y 2 to 35, the shadow x 6 to 25 in the bottom four
            // rows, so blending meets opaque, half-transparent and empty texels.
            const bool body = x >= 4 && x < kWidth - 4 && y >= 2 && y < kHeight - 4;
            const bool shadow = y >= kHeight - 4 && x >= 6 && x < kWidth - 6;
            // The ramps stay within a byte: red ends at 60 + 31 * 5 = 215, green at 80 + 39 * 3 =
            // 197.
            p[0] = static_cast<uint8_t>(60 + x * 5);
            p[1] = static_cast<uint8_t>(80 + y * 3);
            p[2] = 120;
            p[3] = body ? 255 : shadow ? 96 : 0;
        }
    eng::Image image;
    image.initWithRgba(kWidth, kHeight, std::move(rgba));
    eng::Texture* t = eng::Texture::createEmpty();
    t->initWithImage(image);
    if (sampling == eng::Sampling::Nearest) t->setAliasTexParameters();
    else t->setAntiAliasTexParameters();
    return t;
}

void drawSprites(benchmark::State& state, eng::Sampling sampling) {
    const int width = static_cast<int>(state.range(0));
    // Multiplying first keeps the integer division exact: 568 * 640 / 1136 is 320, whereas 640 /
    // 1136 alone would be 0.
    const int height = width * 640 / 1136;
    eng::Director* director = eng::Director::getInstance();
    eng::GLView* view =
        eng::GLView::createWithRect("bench", eng::Rect(0, 0, static_cast<float>(width), static_cast<float>(height)));
    view->setDesignResolutionSize(568, 320, eng::ResolutionPolicy::FixedWidth);
    director->setOpenGLView(view);
    std::unique_ptr<eng::SdlRenderer> renderer = eng::SdlRenderer::createOffscreen(width, height);
    if (!renderer) {
        state.SkipWithError("no offscreen renderer");
        return;
    }
    eng::Scene* scene = eng::Scene::create();
    // Holds the scene until the release after the loop, since it is never handed to the director.
    scene->retain();
    eng::Texture* texture = makeUnitTexture(sampling);
    srand48(7);
    for (int i = 0; i < kSprites; ++i) {
        eng::Sprite* s = eng::Sprite::createWithTexture(texture);
        const double x = drand48() * 568.0;
        const double y = drand48() * 320.0;
        s->setPosition(static_cast<float>(x), static_cast<float>(y));
        // The extra number is drawn only for every tenth sprite, so BM_RasterizerThreads must draw
        // in this same order to get matching positions.
        if (i % 10 == 0) s->setRotation(static_cast<float>(drand48() * 360.0));
        scene->addChild(s);
    }
    texture->release();
    renderer->drawScene(*scene);  // uploads the texture
    for (auto _ : state) {
        renderer->drawScene(*scene);
        benchmark::DoNotOptimize(renderer->getFramesDrawn());
    }
    state.counters["sprites"] = kSprites;
    scene->release();
    renderer.reset();
    eng::Director::destroyInstance();
    // Drops what the pool still holds, so the next run does not start with this one's objects.
    eng::AutoreleasePool::drain();
}

// The same frame handed straight to the rasterizer with 1 .. 8 threads.
void BM_RasterizerThreads(benchmark::State& state) {
    const int threads = static_cast<int>(state.range(0));
    const eng::Sampling sampling = state.range(1) ? eng::Sampling::Linear : eng::Sampling::Nearest;
    eng::SoftwareRasterizer raster(threads);
    raster.resize(1136, 640);
    eng::Texture* texture = makeUnitTexture(sampling);
    auto texels = std::make_shared<eng::RasterTexture>(kWidth, kHeight, texture->getPixels().data());
    texture->release();
    std::vector<eng::RasterQuad> quads;
    srand48(7);
    for (int i = 0; i < kSprites; ++i) {
        const double x = drand48() * 1136.0;
        const double y = drand48() * 640.0;
        const float turn = i % 10 == 0 ? static_cast<float>(drand48() * 360.0) : 0.0f;
        eng::RasterQuad q;
        q.texture = texels;
        // The rightmost step applies first: centre the picture on the origin, double it, turn it,
        // then move it into place. Unturned at (100, 100), texel corner (0, 0) goes to (-16, -20),
        // then (-32, -40), then (68, 60).
        q.texelToPixel = eng::AffineTransform::translation(static_cast<float>(x), static_cast<float>(y)) *
                         eng::AffineTransform::rotationClockwise(turn) * eng::AffineTransform::scaling(2, 2) *
                         eng::AffineTransform::translation(-kWidth / 2.0f, -kHeight / 2.0f);
        q.source = eng::Rect(0, 0, kWidth, kHeight);
        q.sampling = sampling;
        quads.push_back(q);
    }
    for (auto _ : state) {
        raster.beginFrame(eng::Color4B(0, 0, 0, 255));
        for (const eng::RasterQuad& q : quads) raster.addQuad(q);
        raster.finishFrame();
        benchmark::DoNotOptimize(raster.pixels());
    }
    // Reports the count the rasterizer gives, not the one asked for.
    state.counters["threads"] = raster.getThreadCount();
}

void BM_SoftwareFrameNearest(benchmark::State& state) { drawSprites(state, eng::Sampling::Nearest); }
void BM_SoftwareFrameLinear(benchmark::State& state) { drawSprites(state, eng::Sampling::Linear); }

}  // namespace

// Real time is needed because work done on pool threads would not show in the main thread's CPU
// time.
BENCHMARK(BM_SoftwareFrameNearest)->Arg(1136)->Arg(568)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SoftwareFrameLinear)->Arg(1136)->Arg(568)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RasterizerThreads)
    ->ArgsProduct({{1, 2, 4, 8}, {0, 1}})
    ->ArgNames({"threads", "linear"})
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
