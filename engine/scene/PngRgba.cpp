#include "engine/scene/PngRgba.h"

#include <libdeflate.h>

#include <cstring>
#include <memory>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace eng {

namespace {

constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
// What the general decoder takes at most, a side; larger files go its way.
constexpr uint32_t kMaxSide = 1000000;
// Images above this many bytes of pixels go the general way too.
constexpr size_t kMaxPixelBytes = size_t(1) << 30;

uint32_t be32(const unsigned char* p) {
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}

bool isType(const unsigned char* type, const char* name) { return std::memcmp(type, name, 4) == 0; }

// Chunks that change nothing of an RGBA image's pixels.
bool changesNoPixel(const unsigned char* type) {
    return isType(type, "tEXt") || isType(type, "zTXt") || isType(type, "iTXt") || isType(type, "tIME") ||
           isType(type, "pHYs");
}

struct DecompressorFree {
    void operator()(libdeflate_decompressor* d) const { libdeflate_free_decompressor(d); }
};

// One decompressor per thread: the title's files are decoded side by side.
libdeflate_decompressor* decompressor() {
    thread_local std::unique_ptr<libdeflate_decompressor, DecompressorFree> d(libdeflate_alloc_decompressor());
    return d.get();
}

// The five PNG filters for 4-byte pixels. `in` holds the row's filtered
// bytes, `out` receives its pixels and may be `in` itself or lie before it
// in the same buffer (every step reads its bytes before it writes);
// `prior` is the unfiltered row above (zeros above the first row).
#if defined(__SSE2__)

__m128i load4(const uint8_t* p) {
    int v;
    std::memcpy(&v, p, 4);
    return _mm_cvtsi32_si128(v);
}

void store4(uint8_t* p, __m128i v) {
    const int x = _mm_cvtsi128_si32(v);
    std::memcpy(p, &x, 4);
}

void unfilterSub(const uint8_t* in, uint8_t* out, size_t bytes) {
    __m128i last = _mm_setzero_si128();  // the pixel to the left, in every lane
    size_t i = 0;
    for (; i + 16 <= bytes; i += 16) {
        __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i));
        v = _mm_add_epi8(v, _mm_slli_si128(v, 4));
        v = _mm_add_epi8(v, _mm_slli_si128(v, 8));
        v = _mm_add_epi8(v, last);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), v);
        last = _mm_shuffle_epi32(v, _MM_SHUFFLE(3, 3, 3, 3));
    }
    for (; i < bytes; i += 4) {
        last = _mm_add_epi8(load4(in + i), last);
        store4(out + i, last);
    }
}

void unfilterUp(const uint8_t* in, uint8_t* out, const uint8_t* prior, size_t bytes) {
    size_t i = 0;
    for (; i + 16 <= bytes; i += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(prior + i));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_add_epi8(v, b));
    }
    for (; i < bytes; i += 4) store4(out + i, _mm_add_epi8(load4(in + i), load4(prior + i)));
}

void unfilterAverage(const uint8_t* in, uint8_t* out, const uint8_t* prior, size_t bytes) {
    const __m128i one = _mm_set1_epi8(1);
    __m128i a = _mm_setzero_si128();
    for (size_t i = 0; i < bytes; i += 4) {
        const __m128i b = load4(prior + i);
        // The average rounded down: the rounded-up one, less one where the
        // sum is odd.
        const __m128i average = _mm_sub_epi8(_mm_avg_epu8(a, b), _mm_and_si128(_mm_xor_si128(a, b), one));
        a = _mm_add_epi8(load4(in + i), average);
        store4(out + i, a);
    }
}

