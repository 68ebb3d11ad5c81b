#include "engine/render/SdlRenderer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/platform/Log.h"
#include "engine/render/FontFinder.h"
#include "engine/render/SoftwareRasterizer.h"
#include "engine/scene/AssetPaths.h"
#include "engine/scene/BitmapFont.h"
#include "engine/scene/Image.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/Texture.h"

namespace eng {

namespace {

struct UploadRegistry;

// One engine texture's copy on one renderer, kept in Texture::backendData().
// It frees its SDL texture with the engine texture, unless the renderer went
// first (SDL freed it then, with the renderer).
struct TextureUpload {
    std::weak_ptr<UploadRegistry> registry;
    SDL_Texture* texture = nullptr;                 // drawn by SDL
    std::shared_ptr<const RasterTexture> texels;  // drawn by our rasterizer
    int width = 0;
    int height = 0;
    unsigned version = 0;
    bool current = false;  // `texture` holds the pixels of `version`
    bool failed = false;   // uploading `version` failed (logged once)
    ~TextureUpload();
};

// The uploads a renderer made that are still alive. Its lifetime marks the
// renderer's: uploads check it before they touch their SDL texture.
struct UploadRegistry {
    std::unordered_set<const TextureUpload*> uploads;
};

TextureUpload::~TextureUpload() {
    if (std::shared_ptr<UploadRegistry> r = registry.lock()) {
        r->uploads.erase(this);
        if (texture) SDL_DestroyTexture(texture);
    }
}

uint8_t mul255(unsigned a, unsigned b) { return static_cast<uint8_t>((a * b + 127) / 255); }

// Node colour times the label text colour; alpha from the opacity.
SDL_Color vertexColor(const Node& node, const Color4B& tint = Color4B()) {
    const Color3B& c = node.getColor();
    return SDL_Color{mul255(c.r, tint.r), mul255(c.g, tint.g), mul255(c.b, tint.b), mul255(node.getOpacity(), tint.a)};
}

Color4B toColor4B(SDL_Color c) { return Color4B(c.r, c.g, c.b, c.a); }

// Texel coordinates of `source` (origin top-left, y down) to the content
// space in which the whole rectangle spans `source.size` with its
// bottom-left corner at `origin`; flips mirror it within its own span.
AffineTransform texelToContent(const Rect& source, const Point& origin, bool flipX, bool flipY) {
    AffineTransform t;
    t.a = flipX ? -1.0f : 1.0f;
    t.tx = flipX ? origin.x + source.origin.x + source.size.width : origin.x - source.origin.x;
    t.d = flipY ? 1.0f : -1.0f;
    t.ty = flipY ? origin.y - source.origin.y : origin.y + source.origin.y + source.size.height;
    return t;
}

// Appends the part of `source` (texels, origin top-left) that lies on a
// texW x texH texture as two triangles. The whole rectangle spans
// `source.size` in content space with its bottom-left corner at `origin`;
// what lies off the texture is left out (drawn transparent). Flips mirror
// the rectangle within its own span. False when nothing of it is on the
// texture.
bool appendQuad(std::vector<SDL_Vertex>& vertices, std::vector<int>& indices, const AffineTransform& toPixels,
                const Rect& source, const Point& origin, bool flipX, bool flipY, int texW, int texH,
                SDL_Color color) {
    const float x0 = std::max(source.getMinX(), 0.0f);
    const float y0 = std::max(source.getMinY(), 0.0f);
    const float x1 = std::min(source.getMaxX(), static_cast<float>(texW));
    const float y1 = std::min(source.getMaxY(), static_cast<float>(texH));
    if (!(x1 > x0 && y1 > y0)) return false;
    const float w = source.size.width;
    const float h = source.size.height;
    const float tx[4] = {x0, x1, x1, x0};
    const float ty[4] = {y0, y0, y1, y1};
    const int base = static_cast<int>(vertices.size());
    for (int k = 0; k < 4; ++k) {
        const float cx = flipX ? source.origin.x + w - tx[k] : tx[k] - source.origin.x;
        const float cy = flipY ? ty[k] - source.origin.y : source.origin.y + h - ty[k];
        const Point p = toPixels.apply(Point(origin.x + cx, origin.y + cy));
        SDL_Vertex v;
        v.position = SDL_FPoint{p.x, p.y};
        v.color = color;
        v.tex_coord = SDL_FPoint{tx[k] / static_cast<float>(texW), ty[k] / static_cast<float>(texH)};
        vertices.push_back(v);
    }
    for (int i : {0, 1, 2, 0, 2, 3}) indices.push_back(base + i);
    return true;
}

// The GL_RENDERER of the current GL context of SDL's renderer `name` (one
// of its OpenGL renderers); "" for any other.
std::string glRendererOf(const std::string& name) {
    if (name.compare(0, 6, "opengl") != 0) return "";
    using GetString = const unsigned char* (*)(unsigned int);
    const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned kGlRenderer = 0x1F01;
    const unsigned char* text = getString ? getString(kGlRenderer) : nullptr;
    return text ? reinterpret_cast<const char*>(text) : "";
}

SDL_ScaleMode scaleMode(Sampling s) { return s == Sampling::Nearest ? SDL_ScaleModeNearest : SDL_ScaleModeLinear; }

int wrappedAlign(TextHAlignment a) {
    switch (a) {
        case TextHAlignment::Center: return TTF_WRAPPED_ALIGN_CENTER;
        case TextHAlignment::Right: return TTF_WRAPPED_ALIGN_RIGHT;
        case TextHAlignment::Left: break;
    }
    return TTF_WRAPPED_ALIGN_LEFT;
}

// The lines of a text, "\n" separated (a text ending in "\n" has an empty
// last line).
std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text[i] == '\n') {
            lines.push_back(text.substr(start, i - start));
            start = i + 1;
        }
    }
    return lines;
}

