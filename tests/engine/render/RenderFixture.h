/*
 * Draws scenes without a display and turns the finished pixels into values a test can assert on.
 * The fixture owns an offscreen renderer and lends it to the director for the length of one test,
 * so a test fills `scene`, calls h.step() and then reads the frame. Reading goes by design point
 * through at(), or by region through ink(), which works in frame pixels with row 0 at the top.
 * Colours are packed as 0xRRGGBBAA throughout, and writeImage() unpacks them in the same order for
 * image files.
 */
#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/render/SdlRenderer.h"
#include "engine/scene/AssetPaths.h"
#include "engine/scene/Image.h"
#include "engine/scene/Layer.h"
#include "tests/support/EngineHarness.h"

namespace rendertest {

constexpr uint32_t RED = 0xFF0000FF;
constexpr uint32_t GREEN = 0x00FF00FF;
constexpr uint32_t BLUE = 0x0000FFFF;
constexpr uint32_t WHITE = 0xFFFFFFFF;
constexpr uint32_t BLACK = 0x000000FF;

inline std::string hex(uint32_t rgba) {
    char text[16];
    std::snprintf(text, sizeof text, "%08x", rgba);
    return text;
}

// Channel 0 is red and 3 is alpha: for i = 1 the shift is 16, so 0x00FF00FF gives 0xFF.
inline int channel(uint32_t rgba, int i) { return static_cast<int>((rgba >> (24 - 8 * i)) & 0xFF); }

// Every channel of `actual` within `tolerance` of `expected`.
inline ::testing::AssertionResult near(uint32_t actual, uint32_t expected, int tolerance) {
    for (int i = 0; i < 4; ++i)
        if (std::abs(channel(actual, i) - channel(expected, i)) > tolerance)
            return ::testing::AssertionFailure() << hex(actual) << " is not within " << tolerance << " of "
                                                 << hex(expected);
    return ::testing::AssertionSuccess();
}

// Pixel rows and columns that are not black, within a region of the frame.
struct Ink {
    // The bounds are inclusive and start inverted, so the first pixel found replaces all four.
    // Check any() before using them: an empty Ink still gives a large midX().
    int minX = 1 << 30, minY = 1 << 30, maxX = -1, maxY = -1;
    long count = 0;
    bool any() const { return count > 0; }
    float midX() const { return (minX + maxX) / 2.0f; }
    float midY() const { return (minY + maxY) / 2.0f; }
};

// A headless engine at 1136 x 640 pixels (two pixels a design point) whose
// director draws every stepped frame into an offscreen image.
class RenderFixture : public ::testing::Test {
protected:
    harness::EngineHarness h;
    std::unique_ptr<eng::SdlRenderer> renderer;
    eng::Scene* scene = nullptr;

    void SetUp() override {
        renderer = eng::SdlRenderer::createOffscreen(1136, 640);
        ASSERT_NE(renderer, nullptr);
        h.director()->setRenderer(renderer.get());
        scene = eng::Scene::create();
        h.runScene(scene);
    }
    // The director was given a plain pointer, so it must let go before the `renderer` member is
    // destroyed, which happens after TearDown().
    void TearDown() override { h.director()->setRenderer(nullptr); }

    // The pixel under a design point.
    uint32_t at(float x, float y) const {
        const eng::Point p = renderer->designToPixel(eng::Point(x, y));
        // The floor keeps a point just outside the left or top edge at pixel -1, where a bare cast
        // would round it to 0.
        return renderer->pixelAt(static_cast<int>(std::floor(p.x)), static_cast<int>(std::floor(p.y)));
    }

    Ink ink(int x0 = 0, int y0 = 0, int x1 = 1 << 30, int y1 = 1 << 30) const {
        Ink found;
        // x1 and y1 are exclusive, and the huge defaults are cut down to the frame here.
        x1 = std::min(x1, renderer->getPixelsWide());
        y1 = std::min(y1, renderer->getPixelsHigh());
        for (int y = std::max(y0, 0); y < y1; ++y)
            for (int x = std::max(x0, 0); x < x1; ++x) {
                // Alpha is masked off, since the black background is opaque and would otherwise
                // count as ink.
                if ((renderer->pixelAt(x, y) & 0xFFFFFF00u) == 0) continue;
                found.minX = std::min(found.minX, x);
                found.maxX = std::max(found.maxX, x);
                found.minY = std::min(found.minY, y);
                found.maxY = std::max(found.maxY, y);
                ++found.count;
            }
        return found;
    }

    // An image file under the asset root, coloured pixel by pixel.
    std::string writeImage(const std::string& name, int w, int hgt, const std::function<uint32_t(int, int)>& color) {
        std::vector<uint8_t> rgba(static_cast<size_t>(w) * hgt * 4);
        for (int y = 0; y < hgt; ++y)
            for (int x = 0; x < w; ++x) {
                const uint32_t c = color(x, y);
                uint8_t* p = &rgba[(static_cast<size_t>(y) * w + x) * 4];
                p[0] = c >> 24;
                p[1] = (c >> 16) & 0xFF;
                p[2] = (c >> 8) & 0xFF;
                p[3] = c & 0xFF;
            }
        eng::Image image;
        image.initWithRgba(w, hgt, std::move(rgba));
        // The empty file supplies the full path, which saveToPng() then writes over.
        const std::string path = h.writeFile(name, "");
        image.saveToPng(path);
        return path;
    }

    // A copy of the installed DejaVu Sans under the asset root.
    std::string copyFont(const std::string& name) {
        const std::string installed = eng::SdlRenderer::systemFontFile("Marker Felt", "");
        h.writeFile(name, "");
        std::error_code ec;
        std::filesystem::copy_file(installed, h.assetRoot() + "/" + name,
                                   std::filesystem::copy_options::overwrite_existing, ec);
        return name;
    }
};

}  // namespace rendertest
