#include "engine/render/SoftwareRasterizer.h"

#include <algorithm>
#include <atomic>
#include <cassert>
#include <cmath>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <mutex>
#include <system_error>
#include <thread>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/platform/Log.h"

// Texels and frame pixels are R, G, B, A bytes read as one 32-bit word: red
// is the low byte, alpha the high one.
static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "pixel words are read little-endian");

namespace eng {

namespace {

// Corners are placed on a grid of 1/256 pixel; all coverage sums are exact
// integers on it.
constexpr int64_t kSub = 256;
constexpr int64_t kHalfPixel = kSub / 2;
// Texel coordinates step in 1/65536 texel.
constexpr int kFracBits = 16;
constexpr int64_t kTexelOne = int64_t(1) << kFracBits;
constexpr int64_t kTexelHalf = kTexelOne / 2;
// Beyond any texel index, for open ends of a span cut.
constexpr int64_t kUnbounded = int64_t(1) << 40;

// A pixel spread over four 16-bit lanes (R at bit 0, B at 16, G at 32, A at
// 48), so that one 64-bit multiply scales all four channels.
constexpr uint64_t kLanes = 0x00FF00FF00FF00FFull;
constexpr uint64_t kAlphaLane = 0x00FF000000000000ull;
constexpr uint64_t kHalfLanes = 0x0080008000800080ull;

uint64_t spread(uint32_t p) {
    const uint64_t x = p;
    return (x | (x << 24)) & kLanes;
}
uint32_t gather(uint64_t x) { return static_cast<uint32_t>(x | (x >> 24)); }

// Each lane (at most 255 x 255) divided by 255, rounded.
uint64_t div255(uint64_t x) {
    x += kHalfLanes;
    return ((x + ((x >> 8) & kLanes)) >> 8) & kLanes;
}

// f / 256 of the way from x to y in every lane, rounded.
inline uint64_t lerp(uint64_t x, uint64_t y, uint32_t f) {
    return ((x * (256 - f) + y * f + kHalfLanes) >> 8) & kLanes;
}

uint32_t mul255(uint32_t a, uint32_t b) {
    const uint32_t x = a * b + 128;
    return (x + (x >> 8)) >> 8;
}

// `src` with alpha `a` (1..255) over `dst`: colour src x a + dst x (255 - a),
// alpha 255 x a + dst alpha x (255 - a), all over 255.
uint32_t over(uint32_t dst, uint32_t src, uint32_t a) {
    const uint64_t s = (spread(src) & ~kAlphaLane) | kAlphaLane;
    return gather(div255(s * a + spread(dst) * (255 - a)));
}

int64_t floorDiv(int64_t a, int64_t b) {  // b > 0
    const int64_t q = a / b;
    return (a % b != 0 && a < 0) ? q - 1 : q;
}
int64_t ceilDiv(int64_t a, int64_t b) { return -floorDiv(-a, b); }

int clampInt(int64_t v, int lo, int hi) { return static_cast<int>(std::min<int64_t>(std::max<int64_t>(v, lo), hi)); }

// The steps k in [0, n) at which lo <= (start + k x step) >> 16 <= hi, as
// [first, end): a texel span cut to the texels that show something.
void cutSpan(int64_t start, int64_t step, int n, int64_t lo, int64_t hi, int& first, int& end) {
    const int64_t low = lo * kTexelOne;
    const int64_t high = hi * kTexelOne + kTexelOne - 1;
    int64_t b = 0, e = n;  // [b, e)
    if (step > 0) {
        b = ceilDiv(low - start, step);
        e = floorDiv(high - start, step) + 1;
    } else if (step < 0) {
        b = ceilDiv(start - high, -step);
        e = floorDiv(start - low, -step) + 1;
    } else if (start < low || start > high) {
        e = 0;
    }
    first = clampInt(b, 0, n);
    end = std::max(first, clampInt(e, 0, n));
}

// Linear sampling in two steps: two texels blended down into a "column"
// (kept in a 64-bit word), then two neighbouring columns blended across.
// Both round as lerp does; with SSE2 the same sums run four channels (or
// two columns) at a time, giving the same pixels.
#if defined(__SSE2__)

// Per fraction f: 256 - f in the low four 16-bit lanes, f in the high four.
struct AcrossWeights {
    alignas(16) uint16_t w[256][8];
    constexpr AcrossWeights() : w() {
        for (int f = 0; f < 256; ++f)
            for (int k = 0; k < 4; ++k) {
                w[f][k] = static_cast<uint16_t>(256 - f);
                w[f][k + 4] = static_cast<uint16_t>(f);
            }
    }
};
constexpr AcrossWeights kAcross{};

inline __m128i weightsAcross(uint32_t f) { return _mm_load_si128(reinterpret_cast<const __m128i*>(kAcross.w[f])); }

// Rows r0 and r1 blended down by fv, texels [from, from + count) into out.
inline void blendDown(const uint32_t* r0, const uint32_t* r1, int64_t from, int count, uint32_t fv, uint64_t* out) {
    const __m128i zero = _mm_setzero_si128(), half = _mm_set1_epi16(128);
    const __m128i w0 = _mm_set1_epi16(static_cast<short>(256 - fv)), w1 = _mm_set1_epi16(static_cast<short>(fv));
    int c = 0;
    for (; c + 2 <= count; c += 2) {
        const __m128i a = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(r0 + from + c)), zero);
        const __m128i b = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(r1 + from + c)), zero);
        const __m128i m = _mm_add_epi16(_mm_add_epi16(_mm_mullo_epi16(a, w0), _mm_mullo_epi16(b, w1)), half);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + c), _mm_srli_epi16(m, 8));
    }
    if (c < count) {
        const __m128i a = _mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(r0[from + c])), zero);
        const __m128i b = _mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(r1[from + c])), zero);
        const __m128i m = _mm_add_epi16(_mm_add_epi16(_mm_mullo_epi16(a, w0), _mm_mullo_epi16(b, w1)), half);
        _mm_storel_epi64(reinterpret_cast<__m128i*>(out + c), _mm_srli_epi16(m, 8));
    }
}