// The measurers of the renderers alive, oldest first, and the measurer
// that was there before the first: renderers may go in any order, and the
// label measurer never points at one that is gone.
std::vector<TextMeasurer*> g_measuring;
TextMeasurer* g_measurerBefore = nullptr;

SdlRenderer::FrameTap* g_frameTap = nullptr;

}  // namespace

struct SdlRenderer::Impl {
    // Label sizes from the font the label is drawn with.
    class Measurer : public TextMeasurer {
    public:
        explicit Measurer(Impl& impl) : m_impl(impl) {}
        Size measure(const Label& label) override { return m_impl.measure(label); }

    private:
        Impl& m_impl;
    };

    struct TextEntry {
        unsigned version = 0;
        std::string text;
        std::string font;
        int pixelSize = 0;
        TextHAlignment align = TextHAlignment::Left;
        // The rendered text, for SDL or for our rasterizer; neither: the
        // text renders to nothing.
        SDL_Texture* texture = nullptr;
        std::shared_ptr<const RasterTexture> texels;
        int width = 0;
        int height = 0;
        unsigned long lastFrame = 0;
        bool drawable() const { return texture || texels; }
    };

    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;  // a window's; none offscreen
    SDL_Texture* frame = nullptr;      // an accelerated window's frame, kept for read-back
    // Draws every frame in software: offscreen, and in a window that has
    // no accelerated renderer (its frame then goes up through `stream`).
    std::unique_ptr<SoftwareRasterizer> raster;
    RasterQuad quad;  // the one addQuad hands over
    SDL_Texture* stream = nullptr;
    // A window drawn by our rasterizer into its own surface (not owned: the
    // window's), straight when the surface keeps pixels as 32-bit words with
    // alpha (or nothing) in the high byte, else through one converting copy.
    bool useSurface = false;
    SDL_Surface* surface = nullptr;
    void* surfacePixels = nullptr;
    bool drawsIntoSurface = false;
    // Texels and colours kept as B, G, R, A for a surface that keeps them so.
    bool swapRedBlue = false;
    bool videoStarted = false;
    bool ttfStarted = false;
    int width = 0;
    int height = 0;
    float scale = 1.0f;
    unsigned long frames = 0;

    std::shared_ptr<UploadRegistry> registry = std::make_shared<UploadRegistry>();
    std::vector<uint8_t> scratch;
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    std::unordered_map<std::string, TTF_Font*> fonts;  // "path\npixels"; null: cannot be opened
    std::unordered_map<const Label*, TextEntry> texts;
    std::unordered_set<std::string> reported;
    Measurer measurer{*this};
    bool measurerInstalled = false;

