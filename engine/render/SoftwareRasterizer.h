#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "engine/scene/Color.h"
#include "engine/scene/Geometry.h"
#include "engine/scene/Texture.h"

namespace eng {

// Texels the rasterizer samples: a copy of RGBA8 pixels (rows from the top)
// framed by a border one texel wide that repeats the edge texels, so that
// samples just off the image need no clamping; and, for each row, the span
// of texels that are not fully transparent, so that spans over empty
// margins are skipped whole. Never changes once made.
class RasterTexture {
public:
    // Copies widthPx x heightPx pixels of 4 bytes (R, G, B, A), rows from the
    // top; with `swapRedBlue` the texels hold B, G, R, A (for a frame kept in
    // that order: every channel blends alike, so such a frame comes out the
    // same but for the order of red and blue).
    RasterTexture(int widthPx, int heightPx, const uint8_t* rgba, bool swapRedBlue = false);

    int getPixelsWide() const { return m_width; }
    int getPixelsHigh() const { return m_height; }
    // Row y of the texels, each one R, G, B, A in memory order; y and the
    // index into the row may also be -1 or one past the last (the border).
    const uint32_t* row(int y) const {
        return m_texels.data() + static_cast<ptrdiff_t>(y + 1) * (m_width + 2) + 1;
    }
    // The first and last texel of row y whose alpha is not 0; first > last
    // when the whole row is transparent.
    int firstInk(int y) const { return m_ink[static_cast<size_t>(y)].first; }
    int lastInk(int y) const { return m_ink[static_cast<size_t>(y)].last; }
    // Every texel fully opaque.
    bool isOpaque() const { return m_opaque; }

private:
    struct Ink {
        int first, last;
    };
    int m_width;
    int m_height;
    bool m_opaque = false;
    std::vector<uint32_t> m_texels;
    std::vector<Ink> m_ink;
};

// One textured quad of a frame's draw list: the image of the texel
// rectangle `source` under `texelToPixel`.
struct RasterQuad {
    // Shared with whoever made it; the draw list holds it until the frame is drawn.
    std::shared_ptr<const RasterTexture> texture;
    // Texel coordinates (origin the image's top-left corner, y down) to
    // frame pixels (origin the top-left corner, y down). Any affine map:
    // turned, mirrored, scaled unevenly.
    AffineTransform texelToPixel;
    // The texels shown; what lies off the image is transparent.
    Rect source;
    Sampling sampling = Sampling::Linear;
    // Multiplies every texel: r, g, b tint it, a is the opacity.
    Color4B color;
};

// Draws textured quads into an RGBA8 frame, in software, on a small pool of
// threads.
//
// A frame is collected first (beginFrame, then addQuad in draw order) and
// drawn by finishFrame: the frame is cut into bands of rows, and the pool's
// threads take bands one by one, each band walking the whole draw list in
// order, so quads blend in exactly the order they were added. Every pixel
// comes out the same whatever the number of threads.
//
// A pixel belongs to a quad when its centre lies inside it; a centre right
// on an edge belongs to the quad on the edge's right or, for a level edge,
// below it (top-left rule), so quads that share an edge neither leave a gap
// nor draw a pixel twice. Texels blend straight (not premultiplied) over
// the frame: out = src x a + dst x (1 - a), alpha a + dst alpha x (1 - a).
// Nearest sampling takes the texel under the pixel centre; linear blends the
// four nearest texel centres, clamped to the image's edge.
//
// A quad that covers the whole frame with opaque texels hides everything
// drawn before it: the frame is then neither cleared nor drawn below it.
//
// Quads with a corner more than kMaxReachPx across or down from the frame's
// origin, or not finite, are dropped. Use it from one thread at a time.
class SoftwareRasterizer {
public:
    static constexpr int kMaxThreads = 8;
    // Rows a band holds: the unit of work a thread takes.
    static constexpr int kBandRows = 16;
    // How far from the frame a corner may lie (either way, either axis).
    static constexpr float kMaxReachPx = 2.0e6f;

    // min(hardware threads, kMaxThreads), at least 1; the environment
    // variable SQUAD_RENDER_THREADS (1 .. kMaxThreads) sets it instead, for
    // checking that every thread count draws the same frames.
    static int defaultThreadCount();

    // A rasterizer drawing with `threads` threads: the caller of finishFrame
    // and threads - 1 workers that live as long as it does (clamped to
    // 1 .. kMaxThreads). The frame starts 0 x 0.
    explicit SoftwareRasterizer(int threads = defaultThreadCount());
    ~SoftwareRasterizer();
    SoftwareRasterizer(const SoftwareRasterizer&) = delete;
    SoftwareRasterizer& operator=(const SoftwareRasterizer&) = delete;

    // A frame of widthPx x heightPx pixels of its own, transparent black;
    // empties the draw list.
    void resize(int widthPx, int heightPx);
    // Frames of widthPx x heightPx pixels drawn straight into `pixels`, rows
    // stridePx pixels apart (at least widthPx), as they are: the caller's
    // memory (a window's surface), which must stay valid while frames are
    // drawn into it or read. Empties the draw list.
    void drawInto(uint32_t* pixels, int widthPx, int heightPx, int stridePx);
    // Starts a frame that is cleared to `clear` when drawn; empties the draw list.
    void beginFrame(const Color4B& clear);
    // Appends a quad to the draw list. Quads that cannot show a pixel (no
    // texture, opacity 0, off the frame or the image, no area) are dropped.
    void addQuad(const RasterQuad& quad);
    // Draws the frame: the clear of beginFrame (if any), then the draw list,
    // which it empties. Without beginFrame it draws over the last frame.
    void finishFrame();

    int getPixelsWide() const { return m_width; }
    int getPixelsHigh() const { return m_height; }
    int getThreadCount() const;
    // Quads waiting in the draw list.
    size_t queuedQuadCount() const;

    // The frame as RGBA bytes (in the order of its textures' texels), rows
    // from the top, 4 x getStride() bytes apart.
    const uint8_t* pixels() const { return reinterpret_cast<const uint8_t*>(m_target); }
    // Pixels from the start of one row to the start of the next.
    int getStride() const { return m_stride; }
    // One pixel as 0xRRGGBBAA, (0, 0) the top-left corner; 0 outside the frame.
    uint32_t pixelAt(int x, int y) const;

    // A quad of the draw list, set up for drawing (the .cpp knows its parts).
    struct Prepared;

private:
    struct Pool;
    void drawBand(int band, std::vector<uint64_t>& scratch);

    int m_width = 0;
    int m_height = 0;
    std::vector<uint32_t> m_frame;  // its own frame, unless drawing into another's
    uint32_t* m_target = nullptr;   // the frame drawn into
    int m_stride = 0;
    // The first quad drawn: the last that covers the whole frame opaquely (0: none).
    size_t m_firstDrawn = 0;
    bool m_firstCovers = false;
    bool m_clearPending = false;
    uint32_t m_clear = 0;
    std::vector<Prepared> m_quads;
    // The rows each quad of m_quads reaches, first and last, for the bands' quick look.
    std::vector<std::pair<int, int>> m_rows;
    // Keeps every texture of the draw list alive until it is drawn.
    std::vector<std::shared_ptr<const RasterTexture>> m_keep;
    std::vector<std::vector<uint64_t>> m_scratch;  // one per thread
    std::unique_ptr<Pool> m_pool;
};

}  // namespace eng