// Two neighbouring columns (the 16 bytes at `pair`) times their weights,
// summed into the low four lanes, rounded.
inline __m128i acrossSum(__m128i pair, uint32_t fu) {
    const __m128i p = _mm_mullo_epi16(pair, weightsAcross(fu));
    return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(p, _mm_srli_si128(p, 8)), _mm_set1_epi16(128)), 8);
}

inline uint32_t blendAcross(const uint64_t* pair, uint32_t fu) {
    const __m128i s = acrossSum(_mm_loadu_si128(reinterpret_cast<const __m128i*>(pair)), fu);
    return static_cast<uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(s, s)));
}

// Sample position u (1/65536 texel) to its column pair, relative to `base`,
// and the 8-bit fraction across it.
inline __m128i pairTimesWeights(const uint64_t* column, int64_t u) {
    return _mm_mullo_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(column + (u >> 16))),
                           weightsAcross(static_cast<uint32_t>(u >> 8) & 0xFF));
}

// Four pixels at once, at positions u, u + step, u + 2 step, u + 3 step
// (1/65536 texel, counted from the first column).
inline void blendAcross4(const uint64_t* column, int64_t u, int64_t step, uint32_t* out) {
    const __m128i p0 = pairTimesWeights(column, u);
    const __m128i p1 = pairTimesWeights(column, u + step);
    const __m128i p2 = pairTimesWeights(column, u + 2 * step);
    const __m128i p3 = pairTimesWeights(column, u + 3 * step);
    const __m128i half = _mm_set1_epi16(128);
    const __m128i s01 = _mm_add_epi16(_mm_add_epi16(_mm_unpacklo_epi64(p0, p1), _mm_unpackhi_epi64(p0, p1)), half);
    const __m128i s23 = _mm_add_epi16(_mm_add_epi16(_mm_unpacklo_epi64(p2, p3), _mm_unpackhi_epi64(p2, p3)), half);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out),
                     _mm_packus_epi16(_mm_srli_epi16(s01, 8), _mm_srli_epi16(s23, 8)));
}

// Texels t00, t10 (at r0) over t01, t11 (at r1), blended down, then across.
inline uint32_t blendSquare(const uint32_t* r0, const uint32_t* r1, uint32_t fu, uint32_t fv) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i a = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(r0)), zero);
    const __m128i b = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(r1)), zero);
    const __m128i w = weightsAcross(fv);
    const __m128i m = _mm_add_epi16(_mm_add_epi16(_mm_mullo_epi16(a, _mm_unpacklo_epi64(w, w)),
                                                  _mm_mullo_epi16(b, _mm_unpackhi_epi64(w, w))),
                                    _mm_set1_epi16(128));
    const __m128i s = acrossSum(_mm_srli_epi16(m, 8), fu);
    return static_cast<uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(s, s)));
}

#else

inline void blendDown(const uint32_t* r0, const uint32_t* r1, int64_t from, int count, uint32_t fv, uint64_t* out) {
    for (int c = 0; c < count; ++c) out[c] = lerp(spread(r0[from + c]), spread(r1[from + c]), fv);
}

inline uint32_t blendAcross(const uint64_t* pair, uint32_t fu) { return gather(lerp(pair[0], pair[1], fu)); }

inline void blendAcross4(const uint64_t* column, int64_t u, int64_t step, uint32_t* out) {
    for (int k = 0; k < 4; ++k, u += step)
        out[k] = blendAcross(column + (u >> 16), static_cast<uint32_t>(u >> 8) & 0xFF);
}

inline uint32_t blendSquare(const uint32_t* r0, const uint32_t* r1, uint32_t fu, uint32_t fv) {
    return gather(lerp(lerp(spread(r0[0]), spread(r1[0]), fv), lerp(spread(r0[1]), spread(r1[1]), fv), fu));
}

#endif

// cutSpan for one span start and step, remembering the last answer: the
// rows of an upright quad mostly ask the same again.
class SpanCutter {
public:
    SpanCutter(int64_t start, int64_t step, int n) : m_start(start), m_step(step), m_n(n) {}
    void cut(int64_t lo, int64_t hi, int& first, int& end) {
        if (lo != m_lo || hi != m_hi) {
            m_lo = lo;
            m_hi = hi;
            cutSpan(m_start, m_step, m_n, lo, hi, m_first, m_end);
        }
        first = m_first;
        end = m_end;
    }

private:
    int64_t m_start, m_step;
    int m_n;
    int64_t m_lo = 1, m_hi = 0;  // no span asked yet
    int m_first = 0, m_end = 0;
};