    ~Impl() {
        if (measurerInstalled) uninstallMeasurer();
        for (auto& t : texts)
            if (t.second.texture) SDL_DestroyTexture(t.second.texture);
        texts.clear();
        for (auto& f : fonts)
            if (f.second) TTF_CloseFont(f.second);
        fonts.clear();
        if (ttfStarted) TTF_Quit();
        // Uploads still held by engine textures see that the renderer is gone;
        // SDL frees their textures with the renderer.
        registry.reset();
        if (frame) SDL_DestroyTexture(frame);
        if (stream) SDL_DestroyTexture(stream);
        if (renderer) SDL_DestroyRenderer(renderer);
        if (window) SDL_DestroyWindow(window);
        if (videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    // Writes `what` to the debug log the first time it is reported.
    void reportOnce(const std::string& what) {
        if (reported.insert(what).second) logDebug("SdlRenderer: %s", what.c_str());
    }

    void finishSetup() {
        if (renderer) SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
        if (TTF_Init() == 0) {
            ttfStarted = true;
            installMeasurer();
        } else {
            reportOnce(std::string("no text drawing, SDL_ttf failed: ") + SDL_GetError());
        }
        updateOutputSize();
    }

    void installMeasurer() {
        if (g_measuring.empty()) g_measurerBefore = Label::getMeasurer();
        g_measuring.push_back(&measurer);
        Label::setMeasurer(&measurer);
        measurerInstalled = true;
    }

    // Hands measuring back to the newest renderer still alive, or to the
    // measurer there was before any. A measurer installed by someone else
    // meanwhile stays.
    void uninstallMeasurer() {
        g_measuring.erase(std::remove(g_measuring.begin(), g_measuring.end(), &measurer), g_measuring.end());
        if (Label::getMeasurer() != &measurer) return;
        Label::setMeasurer(g_measuring.empty() ? g_measurerBefore : g_measuring.back());
    }

    // The window's surface as it is now (a new one after a resize), drawn
    // into by the rasterizer; false when there is none.
    bool updateSurface() {
        SDL_Surface* s = SDL_GetWindowSurface(window);
        if (!s) {
            reportOnce(std::string("no window surface to draw in: ") + SDL_GetError());
            return false;
        }
        if (s == surface && s->pixels == surfacePixels && s->w == width && s->h == height) return true;
        surface = s;
        surfacePixels = s->pixels;
        width = s->w;
        height = s->h;
        drawsIntoSurface = SdlRenderer::keepsTexelOrder(s->format->format, swapRedBlue) && s->pitch % 4 == 0 &&
                           !SDL_MUSTLOCK(s);
        if (drawsIntoSurface)
            raster->drawInto(static_cast<uint32_t*>(s->pixels), width, height, s->pitch / 4);
        else
            raster->resize(width, height);
        return true;
    }

    void updateOutputSize() {
        if (window && useSurface) {
            updateSurface();
            scale = static_cast<float>(width) / kDesignWidth;
            return;
        }
        if (window) {
            int w = 0, h = 0;
            if (SDL_GetRendererOutputSize(renderer, &w, &h) == 0 && w > 0 && h > 0 && (w != width || h != height)) {
                width = w;
                height = h;
                if (frame) SDL_DestroyTexture(frame);
                frame = nullptr;
                if (stream) SDL_DestroyTexture(stream);
                stream = nullptr;
            }
            if (raster) {
                if (!stream) {
                    stream = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, width,
                                               height);
                    if (stream) SDL_SetTextureBlendMode(stream, SDL_BLENDMODE_NONE);
                    else reportOnce(std::string("no texture to show the frame in: ") + SDL_GetError());
                }
            } else if (!frame && SDL_RenderTargetSupported(renderer)) {
                frame = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
                if (!frame) reportOnce(std::string("no frame texture, screenshots off: ") + SDL_GetError());
            }
        }
        if (raster && (raster->getPixelsWide() != width || raster->getPixelsHigh() != height))
            raster->resize(width, height);
        scale = static_cast<float>(width) / kDesignWidth;
    }

    AffineTransform toPixels(const AffineTransform& world) const {
        AffineTransform screen;
        screen.a = scale;
        screen.d = -scale;
        screen.ty = static_cast<float>(height);
        return screen * world;
    }

    // This renderer's copy of an engine texture (made on first use, and
    // again when its pixels change); null when it cannot be had.
    TextureUpload* uploadSlot(Texture& t) {
        if (t.isEmpty()) return nullptr;
        std::shared_ptr<void>& slot = t.backendData();
        auto* up = static_cast<TextureUpload*>(slot.get());
        if (!up || !registry->uploads.count(up)) {
            // First use here (or the upload of another renderer): a new copy.
            auto made = std::make_shared<TextureUpload>();
            made->registry = registry;
            registry->uploads.insert(made.get());
            slot = made;
            up = made.get();
        }
        return up;
    }

    // The texels of an engine texture for the rasterizer (null when there
    // are none); valid until the texture's pixels change.
    const std::shared_ptr<const RasterTexture>& texels(Texture& t) {
        static const std::shared_ptr<const RasterTexture> none;
        TextureUpload* up = uploadSlot(t);
        if (!up) return none;
        const unsigned version = t.getVersion();
        if (up->version == version && (up->texels || up->failed)) return up->texels;
        up->version = version;
        up->failed = false;
        up->texels.reset();
        const int w = t.getPixelsWide();
        const int h = t.getPixelsHigh();
        if (t.getPixels().size() < static_cast<size_t>(w) * h * 4) {
            up->failed = true;
            logDebug("SdlRenderer: \"%s\" holds too few pixels", t.getSourceName().c_str());
            return up->texels;
        }
        up->texels = std::make_shared<RasterTexture>(w, h, t.getPixels().data(), swapRedBlue);
        return up->texels;
    }

    SDL_Texture* upload(Texture& t) {
        TextureUpload* up = uploadSlot(t);
        if (!up) return nullptr;
        const unsigned version = t.getVersion();
        if (up->version == version && (up->current || up->failed)) return up->current ? up->texture : nullptr;
        up->version = version;
        up->current = false;
        up->failed = false;
        const int w = t.getPixelsWide();
        const int h = t.getPixelsHigh();
        if (up->texture && (up->width != w || up->height != h)) {
            SDL_DestroyTexture(up->texture);
            up->texture = nullptr;
        }
        const std::string name = t.getSourceName().empty() ? "(image)" : t.getSourceName();
        if (!up->texture) {
            up->texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
            if (!up->texture) {
                up->failed = true;
                logDebug("SdlRenderer: cannot upload \"%s\" (%d x %d): %s", name.c_str(), w, h, SDL_GetError());
                return nullptr;
            }
            SDL_SetTextureBlendMode(up->texture, SDL_BLENDMODE_BLEND);
            up->width = w;
            up->height = h;
        }
        const int pitch = w * 4;
        scratch.resize(static_cast<size_t>(pitch) * h);
        if (t.getPixels().size() < scratch.size() ||
            SDL_ConvertPixels(w, h, SDL_PIXELFORMAT_RGBA32, t.getPixels().data(), pitch, SDL_PIXELFORMAT_ARGB8888,
                              scratch.data(), pitch) != 0 ||
            SDL_UpdateTexture(up->texture, nullptr, scratch.data(), pitch) != 0) {
            up->failed = true;
            logDebug("SdlRenderer: cannot upload \"%s\": %s", name.c_str(), SDL_GetError());
            return nullptr;
        }
        up->current = true;
        return up->texture;
    }

    // Draws the collected quads with `texture`, unless all of them lie off
    // the output.
    void submit(SDL_Texture* texture, Sampling sampling) {
        if (vertices.empty()) return;
        float minX = vertices[0].position.x, maxX = minX;
        float minY = vertices[0].position.y, maxY = minY;
        for (const SDL_Vertex& v : vertices) {
            minX = std::min(minX, v.position.x);
            maxX = std::max(maxX, v.position.x);
            minY = std::min(minY, v.position.y);
            maxY = std::max(maxY, v.position.y);
        }
        if (maxX <= 0 || maxY <= 0 || minX >= width || minY >= height) return;
        SDL_SetTextureScaleMode(texture, scaleMode(sampling));
        draw(texture, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
             static_cast<int>(indices.size()));
    }

    void draw(SDL_Texture* texture, const SDL_Vertex* v, int count, const int* idx, int idxCount) {
        if (SDL_RenderGeometry(renderer, texture, v, count, idx, idxCount) != 0)
            reportOnce(std::string("drawing failed: ") + SDL_GetError());
    }

    // Queues the image of the texel rectangle `source` under `texelToPixel`.
    // One quad object for all: its texture reference changes only when the
    // texture does (every change is an atomic count).
    void addQuad(const std::shared_ptr<const RasterTexture>& texture, const AffineTransform& texelToPixel,
                 const Rect& source, Sampling sampling, SDL_Color color) {
        if (quad.texture != texture) quad.texture = texture;
        quad.texelToPixel = texelToPixel;
        quad.source = source;
        quad.sampling = sampling;
        quad.color = swapRedBlue ? Color4B(color.b, color.g, color.r, color.a) : toColor4B(color);
        if (g_frameTap) g_frameTap->quadAdded(quad);
        raster->addQuad(quad);
    }

    // The font file a label is drawn with ("" when there is none).
    static std::string fontFileOf(const Label& label) {
        if (label.isSystemFont()) return SdlRenderer::systemFontFile(label.getFontName(), label.getString());
        return AssetPaths::fullPath(label.getFontName());
    }

    TTF_Font* font(const std::string& path, int pixels) {
        if (!ttfStarted || path.empty()) return nullptr;
        const std::string key = path + "\n" + std::to_string(pixels);
        auto it = fonts.find(key);
        if (it != fonts.end()) return it->second;
        TTF_Font* f = TTF_OpenFont(path.c_str(), pixels);
        if (!f) reportOnce("cannot open font \"" + path + "\": " + SDL_GetError());
        fonts.emplace(key, f);
        return f;
    }

    Size measure(const Label& label) {
        const std::string& text = label.getString();
        if (text.empty()) return Size(0, 0);
        const std::vector<std::string> lines = splitLines(text);
        const float size = label.getFontSize();
        TTF_Font* f = font(fontFileOf(label), std::max(1, static_cast<int>(std::lround(size))));
        if (!f) {
            // The same estimate the engine makes without a renderer.
            size_t longest = 0;
            for (const std::string& line : lines) {
                size_t n = 0;
                for (unsigned char c : line)
                    if ((c & 0xC0) != 0x80) ++n;
                longest = std::max(longest, n);
            }
            return Size(0.6f * size * static_cast<float>(longest), 1.2f * size * static_cast<float>(lines.size()));
        }
        int widest = 0;
        for (const std::string& line : lines) {
            int w = 0, h = 0;
            if (!line.empty() && TTF_SizeUTF8(f, line.c_str(), &w, &h) == 0) widest = std::max(widest, w);
        }
        const int lineSkip = TTF_FontLineSkip(f);
        return Size(static_cast<float>(widest), static_cast<float>(lineSkip * static_cast<int>(lines.size())));
    }

    // The label's rendered text, made again when anything that shapes it changed.
    const TextEntry* renderedText(const Label& label) {
        const std::string path = fontFileOf(label);
        const int pixels = std::max(1, static_cast<int>(std::lround(label.getFontSize() * scale)));
        TextEntry& e = texts[&label];
        e.lastFrame = frames;
        if (e.version == label.getVersion() && e.pixelSize == pixels && e.align == label.getHorizontalAlignment() &&
            e.font == path && e.text == label.getString() && (e.drawable() || e.width < 0))
            return e.drawable() ? &e : nullptr;
        if (e.texture) SDL_DestroyTexture(e.texture);
        e.texture = nullptr;
        e.texels.reset();
        e.version = label.getVersion();
        e.text = label.getString();
        e.font = path;
        e.pixelSize = pixels;
        e.align = label.getHorizontalAlignment();
        e.width = -1;  // tried; nothing to draw unless set below
        e.height = 0;
        TTF_Font* f = font(path, pixels);
        if (!f) return nullptr;
        TTF_SetFontWrappedAlign(f, wrappedAlign(e.align));
        // Wrap length 0: lines break at "\n" only.
        SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(f, e.text.c_str(), SDL_Color{255, 255, 255, 255}, 0);
        if (!s) return nullptr;
        if (raster) {
            e.texels = texelsOf(s);
        } else {
            e.texture = SDL_CreateTextureFromSurface(renderer, s);
            if (e.texture) SDL_SetTextureBlendMode(e.texture, SDL_BLENDMODE_BLEND);
            else reportOnce(std::string("cannot upload a text: ") + SDL_GetError());
        }
        if (e.drawable()) {
            e.width = s->w;
            e.height = s->h;
        }
        SDL_FreeSurface(s);
        return e.drawable() ? &e : nullptr;
    }

    // A surface's pixels as RGBA texels; null (reported once) when they cannot be converted.
    std::shared_ptr<const RasterTexture> texelsOf(SDL_Surface* s) {
        std::vector<uint8_t> rgba(static_cast<size_t>(s->w) * s->h * 4);
        const bool locked = SDL_MUSTLOCK(s) && SDL_LockSurface(s) == 0;
        const int rc = SDL_ConvertPixels(s->w, s->h, s->format->format, s->pixels, s->pitch, SDL_PIXELFORMAT_RGBA32,
                                         rgba.data(), s->w * 4);
        if (locked) SDL_UnlockSurface(s);
        if (rc != 0) {
            reportOnce(std::string("cannot convert a text: ") + SDL_GetError());
            return nullptr;
        }
        return std::make_shared<RasterTexture>(s->w, s->h, rgba.data(), swapRedBlue);
    }

    void evictTexts() {
        for (auto it = texts.begin(); it != texts.end();) {
            if (frames - it->second.lastFrame > kTextCacheFrames) {
                if (it->second.texture) SDL_DestroyTexture(it->second.texture);
                it = texts.erase(it);
            } else {
                ++it;
            }
        }
    }
};

SdlRenderer::SdlRenderer(std::unique_ptr<Impl> impl) : m_impl(std::move(impl)) {}

void SdlRenderer::setFrameTap(FrameTap* tap) { g_frameTap = tap; }

bool SdlRenderer::isSoftwareRenderer(const std::string& name, uint32_t sdlFlags, const std::string& glRenderer) {
    if ((sdlFlags & SDL_RENDERER_SOFTWARE) != 0 || name == "software") return true;
    std::string gl = glRenderer;
    for (char& c : gl) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (const char* soft : {"llvmpipe", "softpipe", "swrast"})
        if (gl.find(soft) != std::string::npos) return true;
    return false;
}

bool SdlRenderer::keepsTexelOrder(uint32_t pixelFormat, bool swapRedBlue) {
    if (swapRedBlue) return pixelFormat == SDL_PIXELFORMAT_ARGB8888 || pixelFormat == SDL_PIXELFORMAT_RGB888;
    return pixelFormat == SDL_PIXELFORMAT_ABGR8888 || pixelFormat == SDL_PIXELFORMAT_BGR888;
}

SdlRenderer::~SdlRenderer() = default;

std::unique_ptr<SdlRenderer> SdlRenderer::createWindow(const std::string& title, int widthPx, int heightPx,
                                                       bool vsync) {
    if (widthPx <= 0 || heightPx <= 0) {
        logDebug("SdlRenderer: no window of %d x %d pixels", widthPx, heightPx);
        return nullptr;
    }
    auto impl = std::make_unique<Impl>();
    impl->width = widthPx;
    impl->height = heightPx;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        logDebug("SdlRenderer: no display: %s", SDL_GetError());
        return nullptr;
    }
    impl->videoStarted = true;
    impl->window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, widthPx, heightPx,
                                    SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!impl->window) {
        logDebug("SdlRenderer: cannot open a window: %s", SDL_GetError());
        return nullptr;
    }
    Uint32 flags = SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE;
    if (vsync) flags |= SDL_RENDERER_PRESENTVSYNC;
    // SDL's accelerated renderer, unless it is one in software (such as
    // OpenGL on Mesa's llvmpipe): then our own rasterizer draws, at a
    // fraction of the work.
    std::string why;
    // A window surface (ours, or that of SDL's software renderer) is a plain
    // one, never a texture of SDL's that its "framebuffer acceleration"
    // would draw with the very renderer turned down here. (It only counts
    // for the first surface a run makes: so before any renderer.)
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    impl->renderer = SDL_CreateRenderer(impl->window, -1, flags);
    if (impl->renderer) {
        SDL_RendererInfo info;
        std::string name = "?", gl;
        Uint32 rendererFlags = SDL_RENDERER_SOFTWARE;  // unknown: taken for one in software
        if (SDL_GetRendererInfo(impl->renderer, &info) == 0) {
            name = info.name ? info.name : "";
            rendererFlags = info.flags;
            gl = glRendererOf(name);
        }
        const std::string which = "\"" + name + "\"" + (gl.empty() ? std::string() : " on \"" + gl + "\"");
        if (!isSoftwareRenderer(name, rendererFlags, gl)) {
            logDebug("SdlRenderer: the window is drawn by SDL's accelerated renderer %s", which.c_str());
            impl->finishSetup();
            return std::unique_ptr<SdlRenderer>(new SdlRenderer(std::move(impl)));
        }
        why = "SDL's renderer " + which + " draws in software";
        SDL_DestroyRenderer(impl->renderer);
        impl->renderer = nullptr;
    } else {
        why = std::string("SDL has no accelerated renderer: ") + SDL_GetError();
    }
    // Our rasterizer, into the window's own surface.
    impl->raster = std::make_unique<SoftwareRasterizer>();
    if (SDL_Surface* s = SDL_GetWindowSurface(impl->window)) {
        impl->useSurface = true;
        impl->swapRedBlue = s->format->format == SDL_PIXELFORMAT_ARGB8888 || s->format->format == SDL_PIXELFORMAT_RGB888;
        impl->finishSetup();
        logDebug("SdlRenderer: the window is drawn by our rasterizer %s its surface (%s; %s)",
                 impl->drawsIntoSurface ? "straight into" : "and copied into", SDL_GetPixelFormatName(s->format->format),
                 why.c_str());
        return std::unique_ptr<SdlRenderer>(new SdlRenderer(std::move(impl)));
    }
    // No surface either: SDL's software renderer shows our frames.
    why += std::string("; no window surface: ") + SDL_GetError();
    impl->renderer = SDL_CreateRenderer(impl->window, -1, SDL_RENDERER_SOFTWARE);
    if (!impl->renderer) {
        logDebug("SdlRenderer: no renderer for the window: %s", SDL_GetError());
        return nullptr;
    }
    impl->finishSetup();
    logDebug("SdlRenderer: the window is drawn by our rasterizer and shown by SDL's software renderer (%s)",
             why.c_str());
    return std::unique_ptr<SdlRenderer>(new SdlRenderer(std::move(impl)));
}