void unfilterPaeth(const uint8_t* in, uint8_t* out, const uint8_t* prior, size_t bytes) {
    const __m128i zero = _mm_setzero_si128();
    __m128i a = zero;  // the pixel to the left, and the one above it, as 16-bit lanes
    __m128i c = zero;
    for (size_t i = 0; i < bytes; i += 4) {
        const __m128i b = _mm_unpacklo_epi8(load4(prior + i), zero);
        // p = a + b - c; pa = |p - a| = |b - c|, pb = |a - c|, pc = |p - c|.
        const __m128i bc = _mm_sub_epi16(b, c);
        const __m128i ac = _mm_sub_epi16(a, c);
        const __m128i sum = _mm_add_epi16(bc, ac);
        const __m128i pa = _mm_max_epi16(bc, _mm_sub_epi16(zero, bc));
        const __m128i pb = _mm_max_epi16(ac, _mm_sub_epi16(zero, ac));
        const __m128i pc = _mm_max_epi16(sum, _mm_sub_epi16(zero, sum));
        // a where pa <= pb and pa <= pc; else b where pb <= pc; else c.
        const __m128i notA = _mm_or_si128(_mm_cmpgt_epi16(pa, pb), _mm_cmpgt_epi16(pa, pc));
        const __m128i notB = _mm_cmpgt_epi16(pb, pc);
        const __m128i bOrC = _mm_or_si128(_mm_and_si128(notB, c), _mm_andnot_si128(notB, b));
        const __m128i predictor = _mm_or_si128(_mm_and_si128(notA, bOrC), _mm_andnot_si128(notA, a));
        const __m128i pixel = _mm_add_epi8(load4(in + i), _mm_packus_epi16(predictor, zero));
        store4(out + i, pixel);
        a = _mm_unpacklo_epi8(pixel, zero);
        c = b;
    }
}

#else  // a plain path for other processors

uint8_t paethScalar(int a, int b, int c) {
    const int p = a + b - c;
    const int pa = p > a ? p - a : a - p;
    const int pb = p > b ? p - b : b - p;
    const int pc = p > c ? p - c : c - p;
    if (pa <= pb && pa <= pc) return static_cast<uint8_t>(a);
    if (pb <= pc) return static_cast<uint8_t>(b);
    return static_cast<uint8_t>(c);
}

void unfilterSub(const uint8_t* in, uint8_t* out, size_t bytes) {
    uint8_t left[4] = {0, 0, 0, 0};
    for (size_t i = 0; i < bytes; ++i) out[i] = left[i & 3] = static_cast<uint8_t>(in[i] + left[i & 3]);
}

void unfilterUp(const uint8_t* in, uint8_t* out, const uint8_t* prior, size_t bytes) {
    for (size_t i = 0; i < bytes; ++i) out[i] = static_cast<uint8_t>(in[i] + prior[i]);
}

void unfilterAverage(const uint8_t* in, uint8_t* out, const uint8_t* prior, size_t bytes) {
    uint8_t left[4] = {0, 0, 0, 0};
    for (size_t i = 0; i < bytes; ++i)
        out[i] = left[i & 3] = static_cast<uint8_t>(in[i] + ((left[i & 3] + prior[i]) >> 1));
}

void unfilterPaeth(const uint8_t* in, uint8_t* out, const uint8_t* prior, size_t bytes) {
    uint8_t left[4] = {0, 0, 0, 0};
    uint8_t upLeft[4] = {0, 0, 0, 0};
    for (size_t i = 0; i < bytes; ++i) {
        const uint8_t up = prior[i];
        out[i] = left[i & 3] = static_cast<uint8_t>(in[i] + paethScalar(left[i & 3], up, upLeft[i & 3]));
        upLeft[i & 3] = up;
    }
}

#endif

bool unfilterRow(int filter, const uint8_t* in, uint8_t* out, const uint8_t* prior, size_t bytes) {
    switch (filter) {
    case 0:
        std::memmove(out, in, bytes);
        return true;
    case 1:
        unfilterSub(in, out, bytes);
        return true;
    case 2:
        unfilterUp(in, out, prior, bytes);
        return true;
    case 3:
        unfilterAverage(in, out, prior, bytes);
        return true;
    case 4:
        unfilterPaeth(in, out, prior, bytes);
        return true;
    default:
        return false;
    }
}

}  // namespace