// How a quad's colour acts on its texels.
enum class Tint : uint8_t {
    None,     // white, opaque: texels as they are
    Opacity,  // white: the opacity scales texel alpha
    Colour,   // every channel scaled
};

}  // namespace

struct SoftwareRasterizer::Prepared {
    using DrawRows = void (*)(const Prepared& q, uint32_t* frame, int stride, int y0, int y1,
                              std::vector<uint64_t>& scratch);
    DrawRows drawRows = nullptr;
    const RasterTexture* texture = nullptr;
    // Edge sums at pixel centres: a x px + b x py + c >= 0 inside (the
    // top-left rule folded into c).
    int64_t ea[4] = {}, eb[4] = {}, ec[4] = {};
    // Pixels it may reach, inclusive and within the frame (for an upright
    // quad exactly the pixels it covers).
    int colMin = 0, colMax = -1, rowMin = 0, rowMax = -1;
    // Texel coordinates at the centre of pixel (px, py), in 1/65536 texel:
    // u = ua (px - colMin) + uc (py - rowMin) + u0, likewise v.
    int64_t ua = 0, uc = 0, u0 = 0, va = 0, vc = 0, v0 = 0;
    uint8_t r = 255, g = 255, b = 255, a = 255;
    // Every pixel of the frame gets an opaque texel of this quad.
    bool coversFrame = false;
};

namespace {

using Prepared = SoftwareRasterizer::Prepared;

// A sampled texel (straight alpha) blended into the frame pixel `d`.
template <Tint kTint>
inline void put(uint32_t& d, uint32_t t, const Prepared& q) {
    uint32_t alpha = t >> 24;
    if (kTint == Tint::None) {
        if (alpha == 0) return;
        if (alpha == 255) {
            d = t;
            return;
        }
    } else if (kTint == Tint::Opacity) {
        alpha = mul255(alpha, q.a);
        if (alpha == 0) return;
    } else {
        alpha = mul255(alpha, q.a);
        if (alpha == 0) return;
        t = mul255(t & 0xFF, q.r) | (mul255((t >> 8) & 0xFF, q.g) << 8) | (mul255((t >> 16) & 0xFF, q.b) << 16);
        if (alpha == 255) {
            d = t | 0xFF000000u;
            return;
        }
    }
    d = over(d, t, alpha);
}

#if defined(__SSE2__)

// x / 255 of each 16-bit lane (each at most 255 x 255), rounded, as mul255 does.
inline __m128i div255x8(__m128i x) {
    x = _mm_add_epi16(x, _mm_set1_epi16(128));
    return _mm_srli_epi16(_mm_add_epi16(x, _mm_srli_epi16(x, 8)), 8);
}

// Two pixels spread to 16-bit lanes (R, G, B, A, R, G, B, A) blended as put
// does: colours tinted (kTint Colour), alpha times the opacity, then over
// the frame's two pixels. Every sum is that of over() and mul255, lane by
// lane, so the pixels come out the same; an alpha of 0 leaves the frame
// pixel as it is and one of 255 replaces it, as put's shortcuts do.
template <Tint kTint>
inline __m128i blendTwo(__m128i src, __m128i dst, __m128i tint, __m128i opacity) {
    // Each pixel's alpha in all four of its lanes.
    __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(src, 0xFF), 0xFF);
    if (kTint != Tint::None) a = div255x8(_mm_mullo_epi16(a, opacity));
    if (kTint == Tint::Colour) src = div255x8(_mm_mullo_epi16(src, tint));
    // The source's alpha lane counts as 255: out alpha = a + dst alpha x (1 - a).
    const __m128i alphaLanes = _mm_set_epi16(-1, 0, 0, 0, -1, 0, 0, 0);
    src = _mm_or_si128(_mm_andnot_si128(alphaLanes, src), _mm_and_si128(alphaLanes, _mm_set1_epi16(255)));
    const __m128i rest = _mm_sub_epi16(_mm_set1_epi16(255), a);
    return div255x8(_mm_add_epi16(_mm_mullo_epi16(src, a), _mm_mullo_epi16(dst, rest)));
}

// Four samples into d[0..3], blended two pixels a register.
template <Tint kTint>
inline void blendFour(uint32_t* d, uint32_t s0, uint32_t s1, uint32_t s2, uint32_t s3, const Prepared& q) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i src = _mm_set_epi32(static_cast<int>(s3), static_cast<int>(s2), static_cast<int>(s1),
                                      static_cast<int>(s0));
    const __m128i dst = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d));
    const __m128i tint = _mm_set_epi16(255, q.b, q.g, q.r, 255, q.b, q.g, q.r);
    const __m128i opacity = _mm_set1_epi16(q.a);
    const __m128i lo = blendTwo<kTint>(_mm_unpacklo_epi8(src, zero), _mm_unpacklo_epi8(dst, zero), tint, opacity);
    const __m128i hi = blendTwo<kTint>(_mm_unpackhi_epi8(src, zero), _mm_unpackhi_epi8(dst, zero), tint, opacity);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(d), _mm_packus_epi16(lo, hi));
}

#endif