std::unique_ptr<SdlRenderer> SdlRenderer::createOffscreen(int widthPx, int heightPx) {
    if (widthPx <= 0 || heightPx <= 0 || widthPx > kMaxOffscreenPx || heightPx > kMaxOffscreenPx) {
        logDebug("SdlRenderer: no offscreen image of %d x %d pixels", widthPx, heightPx);
        return nullptr;
    }
    auto impl = std::make_unique<Impl>();
    impl->width = widthPx;
    impl->height = heightPx;
    impl->raster = std::make_unique<SoftwareRasterizer>();
    impl->finishSetup();
    return std::unique_ptr<SdlRenderer>(new SdlRenderer(std::move(impl)));
}

void SdlRenderer::beginFrame() {
    Impl& m = *m_impl;
    m.updateOutputSize();
    if (m.raster) {
        if (g_frameTap) g_frameTap->frameBegins(m.width, m.height);
        m.raster->beginFrame(Color4B(0, 0, 0, 255));
        return;
    }
    if (m.frame) SDL_SetRenderTarget(m.renderer, m.frame);
    SDL_SetRenderDrawColor(m.renderer, 0, 0, 0, 255);
    SDL_RenderClear(m.renderer);
}

void SdlRenderer::endFrame() {
    Impl& m = *m_impl;
    if (m.raster) {
        m.raster->finishFrame();
        m.quad.texture.reset();
        if (m.useSurface) {
            // Drawn straight into the surface, or copied into it once.
            if (m.surface && !m.drawsIntoSurface &&
                SDL_ConvertPixels(m.width, m.height, m.swapRedBlue ? SDL_PIXELFORMAT_BGRA32 : SDL_PIXELFORMAT_RGBA32,
                                  m.raster->pixels(),
                                  m.raster->getStride() * 4, m.surface->format->format, m.surface->pixels,
                                  m.surface->pitch) != 0)
                m.reportOnce(std::string("cannot show the frame: ") + SDL_GetError());
            if (m.surface && SDL_UpdateWindowSurface(m.window) != 0)
                m.reportOnce(std::string("cannot show the frame: ") + SDL_GetError());
        } else if (m.window) {
            // One upload of the whole frame, shown as it is.
            if (m.stream && SDL_UpdateTexture(m.stream, nullptr, m.raster->pixels(), m.width * 4) == 0)
                SDL_RenderCopy(m.renderer, m.stream, nullptr, nullptr);
            else if (m.stream)
                m.reportOnce(std::string("cannot show the frame: ") + SDL_GetError());
            SDL_RenderPresent(m.renderer);
        }
    } else {
        if (m.frame) {
            SDL_SetRenderTarget(m.renderer, nullptr);
            SDL_RenderCopy(m.renderer, m.frame, nullptr, nullptr);
        }
        SDL_RenderPresent(m.renderer);
    }
    ++m.frames;
    if (m.frames % 30 == 0) m.evictTexts();
}

