#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace eng {

// A decoded image: 8-bit RGBA pixels, rows from the top.
class Image {
public:
    Image() = default;

    // Decodes a PNG file found under the asset root (or an absolute path).
    // False, with one debug-log line, when it is missing or undecodable.
    bool initWithFile(const std::string& name);
    bool initWithPngData(const unsigned char* data, size_t size);
    // Takes `rgba` of width x height pixels as it is.
    bool initWithRgba(int width, int height, std::vector<uint8_t> rgba);

    int getWidth() const { return m_width; }
    int getHeight() const { return m_height; }
    bool isEmpty() const { return m_width == 0 || m_height == 0; }
    const std::vector<uint8_t>& getPixels() const { return m_pixels; }
    std::vector<uint8_t>& pixels() { return m_pixels; }
    // RGBA of one pixel, (0, 0) the top-left corner.
    uint32_t pixelAt(int x, int y) const;

    // Writes the image as a PNG file; false when it cannot be written.
    bool saveToPng(const std::string& path) const;

    // Reads width and height from a PNG file's header without decoding it.
    static bool readPngSize(const std::string& name, int& width, int& height);

private:
    int m_width = 0;
    int m_height = 0;
    std::vector<uint8_t> m_pixels;
};

}  // namespace eng
