/*
 * Holds decoded pixels and caches textures by name. The cache takes over the reference each new
 * texture starts with, so addImage needs no retain and removal releases exactly once.
 */
#include "engine/scene/Texture.h"

#include <utility>

#include "engine/platform/Log.h"
#include "engine/scene/Image.h"

namespace eng {

namespace {
int g_liveTextures = 0;
}

Texture* Texture::createEmpty() { return new Texture(); }

Texture::Texture() { ++g_liveTextures; }

Texture::~Texture() { --g_liveTextures; }

int Texture::liveCount() { return g_liveTextures; }

bool Texture::initWithImage(const Image& image) {
    Image copy = image;
    return initWithImage(std::move(copy));
}

bool Texture::initWithImage(Image&& image) {
    // Raised even when the image is empty, since the old pixels are dropped in that case too.
    ++m_version;
    if (image.isEmpty()) {
        m_width = m_height = 0;
        m_pixels.clear();
        return false;
    }
    m_width = image.getWidth();
    m_height = image.getHeight();
    m_pixels.swap(image.pixels());
    // After the swap, `image` holds the texture's former pixels beside its own old size; the reset
    // clears that mismatch.
    image = Image();
    return true;
}

TextureCache::~TextureCache() { removeAllTextures(); }

Texture* TextureCache::addImage(const std::string& name) {
    if (Texture* t = getTextureForKey(name)) return t;
    Texture* texture = Texture::createEmpty();
    texture->setSourceName(name);
    Image image;
    ++m_decodes;
    // A failed decode leaves the texture empty but still cached, so later requests for the name do
    // not try the file again until it is removed.
    if (image.initWithFile(name)) texture->initWithImage(std::move(image));
    // initWithFile already wrote the one log line for a bad file.
    m_textures.emplace(name, texture);
    return texture;
}

Texture* TextureCache::getTextureForKey(const std::string& name) const {
    auto it = m_textures.find(name);
    return it == m_textures.end() ? nullptr : it->second;
}

void TextureCache::removeTextureForKey(const std::string& name) {
    auto it = m_textures.find(name);
    if (it == m_textures.end()) return;
    Texture* t = it->second;
    m_textures.erase(it);
    t->release();
}

void TextureCache::removeAllTextures() {
    std::unordered_map<std::string, Texture*> all;
    // The map is emptied before the first release, so code run by a texture's destruction finds no
    // stale entries.
    all.swap(m_textures);
    for (auto& entry : all) entry.second->release();
}

}  // namespace eng