void SdlRenderer::drawSprite(const Sprite& sprite, const AffineTransform& world) {
    Impl& m = *m_impl;
    Texture* texture = sprite.getTexture();
    if (!texture || texture->isEmpty() || sprite.getOpacity() == 0) return;
    if (m.raster) {
        const std::shared_ptr<const RasterTexture>& texels = m.texels(*texture);
        if (!texels) return;
        const Rect& source = sprite.getTextureRect();
        m.addQuad(texels,
                  m.toPixels(world) * texelToContent(source, Point(), sprite.isFlippedX(), sprite.isFlippedY()),
                  source, texture->getSampling(), vertexColor(sprite));
        return;
    }
    SDL_Texture* uploaded = m.upload(*texture);
    if (!uploaded) return;
    m.vertices.clear();
    m.indices.clear();
    if (!appendQuad(m.vertices, m.indices, m.toPixels(world), sprite.getTextureRect(), Point(), sprite.isFlippedX(),
                    sprite.isFlippedY(), texture->getPixelsWide(), texture->getPixelsHigh(), vertexColor(sprite)))
        return;
    m.submit(uploaded, texture->getSampling());
}

void SdlRenderer::drawLabel(const Label& label, const AffineTransform& world) {
    Impl& m = *m_impl;
    if (label.getString().empty() || label.getOpacity() == 0 || label.getTextColor().a == 0) return;
    const Impl::TextEntry* text = m.renderedText(label);
    if (!text) return;
    // The text at its design size, placed in the label's box by its alignment.
    const Size box = label.getContentSize();
    const float w = static_cast<float>(text->width) / m.scale;
    const float h = static_cast<float>(text->height) / m.scale;
    float x = 0, y = box.height - h;
    if (label.getHorizontalAlignment() == TextHAlignment::Center) x = (box.width - w) / 2;
    if (label.getHorizontalAlignment() == TextHAlignment::Right) x = box.width - w;
    if (label.getVerticalAlignment() == TextVAlignment::Center) y = (box.height - h) / 2;
    if (label.getVerticalAlignment() == TextVAlignment::Bottom) y = 0;
    // Text pixels (y up from the text's bottom-left corner) to output pixels.
    AffineTransform toPixels = m.toPixels(world) * AffineTransform::translation(x, y) *
                               AffineTransform::scaling(1.0f / m.scale, 1.0f / m.scale);
    if (toPixels.b == 0 && toPixels.c == 0) {
        // Unrotated: put the glyphs on whole pixels so that they stay sharp.
        const Point topLeft = toPixels.apply(Point(0, static_cast<float>(text->height)));
        toPixels.tx += std::round(topLeft.x) - topLeft.x;
        toPixels.ty += std::round(topLeft.y) - topLeft.y;
    }
    const Rect glyphs(0, 0, static_cast<float>(text->width), static_cast<float>(text->height));
    if (m.raster) {
        m.addQuad(text->texels, toPixels * texelToContent(glyphs, Point(), false, false), glyphs, label.getSampling(),
                  vertexColor(label, label.getTextColor()));
        return;
    }
    m.vertices.clear();
    m.indices.clear();
    appendQuad(m.vertices, m.indices, toPixels, glyphs, Point(), false, false, text->width, text->height,
               vertexColor(label, label.getTextColor()));
    m.submit(text->texture, label.getSampling());
}