// Four samples into d[0..3]: whole runs of opaque or empty ones at once;
// translucent or tinted ones four at a time where the processor can.
template <Tint kTint>
inline void put4(uint32_t* d, uint32_t s0, uint32_t s1, uint32_t s2, uint32_t s3, const Prepared& q) {
    if (kTint == Tint::None && (s0 & s1 & s2 & s3) >= 0xFF000000u) {
        d[0] = s0;
        d[1] = s1;
        d[2] = s2;
        d[3] = s3;
        return;
    }
    if (((s0 | s1 | s2 | s3) >> 24) == 0) return;
#if defined(__SSE2__)
    blendFour<kTint>(d, s0, s1, s2, s3, q);
#else
    put<kTint>(d[0], s0, q);
    put<kTint>(d[1], s1, q);
    put<kTint>(d[2], s2, q);
    put<kTint>(d[3], s3, q);
#endif
}

// The four texels around a sample point (texel coordinates less half a
// texel), blended first down, then across; clamped to the image's edge.
// kNear: the point lies within half a texel of the image, where the border
// stands in for clamping.
template <bool kNear>
inline uint32_t bilinear(const RasterTexture& t, int64_t us, int64_t vs) {
    const int64_t i = us >> kFracBits, j = vs >> kFracBits;
    const uint32_t fu = static_cast<uint32_t>(us >> 8) & 0xFF, fv = static_cast<uint32_t>(vs >> 8) & 0xFF;
    if (kNear) {
        const uint32_t* r0 = t.row(static_cast<int>(j)) + i;
        return blendSquare(r0, r0 + t.getPixelsWide() + 2, fu, fv);
    }
    const int wLast = t.getPixelsWide() - 1, hLast = t.getPixelsHigh() - 1;
    const int i0 = clampInt(i, 0, wLast), i1 = clampInt(i + 1, 0, wLast);
    const uint32_t* r0 = t.row(clampInt(j, 0, hLast));
    const uint32_t* r1 = t.row(clampInt(j + 1, 0, hLast));
    const uint32_t top[2] = {r0[i0], r0[i1]}, bottom[2] = {r1[i0], r1[i1]};
    return blendSquare(top, bottom, fu, fv);
}

// The texel under a point, clamped to the image (kNear: the point lies
// within a texel of it, where the border stands in for clamping).
template <bool kNear>
inline uint32_t nearest(const RasterTexture& t, int64_t u, int64_t v) {
    if (kNear) return t.row(static_cast<int>(v >> kFracBits))[u >> kFracBits];
    const int i = clampInt(u >> kFracBits, 0, t.getPixelsWide() - 1);
    const int j = clampInt(v >> kFracBits, 0, t.getPixelsHigh() - 1);
    return t.row(j)[i];
}

// Whether texel indices from a to b (either order) stay within [lo, hi].
inline bool within(int64_t a, int64_t b, int64_t lo, int64_t hi) {
    return std::min(a, b) >= lo && std::max(a, b) <= hi;
}

// The texel index span [lo, hi] a span cut keeps for texels [first, last]
// of a row that is clamped at the image's edges: an end texel also stands
// for every index beyond it.
void inkBounds(int first, int last, int wLast, int64_t& lo, int64_t& hi) {
    lo = first == 0 ? -kUnbounded : first;
    hi = last == wLast ? kUnbounded : last;
}

