// PNG decoding gives what libpng's own decoding of the file gives, pixel for
// pixel, success or failure: for the files the game ships (8-bit RGBA, one
// filter or another on every row, the data in one chunk or many, chunks
// that change no pixel) and for every other or unsound file.
#include <gtest/gtest.h>
#include <png.h>
#include <libdeflate.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/scene/Image.h"
#include "engine/scene/PngRgba.h"

namespace {

using Bytes = std::vector<unsigned char>;

// What libpng's simplified reading makes of `file`: RGBA pixels, or false.
bool libpngDecode(const Bytes& file, int& width, int& height, std::vector<uint8_t>& pixels) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, file.data(), file.size())) return false;
    image.format = PNG_FORMAT_RGBA;
    pixels.assign(PNG_IMAGE_SIZE(image), 0);
    if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) {
        png_image_free(&image);
        return false;
    }
    width = static_cast<int>(image.width);
    height = static_cast<int>(image.height);
    return true;
}

// How a test image is written.
struct Encoding {
    int filters = PNG_ALL_FILTERS;  // libpng's filter choice for every row
    int colorType = PNG_COLOR_TYPE_RGB_ALPHA;
    int bitDepth = 8;
    int interlace = PNG_INTERLACE_NONE;
    size_t chunkBytes = 8192;  // the image data's chunk size
    bool text = false;         // a text and a time chunk
    bool gamma = false;        // a linear gamma chunk
};

void appendBytes(png_structp png, png_bytep data, png_size_t n) {
    auto* out = static_cast<Bytes*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + n);
}

// A picture of `w` x `h` with every kind of neighbourhood: gradients, noise,
// flat runs and sharp edges, and alpha from clear to opaque.
Bytes writePng(int w, int h, const Encoding& e) {
    Bytes out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return Bytes();
    }
    png_set_write_fn(png, &out, appendBytes, nullptr);
    png_set_IHDR(png, info, static_cast<png_uint_32>(w), static_cast<png_uint_32>(h), e.bitDepth, e.colorType,
                 e.interlace, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, e.filters);
    png_set_compression_buffer_size(png, e.chunkBytes);
    png_color palette[256];
    if (e.colorType == PNG_COLOR_TYPE_PALETTE) {
        for (int i = 0; i < 256; ++i)
            palette[i] = png_color{static_cast<png_byte>(i), static_cast<png_byte>(255 - i),
                                   static_cast<png_byte>(i * 7)};
        png_set_PLTE(png, info, palette, 256);
    }
    if (e.gamma) png_set_gAMA(png, info, 1.0);
    png_text text[1];
    png_time when{2026, 12, 29, 12, 0, 0};
    if (e.text) {
        char key[] = "Comment", value[] = "a test picture";
        text[0] = png_text{PNG_TEXT_COMPRESSION_NONE, key, value, std::strlen(value), 0, nullptr, nullptr};
        png_set_text(png, info, text, 1);
        png_set_tIME(png, info, &when);
        png_set_pHYs(png, info, 2835, 2835, PNG_RESOLUTION_METER);
    }
    png_write_info(png, info);
    const int channels = e.colorType == PNG_COLOR_TYPE_RGB_ALPHA ? 4 : e.colorType == PNG_COLOR_TYPE_RGB ? 3 : 1;
    const int sampleBytes = e.bitDepth == 16 ? 2 : 1;
    std::vector<png_byte> row(static_cast<size_t>(w) * channels * sampleBytes);
    unsigned noise = 12345;
    const int passes = png_set_interlace_handling(png);
    for (int pass = 0; pass < passes; ++pass) {
        noise = 12345;
        for (int y = 0; y < h; ++y) {
            for (size_t i = 0; i < row.size(); ++i) {
                noise = noise * 1103515245u + 12345u;
                const int x = static_cast<int>(i / static_cast<size_t>(channels * sampleBytes));
                int v;
                switch ((x / 5 + y / 3) % 4) {
                case 0: v = (x * 9 + y * 5 + static_cast<int>(i)) & 255; break;  // gradients
                case 1: v = static_cast<int>(noise >> 24); break;                  // noise
                case 2: v = (y & 4) ? 255 : 0; break;                              // flat runs
                default: v = (x + y) % 2 ? 250 : 3; break;                        // edges
                }
                row[i] = static_cast<png_byte>(v);
            }
            png_write_row(png, row.data());
        }
    }
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return out;
}

// The length of the chunk at `pos` of `file`.
size_t lengthAt(const Bytes& file, size_t pos) {
    return (size_t(file[pos]) << 24) | (size_t(file[pos + 1]) << 16) | (size_t(file[pos + 2]) << 8) | file[pos + 3];
}

// Byte offsets of the chunks of `file` of type `type`.
std::vector<size_t> chunksOf(const Bytes& file, const char* type) {
    std::vector<size_t> at;
    for (size_t pos = 8; pos + 12 <= file.size();) {
        const size_t length = lengthAt(file, pos);
        if (std::memcmp(&file[pos + 4], type, 4) == 0) at.push_back(pos);
        pos += 12 + length;
    }
    return at;
}

// Our decoding of `file` against libpng's; `quick`: the file takes the
// quick road.
void expectAsLibpng(const Bytes& file, bool decodes, bool quick) {
    int w = 0, h = 0;
    std::vector<uint8_t> expected;
    ASSERT_EQ(libpngDecode(file, w, h, expected), decodes) << "the file is not the case it was made for";
    int quickW = 0, quickH = 0;
    std::vector<uint8_t> quickPixels;
    EXPECT_EQ(eng::decodeRgbaPng(file.data(), file.size(), quickW, quickH, quickPixels), quick);
    eng::Image image;
    ASSERT_EQ(image.initWithPngData(file.data(), file.size()), decodes);
    if (!decodes) return;
    EXPECT_EQ(image.getWidth(), w);
    EXPECT_EQ(image.getHeight(), h);
    EXPECT_TRUE(image.getPixels() == expected) << "the pixels differ";
}

}  // namespace