void SdlRenderer::drawBitmapFontLabel(const BitmapFontLabel& label, const AffineTransform& world) {
    Impl& m = *m_impl;
    const BitmapFont* font = label.getFont();
    if (!font || label.getOpacity() == 0) return;
    const AffineTransform toPixels = m.toPixels(world);
    const SDL_Color color = vertexColor(label);
    if (m.raster) {
        // Glyph by glyph, in the order they were laid out.
        for (const BitmapFontLabel::Quad& q : label.getQuads()) {
            Texture* texture = font->page(q.page);
            if (!texture || texture->isEmpty()) continue;
            if (const std::shared_ptr<const RasterTexture>& texels = m.texels(*texture))
                m.addQuad(texels, toPixels * texelToContent(q.source, q.origin, false, false), q.source,
                          texture->getSampling(), color);
        }
        return;
    }
    for (size_t page = 0; page < font->pageCount(); ++page) {
        Texture* texture = font->page(static_cast<int>(page));
        if (!texture || texture->isEmpty()) continue;
        m.vertices.clear();
        m.indices.clear();
        for (const BitmapFontLabel::Quad& q : label.getQuads()) {
            if (q.page != static_cast<int>(page)) continue;
            appendQuad(m.vertices, m.indices, toPixels, q.source, q.origin, false, false, texture->getPixelsWide(),
                       texture->getPixelsHigh(), color);
        }
        if (m.vertices.empty()) continue;
        if (SDL_Texture* uploaded = m.upload(*texture)) m.submit(uploaded, texture->getSampling());
    }
}

