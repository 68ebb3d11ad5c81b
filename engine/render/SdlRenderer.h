#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/scene/Geometry.h"
#include "engine/scene/Renderer.h"

namespace eng {

class Image;
struct RasterQuad;

// Draws the scene graph with SDL2 (sprites, TrueType labels through SDL_ttf,
// bitmap-font labels) into a window or into an offscreen image.
//
// The output is W x H pixels; it shows a design space 568 points wide and
// 568 x H / W points high, so one design point is W / 568 pixels both ways.
// Design y grows upwards, output pixel y downwards.
//
// Headless, and in a window whose renderer would draw in software anyway
// (none accelerated, or OpenGL on Mesa's llvmpipe, softpipe or swrast), our
// SoftwareRasterizer draws every frame on a small pool of threads, in a
// window straight into the window's surface in its own pixel format; a
// window with a real GPU draws through SDL's accelerated renderer. The log
// says once which way a window is drawn. Textures are copied on first use
// (into an SDL texture, or into texels for the rasterizer) kept in the
// engine texture's backend slot, and copied again when its pixels change.
// Rendered label texts are cached per label and dropped once a label has not
// been drawn for a while.
//
// While it lives the renderer measures every label's text with the real font
// (Label::setMeasurer); the measurer it replaced comes back when it goes.
// Not thread-safe: use it on the engine's thread only.
class SdlRenderer : public Renderer {
public:
    static constexpr float kDesignWidth = 568.0f;
    // Frames a label may go undrawn before its rendered text is dropped.
    static constexpr unsigned long kTextCacheFrames = 120;
    // The largest side of an offscreen image.
    static constexpr int kMaxOffscreenPx = 16384;

    // A resizable window of widthPx x heightPx pixels with an accelerated
    // renderer. When none can be had or it draws in software, our
    // SoftwareRasterizer draws each frame into the window's surface. Null,
    // with one log line, when there is no display or SDL cannot make the
    // window.
    static std::unique_ptr<SdlRenderer> createWindow(const std::string& title, int widthPx, int heightPx,
                                                     bool vsync = false);
    // Headless: frames are drawn by our SoftwareRasterizer into an image of
    // widthPx x heightPx pixels (each side at most kMaxOffscreenPx); no
    // display or video subsystem needed. Null, with one log line, when the
    // image cannot be made.
    static std::unique_ptr<SdlRenderer> createOffscreen(int widthPx, int heightPx);

    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    // Clears to black (a window first picks up its new size, if any).
    void beginFrame() override;
    // Finishes the frame; a window shows it.
    void endFrame() override;
    void drawSprite(const Sprite& sprite, const AffineTransform& world) override;
    void drawLabel(const Label& label, const AffineTransform& world) override;
    void drawBitmapFontLabel(const BitmapFontLabel& label, const AffineTransform& world) override;

    bool isWindow() const;
    // The output size in pixels (a window's drawable size, HiDPI included).
    int getPixelsWide() const;
    int getPixelsHigh() const;
    // Output pixels per design point.
    float getScale() const;
    // The design space the output shows: 568 x (568 x H / W) points.
    Size getDesignSize() const;
    // A design point to output pixels (origin top-left, y down).
    Point designToPixel(const Point& design) const;
    // Frames finished so far.
    unsigned long getFramesDrawn() const;

    // Writes the last drawn frame as a PNG file. False (logged) before the
    // first frame or when the file cannot be written.
    bool saveScreenshot(const std::string& pngPath);
    // The last drawn frame as RGBA pixels; false before the first frame.
    bool readFrame(Image& out);
    // One pixel of the last drawn frame as 0xRRGGBBAA, (0, 0) the top-left
    // corner; 0 outside the output or before the first frame. A window
    // reads its frame back for each call: meant for tests and tools.
    uint32_t pixelAt(int x, int y);

    // Rendered label texts held in the cache.
    size_t cachedTextCount() const;
    // Engine textures that hold an upload of this renderer.
    size_t uploadedTextureCount() const;

    // The installed font file that a system font name stands for, found
    // through fontconfig (FontFinder): a text with Korean or Japanese
    // letters takes a font for its language, an unknown name the font the
    // configuration puts in its place. "" when no font is found.
    static std::string systemFontFile(const std::string& fontName, const std::string& text);

    // The SDL id of the window (0 offscreen), to match window events.
    uint32_t windowId() const;

    // Whether SDL's renderer `name` with its SDL_RendererFlags `sdlFlags`
    // draws in software: SDL says so, or `glRenderer` (the GL_RENDERER of
    // its OpenGL context, "" for none) is Mesa's llvmpipe, softpipe or swrast.
    static bool isSoftwareRenderer(const std::string& name, uint32_t sdlFlags, const std::string& glRenderer);
    // Whether the SDL pixel format `pixelFormat` keeps pixels in the memory
    // order of our rasterizer's texels, R, G, B, A (or B, G, R, A with
    // `swapRedBlue`), the high byte of its 32-bit words alpha or unused.
    static bool keepsTexelOrder(uint32_t pixelFormat, bool swapRedBlue);

    // Sees every frame our rasterizer is handed, by any renderer (for tools
    // and benchmarks that replay real frames): its size as it begins, then
    // each quad in draw order.
    class FrameTap {
    public:
        virtual ~FrameTap() = default;
        virtual void frameBegins(int widthPx, int heightPx) = 0;
        virtual void quadAdded(const RasterQuad& quad) = 0;
    };
    // Not owned; null for none.
    static void setFrameTap(FrameTap* tap);

private:
    struct Impl;
    explicit SdlRenderer(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> m_impl;
};

}  // namespace eng