// An upright quad (not turned, maybe mirrored): every row covers the same
// columns, and v stays the same along a row.
template <bool kLinear, Tint kTint>
void drawUprightRows(const Prepared& q, uint32_t* frame, int stride, int y0, int y1, std::vector<uint64_t>& scratch) {
    const RasterTexture& t = *q.texture;
    const int wLast = t.getPixelsWide() - 1, hLast = t.getPixelsHigh() - 1;
    const int n = q.colMax - q.colMin + 1;
    SpanCutter cutter(kLinear ? q.u0 - kTexelHalf : q.u0, q.ua, n);
    for (int py = y0; py <= y1; ++py) {
        uint32_t* dst = frame + static_cast<size_t>(py) * stride + q.colMin;
        const int64_t v = q.vc * (py - q.rowMin) + q.v0;
        int64_t lo = 0, hi = 0;
        int first = 0, end = 0;
        if (!kLinear) {
            const int j = clampInt(v >> kFracBits, 0, hLast);
            if (t.firstInk(j) > t.lastInk(j)) continue;
            inkBounds(t.firstInk(j), t.lastInk(j), wLast, lo, hi);
            cutter.cut(lo, hi, first, end);
            if (first >= end) continue;
            const uint32_t* row = t.row(j);
            int64_t u = q.u0 + first * q.ua;
            const int64_t uLast = u + (end - 1 - first) * q.ua;
            if (within(u >> kFracBits, uLast >> kFracBits, -1, wLast + 1)) {
                int k = first;
                for (; k + 4 <= end; k += 4, u += 4 * q.ua) {
                    put4<kTint>(dst + k, row[u >> kFracBits], row[(u + q.ua) >> kFracBits],
                                row[(u + 2 * q.ua) >> kFracBits], row[(u + 3 * q.ua) >> kFracBits], q);
                }
                for (; k < end; ++k, u += q.ua) put<kTint>(dst[k], row[u >> kFracBits], q);
            } else {
                for (int k = first; k < end; ++k, u += q.ua)
                    put<kTint>(dst[k], row[clampInt(u >> kFracBits, 0, wLast)], q);
            }
            continue;
        }
        const int64_t vs = v - kTexelHalf;
        const int j0 = clampInt(vs >> kFracBits, 0, hLast), j1 = clampInt((vs >> kFracBits) + 1, 0, hLast);
        const bool ink0 = t.firstInk(j0) <= t.lastInk(j0), ink1 = t.firstInk(j1) <= t.lastInk(j1);
        if (!ink0 && !ink1) continue;
        const int inkFirst = std::min(ink0 ? t.firstInk(j0) : wLast, ink1 ? t.firstInk(j1) : wLast);
        const int inkLast = std::max(ink0 ? t.lastInk(j0) : 0, ink1 ? t.lastInk(j1) : 0);
        // A pixel blends texels i and i + 1: it shows something when either has ink.
        inkBounds(inkFirst, inkLast, wLast, lo, hi);
        const int64_t us = q.u0 - kTexelHalf;
        cutter.cut(lo - 1, hi, first, end);
        if (first >= end) continue;
        const int64_t uFirst = us + first * q.ua, uLast = uFirst + (end - 1 - first) * q.ua;
        const int64_t iMin = std::min(uFirst, uLast) >> kFracBits, iMax = (std::max(uFirst, uLast) >> kFracBits) + 1;
        const int64_t count = iMax - iMin + 1;
        if (count > end - first + 2 || count > static_cast<int64_t>(scratch.size())) {
            // Shrunk: fewer pixels than texels, each one sampled on its own.
            int64_t u = uFirst;
            for (int k = first; k < end; ++k, u += q.ua)
                if (const uint32_t s = bilinear<false>(t, u, vs)) put<kTint>(dst[k], s, q);
            continue;
        }
        // Blend the two texel rows once for the whole span, then each pixel
        // only blends across.
        const uint32_t fv = static_cast<uint32_t>(vs >> 8) & 0xFF;
        const uint32_t* r0 = t.row(j0);
        const uint32_t* r1 = t.row(j1);
        uint64_t* column = scratch.data();
        // Columns on the image or its border, then any beyond (clamped).
        const int on0 = static_cast<int>(std::min<int64_t>(count, std::max<int64_t>(0, -1 - iMin)));
        const int on1 = static_cast<int>(std::max<int64_t>(on0, std::min<int64_t>(count, wLast + 2 - iMin)));
        blendDown(r0, r1, iMin + on0, on1 - on0, fv, column + on0);
        if (on0 > 0 || on1 < count) {
            uint64_t edges[2];
            blendDown(r0, r1, 0, 1, fv, edges);
            blendDown(r0, r1, wLast, 1, fv, edges + 1);
            for (int c = 0; c < on0; ++c) column[c] = edges[0];
            for (int c = on1; c < count; ++c) column[c] = edges[1];
        }
        // Positions from the first column on.
        int64_t u = uFirst - iMin * kTexelOne;
        int k = first;
        for (; k + 4 <= end; k += 4, u += 4 * q.ua) {
            alignas(16) uint32_t s[4];
            blendAcross4(column, u, q.ua, s);
            put4<kTint>(dst + k, s[0], s[1], s[2], s[3], q);
        }
        for (; k < end; ++k, u += q.ua)
            put<kTint>(dst[k], blendAcross(column + (u >> kFracBits), static_cast<uint32_t>(u >> 8) & 0xFF), q);
    }
}

// Any quad: the columns of each row come from its four edges.
template <bool kLinear, Tint kTint>
void drawAnyRows(const Prepared& q, uint32_t* frame, int stride, int y0, int y1, std::vector<uint64_t>&) {
    const RasterTexture& t = *q.texture;
    for (int py = y0; py <= y1; ++py) {
        int64_t lo = q.colMin, hi = q.colMax;
        for (int e = 0; e < 4 && lo <= hi; ++e) {
            const int64_t rest = q.eb[e] * py + q.ec[e];
            if (q.ea[e] > 0) lo = std::max(lo, ceilDiv(-rest, q.ea[e]));
            else if (q.ea[e] < 0) hi = std::min(hi, floorDiv(rest, -q.ea[e]));
            else if (rest < 0) hi = lo - 1;
        }
        if (lo > hi) continue;
        uint32_t* dst = frame + static_cast<size_t>(py) * stride;
        int64_t u = q.ua * (lo - q.colMin) + q.uc * (py - q.rowMin) + q.u0;
        int64_t v = q.va * (lo - q.colMin) + q.vc * (py - q.rowMin) + q.v0;
        if (kLinear) {
            u -= kTexelHalf;
            v -= kTexelHalf;
        }
        // Samples are linear along the row: its two ends bound them all.
        const int64_t uEnd = u + (hi - lo) * q.ua, vEnd = v + (hi - lo) * q.va;
        const int reachW = kLinear ? t.getPixelsWide() - 1 : t.getPixelsWide();
        const int reachH = kLinear ? t.getPixelsHigh() - 1 : t.getPixelsHigh();
        if (within(u >> kFracBits, uEnd >> kFracBits, -1, reachW) &&
            within(v >> kFracBits, vEnd >> kFracBits, -1, reachH)) {
            for (int64_t px = lo; px <= hi; ++px, u += q.ua, v += q.va)
                put<kTint>(dst[px], kLinear ? bilinear<true>(t, u, v) : nearest<true>(t, u, v), q);
        } else {
            for (int64_t px = lo; px <= hi; ++px, u += q.ua, v += q.va)
                put<kTint>(dst[px], kLinear ? bilinear<false>(t, u, v) : nearest<false>(t, u, v), q);
        }
    }
}