bool SdlRenderer::isWindow() const { return m_impl->window != nullptr; }
int SdlRenderer::getPixelsWide() const { return m_impl->width; }
int SdlRenderer::getPixelsHigh() const { return m_impl->height; }
float SdlRenderer::getScale() const { return m_impl->scale; }

Size SdlRenderer::getDesignSize() const {
    return Size(kDesignWidth, static_cast<float>(m_impl->height) / m_impl->scale);
}

Point SdlRenderer::designToPixel(const Point& design) const {
    return Point(design.x * m_impl->scale, static_cast<float>(m_impl->height) - design.y * m_impl->scale);
}

unsigned long SdlRenderer::getFramesDrawn() const { return m_impl->frames; }

bool SdlRenderer::readFrame(Image& out) {
    Impl& m = *m_impl;
    if (m.frames == 0) return false;
    const int w = m.width, h = m.height;
    std::vector<uint8_t> rgba(static_cast<size_t>(w) * h * 4);
    if (m.raster) {
        const bool swapped = m.swapRedBlue;
        for (int y = 0; y < h; ++y) {
            const uint8_t* row = m.raster->pixels() + static_cast<size_t>(y) * m.raster->getStride() * 4;
            uint8_t* out = rgba.data() + static_cast<size_t>(y) * w * 4;
            std::copy(row, row + static_cast<size_t>(w) * 4, out);
            if (swapped)
                for (int x = 0; x < w; ++x) std::swap(out[4 * x], out[4 * x + 2]);
        }
    } else {
        if (!m.frame) {
            m.reportOnce("this window keeps no frame to read back");
            return false;
        }
        SDL_Texture* target = SDL_GetRenderTarget(m.renderer);
        SDL_SetRenderTarget(m.renderer, m.frame);
        const int rc = SDL_RenderReadPixels(m.renderer, nullptr, SDL_PIXELFORMAT_RGBA32, rgba.data(), w * 4);
        SDL_SetRenderTarget(m.renderer, target);
        if (rc != 0) {
            m.reportOnce(std::string("cannot read the frame back: ") + SDL_GetError());
            return false;
        }
    }
    return out.initWithRgba(w, h, std::move(rgba));
}

