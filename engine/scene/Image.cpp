/*
 * Loads PNG data into RGBA pixels, packs single pixels and writes PNG files. decodeAhead decodes a
 * batch on several threads and parks the results by full path; initWithFile takes a parked result
 * if there is one and otherwise decodes on the spot. The parked map has no lock: worker threads
 * fill only their own result slots, and the map is touched by the calling thread, so these calls
 * belong on one thread.
 */
#include "engine/scene/Image.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <png.h>
#include <system_error>
#include <thread>
#include <unordered_map>
#include <utility>

#include "engine/platform/Log.h"
#include "engine/scene/AssetPaths.h"
#include "engine/scene/PngRgba.h"

namespace eng {

namespace {

// Decoding ahead: at most this many threads.
constexpr unsigned kMaxDecodeThreads = 8;

struct Ahead {
    Image image;
    int failure = 0;  // Image::Failure
    int uses = 1;     // the loads it stands for
};

// What decodeAhead decoded, by full path, until initWithFile takes it.
std::unordered_map<std::string, Ahead>& decodedAhead() {
    static std::unordered_map<std::string, Ahead> results;
    return results;
}

}  // namespace

Image::Failure Image::decodeFile(const std::string& name) {
    std::vector<unsigned char> bytes;
    if (!AssetPaths::readFile(name, bytes)) return Failure::Read;
    if (!initWithPngData(bytes.data(), bytes.size())) return Failure::Decode;
    return Failure::None;
}

bool Image::initWithFile(const std::string& name) {
    Failure failure;
    // With nothing parked, the path lookup is skipped altogether.
    auto ahead = decodedAhead().empty() ? decodedAhead().end() : decodedAhead().find(AssetPaths::fullPath(name));
    if (ahead != decodedAhead().end()) {
        failure = static_cast<Failure>(ahead->second.failure);
        // Earlier loads copy the pixels and the last one moves them out and erases the entry. A
        // parked failure is used up the same way, so it is logged at the load and not during
        // decoding.
        if (--ahead->second.uses > 0) {
            *this = ahead->second.image;
        } else {
            *this = std::move(ahead->second.image);
            decodedAhead().erase(ahead);
        }
    } else {
        failure = decodeFile(name);
    }
    if (failure == Failure::Read) logDebug("Image: cannot read \"%s\"", name.c_str());
    if (failure == Failure::Decode) logDebug("Image: cannot decode \"%s\"", name.c_str());
    return failure == Failure::None;
}

void Image::decodeAhead(const std::vector<std::string>& names) {
    // A name listed twice stands for two loads of it, decoded once. One
    // still waiting from an earlier call stands for the load it waits for
    // (a loader may decode ahead again what its caller has just decoded
    // ahead for it): it is not counted again, lest that load take a copy and
    // the result stay behind.
    std::vector<std::string> todo;
    std::unordered_map<std::string, int> uses;
    for (const std::string& name : names) {
        const std::string n = AssetPaths::fullPath(name);
        if (decodedAhead().count(n) != 0) continue;
        // For A, A, B the list becomes A, B with uses of 2 and 1.
        if (uses[n]++ == 0) todo.push_back(n);
    }
    if (todo.empty()) return;
    // Sized up front so that the slots don't move while threads write to them.
    std::vector<Ahead> results(todo.size());
    std::atomic<size_t> next{0};
    auto work = [&] {
        // fetch_add hands out each index once, so no two threads decode the same file or share a
        // slot.
        for (size_t i = next.fetch_add(1); i < todo.size(); i = next.fetch_add(1))
            results[i].failure = static_cast<int>(results[i].image.decodeFile(todo[i]));
    };
    // hardware_concurrency may return 0 when the count is unknown.
    const unsigned hardware = std::max(1u, std::thread::hardware_concurrency());
    // One less, because the calling thread works too: 10 files on 4 hardware threads start 3
    // helpers. No term is 0 here, so the subtraction can't wrap.
    const size_t helpers = std::min<size_t>({hardware, kMaxDecodeThreads, todo.size()}) - 1;
    std::vector<std::thread> threads;
    for (size_t t = 0; t < helpers; ++t) {
        try {
            threads.emplace_back(work);
        } catch (const std::system_error&) {
            break;  // fewer helpers: this thread does the rest
        }
    }
    work();
    // Results are read only after the joins, which make the threads' writes visible here.
    for (std::thread& t : threads) t.join();
    for (size_t i = 0; i < todo.size(); ++i) {
        results[i].uses = uses[todo[i]];
        decodedAhead()[todo[i]] = std::move(results[i]);
    }
}

void Image::dropDecodedAhead() { decodedAhead().clear(); }

size_t Image::decodedAheadCount() { return decodedAhead().size(); }

bool Image::initWithPngData(const unsigned char* data, size_t size) {
    // The size test comes first, as the signature check reads 8 bytes. Members are set only after
    // a decoder succeeds, so a failure leaves the image as it was.
    if (size < 8 || png_sig_cmp(data, 0, 8) != 0) return false;
    // The files the game ships take the quick road; any other goes to libpng.
    std::vector<uint8_t> quick;
    int w = 0, h = 0;
    if (decodeRgbaPng(data, size, w, h, quick)) {
        m_width = w;
        m_height = h;
        m_pixels.swap(quick);
        return true;
    }
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, data, size)) return false;
    // The format must be set before PNG_IMAGE_SIZE, which computes the buffer size from it; libpng
    // then converts other colour types to RGBA.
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
    // The buffer must match exactly: 2 x 3 pixels need 24 bytes. A zero side is accepted with an
    // empty buffer.
    if (width < 0 || height < 0 || rgba.size() != static_cast<size_t>(width) * height * 4) return false;
    m_width = width;
    m_height = height;
    m_pixels = std::move(rgba);
    return true;
}

uint32_t Image::pixelAt(int x, int y) const {
    // Outside the image the result is 0, the same as a fully transparent black pixel.
    if (x < 0 || y < 0 || x >= m_width || y >= m_height) return 0;
    const uint8_t* p = &m_pixels[(static_cast<size_t>(y) * m_width + x) * 4];
    // Red ends up in the top byte and alpha in the lowest: opaque red is 0xFF0000FF.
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

// Reads only the header, without decoding any pixels; on failure width and height are left
// untouched.
bool Image::readPngSize(const std::string& name, int& width, int& height) {
    FILE* f = std::fopen(AssetPaths::fullPath(name).c_str(), "rb");
    if (!f) return false;
    unsigned char header[24];
    const size_t n = std::fread(header, 1, sizeof header, f);
    std::fclose(f);
    // A PNG starts with 8 signature bytes, a 4-byte chunk length and the name IHDR at offset 12,
    // followed by width at 16 and height at 20.
    if (n != sizeof header || png_sig_cmp(header, 0, 8) != 0 || std::memcmp(header + 12, "IHDR", 4) != 0)
        return false;
    // PNG stores the high byte first: 0, 0, 1, 0 is 256.
    width = (header[16] << 24) | (header[17] << 16) | (header[18] << 8) | header[19];
    height = (header[20] << 24) | (header[21] << 16) | (header[22] << 8) | header[23];
    return true;
}

}  // namespace eng