template <bool kLinear, Tint kTint>
Prepared::DrawRows pickRows(bool upright) {
    return upright ? &drawUprightRows<kLinear, kTint> : &drawAnyRows<kLinear, kTint>;
}

template <bool kLinear>
Prepared::DrawRows pickRows(bool upright, Tint tint) {
    switch (tint) {
        case Tint::None: return pickRows<kLinear, Tint::None>(upright);
        case Tint::Opacity: return pickRows<kLinear, Tint::Opacity>(upright);
        case Tint::Colour: break;
    }
    return pickRows<kLinear, Tint::Colour>(upright);
}

// A texel coordinate in 1/65536 texel; false when out of any sensible range.
// Rounded to the nearest integer, halves away from zero (|x| < 2^62).
inline int64_t roundToInt(double x) { return static_cast<int64_t>(x < 0 ? x - 0.5 : x + 0.5); }

bool toFixed(double value, int64_t& out) {
    const double scaled = value * static_cast<double>(kTexelOne);
    if (!(std::fabs(scaled) < 4.0e15)) return false;
    out = roundToInt(scaled);
    return true;
}

}  // namespace

// ---------------------------------------------------------------------------

RasterTexture::RasterTexture(int widthPx, int heightPx, const uint8_t* rgba, bool swapRedBlue)
    : m_width(std::max(widthPx, 0)), m_height(std::max(heightPx, 0)) {
    if (m_width == 0 || m_height == 0 || !rgba) {
        m_width = m_height = 0;
        return;
    }
    const size_t stride = static_cast<size_t>(m_width) + 2;
    m_texels.resize(stride * (static_cast<size_t>(m_height) + 2));
    for (int y = -1; y <= m_height; ++y) {
        const int from = std::min(std::max(y, 0), m_height - 1);
        uint32_t* r = m_texels.data() + static_cast<size_t>(y + 1) * stride + 1;
        std::memcpy(r, rgba + static_cast<size_t>(from) * m_width * 4, static_cast<size_t>(m_width) * 4);
        if (swapRedBlue)
            for (int x = 0; x < m_width; ++x) r[x] = (r[x] & 0xFF00FF00u) | ((r[x] >> 16) & 0xFFu) | ((r[x] & 0xFFu) << 16);
        r[-1] = r[0];
        r[m_width] = r[m_width - 1];
    }
    m_ink.resize(static_cast<size_t>(m_height));
    m_opaque = true;
    for (int y = 0; y < m_height; ++y) {
        const uint32_t* r = row(y);
        for (int x = 0; x < m_width && m_opaque; ++x) m_opaque = (r[x] >> 24) == 0xFF;
        int first = 0, last = m_width - 1;
        while (first < m_width && (r[first] >> 24) == 0) ++first;
        while (last >= first && (r[last] >> 24) == 0) --last;
        m_ink[static_cast<size_t>(y)] = Ink{first, last};
    }
}

// ---------------------------------------------------------------------------

// Worker threads that wait for a frame, take its bands one at a time with
// the caller, and sleep again.
struct SoftwareRasterizer::Pool {
    using Job = std::function<void(int index, int thread)>;

    explicit Pool(int threads) {
        for (int i = 1; i < threads; ++i) {
            try {
                workers.emplace_back([this, i] { loop(i); });
            } catch (const std::system_error& e) {
                logDebug("SoftwareRasterizer: drawing with %d threads, no more could be started: %s", i, e.what());
                break;
            }
        }
    }

    ~Pool() {
        {
            std::lock_guard<std::mutex> lock(mutex);
            stopping = true;
        }
        wake.notify_all();
        for (std::thread& t : workers) t.join();
    }

    int threadCount() const { return 1 + static_cast<int>(workers.size()); }

    // Runs job(index, thread) for every index in [0, count) on all threads,
    // the caller's (thread 0) among them; returns once every one is done.
    void run(int count, const Job& job) {
        if (workers.empty()) {
            for (int i = 0; i < count; ++i) job(i, 0);
            return;
        }
        {
            std::lock_guard<std::mutex> lock(mutex);
            current = &job;
            jobCount = count;
            next.store(0);
            busy = static_cast<int>(workers.size());
            ++generation;
        }
        wake.notify_all();
        work(0);
        std::unique_lock<std::mutex> lock(mutex);
        done.wait(lock, [this] { return busy == 0; });
        current = nullptr;
    }

    void work(int thread) {
        for (int i = next.fetch_add(1); i < jobCount; i = next.fetch_add(1)) (*current)(i, thread);
    }

    void loop(int thread) {
        unsigned long seen = 0;
        std::unique_lock<std::mutex> lock(mutex);
        for (;;) {
            wake.wait(lock, [&] { return stopping || generation != seen; });
            if (stopping) return;
            seen = generation;
            lock.unlock();
            work(thread);
            lock.lock();
            if (--busy == 0) done.notify_one();
        }
    }

    std::vector<std::thread> workers;
    std::mutex mutex;
    std::condition_variable wake;
    std::condition_variable done;
    const Job* current = nullptr;
    int jobCount = 0;
    std::atomic<int> next{0};
    unsigned long generation = 0;
    int busy = 0;
    bool stopping = false;
};

