#include "engine/scene/Image.h"

#include <cstdio>
#include <cstring>
#include <png.h>

#include "engine/platform/Log.h"
#include "engine/scene/AssetPaths.h"

namespace eng {

bool Image::initWithFile(const std::string& name) {
    std::vector<unsigned char> bytes;
    if (!AssetPaths::readFile(name, bytes)) {
        logDebug("Image: cannot read \"%s\"", name.c_str());
        return false;
    }
    if (!initWithPngData(bytes.data(), bytes.size())) {
        logDebug("Image: cannot decode \"%s\"", name.c_str());
        return false;
    }
    return true;
}

bool Image::initWithPngData(const unsigned char* data, size_t size) {
    if (size < 8 || png_sig_cmp(data, 0, 8) != 0) return false;
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, data, size)) return false;
    image.format = PNG_FORMAT_RGBA;
    std::vector<uint8_t> pixels(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) {
        png_image_free(&image);
        return false;
    }
    m_width = static_cast<int>(image.width);
    m_height = static_cast<int>(image.height);
    m_pixels.swap(pixels);
    return true;
}

bool Image::initWithRgba(int width, int height, std::vector<uint8_t> rgba) {
    if (width < 0 || height < 0 || rgba.size() != static_cast<size_t>(width) * height * 4) return false;
    m_width = width;
    m_height = height;
    m_pixels = std::move(rgba);
    return true;
}

uint32_t Image::pixelAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= m_width || y >= m_height) return 0;
    const uint8_t* p = &m_pixels[(static_cast<size_t>(y) * m_width + x) * 4];
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
}

bool Image::saveToPng(const std::string& path) const {
    if (isEmpty()) return false;
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(m_width);
    image.height = static_cast<png_uint_32>(m_height);
    image.format = PNG_FORMAT_RGBA;
    return png_image_write_to_file(&image, path.c_str(), 0, m_pixels.data(), 0, nullptr) != 0;
}

bool Image::readPngSize(const std::string& name, int& width, int& height) {
    FILE* f = std::fopen(AssetPaths::fullPath(name).c_str(), "rb");
    if (!f) return false;
    unsigned char header[24];
    const size_t n = std::fread(header, 1, sizeof header, f);
    std::fclose(f);
    if (n != sizeof header || png_sig_cmp(header, 0, 8) != 0 || std::memcmp(header + 12, "IHDR", 4) != 0)
        return false;
    width = (header[16] << 24) | (header[17] << 16) | (header[18] << 8) | header[19];
    height = (header[20] << 24) | (header[21] << 16) | (header[22] << 8) | header[23];
    return true;
}

}  // namespace eng
