#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/scene/Geometry.h"
#include "engine/scene/Ref.h"

namespace eng {

class Image;

enum class Sampling { Linear, Nearest };

// Decoded pixels that sprites draw. Reference counted: every cache slot and
// every sprite using the texture holds a reference, and it lives while anyone
// does. A texture whose image failed to decode still exists, empty (0 x 0).
class Texture : public Ref {
public:
    // A new texture with one reference for the caller (no pixels yet).
    static Texture* createEmpty();
    Texture();

    // Copies the image's pixels; an empty image leaves the texture empty.
    bool initWithImage(const Image& image);
    // The same, taking the image's pixels instead of copying them.
    bool initWithImage(Image&& image);

    int getPixelsWide() const { return m_width; }
    int getPixelsHigh() const { return m_height; }
    // One pixel is one point.
    Size getContentSize() const { return Size(float(m_width), float(m_height)); }
    bool isEmpty() const { return m_width == 0 || m_height == 0; }
    const std::vector<uint8_t>& getPixels() const { return m_pixels; }
    // Bumped whenever the pixels change, so a renderer knows to re-upload.
    unsigned getVersion() const { return m_version; }

    // Nearest-neighbour (unfiltered) sampling for both minification and magnification.
    void setAliasTexParameters() { m_sampling = Sampling::Nearest; }
    void setAntiAliasTexParameters() { m_sampling = Sampling::Linear; }
    Sampling getSampling() const { return m_sampling; }

    // The name it was loaded from, for logs and tests ("" when made from an image).
    const std::string& getSourceName() const { return m_sourceName; }
    void setSourceName(const std::string& name) { m_sourceName = name; }

    // A renderer keeps its own copy of the pixels here; dropped with the texture.
    std::shared_ptr<void>& backendData() { return m_backend; }

    // Number of textures alive, for leak checks in tests.
    static int liveCount();

protected:
    ~Texture() override;

private:
    int m_width = 0;
    int m_height = 0;
    std::vector<uint8_t> m_pixels;
    unsigned m_version = 0;
    Sampling m_sampling = Sampling::Linear;
    std::string m_sourceName;
    std::shared_ptr<void> m_backend;
};

// Textures by file name: the first request decodes the file, later ones
// share it. The cache holds one reference on each texture it keeps.
class TextureCache {
public:
    TextureCache() = default;
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // The texture of `name` (borrowed: retain it to keep it). A missing or
    // undecodable file gives an empty texture, logged once; never null.
    Texture* addImage(const std::string& name);
    Texture* getTextureForKey(const std::string& name) const;
    // Drops the cache's reference; sprites using it keep it alive.
    void removeTextureForKey(const std::string& name);
    void removeAllTextures();
    size_t size() const { return m_textures.size(); }
    // Number of files decoded so far.
    int decodeCount() const { return m_decodes; }

private:
    std::unordered_map<std::string, Texture*> m_textures;
    int m_decodes = 0;
};

}  // namespace eng