// ---------------------------------------------------------------------------

int SoftwareRasterizer::defaultThreadCount() {
    if (const char* asked = std::getenv("SQUAD_RENDER_THREADS")) {
        const int n = std::atoi(asked);
        if (n >= 1 && n <= kMaxThreads) return n;
    }
    const unsigned hardware = std::thread::hardware_concurrency();
    return std::max(1, std::min(static_cast<int>(hardware), kMaxThreads));
}

SoftwareRasterizer::SoftwareRasterizer(int threads)
    : m_pool(std::make_unique<Pool>(std::max(1, std::min(threads, kMaxThreads)))) {
    m_scratch.resize(static_cast<size_t>(m_pool->threadCount()));
}

SoftwareRasterizer::~SoftwareRasterizer() = default;

int SoftwareRasterizer::getThreadCount() const { return m_pool->threadCount(); }

size_t SoftwareRasterizer::queuedQuadCount() const { return m_quads.size(); }

void SoftwareRasterizer::resize(int widthPx, int heightPx) {
    assert(widthPx >= 0 && heightPx >= 0);
    m_width = std::max(widthPx, 0);
    m_height = std::max(heightPx, 0);
    m_frame.assign(static_cast<size_t>(m_width) * m_height, 0u);
    m_target = m_frame.data();
    m_stride = m_width;
    m_quads.clear();
    m_rows.clear();
    m_keep.clear();
}

void SoftwareRasterizer::drawInto(uint32_t* pixels, int widthPx, int heightPx, int stridePx) {
    assert(pixels && widthPx >= 0 && heightPx >= 0 && stridePx >= widthPx);
    m_width = std::max(widthPx, 0);
    m_height = std::max(heightPx, 0);
    std::vector<uint32_t>().swap(m_frame);
    m_target = pixels;
    m_stride = stridePx;
    m_quads.clear();
    m_rows.clear();
    m_keep.clear();
}

void SoftwareRasterizer::beginFrame(const Color4B& clear) {
    m_clearPending = true;
    m_clear = static_cast<uint32_t>(clear.r) | (static_cast<uint32_t>(clear.g) << 8) |
              (static_cast<uint32_t>(clear.b) << 16) | (static_cast<uint32_t>(clear.a) << 24);
    m_quads.clear();
    m_rows.clear();
    m_keep.clear();
}