TEST(PngDecode, TheGamesKindOfFileDecodesAsLibpngDecodesIt) {
    struct Case {
        const char* what;
        int filters;
    };
    const Case filters[] = {{"no filter", PNG_FILTER_NONE}, {"sub", PNG_FILTER_SUB},
                            {"up", PNG_FILTER_UP},          {"average", PNG_FILTER_AVG},
                            {"paeth", PNG_FILTER_PAETH},    {"each row its own", PNG_ALL_FILTERS}};
    // Widths round the 4 pixels that are taken at a time, and a wide one.
    const int widths[] = {1, 2, 3, 4, 5, 7, 17, 568};
    for (const Case& c : filters)
        for (const int w : widths) {
            SCOPED_TRACE(std::string(c.what) + ", " + std::to_string(w) + " wide");
            Encoding e;
            e.filters = c.filters;
            expectAsLibpng(writePng(w, 9, e), true, true);
        }

    // The data in many chunks, and chunks that change no pixel.
    Encoding many;
    many.chunkBytes = 100;
    const Bytes split = writePng(40, 30, many);
    ASSERT_GT(chunksOf(split, "IDAT").size(), 3u);
    expectAsLibpng(split, true, true);
    Encoding text;
    text.text = true;
    const Bytes annotated = writePng(40, 30, text);
    ASSERT_EQ(chunksOf(annotated, "tEXt").size(), 1u);
    expectAsLibpng(annotated, true, true);
}

TEST(PngDecode, EveryOtherFileDecodesAsLibpngDecodesIt) {
    struct Case {
        const char* what;
        Encoding e;
    };
    Encoding rgb, palette, grey, deep, interlaced, linear;
    rgb.colorType = PNG_COLOR_TYPE_RGB;
    palette.colorType = PNG_COLOR_TYPE_PALETTE;
    grey.colorType = PNG_COLOR_TYPE_GRAY;
    deep.bitDepth = 16;
    interlaced.interlace = PNG_INTERLACE_ADAM7;
    linear.gamma = true;  // libpng turns its colours to sRGB
    const Case cases[] = {{"RGB", rgb},           {"palette", palette},       {"grey", grey},
                          {"16-bit RGBA", deep},  {"interlaced", interlaced}, {"linear gamma", linear}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        expectAsLibpng(writePng(13, 11, c.e), true, false);
    }
}

TEST(PngDecode, AnUnsoundFileFailsOrDecodesAsLibpngHasIt) {
    Encoding many;
    many.chunkBytes = 200;
    const Bytes good = writePng(30, 20, many);
    const std::vector<size_t> idat = chunksOf(good, "IDAT");
    ASSERT_GT(idat.size(), 2u);
    const size_t iend = chunksOf(good, "IEND").at(0);
    struct Case {
        const char* what;
        Bytes file;
    };
    std::vector<Case> cases;
    auto changed = [&](const char* what, size_t at, unsigned char x) {
        Bytes b = good;
        b[at] ^= x;
        cases.push_back({what, b});
    };
    changed("a damaged checksum of the header", 8 + 8 + 13, 0x01);
    changed("a damaged checksum of the data", idat[1] + 8 + 200, 0x10);
    changed("damaged data, its chunk's checksum made to fit", idat[0] + 8 + 40, 0x5a);
    {
        // The chunk's checksum mended, so only the data's own checksum or
        // its decoding can tell.
        Bytes& b = cases.back().file;
        const size_t length = 200;
        const uint32_t crc = libdeflate_crc32(0, &b[idat[0] + 4], 4 + length);
        for (int k = 0; k < 4; ++k)
            b[idat[0] + 8 + length + k] = static_cast<unsigned char>(crc >> (24 - 8 * k));
    }
    {
        // Bytes after the end of the compressed data, inside a sound chunk.
        const Bytes one = writePng(30, 20, Encoding());
        const size_t at = chunksOf(one, "IDAT").at(0);
        const size_t length = lengthAt(one, at);
        Bytes b(one.begin(), one.begin() + static_cast<long>(at + 8 + length));
        b.insert(b.end(), {1, 2, 3, 4});
        const size_t grown = length + 4;
        for (int k = 0; k < 4; ++k) b[at + k] = static_cast<unsigned char>(grown >> (24 - 8 * k));
        const uint32_t crc = libdeflate_crc32(0, &b[at + 4], 4 + grown);
        for (int k = 0; k < 4; ++k) b.push_back(static_cast<unsigned char>(crc >> (24 - 8 * k)));
        b.insert(b.end(), one.begin() + static_cast<long>(at + 12 + length), one.end());
        cases.push_back({"more than its compressed data", b});
    }
    cases.push_back({"cut in the middle of its data", Bytes(good.begin(), good.begin() + idat[1] + 50)});
    cases.push_back({"cut before its end chunk", Bytes(good.begin(), good.begin() + iend)});
    cases.push_back({"only the signature", Bytes(good.begin(), good.begin() + 8)});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        int w, h;
        std::vector<uint8_t> pixels;
        expectAsLibpng(c.file, libpngDecode(c.file, w, h, pixels), false);
    }
}
