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

    // Decodes the PNG files `names` side by side on a few threads and keeps
    // each result for the next initWithFile of that very name, which takes
    // it instead of decoding the file (a file that failed gives the same
    // false and log line then). A name listed n times stands for n loads; a
    // name whose result from an earlier call still waits is left as it is.
    // Returns once all are decoded. Use it on one thread, the one that then
    // loads them.
    static void decodeAhead(const std::vector<std::string>& names);
    // Drops the results decoded ahead that nobody took.
    static void dropDecodedAhead();
    // Results decoded ahead and not yet taken.
    static size_t decodedAheadCount();

private:
    enum class Failure { None, Read, Decode };
    Failure decodeFile(const std::string& name);

    int m_width = 0;
    int m_height = 0;
    std::vector<uint8_t> m_pixels;
};

}  // namespace eng