bool SdlRenderer::saveScreenshot(const std::string& pngPath) {
    Image image;
    if (!readFrame(image)) {
        logDebug("SdlRenderer: no frame to save as \"%s\"", pngPath.c_str());
        return false;
    }
    if (!image.saveToPng(pngPath)) {
        logDebug("SdlRenderer: cannot write \"%s\"", pngPath.c_str());
        return false;
    }
    return true;
}

uint32_t SdlRenderer::pixelAt(int x, int y) {
    Impl& m = *m_impl;
    if (m.frames == 0 || x < 0 || y < 0 || x >= m.width || y >= m.height) return 0;
    if (m.raster) {
        const uint32_t p = m.raster->pixelAt(x, y);
        if (!m.swapRedBlue) return p;
        return (p & 0x00FF00FFu) | ((p >> 16) & 0xFF00u) | ((p & 0xFF00u) << 16);
    }
    Image image;
    return readFrame(image) ? image.pixelAt(x, y) : 0;
}

size_t SdlRenderer::cachedTextCount() const { return m_impl->texts.size(); }

size_t SdlRenderer::uploadedTextureCount() const { return m_impl->registry->uploads.size(); }

uint32_t SdlRenderer::windowId() const { return m_impl->window ? SDL_GetWindowID(m_impl->window) : 0; }

std::string SdlRenderer::systemFontFile(const std::string& fontName, const std::string& text) {
    return FontFinder::systemFontFile(fontName, text);
}

}  // namespace eng