bool decodeRgbaPng(const unsigned char* data, size_t size, int& width, int& height, std::vector<uint8_t>& pixels) {
    if (size < 8 + 25 || std::memcmp(data, kSignature, 8) != 0) return false;

    // The chunks, each whole and sound; the image data's pieces in order.
    uint32_t w = 0, h = 0;
    std::vector<std::pair<const unsigned char*, size_t>> idat;
    bool idatEnded = false, sawEnd = false;
    size_t pos = 8;
    for (bool first = true; !sawEnd; first = false) {
        if (size - pos < 12) return false;
        const uint32_t length = be32(data + pos);
        if (length > 0x7fffffffu || size - pos - 12 < length) return false;
        const unsigned char* type = data + pos + 4;
        const unsigned char* body = type + 4;
        if (libdeflate_crc32(0, type, 4 + size_t(length)) != be32(body + length)) return false;
        if (first != isType(type, "IHDR")) return false;
        if (first) {
            if (length != 13) return false;
            w = be32(body);
            h = be32(body + 4);
            // 8-bit RGBA, deflate, the adaptive filters, not interlaced.
            if (body[8] != 8 || body[9] != 6 || body[10] != 0 || body[11] != 0 || body[12] != 0) return false;
            if (w == 0 || h == 0 || w > kMaxSide || h > kMaxSide) return false;
            if (size_t(w) * h * 4 > kMaxPixelBytes) return false;
        } else if (isType(type, "IDAT")) {
            if (idatEnded) return false;
            idat.emplace_back(body, length);
        } else if (isType(type, "IEND")) {
            if (length != 0) return false;
            sawEnd = true;
        } else if (changesNoPixel(type) && (idat.empty() || !isType(type, "pHYs"))) {
            idatEnded = !idat.empty();
        } else {
            return false;
        }
        pos += 12 + size_t(length);
    }
    if (idat.empty()) return false;

    // The zlib stream: deflate, no preset dictionary, and a window that
    // holds every distance it may use: 32 KiB, or one as large as the whole
    // data (the general decoder keeps to the window the stream names; no
    // distance reaches before the data's start).
    std::vector<unsigned char> joined;
    const unsigned char* stream = idat[0].first;
    size_t streamBytes = idat[0].second;
    if (idat.size() > 1) {
        for (const auto& piece : idat) joined.insert(joined.end(), piece.first, piece.first + piece.second);
        stream = joined.data();
        streamBytes = joined.size();
    }
    const size_t stride = size_t(w) * 4;
    const size_t filtered = (stride + 1) * h;
    if (streamBytes < 2 || (stream[0] & 0x0f) != 8 || (stream[1] & 0x20) != 0) return false;
    const unsigned windowBits = (stream[0] >> 4) + 8;
    if (windowBits > 15 || (windowBits < 15 && filtered > (size_t(1) << windowBits))) return false;
    pixels.resize(filtered);
    size_t in = 0, out = 0;
    libdeflate_decompressor* d = decompressor();
    if (!d) return false;
    if (libdeflate_zlib_decompress_ex(d, stream, streamBytes, pixels.data(), filtered, &in, &out) !=
            LIBDEFLATE_SUCCESS ||
        in != streamBytes || out != filtered)
        return false;

    // Each row is unfiltered into its place, just before where its filtered
    // bytes lay; the row above is already in its own place.
    const std::vector<uint8_t> zeros(stride, 0);
    for (size_t row = 0; row < h; ++row) {
        const uint8_t* source = pixels.data() + row * (stride + 1);
        uint8_t* target = pixels.data() + row * stride;
        const uint8_t* prior = row == 0 ? zeros.data() : target - stride;
        if (!unfilterRow(source[0], source + 1, target, prior, stride)) return false;
    }
    pixels.resize(stride * h);
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

}  // namespace eng