void SoftwareRasterizer::addQuad(const RasterQuad& quad) {
    if (!quad.texture || quad.color.a == 0 || m_width == 0 || m_height == 0) return;
    const RasterTexture& texture = *quad.texture;
    const int texW = texture.getPixelsWide(), texH = texture.getPixelsHigh();
    if (texW == 0 || texH == 0) return;

    // Only the part of the rectangle on the image can show anything.
    const double u0 = std::max<double>(quad.source.getMinX(), 0.0);
    const double v0 = std::max<double>(quad.source.getMinY(), 0.0);
    const double u1 = std::min<double>(quad.source.getMaxX(), texW);
    const double v1 = std::min<double>(quad.source.getMaxY(), texH);
    if (!(u1 > u0 && v1 > v0)) return;

    const AffineTransform& m = quad.texelToPixel;
    const double a = m.a, b = m.b, c = m.c, d = m.d, tx = m.tx, ty = m.ty;
    const double det = a * d - b * c;
    if (!std::isfinite(det) || det == 0.0) return;

    // The corners on the 1/256-pixel grid, counter-clockwise as the sums
    // below count it (reversed when the map mirrors).
    const double cu[4] = {u0, u1, u1, u0};
    const double cv[4] = {v0, v0, v1, v1};
    int64_t X[4], Y[4];
    for (int k = 0; k < 4; ++k) {
        const double x = a * cu[k] + c * cv[k] + tx;
        const double y = b * cu[k] + d * cv[k] + ty;
        if (!(std::fabs(x) <= kMaxReachPx && std::fabs(y) <= kMaxReachPx)) return;
        X[k] = roundToInt(x * kSub);
        Y[k] = roundToInt(y * kSub);
    }
    int64_t area2 = 0;
    for (int k = 0; k < 4; ++k) area2 += X[k] * Y[(k + 1) % 4] - X[(k + 1) % 4] * Y[k];
    if (area2 == 0) return;
    if (area2 < 0) {
        std::swap(X[1], X[3]);
        std::swap(Y[1], Y[3]);
    }

    Prepared p;
    p.texture = &texture;
    const int64_t minX = std::min({X[0], X[1], X[2], X[3]}), maxX = std::max({X[0], X[1], X[2], X[3]});
    const int64_t minY = std::min({Y[0], Y[1], Y[2], Y[3]}), maxY = std::max({Y[0], Y[1], Y[2], Y[3]});
    // Centres from the left and top edges on (those edges keep theirs) ...
    int64_t colMin = ceilDiv(minX - kHalfPixel, kSub);
    int64_t rowMin = ceilDiv(minY - kHalfPixel, kSub);
    int64_t colMax, rowMax;
    const bool upright = m.b == 0.0f && m.c == 0.0f;
    if (upright) {
        // ... up to the right and bottom edges, which do not: exactly the
        // centres inside, the same columns on every row.
        colMax = ceilDiv(maxX - kHalfPixel, kSub) - 1;
        rowMax = ceilDiv(maxY - kHalfPixel, kSub) - 1;
    } else {
        // ... and up to the far corners; each row's edges tell the rest.
        colMax = floorDiv(maxX - kHalfPixel, kSub);
        rowMax = floorDiv(maxY - kHalfPixel, kSub);
        for (int k = 0; k < 4; ++k) {
            const int j = (k + 1) % 4;
            const int64_t ea = Y[k] - Y[j];  // how the sum grows to the right
            const int64_t eb = X[j] - X[k];  // and downwards
            // Centres on the edge belong here when the inside lies to its
            // right, or below a level edge.
            const bool topLeft = ea > 0 || (ea == 0 && eb > 0);
            p.ea[k] = ea * kSub;
            p.eb[k] = eb * kSub;
            p.ec[k] = ea * (kHalfPixel - X[k]) + eb * (kHalfPixel - Y[k]) - (topLeft ? 0 : 1);
        }
    }
    const bool whole = colMin <= 0 && rowMin <= 0 && colMax >= m_width - 1 && rowMax >= m_height - 1;
    colMin = std::max<int64_t>(colMin, 0);
    rowMin = std::max<int64_t>(rowMin, 0);
    colMax = std::min<int64_t>(colMax, m_width - 1);
    rowMax = std::min<int64_t>(rowMax, m_height - 1);
    if (colMin > colMax || rowMin > rowMax) return;
    // Opaque texels over the whole frame, whatever the sampling: a blend of
    // opaque texels is opaque, and every pixel replaces what was there.
    p.coversFrame = whole && upright && texture.isOpaque() && quad.color.a == 255;
    p.colMin = static_cast<int>(colMin);
    p.colMax = static_cast<int>(colMax);
    p.rowMin = static_cast<int>(rowMin);
    p.rowMax = static_cast<int>(rowMax);

    // Pixel centres back to texel coordinates.
    const double inv = 1.0 / det;
    const double ia = d * inv, ic = -c * inv, itx = (c * ty - d * tx) * inv;
    const double ib = -b * inv, id = a * inv, ity = (b * tx - a * ty) * inv;
    const double ox = p.colMin + 0.5, oy = p.rowMin + 0.5;
    if (!toFixed(ia, p.ua) || !toFixed(ic, p.uc) || !toFixed(ia * ox + ic * oy + itx, p.u0) || !toFixed(ib, p.va) ||
        !toFixed(id, p.vc) || !toFixed(ib * ox + id * oy + ity, p.v0))
        return;

    p.r = quad.color.r;
    p.g = quad.color.g;
    p.b = quad.color.b;
    p.a = quad.color.a;
    const bool white = p.r == 255 && p.g == 255 && p.b == 255;
    const Tint tint = !white ? Tint::Colour : p.a == 255 ? Tint::None : Tint::Opacity;
    p.drawRows = quad.sampling == Sampling::Linear ? pickRows<true>(upright, tint) : pickRows<false>(upright, tint);

    if (m_keep.empty() || m_keep.back() != quad.texture) m_keep.push_back(quad.texture);
    m_quads.push_back(p);
    m_rows.emplace_back(p.rowMin, p.rowMax);
}

void SoftwareRasterizer::finishFrame() {
    // What the last quad over the whole frame hides is not drawn at all.
    m_firstDrawn = 0;
    m_firstCovers = false;
    for (size_t i = m_quads.size(); i-- > 0;)
        if (m_quads[i].coversFrame) {
            m_firstDrawn = i;
            m_firstCovers = true;
            break;
        }
    if (m_width > 0 && m_height > 0) {
        for (std::vector<uint64_t>& s : m_scratch)
            if (s.size() < static_cast<size_t>(m_width) + 8) s.resize(static_cast<size_t>(m_width) + 8);
        const int bands = (m_height + kBandRows - 1) / kBandRows;
        m_pool->run(bands, [this](int band, int thread) { drawBand(band, m_scratch[static_cast<size_t>(thread)]); });
    }
    m_clearPending = false;
    m_quads.clear();
    m_rows.clear();
    m_keep.clear();
}

void SoftwareRasterizer::drawBand(int band, std::vector<uint64_t>& scratch) {
    const int y0 = band * kBandRows;
    const int y1 = std::min(m_height, y0 + kBandRows) - 1;
    uint32_t* frame = m_target;
    if (m_clearPending && !m_firstCovers)
        for (int y = y0; y <= y1; ++y) {
            uint32_t* row = frame + static_cast<size_t>(y) * m_stride;
            std::fill(row, row + m_width, m_clear);
        }
    const size_t count = m_quads.size();
    for (size_t i = m_firstDrawn; i < count; ++i) {
        const std::pair<int, int> rows = m_rows[i];
        if (rows.second < y0 || rows.first > y1) continue;
        const Prepared& q = m_quads[i];
        q.drawRows(q, frame, m_stride, std::max(y0, rows.first), std::min(y1, rows.second), scratch);
    }
}

uint32_t SoftwareRasterizer::pixelAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= m_width || y >= m_height) return 0;
    const uint32_t p = m_target[static_cast<size_t>(y) * m_stride + x];
    return ((p & 0xFF) << 24) | (((p >> 8) & 0xFF) << 16) | (((p >> 16) & 0xFF) << 8) | (p >> 24);
}

}  // namespace eng
